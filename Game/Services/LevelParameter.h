// LevelParameter: the settings of one level, read from the level folder as
// the object "LevelParameter" of the cast "General" ("<LP>\general.txt"):
// where the player starts, the level's music, the projected shadow, the
// light, the fog (times are hours of the game clock) and the world corners
// that the overview map shows. The world states read the fields directly.
//
// A derived class (the examination's) writes its own groups through
// SerializeExtra, inside the outer group, after every field here.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"

class LevelParameter : public Object
{
public:
    LevelParameter();
    ~LevelParameter() override = default;

    void Serialize(Serializer& serializer, const char* name) override;
    // The light's diffuse colour: the offset is how far below double
    // brightness the level's light stays (the colour clamps to 0..1). Over
    // a ground colour the light takes the ground's tint; alpha stays the
    // level's.
    Color GetLightDiffuse(const Color& ground = Color::White) const;
    virtual void SerializeExtra(Serializer& serializer) { }
    const char* GetClassName() const override { return "LevelParameter"; }

    Vector3 startPosition;
    float startRotation = 0.0f;
    String levelMusic;
    Vector3 shadowOffset;
    Color shadowColor;
    Color ambientColor;
    Color diffuseOffset;
    bool directionalGlow = true;
    float minimalGlow = 0.7f;
    bool fogEnabled = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 250.0f;
    bool fogFading = false;
    float fogFadingStartTime = 16.0f;
    float fogFadingMorningEndTime = 8.5f;
    float gradientMinValue = 0.5f;
    Color fogColorEvening;
    float fogStartEvening = 0.0f;
    float fogEndEvening = 250.0f;
    Vector2 overviewMinimum;
    Vector2 overviewMaximum;
};
