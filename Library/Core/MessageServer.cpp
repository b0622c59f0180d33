/*
 * Hands out message ids by name and passes messages straight to their receiver. GetMessageId fills
 * the table on first use, and GetMessageName searches the same table the other way round.
 */
#include "Library/Core/MessageServer.h"

#include "Library/Core/MessageListener.h"

MessageServer::MessageServer()
    : names(std::make_unique<NameMap>(NameCapacity))
{
}

int MessageServer::GetMessageId(const char* name)
{
    const String key(name);
    if (const NameMap::Slot* known = names->Get(key))
        return known->value;
    // Tested after the lookup, so names already known still get their id when the table is full.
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
    // The table is keyed by name, so finding an id means walking all the entries.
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

bool MessageServer::Shutdown()
{
    // nextMessageId is left alone, so names asked for later continue the count.
    names = std::make_unique<NameMap>(NameCapacity);
    return true;
}
