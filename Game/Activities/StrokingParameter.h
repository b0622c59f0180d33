// The tuning of stroking an animal, read from the yard's "Stroking" cast:
// how long and how well the player must rub, how the hand shrinks while
// rubbing, the game time a stroking costs, and per species where the animal
// stands and where its shadow projector looks from.
#pragma once

#include "Game/Data/AnimalData.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector3.h"

#include <array>

class StrokingParameter : public Object
{
public:
    static constexpr int SpeciesCount = AnimalData::SpeciesCount;

    StrokingParameter();
    ~StrokingParameter() override;

    const char* GetClassName() const override { return "StrokingParameter"; }
    // The seven single values, then each species' Position and Orientation,
    // then each species' two projector vectors.
    void Serialize(Serializer& serializer, const char* name) override;

    // At least 1: the bar divides by it.
    float GetTotalDuration() const;

    int totalDuration = 5; // judged seconds
    float perfectMovingSpeed = 150.0f; // turns per second
    float leftMovingSpeedSpread = 300.0f;
    float rightMovingSpeedSpread = 300.0f;
    float cursorScaleFactor = 0.95f;
    float cursorScaleTime = 0.1f;
    int strokingTime = 600; // game seconds
    std::array<Vector3, SpeciesCount> positions;
    std::array<float, SpeciesCount> orientations {};
    std::array<Vector3, SpeciesCount> projectorEyes;
    std::array<Vector3, SpeciesCount> projectorOffsets;
};
