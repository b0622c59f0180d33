/*
 * Gives a level's settings their defaults, passes them through a serializer in named groups, and
 * works out the light's diffuse colour. The constructor's values stand until Serialize or a direct
 * write replaces them. GetLightDiffuse computes afresh from the current offset at each call, so a
 * changed offset needs no further step.
 */
#include "Game/Services/LevelParameter.h"

#include "Library/Core/Data/Serializer.h"

// Only members of class type with a default of their own are set here; the numbers and flags have
// theirs in the class. The map corners span 1200 units on each axis.
LevelParameter::LevelParameter()
    : shadowOffset(2.5f, 7.0f, 0.0f)
    , shadowColor(0.7f, 0.7f, 0.7f, 1.0f)
    , ambientColor(0.5f, 0.5f, 0.5f, 1.0f)
    , diffuseOffset(0.5f, 0.5f, 0.5f, 1.0f)
    , fogColor(1.0f, 1.0f, 1.0f, 1.0f)
    , fogColorEvening(1.0f, 1.0f, 1.0f, 1.0f)
    , overviewMinimum(-600.0f, -600.0f)
    , overviewMaximum(600.0f, 600.0f)
{
}

void LevelParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("LevelParameter", name);

    serializer.BeginGroup("Player", "Unknown");
    serializer.SerializeVector3("Start Position", startPosition);
    // Options are set just before the value they describe, here the rotation, so the two calls
    // must stay together.
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Start Rotation", startRotation);
    serializer.EndGroup();

    serializer.BeginGroup("Music", "Unknown");
    serializer.SerializeString("Level Music", levelMusic);
    serializer.EndGroup();

    serializer.BeginGroup("Shadow", "Unknown");
    serializer.SerializeVector3("Shadow Offset", shadowOffset);
    serializer.SerializeColor("Shadow Color", shadowColor);
    serializer.EndGroup();

    serializer.BeginGroup("Light", "Unknown");
    serializer.SerializeColor("Ambient Color", ambientColor);
    serializer.SerializeColor("Diffuse Offset", diffuseOffset);
    serializer.SerializeBool("Directional Glow", directionalGlow);
    serializer.SerializeFloat("Minimal Glow", minimalGlow);
    serializer.EndGroup();

    serializer.BeginGroup("Fog", "Unknown");
    serializer.SerializeBool("Fog Enabled", fogEnabled);
    serializer.SerializeColor("Fog Color", fogColor);
    serializer.SerializeFloat("Fog Start", fogStart);
    serializer.SerializeFloat("Fog End", fogEnd);
    serializer.SerializeBool("Fog Fading", fogFading);
    serializer.SerializeFloat("Fog Fading Start Time", fogFadingStartTime);
    serializer.SerializeFloat("Fog Fading Morning End Time", fogFadingMorningEndTime);
    serializer.SetOptions(
        "tooltip The skydome and the horse shadow is faded down to this percentage value (Range: [0 1])", "");
    serializer.SerializeFloat("Gradient Min Value", gradientMinValue);
    serializer.SerializeColor("Fog Color Evening", fogColorEvening);
    serializer.SerializeFloat("Fog Start Evening", fogStartEvening);
    serializer.SerializeFloat("Fog End Evening", fogEndEvening);
    serializer.EndGroup();

    serializer.BeginGroup("Overview Map", "Unknown");
    serializer.SerializeVector2("Minimum Point", overviewMinimum);
    serializer.SerializeVector2("Maximum Point", overviewMaximum);
    serializer.EndGroup();

    SerializeExtra(serializer);
    serializer.EndGroup();
}

Color LevelParameter::GetLightDiffuse(const Color& ground) const
{
    const Color& offset = diffuseOffset;
    // With the default offset, white ground gives (1 - 0.5) * 2 = 1 per colour channel and a
    // ground red of 0.75 gives 0.5. Alpha ignores the ground: the default offset of 1 gives 0.
    return Color((ground.r - offset.r) * 2.0f, (ground.g - offset.g) * 2.0f, (ground.b - offset.b) * 2.0f,
        (1.0f - offset.a) * 2.0f);
}
