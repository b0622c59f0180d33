// Stroking: the yard's mini-game of stroking an animal of the animal houses.
// The player rubs the animal with the button held; the rubbing rate (turns
// of the cursor per second) is judged against a perfect rate and the judged
// value fills the bar. Activity and Satisfaction rise with the part of the
// bar filled, also when the player stops early, and a stroking always costs
// its full game time. The clock stands still while stroking.
//
// States: 0 first-play message, 1 settle, 2 rubbing, 3 bar full, 4 ending
// (also straight from any state when the player chooses to stop).
//
// The yard owns it, sets the animal, calls Start, then Update every frame
// until it returns false, then Finish. The animal is not owned. Main thread
// only.
#pragma once

#include "Game/Activities/MiniGameCamera.h"
#include "Game/Activities/MiniGameClock.h"
#include "Game/Activities/MiniGameHud.h"
#include "Game/Activities/StrokingParameter.h"
#include "Game/Characters/BodyPart.h"
#include "Game/ExaminationTreatment/CursorGestureTracker.h"
#include "Game/ExaminationTreatment/ToolCursor.h"

#include <memory>

class Animal;
class Camera;
class AnimalProperties;
class ProgressBar;
class ProjectedShadow;
class SizeableFrameSprite;

class Stroking
{
public:
    static constexpr const char* HandCursor = "EStrokingHand";
    static constexpr const char* HandTexture = "<CP>/Levels/Stroking/<TP>/Cursors.tga";
    static constexpr float HandFrameSize = 64.0f;
    static constexpr float HandDrawSize = 80.0f;
    static constexpr int StopAction = MiniGameHud::StopAction;
    static constexpr int FullBodyText = 80300;
    static constexpr int FullTitleText = 40225;
    // The closing box's one answer is OK; 9 leaves out the second.
    static constexpr int FullButton = 9;
    static constexpr const char* CastName = "Stroking";
    static constexpr const char* CameraName = "Stroking Camera";
    static constexpr float ShadowNearClip = 0.1f;

    enum State : int
    {
        FirstPlayedState = 0,
        SettleState = 1,
        RubbingState = 2,
        FullState = 3,
        EndingState = 4,
    };

    Stroking();
    ~Stroking();

    // The tuning, the camera with its controllers and the bar, in the cast
    // "Stroking", before the level's settings are read.
    void LoadLevelObjects();
    void SetAnimal(Animal* animal) { requestedAnimal = animal; }
    void Start();
    bool Update(float dt);
    // The animal in two passes, the second without culling.
    void Render();
    void Render2D();
    void Finish();
    // Deletes the camera objects and the bar when the yard is left.
    void Release();
    // The yard passes on the action chosen in the context-action bar.
    void OnContextAction(int actionId);
    Camera* GetCamera() const { return camera.GetCamera(); }
    // The animal being stroked and its own projected shadow (null outside
    // a run): the yard focuses the terrain's shadow on them.
    Animal* GetAnimal() const { return animal; }
    ProjectedShadow* GetShadow() const { return shadow.get(); }

    // 0 outside the spreads around the perfect rate, 2 at it, along a
    // raised cosine on either side.
    float Judge(float rate) const;
    // One frame of rubbing with the button held over the given body part.
    void Rub(float dt, float rate, BodyPart part);
    // The player chose to stop.
    void Cancel();
    // Activity and Satisfaction by the part of the bar filled.
    void RewardAnimal(AnimalProperties& properties) const;

    StrokingParameter& GetParameter() { return parameter; }
    int GetState() const { return state; }
    float GetProgress() const { return progress; }
    float GetFilledPart() const;
    bool IsCancelled() const { return cancelled; }
    const ToolCursor& GetToolCursor() const { return toolCursor; }

private:
    void ShowAnimalBar();
    void UpdatePointer();
    void PlaceAnimal();
    void CreateShadow();
    void DeleteShadow();
    void ShowFull();
    void ChargeTime();

    Animal* requestedAnimal = nullptr;
    Animal* animal = nullptr;
    int savedMode = -1;
    int state = FirstPlayedState;
    std::unique_ptr<SizeableFrameSprite> hand;
    ToolCursor toolCursor;
    MiniGameHud miniGameHud;
    bool hudMouseWasEnabled = true;
    MiniGameCamera camera;
    std::unique_ptr<ProjectedShadow> shadow;
    std::unique_ptr<ProgressBar> bar;
    StrokingParameter parameter;
    float progress = 0.0f;
    CursorGestureTracker tracker;
    MiniGameClock clock;
    float elapsed = 0.0f;
    bool cancelled = false;
};
