// The yard's footsteps name the events the Sounds program makes for its
// group "CourtyardState": a horse clops on the yard's bare ground
// ("Undefined") and thuds on its dirt paths, one event per hoof; the
// avatar's steps have a right and a left event on each. At the stable a
// camera trigger blends the avatar camera to the stable's controller and a
// visibility trigger fades the stable's roof.
#include "tools/Settings/CourtyardSettings.h"
#include "tools/Settings/LeashSettings.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/World/CameraTriggerElement.h"
#include "Game/World/VisibilityTriggerElement.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

namespace {

std::string StateCast()
{
    constexpr int Undefined = 0;
    constexpr int Dirt = 2;
    CourtyardMovementEffects* footsteps = CourtyardMovementEffects::Instance();
    footsteps->Clear();
    footsteps->SetHorseSounds(Undefined, { "horseHard1", "horseHard2", "horseHard3", "horseHard4" });
    footsteps->SetHorseSounds(Dirt, { "horseSoft1", "horseSoft2", "horseSoft3", "horseSoft4" });
    footsteps->SetAvatarSounds(Undefined, { "avatarHardRight", "avatarHardLeft" });
    footsteps->SetAvatarSounds(Dirt, { "avatarSoftRight", "avatarSoftLeft" });
    Kit::SettingsText cast;
    cast.Add("MovementEffects", *footsteps);
    AddLeashSettings(cast);
    return cast.Text();
}

std::string ObjectsCast()
{
    CameraTriggerElement camera;
    camera.SetTriggerNames({ "TriggerStable1" });
    camera.SetBlend("AvatarCamera", "Stable controller", 1.0f);
    VisibilityTriggerElement roof;
    roof.SetTriggerNames({ "TriggerStable1" });
    roof.SetFade("stable_roof", 0.5f);
    Kit::SettingsText cast;
    cast.Add("CameraTriggerStable", camera, true);
    cast.Add("VisibilityTriggerStable", roof, true);
    return cast.Text();
}

} // namespace

void WriteCourtyardSettings(Kit::OutputFolder& settings)
{
    settings.Write("CourtyardState.txt", StateCast());
    settings.Write("CourtyardState_Objects.txt", ObjectsCast());
}
