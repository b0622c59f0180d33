/*
 * Supplies the default settings, status and message handling of scene elements; settings and
 * status use separate calls, and reading the settings resets the status.
 */
#include "Library/Core/Objects/GameElementBase.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <cstdio>

void GameElementBase::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GameElement", name);
    serializer.EndGroup();
    // A saved status must be read after this, or the reset overwrites it.
    if (serializer.IsReading())
        ResetStatus();
}

void GameElementBase::SerializeState(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GameElement", name);
    serializer.SerializeInt("statusFlags", statusFlags);
    serializer.EndGroup();
}

intptr_t GameElementBase::OnMessage(int id, void* param)
{
    if (id != StatusMessageId)
        return MessageAnswer::NotHandled;
    Debug::Print("Here! Todo!\n");
    int number = 0;
    // The OR keeps other bits: status 4 becomes 7.
    if (param != nullptr && std::sscanf(static_cast<const char*>(param), "%d", &number) == 1)
        statusFlags |= DefaultStatusFlags;
    return MessageAnswer::NotHandled;
}
