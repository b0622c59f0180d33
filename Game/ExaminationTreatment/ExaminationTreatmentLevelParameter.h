// The treatment room's level parameters: a level's light, shadow and fog,
// plus where the projected shadow of each species' patient falls and what
// a case costs in game time. The examination registers one as
// "LevelParameter" of its cast, so the values come from the yard's
// "examinationtreatment_pc.txt".
//
// Shadows are kept per species 0..9 (the nine animal species, then every
// horse): an offset from the patient's position for the shadow light, and
// the light's direction. The time settings pair a real-time range with a
// game-time range; a case is charged the game time that lies where its
// real time lies in its range.
#pragma once

#include "Game/Services/LevelParameter.h"
#include "Library/Core/Math/Vector3.h"

#include <array>

class ExaminationTreatmentLevelParameter : public LevelParameter
{
public:
    static constexpr int SpeciesCount = 10;

    ExaminationTreatmentLevelParameter();

    const char* GetClassName() const override { return "ExaminationTreatment::ExaminationTreatmentLevelParameter"; }
    // "Animal Shadow Offsets" (each species' offset, then its direction
    // under the name followed by "2"), then "Time Settings".
    void SerializeExtra(Serializer& serializer) override;

    // Species 0..9; any other value (a horse is -1 in the customer lists)
    // reads as the horse's.
    const Vector3& GetShadowOffset(int species) const { return shadowOffsets[Clamped(species)]; }
    const Vector3& GetShadowDirection(int species) const { return shadowDirections[Clamped(species)]; }

    std::array<Vector3, SpeciesCount> shadowOffsets;
    std::array<Vector3, SpeciesCount> shadowDirections;
    float minExamTreatmentRealTime = 30.0f; // seconds
    float maxExamTreatmentRealTime = 240.0f;
    float minExamTreatmentGameTime = 900.0f;
    float maxExamTreatmentGameTime = 2700.0f;
    float minTreatmentOnlyRealTime = 15.0f;
    float maxTreatmentOnlyRealTime = 120.0f;
    float minTreatmentOnlyGameTime = 600.0f;
    float maxTreatmentOnlyGameTime = 1500.0f;
    float inpatientPickupGameTime = 300.0f;

private:
    static size_t Clamped(int species);
};
