/*
 * Turns the state of named terrain triggers into enter and leave calls for the derived kinds.
 * Update compares whether any name is active now with the remembered flag and calls out only when
 * the two differ, so walking from one of its triggers into an overlapping one fires nothing.
 * Serialize settles the number of names before it passes the names themselves.
 */
#include "Game/World/TriggerElement.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>

TriggerElement::TriggerElement()
    : triggerNames(1)
{
}

void TriggerElement::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TriggerElement", name);
    GameElementBase::Serialize(serializer, name);
    serializer.SerializeBool("Is Enabled", enabled);
    serializer.SetOptions("changed", "");
    ReadTriggerCount(serializer);
    for (size_t i = 0; i < triggerNames.size(); ++i)
        serializer.SerializeString(String::FromFormat("Terrain element %d", int(i)).CStr(), triggerNames[i]);
    serializer.EndGroup();
}

void TriggerElement::ReadTriggerCount(Serializer& serializer)
{
    int count = GetTriggerCount();
    serializer.SerializeInt("Num. triggers", count);
    if (serializer.IsWriting())
        return;
    if (count < 0 || count > MaxTriggers) {
        const int kept = std::clamp(count, 0, MaxTriggers);
        Debug::Warning("%s %s: Num. triggers %d is outside 0..%d, using %d\n", GetClassName(),
            GetName() != nullptr ? GetName() : "", count, MaxTriggers, kept);
        count = kept;
    }
    triggerNames.resize(size_t(count));
}

void TriggerElement::Update(float dt)
{
    const bool active = IsAnyTriggerActive();
    if (active == triggered || !enabled)
        return;
    if (active)
        OnTriggerEnter();
    else
        OnTriggerLeave();
    // Set after the call, so inside OnTriggerEnter IsTriggered still answers false, and inside
    // OnTriggerLeave true.
    triggered = active;
}

void TriggerElement::ResetStatus()
{
    GameElement::ResetStatus();
    // Cleared without a call to OnTriggerLeave; if a trigger is still active, the next Update of
    // an enabled element fires OnTriggerEnter again.
    triggered = false;
}

bool TriggerElement::IsAnyTriggerActive() const
{
    const TerrainManager* terrain = TerrainManager::Instance();
    return std::any_of(triggerNames.begin(), triggerNames.end(),
        [terrain](const String& name) { return terrain->IsTriggerActive(name.CStr()); });
}
