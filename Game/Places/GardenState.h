// GardenState: the flower beds beside the yard, sown from a seed bag or
// watered from a can. The avatar walks the level's "Garden Path" way point
// by way point; at the worked ones the player holds the button and rubs the
// mouse left and right at the mode's rate, and every completed loop of the
// item's animation counts towards the way point's playbacks. At the last
// way point the beds take the result (kept in the profile), a message box
// says so, and the yard comes back once it is closed.
//
// Contract:
// - The state parameter "mode" chooses "seeding" or "watering" (any case);
//   without one of them the garden warns and waters.
// - Init answers true. A level without "Garden Path", with fewer than two
//   way points, with a "Waypoint Count" above the path's points or below
//   two, with activity flags missing, or a garden without an avatar, is
//   refused with a warning and the yard comes back; such a state does
//   nothing until it is left.
// - Update answers false while a message box is open, when the base state
//   stops the frame and when the day has ended; nothing moves meanwhile.
// - Leaving through the context action 2005 applies no result.
// - The state owns all it makes in Init (those objects added to casts too)
//   and lets it go in Exit; the path belongs to its cast.
// - Main thread only.
#pragma once

#include "Game/ExaminationTreatment/CursorGestureTracker.h"
#include "Game/Places/GardenParameter.h"
#include "Game/Services/LevelParameter.h"
#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Device/RenderStateBlock.h"

#include <array>
#include <memory>

class Avatar;
class Camera;
class FirstPersonController;
class FollowController;
class Light;
class ParticleSystem;
class Path;
class PerspectiveController;
class ProgressBar;
class ProjectedShadow;
class SkyDome;
class StateParameters;
namespace Anim {
class AnimationTracker;
class SinewModel;
}

class GardenState : public BaseState
{
public:
    enum Mode : int
    {
        Seeding = 0,
        Watering = 1,
        NoMode = 2,
    };
    enum Phase : int
    {
        NoPhase = 0,
        AtWaypoint = 1,
        Turning = 2,
        WalkingOn = 3,
        Activity = 4,
        Finished = 5,
    };
    enum AnimationSet : int
    {
        IdleSet = 0,
        StartSet = 1,
        LoopSet = 2,
        StopSet = 3,
        AnimationSetCount = 4,
    };
    // The eight activity trackers: the avatar's four sets, then the item's.
    enum TrackerIndex : int
    {
        AvatarIdle = 0,
        AvatarStart,
        AvatarLoop,
        AvatarStop,
        ItemIdle,
        ItemStart,
        ItemLoop,
        ItemStop,
        TrackerCount,
    };

    static constexpr int LeaveAction = 2005;
    static constexpr int LeaveText = 203039;
    static constexpr int SeedingTitle = 40200;
    static constexpr int WateringTitle = 40205;
    static constexpr int FlowerSeed = 161;
    static constexpr int ActionButton = 80;
    static constexpr int PointerX = 81;
    static constexpr int PointerY = 82;
    static constexpr float SeedRate = 60.0f; // particles per second
    static constexpr float WaterRate = 250.0f;
    static constexpr float ArrivalDistance = 0.2f;
    static constexpr float ActivityWalkSpeed = 0.75f;
    static constexpr float WalkSpeed = 1.0f;
    // A plain way point is aimed at a quarter beyond, at least this far.
    static constexpr float Overshoot = 1.25f;
    static constexpr float FocusRadius = 10.0f;
    static constexpr const char* PathName = "Garden Path";
    static constexpr const char* HandBone = "bjRightFingerBase_r";
    static constexpr const char* WaterCanBone = "WaterCan_bjMain";
    // The animation names of each mode, in the order of TrackerIndex.
    static constexpr const char* TrackerNames[2][TrackerCount] = {
        { "Avatar_IdleWithSeedBag", "Avatar_Seeding_Start", "Avatar_Seeding_Loop", "Avatar_Seeding_Stop",
            "SeedBag_IdleWithSeedBag", "SeedBag_Seeding_Start", "SeedBag_Seeding_Loop", "SeedBag_Seeding_Stop" },
        { "Avatar_IdleWithWaterCan", "Avatar_Watering_Start", "Avatar_Watering_Loop", "Avatar_Watering_Stop",
            "WaterCan_IdleWithWaterCan", "WaterCan_Watering_Start", "WaterCan_Watering_Loop",
            "WaterCan_Watering_Stop" },
    };

