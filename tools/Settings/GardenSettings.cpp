/*
 * Joins the garden's state tuning, made by a shared helper, with a cast of its light, follow
 * camera and progress bar, and writes both as one file, the tuning first.
 */
#include "tools/Settings/GardenSettings.h"

#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Device/Light.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Settings/StateTuning.h"

#include <cstdio>
#include <string>

namespace {

constexpr float HalfHour = 1800.0f; // seconds

std::string StateCast()
{
    Light light;
    light.SetEnabled(true);
    light.SetAmbient(Color(0.45f, 0.45f, 0.45f, 1.0f));
    light.SetDiffuse(Color(0.9f, 0.9f, 0.85f, 1.0f));
    light.SetTransform(Matrix4::RotationX(0.9f));
    FollowController camera;
    camera.SetFollowDistance(6.0f);
    camera.SetVerticalAngle(0.35f);
    ProgressBar bar;
    bar.SetPosition(300.0f, 520.0f);
    Kit::SettingsText cast;
    cast.Add("Light", light);
    cast.Add("FollowController", camera);
    cast.Add("Progress bar", bar);
    return cast.Text();
}

} // namespace

bool WriteGardenSettings(Kit::OutputFolder& settings)
{
    const std::string tuning = StateTuning(HalfHour, true);
    // Empty tuning ends the chain before anything is written, and the false makes the Settings
    // program return 1 before the later casts.
    return !tuning.empty() && settings.Write("GardenState.txt", tuning + StateCast());
}
