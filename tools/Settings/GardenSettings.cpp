#include "tools/Settings/GardenSettings.h"

#include "Game/Data/GameStateParameter.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Device/Light.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

#include <cstdio>
#include <string>

namespace {

constexpr float HalfHour = 1800.0f; // seconds

// The state tuning has no setters: its text is written at the defaults and
// the two values the garden changes are put in.
std::string StateTuning()
{
    GameStateParameter* tuning = GameStateParameter::Instance();
    tuning->Reset();
    Kit::SettingsText text;
    text.Add("GameStateParameter", *tuning);
    std::string written = text.Text();
    const std::pair<std::string, std::string> changes[] = {
        { "\"FixedTime\" 0.000000", "\"FixedTime\" " + std::to_string(HalfHour) },
        { "\"Show time in hud\" 0", "\"Show time in hud\" 1" },
    };
    for (const auto& [from, to] : changes) {
        const size_t at = written.find(from);
        if (at == std::string::npos) {
            std::fprintf(stderr, "Settings: GameStateParameter no longer writes %s\n", from.c_str());
            return {};
        }
        written.replace(at, from.size(), to);
    }
    return written;
}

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
    const std::string tuning = StateTuning();
    return !tuning.empty() && settings.Write("GardenState.txt", tuning + StateCast());
}
