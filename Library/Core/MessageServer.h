// Named messages: ids for names, and delivery at once.
//
// A message name gets an id the first time anyone asks for it, counting up
// from 4096 in order of first use, so ids are only good for the run that
// handed them out and are never stored. Names are case-sensitive. Delivery
// is a plain call of the receiver's OnMessage on the caller's stack: there
// is no queue and no thread, and a receiver may send further messages,
// which are handled before the first call returns.
//
// The name table holds 4096 names (menus add their command names without
// bound); once it is full, a new name is refused with an error line and
// gets id 0, which no message has.
#pragma once

#include "Library/Core/HashMap.h"
#include "Library/Core/Singleton.h"
#include "Library/Core/String.h"

#include <memory>

class MessageListener;

class MessageServer : public Singleton<MessageServer>
{
public:
    static constexpr int FirstMessageId = 0x1000;
    static constexpr int NameCapacity = 4096;

    MessageServer();

    bool Init() { return true; }
    int GetMessageId(const char* name);
    // False, with out = "<unknown message>", when no name has the id.
    bool GetMessageName(int id, String& out) const;
    static intptr_t SendMessage(MessageListener* target, int id, void* param);
    // Forgets every name; ids already handed out are not handed out again.
    bool Shutdown();

private:
    using NameMap = HashMap<String, int>;

    std::unique_ptr<NameMap> names;
    int nextMessageId = FirstMessageId;
};
