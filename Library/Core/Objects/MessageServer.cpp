/*
 * Hands out ids for message names and delivers messages by calling receivers directly. Names are
 * looked up in one hash map; broadcast listeners are held twice, in a list that gives the calling
 * order and in a map from address to id, so registering and unregistering must change both. The
 * two id counters only ever rise, even across Shutdown.
 */
#include "Library/Core/Objects/MessageServer.h"

#include "Library/Core/Objects/MessageListener.h"

#include <algorithm>

MessageServer::MessageServer()
    : names(std::make_unique<NameMap>(NameCapacity))
    , listeners(std::make_unique<ListenerMap>(ListenerCapacity))
{
}

int MessageServer::GetMessageId(const char* name)
{
    const String key(name);
    if (const NameMap::Slot* known = names->Get(key))
        return known->value;
    // Tested after the lookup, so a known name still gets its id when the table is full.
    if (names->Count() == names->Capacity()) {
        Debug::Error(
            "MessageServer::GetMessageId: all %d message names are taken, [%s] gets no id\n", names->Capacity(), name);
        return 0;
    }
    names->Insert(key, nextMessageId);
    return nextMessageId++;
}

bool MessageServer::GetMessageName(int id, String& out) const
{
    // The map is keyed by name, so finding an id means walking the entries until one matches.
    for (int i = names->Begin(); i != names->End(); i = names->Next(i)) {
        if (names->At(i).value == id) {
            out = names->At(i).key;
            return true;
        }
    }
    out = "<unknown message>";
    return false;
}

intptr_t MessageServer::SendMessage(MessageListener* target, int id, void* param)
{
    return target->OnMessage(id, param);
}

int MessageServer::RegisterListener(MessageListener* listener)
{
    registered.push_back(listener);
    listeners->Insert(AddressKey(listener), nextListenerId);
    return nextListenerId++;
}

bool MessageServer::UnregisterListener(MessageListener* listener)
{
    const auto found = std::find(registered.begin(), registered.end(), listener);
    if (found == registered.end())
        Debug::Error("MessageServer::UnregisterListener - listener not found\n");
    else
        registered.erase(found);
    const uint64_t key = AddressKey(listener);
    if (listeners->Contains(key))
        listeners->Remove(key);
    else
        Debug::Error("MessageServer::UnregisterListener - listener id not found\n");
    return true;
}

int MessageServer::BroadcastMessage(int targetId, int id, void* param)
{
    String name;
    GetMessageName(id, name);
    // A receiver may unregister itself or others while it is called, so walk
    // a copy of the list as it stood.
    const std::vector<MessageListener*> receivers = registered;
    // A listener unregistered by an earlier receiver is still called, so it must stay alive until
    // the loop ends.
    for (MessageListener* listener : receivers) {
        if (targetId == 0 || listener->listenerId == targetId)
            listener->OnMessage(id, param);
    }
    return 0;
}

int MessageServer::PostMessage(MessageListener*, int, void*, int)
{
    return Debug::ShowMessageBox("MessageServer::PostMessage: NOT IMPLEMENTED!");
}

bool MessageServer::Shutdown()
{
    // The tables are replaced by empty ones, so names can be asked for again; if 4100 was next,
    // the next new name gets 4100.
    names = std::make_unique<NameMap>(NameCapacity);
    listeners = std::make_unique<ListenerMap>(ListenerCapacity);
    registered = {};
    return true;
}
