/*
 * Ties a countdown use to one inventory item: Load notes its index and arms a flag, and the first
 * BeginUse removes the item and disarms it, so one load costs one item.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentTube.h"

#include "Library/Core/Data/Serializer.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/BillboardManager.h"

InstrumentTube::InstrumentTube()
    : CountdownInstrument(true, 5.0f)
{
}

void InstrumentTube::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentTube", name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}

void InstrumentTube::Reset()
{
    ResetCountdownUse();
    countdown = 0.0f;
    consumeOnFirstUse = false;
    itemIndex = -1;
    if (billboards != nullptr)
        billboards->HideAll();
}

void InstrumentTube::Load(const String& name, int item)
{
    LoadSubstance(name);
    itemIndex = item;
    consumeOnFirstUse = true;
}

void InstrumentTube::BeginUse()
{
    // An index of -1 means no item stands behind the load, so nothing is removed.
    if (!consumeOnFirstUse || itemIndex == -1)
        return;
    GameData::Instance()->RemoveItem(itemIndex);
    consumeOnFirstUse = false;
}
