// Anything that receives named messages.
//
// What param points to and what the answer means is agreed per message
// between sender and receiver; menu logics answer 0 (not handled) or 1 or
// -1 (handled, stop), most other receivers 0. The answer is as wide as a
// pointer, since some messages answer with an object ("find game element").
#pragma once

#include <cstdint>

class MessageListener
{
public:
    virtual ~MessageListener() = default;
    virtual intptr_t OnMessage(int id, void* param) = 0;

    int listenerId = 0;
};
