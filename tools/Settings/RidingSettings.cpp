#include "tools/Settings/RidingSettings.h"

#include "Game/Data/GameStateParameter.h"
#include "Game/Horses/Gait/RidingParameter.h"
#include "Game/Hud/RaceHudItem.h"
#include "Game/Places/RidingState.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

#include <array>

namespace {

// The fields' start: by the yard's gate at the course's south end, facing
// north along the track.
const Vector3 FieldsStart(0.0f, 0.0f, -78.0f);

struct GaitView
{
    float distance;
    float verticalAngle;
};

// Walk to gallop draw back and lower as the horse speeds up; the jump's
// camera stands back farthest so the arc stays in view.
constexpr std::array<GaitView, RidingState::GaitCameraCount> GaitViews = { {
    { 5.0f, 0.30f },
    { 5.5f, 0.27f },
    { 6.5f, 0.24f },
    { 7.5f, 0.20f },
    { 8.5f, 0.22f },
} };

} // namespace

bool WriteRidingSettings(Kit::OutputFolder& settings)
{
    Kit::SettingsText cast;
    cast.Add("GameStateParameter", *GameStateParameter::Instance());
    RidingParameter parameter;
    cast.Add("Parameter", parameter);
    PositionElement start;
    start.SetTransform(Matrix4::Translation(FieldsStart.x, FieldsStart.y, FieldsStart.z));
    cast.Add("Fields Start Position", start);
    std::array<FollowController, RidingState::GaitCameraCount> cameras;
    for (int gait = 0; gait < RidingState::GaitCameraCount; ++gait) {
        FollowController& camera = cameras[size_t(gait)];
        camera.SetFollowDistance(GaitViews[size_t(gait)].distance);
        camera.SetVerticalAngle(GaitViews[size_t(gait)].verticalAngle);
        camera.SetTargetOffset(Vector3(0.0f, 1.8f, 0.0f));
        camera.SetHeightTest(true, 1.0f);
        cast.Add(RidingState::GaitCameraNames[gait], camera);
    }
    RaceHudItem race;
    cast.Add("RaceHudItem", race);
    return settings.Write("RidingState.txt", cast.Text());
}
