// Cleaning: the yard's sweeping mini-game. At one of the five cleaning
// triggers (the stable and the four animal houses) the avatar takes the
// broom and walks along the trigger's path into the building, whose hayloft
// is hidden meanwhile; the camera glides to a fixed view of the avatar; the
// player sweeps by holding the button and rubbing the mouse left and right
// at the right rate, and each accepted sweep plays one brooming cycle of
// avatar and broom. After the required cycles, or once the player chose to
// stop and the running cycle has ended, the camera glides back, the broom
// is put away and a message box reports the result. The bar's rises clean
// the building's caged animals, or the stalls when it is the stable.
//
// Phases: 0 never started, 1 choose the next step, 2 walking to a way
// point, 3 camera gliding in, 4 sweeping, 5 camera gliding back, 6 result
// shown.
//
// The yard owns it from Init to Exit, writes triggerName, calls Start, then
// Update every frame until it returns false, then Stop. A message box open
// during phases 1 to 5 (the first game's hint among them) holds the run
// until it is closed. The clock and the money are not touched. Main thread
// only.
#pragma once

#include "Game/Activities/CleaningParameter.h"
#include "Game/Activities/MiniGameHud.h"
#include "Game/ExaminationTreatment/CursorGestureTracker.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Core/Objects/MessageListener.h"

#include <array>

namespace Anim {
class AnimationTracker;
}

class Avatar;
class Camera;
class CameraController;
class CleaningYard;
class InterpolationController;
class Path;
class ProgressBar;
class StateParameters;

class Cleaning : public MessageListener
{
public:
    static constexpr const char* CastName = "Cleaning";
    static constexpr const char* PathCastName = "Paths";
    static constexpr const char* LevelCastName = "Level";
    static constexpr int PathCount = 5;
    static constexpr int StopAction = MiniGameHud::StopAction;
    static constexpr int TitleText = 40210;
    static constexpr int DoneText = 202542;
    static constexpr int StoppedText = 400064;
    static constexpr int MessageButton = 9;
    static constexpr int SweepAction = 80; // the primary mouse button
    static constexpr float NearWayPoint = 0.075f;
    static constexpr float AimBeyond = 1.25f;

    struct Trigger
    {
        const char* trigger;
        const char* hayloft;
        const char* path;
        int house; // the animal house cleaned, -1 for the stable's stalls
    };
    static const std::array<Trigger, PathCount> Triggers;
    // The entry of that trigger name, or null.
    static const Trigger* FindTrigger(const String& name);

    Cleaning();
    ~Cleaning() override;

    intptr_t OnMessage(int id, void* param) override;
    void SetParameters(const StateParameters& parameters);
    bool Init();
    bool Exit();
    bool Update(float dt);
    bool Render();
    bool Render2D();

    // The yard passes the address of its camera pointer.
    void Start(Camera*& yardCamera, Avatar* runner);
    void Stop();
    void SetPhase(int next);
    bool IsStrokeGood(float rate) const;
    void ApplyProgress(float delta);
    void StepAnimation();
    void StartSweep();
    void RepeatSweep();
    bool HandleInput(float dt);

    void SetYard(CleaningYard* owner) { yard = owner; }
    CleaningParameter& GetParameter() { return parameter; }
    int GetPhase() const { return phase; }
    int GetPlaybacks() const { return playbacks; }
    int GetPointIndex() const { return pointIndex; }
    bool IsActive() const { return active; }
    bool IsAborted() const { return aborted; }
    ProgressBar* GetProgressBar() const { return progressBar; }
    Path* GetPath(int index) const { return paths[size_t(index)]; }

    // Written by the yard before Start.
    String triggerName;

private:
    // The paths, the bar and the tuning leave their casts and go.
    void ReleaseObjects();
    bool IsBroomingFinished() const;
    bool IsBroomingActive() const;
    void LoadAnimations();
    void FindTrackers();
    bool StepPhase();
    void FollowWalk();
    void StepSweeping();
    void SetBarProgress(float p);
    void WalkToNextPoint();
    void GlideIn();
    void BeginSweeping();
    void GlideBack();
    void Finish();
    void ShowHayloft(bool visible) const;
    Vector3 GetAvatarPosition() const;
    bool IsLastPoint() const;

    CursorGestureTracker gestureTracker;
    Avatar* avatar = nullptr;
    String hayloftName;
    Camera** cameraSlot = nullptr;
    Camera* camera = nullptr;
    CameraController* savedController = nullptr;
    InterpolationController* interpolation = nullptr;
    Matrix4 fromView;
    Matrix4 toView;
    CleaningParameter parameter;
    Path* path = nullptr;
    int pointIndex = -1;
    Anim::AnimationTracker* avatarIdle = nullptr;
    Anim::AnimationTracker* avatarBrooming = nullptr;
    Anim::AnimationTracker* broomIdle = nullptr;
    Anim::AnimationTracker* broomBrooming = nullptr;
    bool sweepAccepted = false;
    bool chainSweep = false;
    int playbacks = 0;
    ProgressBar* progressBar = nullptr;
    std::array<Path*, PathCount> paths {};
    int phase = 0;
    bool active = false;
    bool keepAvatar = false;
    String currentTrigger;
    bool aborted = false;
    MiniGameHud miniGameHud; // the four items' visibility at Start
    Vector3 walkDirection; // of the last walk to a way point
    CleaningYard* yard = nullptr;
};
