// One disease a patient of a species can bring: the examination tasks that
// find it, the treatment tasks that cure it, where it is treated, the texts
// that describe it and what curing it pays. Read from a disease file by the
// disease catalogue, which owns it; the disease owns its tasks.
#pragma once

#include "Game/ExaminationTreatment/Task.h"
#include "Library/Core/Base/String.h"

#include <vector>

class Disease
{
public:
    // Only Stationary changes anything: the patient stays as an inpatient.
    enum Location : int
    {
        Ambulant = 0,
        Stationary = 1,
        Therapy = 2,
        // Any other text of the file, an empty one included.
        OtherLocation = 3,
    };

    // "Ambulant", "Stationary" or "Therapy" exactly; OtherLocation for any
    // other text.
    static int FindLocation(const char* text);

    bool IsStationary() const { return location == Stationary; }
    // The text of the description.
    String GetDescription() const;
    // The text of one of the first symptomCount - 1 symptom ids, drawn at
    // random; the first symptom's text when there are fewer than two.
    String GetSymptomText() const;
    // The days of inpatient care: inpatientDays for a stationary disease,
    // else 0.
    int GetInpatientDays() const;
    // Whether any treatment or examination task uses the instrument.
    bool HasTreatmentTask(const char* instrument) const;
    bool HasExaminationTask(const char* instrument) const;

    std::vector<Task> treatmentTasks;
    std::vector<Task> examinationTasks;
    String name;
    int location = OtherLocation;
    int descriptionTextId = 0;
    int firstSymptomTextId = 0;
    int symptomCount = 0;
    int inpatientDays = 0;
    int maximumEarnings = 0;
};
