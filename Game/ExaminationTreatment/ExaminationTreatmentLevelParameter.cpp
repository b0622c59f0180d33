/*
 * Holds the defaults of the per-species shadows and passes them, with the time settings, through a
 * serializer. The constructor fills both arrays first, so a species has usable values before
 * SerializeExtra runs. The getters index the arrays through Clamped, which sends a value outside
 * the range to the last slot, the horse's.
 */
#include "Game/ExaminationTreatment/ExaminationTreatmentLevelParameter.h"

#include "Game/Data/AnimalData.h"
#include "Library/Core/Data/Serializer.h"

ExaminationTreatmentLevelParameter::ExaminationTreatmentLevelParameter()
{
    shadowOffsets.fill(Vector3(0.0f, 0.0f, 0.0f));
    shadowDirections.fill(Vector3(0.0f, 1.0f, 0.0f));
}

// Gives an index that is always inside the arrays: 3 stays 3, while -1 and 12 both become 9.
size_t ExaminationTreatmentLevelParameter::Clamped(int species)
{
    // The customer lists give a horse as -1.
    return size_t(species >= 0 && species < SpeciesCount ? species : SpeciesCount - 1);
}

void ExaminationTreatmentLevelParameter::SerializeExtra(Serializer& serializer)
{
    serializer.BeginGroup("Animal Shadow Offsets", "Unknown");
    for (int species = 0; species < SpeciesCount; ++species) {
        // AnimalData has keys for the animal species only, so the slot after them gets its name
        // here.
        const String name(species < AnimalData::SpeciesCount ? AnimalData::GetSpeciesKey(species) : "Horse");
        serializer.SerializeVector3(name.CStr(), shadowOffsets[size_t(species)]);
        serializer.SerializeVector3((name + "2").CStr(), shadowDirections[size_t(species)]);
    }
    serializer.EndGroup();

    serializer.BeginGroup("Time Settings", "Unknown");
    // The labels name the values in the settings, so their uneven "Min" and "Minimum" have to stay
    // as they are.
    serializer.SerializeFloat("Min Exam+Treatm RealTime", minExamTreatmentRealTime);
    serializer.SerializeFloat("Max Exam+Treatm RealTime", maxExamTreatmentRealTime);
    serializer.SerializeFloat("Minimum Exam+Treatm GameTime", minExamTreatmentGameTime);
    serializer.SerializeFloat("Max Exam+Treatm GameTime", maxExamTreatmentGameTime);
    serializer.SerializeFloat("Min Treatm Only RealTime", minTreatmentOnlyRealTime);
    serializer.SerializeFloat("Max Treatm Only RealTime", maxTreatmentOnlyRealTime);
    serializer.SerializeFloat("Minimum Treatm Only GameTime", minTreatmentOnlyGameTime);
    serializer.SerializeFloat("Max Treatm Only GameTime", maxTreatmentOnlyGameTime);
    serializer.SerializeFloat("Inpatient Pickup GameTime", inpatientPickupGameTime);
    serializer.EndGroup();
}
