// Anything that receives named messages.
//
// What param points to and what the answer means is agreed per message
// between sender and receiver; menus, their items and logics, and the
// states they pass messages to answer with a MessageAnswer, most other
// receivers NotHandled. The answer is as wide as a pointer, since some
// messages answer with an object ("find game element").
#pragma once

#include <cstdint>

namespace MessageAnswer {

constexpr intptr_t NotHandled = 0;
constexpr intptr_t Handled = 1;
// Handled, and nothing after the receiver is to see it: the menu manager
// asks no further logic, and a menu's command list stops there.
constexpr intptr_t HandledStop = -1;

} // namespace MessageAnswer

class MessageListener
{
public:
    virtual ~MessageListener() = default;
    virtual intptr_t OnMessage(int id, void* param) = 0;

    int listenerId = 0;
};
