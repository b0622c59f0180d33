// CityParameters ("CityParameters"): the town's tuning. The town adds one
// to the cast "General" as "CityParameters" before its "general.txt" is
// read, so the block of that name fills it; a file without the block
// leaves the defaults.
//
// Contract:
// - "Avatar anim. speed" is one value for the whole program, read and
//   written with the settings so that the level files keep it; the avatar
//   walks with the yard's value of that name, so this one changes nothing.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"

class CityParameters : public Object
{
public:
    static constexpr float DefaultAvatarAnimSpeed = 1.5f;

    CityParameters() = default;
    const char* GetClassName() const override { return "CityParameters"; }
    void Serialize(Serializer& serializer, const char* name) override;

    static float GetAvatarAnimSpeed() { return avatarAnimSpeed; }

    // Collisions: the avatar's sphere against the level and the people.
    float avatarSceneRadius = 0.5f;

private:
    static inline float avatarAnimSpeed = DefaultAvatarAnimSpeed;
};
