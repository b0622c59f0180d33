/*
 * Compares an attempt with a task; the task's state plays no part.
 */
#include "Game/ExaminationTreatment/Task.h"

bool Task::Matches(BodyPart part, const char* instrumentName, const char* substanceName) const
{
    return bodyPart == part && instrument == instrumentName && medicine == substanceName;
}
