// The yard's clock runs 30 times faster than real time, so a day from 8:00
// to 19:00 lasts 22 real minutes and the first customer comes in the first
// minutes. Its footsteps name the events the Sounds program makes for its
// group "CourtyardState": a horse clops on hard floors ("Undefined") and
// thuds on grass and the sand paths ("Dirt"), one event per hoof; the
// avatar's steps have a right and a left event on each. The walking camera
// looks south over the avatar, towards the practice and the stable; inside
// the practice, the therapy room and the stable it comes closer and
// steeper, and at the animal houses it turns to look north at the cages.
// Camera triggers blend to the practice's and the stable's controllers,
// the paddock's camera is blended by the yard itself, and the practice's
// roof fades while the avatar is inside.
#include "tools/Settings/CourtyardSettings.h"
#include "tools/Settings/LeashSettings.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Horses/AvatarController.h"
#include "Game/World/CameraTriggerElement.h"
#include "Game/World/VisibilityTriggerElement.h"
#include "Library/Graphics/Cameras/LookDirController.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

namespace {

constexpr float YardTimeFactor = 30.0f;

struct FollowCamera
{
    const char* name;
    float theta;
    float phiNear;
    float phiFar;
    float minimumDistance;
    float maximumDistance;
};

// Looking south (theta -90 degrees) or north (90 degrees), from above.
constexpr float South = -0.5f * Pi;
constexpr float North = 0.5f * Pi;
constexpr FollowCamera FollowCameras[] = {
    { "Avatar controller", South, -0.35f, -0.75f, AvatarController::YardMinimumDistance,
        AvatarController::YardMaximumDistance },
    { "Praxis controller", South, -0.9f, -1.1f, 4.0f, 8.0f },
    { "Stable controller", South, -0.6f, -0.9f, 6.0f, 12.0f },
    { "Therapy controller", South, -0.6f, -0.9f, 5.0f, 9.0f },
    { "DogHouse controller", North, -0.45f, -0.7f, 5.0f, 10.0f },
    { "CatHouse controller", North, -0.45f, -0.7f, 5.0f, 10.0f },
    { "SmallAnimalHouse controller", North, -0.45f, -0.7f, 5.0f, 10.0f },
};

void AddCameras(Kit::SettingsText& cast)
{
    for (const FollowCamera& follow : FollowCameras) {
        AvatarController controller;
        controller.theta = follow.theta;
        controller.phi0 = follow.phiNear;
        controller.phi1 = follow.phiFar;
        controller.minimumDistance = follow.minimumDistance;
        controller.maximumDistance = follow.maximumDistance;
        // The walking camera looks a little ahead of the avatar as it
        // draws back.
        if (&follow == &FollowCameras[0])
            controller.zoomTargetPositionMultiplier = Vector3(0.006f, 0.0f, -0.005f);
        cast.Add(follow.name, controller);
    }
    // Over the stable, down into the paddock; the yard sets it again from
    // its parameters.
    LookDirController paddock;
    paddock.SetPosition(Vector3(28.0f, 14.0f, -14.0f));
    paddock.SetDirection(Vector3(0.0f, -1.0f, -1.2f));
    cast.Add("Paddock controller", paddock);
}

std::string StateCast()
{
    constexpr int Undefined = 0;
    constexpr int Grass = 1;
    constexpr int Dirt = 2;
    CourtyardMovementEffects* footsteps = CourtyardMovementEffects::Instance();
    footsteps->Clear();
    footsteps->SetHorseSounds(Undefined, { "horseHard1", "horseHard2", "horseHard3", "horseHard4" });
    footsteps->SetAvatarSounds(Undefined, { "avatarHardRight", "avatarHardLeft" });
    for (const int soft : { Grass, Dirt }) {
        footsteps->SetHorseSounds(soft, { "horseSoft1", "horseSoft2", "horseSoft3", "horseSoft4" });
        footsteps->SetAvatarSounds(soft, { "avatarSoftRight", "avatarSoftLeft" });
    }
    GameStateParameter clock;
    clock.SetTimeFactor(YardTimeFactor);
    Kit::SettingsText cast;
    cast.Add("GameStateParameter", clock);
    AddCameras(cast);
    cast.Add("MovementEffects", *footsteps);
    AddLeashSettings(cast);
    return cast.Text();
}

std::string ObjectsCast()
{
    CameraTriggerElement stable;
    stable.SetTriggerNames({ "TriggerStable1" });
    stable.SetBlend("AvatarCamera", "Stable controller", 1.0f);
    CameraTriggerElement praxis;
    praxis.SetTriggerNames({ "TriggerPraxis1" });
    praxis.SetBlend("AvatarCamera", "Praxis controller", 1.0f);
    // Entered and left by the yard while the player picks a horse from the
    // paddock, never by a trigger of its own.
    CameraTriggerElement paddock;
    paddock.SetTriggerNames({});
    paddock.SetBlend("AvatarCamera", "Paddock controller", 1.0f);
    VisibilityTriggerElement roof;
    roof.SetTriggerNames({ "TriggerPraxis1" });
    roof.SetFade("praxis_roof", 0.5f);
    Kit::SettingsText cast;
    cast.Add("CameraTriggerStable", stable, true);
    cast.Add("CameraTriggerPraxis", praxis, true);
    cast.Add("CameraTriggerPaddock", paddock, true);
    cast.Add("VisibilityTriggerPraxis", roof, true);
    return cast.Text();
}

} // namespace

void WriteCourtyardSettings(Kit::OutputFolder& settings)
{
    settings.Write("CourtyardState.txt", StateCast());
    settings.Write("CourtyardState_Objects.txt", ObjectsCast());
}
