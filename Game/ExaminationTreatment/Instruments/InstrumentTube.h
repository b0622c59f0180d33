// The ointment tube: loaded when an ointment is picked, a countdown held
// on one part that leaves ointment where it goes. The unit of ointment is
// used up on the first frame of use, not when it is picked.
#pragma once

#include "Game/ExaminationTreatment/Instruments/CountdownInstrument.h"

class InstrumentTube : public CountdownInstrument
{
public:
    static constexpr const char* KindName = "ETube";
    static constexpr const char* CastName = "Instrument Tube";

    InstrumentTube();

    const char* GetClassName() const override { return "InstrumentTube"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Reset() override;
    void Load(const String& name, int itemIndex);

    int GetItemIndex() const { return itemIndex; }

protected:
    void BeginUse() override;

private:
    int itemIndex = -1;
    bool consumeOnFirstUse = false;
};