    GardenState();
    ~GardenState() override;

    intptr_t OnMessage(int messageId, void* parameter) override;
    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    const char* GetName() const override { return "GardenState"; }

    void SetPhase(int newPhase);
    void SetAnimationSet(int set);
    bool HandleInput(float dt);
    bool IsGestureGood(float rate) const;
    void LoadLevel();
    void CreateCameras();
    void UpdateCamera(float dt);
    void UpdateHud(float dt);
    void UpdateAvatar(float dt);
    bool HasArrived(const Vector3& point) const;
    void SetupContextAction();
    void KeepAvatarOnGround();
    void UpdateTerrain(float dt);
    void RenderTerrain(bool transparent);
    void BuildRenderStates();
    void PreloadAnimation(const String& path);
    void ShowFlowerBeds();

    // The animation name of a file path: after the last "\" (or "/"),
    // without the last ".sn2".
    static String AnimationNameOf(const String& path);

    int GetMode() const { return mode; }
    int GetPhase() const { return phase; }
    int GetAnimationSet() const { return animationSet; }
    int GetWaypointIndex() const { return waypointIndex; }
    int GetPlaybackCount() const { return playbackCount; }
    bool IsGestureLatched() const { return gestureLatched; }
    Avatar* GetAvatar() const { return avatar.get(); }
    Path* GetGardenPath() const { return gardenPath; }
    ProgressBar* GetProgressBar() const { return progressBar.get(); }
    ParticleSystem* GetSeedingParticles() const { return seedingParticles.get(); }
    ParticleSystem* GetWateringParticles() const { return wateringParticles.get(); }
    Anim::AnimationTracker* GetTracker(int index) const { return trackers[size_t(index)]; }
    FollowController* GetFollowController() const { return followController; }
    GardenParameter& GetParameters() { return parameters; }
    const RenderStateBlock& GetRenderStates() const { return renderStates; }

private:
    void PreloadAnimations();
    void MakeAvatar();
    void MakeParticles();
    void FindTrackers();
    void PlaceAvatarAtStart();
    // Why the level cannot be walked, or null when it can.
    const char* RefusalReason() const;
    Anim::SinewModel* CarriedItem() const;
    Vector3 AvatarPosition() const;
    const Vector3& Waypoint(int index) const;
    float HeadingTo(const Vector3& point) const;
    void UpdatePhase(float dt);
    void TurnTowardsNext(float dt);
    void UpdateWalking(float dt);
    void FollowWalkHeading(float dt);
    void StartWalkingOn();
    void UpdateActivity();
    void ApplyResult();
    void UpdateSpray(float dt);
    void AimSpray();
    Vector3 ToWorld(const Vector3& local) const;
    void RenderShadow();
    void RenderSky();
    void RenderAvatar();
    void DeleteCameras();

    std::unique_ptr<SkyDome> skyDome;
    Camera* activeCamera = nullptr;
    FollowController* followController = nullptr;
    Camera* gameCamera = nullptr;
    Camera* freeCamera = nullptr;
    FirstPersonController* freeController = nullptr;
    RenderStateBlock renderStates;
    Path* gardenPath = nullptr;
    std::unique_ptr<Avatar> avatar;
    std::unique_ptr<ParticleSystem> wateringParticles;
    std::unique_ptr<ParticleSystem> seedingParticles;
    std::unique_ptr<Light> light;
    std::unique_ptr<ProjectedShadow> shadow;
    LevelParameter levelParameter;
    GardenParameter parameters;
    int waypointIndex = 0;
    std::array<Anim::AnimationTracker*, TrackerCount> trackers {};
    bool gestureGood = false;
    bool gestureLatched = false;
    int playbackCount = 0;
    std::unique_ptr<ProgressBar> progressBar;
    int phase = NoPhase;
    int animationSet = IdleSet;
    int mode = Seeding;
    bool cursorWasVisible = true;
    int selectedAction = 0;
    bool hudHasMouse = false;
    float walkHeading = 0.0f; // radians
    bool headingReached = false;
    CursorGestureTracker gesture;
};
