/*
 * Answers a disease's questions from the fields read into it: its texts are looked up by id in the
 * text manager at the moment of the call, and its two task lists are searched by instrument name.
 */
#include "Game/ExaminationTreatment/Disease.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Kept in the order of Disease::Location, because FindLocation returns the position found here as
// the enum value.
constexpr const char* LocationNames[] = { "Ambulant", "Stationary", "Therapy" };

bool UsesInstrument(const std::vector<Task>& tasks, const char* instrument)
{
    return std::any_of(
        tasks.begin(), tasks.end(), [instrument](const Task& task) { return task.instrument == instrument; });
}

} // namespace

int Disease::FindLocation(const char* text)
{
    for (int location = Ambulant; location < OtherLocation; ++location) {
        if (std::strcmp(LocationNames[location], text) == 0)
            return location;
    }
    return OtherLocation;
}

String Disease::GetDescription() const
{
    return TextManager::Instance()->GetText(descriptionTextId);
}

String Disease::GetSymptomText() const
{
    // The last id of the range is never drawn. The file's numbers may be
    // anything, so the range end is worked out wide and kept to an int.
    const int64_t end = int64_t(firstSymptomTextId) + symptomCount - 1;
    // With first id 100 and a count of 4, end is 103 and the draw covers 100 to 102. A count of 1
    // or less gives id 100 itself.
    const int id = symptomCount > 1
        ? RandomRange(firstSymptomTextId, int(std::min<int64_t>(end, std::numeric_limits<int>::max())))
        : firstSymptomTextId;
    return TextManager::Instance()->GetText(id);
}

int Disease::GetInpatientDays() const
{
    return IsStationary() ? inpatientDays : 0;
}

bool Disease::HasTreatmentTask(const char* instrument) const
{
    return UsesInstrument(treatmentTasks, instrument);
}

bool Disease::HasExaminationTask(const char* instrument) const
{
    return UsesInstrument(examinationTasks, instrument);
}
