// The yard's tuning fitted to the sample's yard: the paddock's way points
// run from the yard through the gap in its fences to its middle, its camera
// looks down on it from above the stable, and avatar and horse come back a
// little inside each gate, facing the yard, beside each other. A late
// afternoon sun from the south-west, a haze that thickens towards evening,
// and a sky a little beyond the far clip of the yard's camera.
#include "tools/Levels/CourtyardGeneral.h"

#include "Game/Data/CourtyardParameters.h"
#include "Game/Services/LevelParameter.h"
#include "Game/World/SkyDome.h"
#include "Library/Graphics/Device/Light.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardLayout.h"

namespace {

using namespace YardLayout;

CourtyardParameters SampleParameters()
{
    CourtyardParameters parameters;
    parameters.horseOutsidePaddock = PaddockOutside;
    parameters.horseAtPaddockDoor = PaddockDoor;
    parameters.horseInsidePaddock = PaddockInside;
    parameters.paddockCameraPosition = PaddockOutside + Vector3(0.0f, 14.0f, 10.0f);
    parameters.paddockCameraDirection = Vector3(0.0f, -1.0f, -1.2f);
    parameters.fieldsAvatarPosition = FieldsGate + Vector3(-4.0f, 0.0f, 1.5f);
    parameters.fieldsHorsePosition = FieldsGate + Vector3(-4.0f, 0.0f, -1.5f);
    parameters.fieldsAvatarAngle = parameters.fieldsHorseAngle = -0.5f * Pi;
    parameters.woodsAvatarPosition = WoodsGate + Vector3(4.0f, 0.0f, -1.5f);
    parameters.woodsHorsePosition = WoodsGate + Vector3(4.0f, 0.0f, 1.5f);
    parameters.woodsAvatarAngle = parameters.woodsHorseAngle = 0.5f * Pi;
    parameters.beachAvatarPosition = BeachGate + Vector3(1.5f, 0.0f, -4.5f);
    parameters.beachHorsePosition = BeachGate + Vector3(-1.5f, 0.0f, -4.5f);
    parameters.beachAvatarAngle = parameters.beachHorseAngle = Pi;
    parameters.cityAvatarPosition = TownGate + Vector3(-1.0f, 0.0f, -5.0f);
    parameters.cityHorsePosition = TownGate + Vector3(1.5f, 0.0f, -5.0f);
    parameters.cityAvatarAngle = parameters.cityHorseAngle = Pi;
    return parameters;
}

LevelParameter SampleLevel()
{
    LevelParameter level;
    level.startPosition = DayStart;
    level.startRotation = Pi;
    level.shadowOffset = Vector3(2.5f, 7.0f, 1.5f);
    level.shadowColor = Color(0.6f, 0.6f, 0.65f, 1.0f);
    level.ambientColor = Color(0.45f, 0.45f, 0.5f, 1.0f);
    level.diffuseOffset = Color(0.1f, 0.12f, 0.18f, 1.0f);
    level.fogEnabled = true;
    level.fogColor = Color(0.78f, 0.84f, 0.9f, 1.0f);
    level.fogStart = 60.0f;
    level.fogEnd = 240.0f;
    level.fogFading = true;
    level.fogFadingStartTime = 17.0f;
    level.fogColorEvening = Color(0.85f, 0.65f, 0.5f, 1.0f);
    level.fogStartEvening = 40.0f;
    level.fogEndEvening = 200.0f;
    level.overviewMinimum = Vector2(-HalfSize, -HalfSize);
    level.overviewMaximum = Vector2(HalfSize, HalfSize);
    return level;
}

// The light's third row is the way it shines.
void Shine(Light& sun, Vector3 direction)
{
    direction.Normalize();
    const Vector3 side = Vector3(0.0f, 1.0f, 0.0f).UnitCross(direction);
    const Vector3 up = direction.UnitCross(side);
    Matrix4 placed = Matrix4::Identity;
    const Vector3 rows[3] = { side, up, direction };
    for (int row = 0; row < 3; ++row) {
        placed.m[row * 4 + 0] = rows[row].x;
        placed.m[row * 4 + 1] = rows[row].y;
        placed.m[row * 4 + 2] = rows[row].z;
    }
    sun.SetTransform(placed);
}

} // namespace

std::string CourtyardGeneral()
{
    LevelParameter level = SampleLevel();
    CourtyardParameters parameters = SampleParameters();
    Light sun;
    sun.SetEnabled(true);
    sun.SetType(LightType::Directional);
    sun.SetAmbient(level.ambientColor);
    sun.SetDiffuse(Color(0.9f, 0.88f, 0.82f, 1.0f));
    Shine(sun, Vector3(0.4f, -1.0f, 0.3f));
    SkyDome sky(nullptr, nullptr);
    sky.SetWantedRadius(240.0f);
    Kit::SettingsText general;
    general.Add("LevelParameter", level);
    general.Add("CourtyardParameters", parameters);
    general.Add("Light", sun);
    general.Add("SkyDome", sky);
    return general.Text();
}
