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
//
// Listeners may also register for broadcasts: each gets an id from 4096 on,
// and BroadcastMessage reaches them in registration order. The game itself
// sends every message to one receiver and never registers anyone; nothing is
// queued either, so PostMessage only says so in a message box.
#pragma once

#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class MessageListener;

class MessageServer : public Singleton<MessageServer>
{
public:
    static constexpr int FirstMessageId = 0x1000;
    static constexpr int NameCapacity = 4096;
    static constexpr int FirstListenerId = 0x1000;
    static constexpr int ListenerCapacity = 64;

    MessageServer();

    bool Init() { return true; }
    int GetMessageId(const char* name);
    // False, with out = "<unknown message>", when no name has the id.
    bool GetMessageName(int id, String& out) const;
    static intptr_t SendMessage(MessageListener* target, int id, void* param);

    // Appends the listener to the broadcast list and returns its new id.
    int RegisterListener(MessageListener* listener);
    // Takes the listener off the list and out of the id map, with an error
    // line for each of the two it was not in; always true.
    bool UnregisterListener(MessageListener* listener);
    // Calls OnMessage on every registered listener whose listenerId equals
    // targetId (all of them for 0), in registration order; always 0.
    int BroadcastMessage(int targetId, int id, void* param);
    // There is no queue: shows that in a message box and returns its answer.
    int PostMessage(MessageListener* target, int id, void* param, int delay);

    // Forgets every name and listener; ids already handed out are not handed
    // out again.
    bool Shutdown();

private:
    using NameMap = HashMap<String, int>;

    using ListenerMap = HashMap<uint64_t, int>;

    static uint64_t AddressKey(const MessageListener* listener) { return reinterpret_cast<uintptr_t>(listener); }

    std::unique_ptr<NameMap> names;
    std::unique_ptr<ListenerMap> listeners;
    std::vector<MessageListener*> registered;
    int nextMessageId = FirstMessageId;
    int nextListenerId = FirstListenerId;
};
