// One task of a disease: an examination task finds something with an
// instrument on a body part, a treatment task gives a medicine (or none)
// with an instrument on a body part. The disease file fills it once; the
// examination then only moves its state.
#pragma once

#include "Game/Characters/BodyPart.h"
#include "Game/ExaminationTreatment/ExaminationTables.h"
#include "Library/Core/Base/String.h"

struct Task
{
    enum State : int
    {
        Open = 0,
        Done = 2,
        // Attempted, and the instrument's result failed.
        Failed = 3,
    };
    // The patient-file line of a task whose description names none.
    static constexpr int DefaultTextId = 120302;

    // Whether the task is done on that part with that instrument and
    // substance, every text compared exactly.
    bool Matches(BodyPart part, const char* instrumentName, const char* substanceName) const;

    int state = Open;
    BodyPart bodyPart = BodyPart::Chest;
    String instrument;
    // Empty for the instruments that take none.
    String medicine;
    int textId = DefaultTextId;
    // What an examination task finds; treatment tasks find nothing.
    int message = ExaminationTables::NoFinding;
};
