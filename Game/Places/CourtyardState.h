// CourtyardState: the practice yard, the game's central place. Init loads
// the yard's level (22 casts in a fixed order, the state's own objects
// added to them under fixed names before the files are read), places the
// avatar and the horses, and gives the day's hints; every frame runs the
// walking mode or one of five activities (examination, cleaning, feeding,
// stroking, playing ball), with the movement in sub-steps of at most
// 0.05 s; OnMessage answers the yard's boxes, the HUD, the stalls and the
// examination; Exit stores where avatar and horse stand and releases all
// that Init made.
//
// Contract:
// - Init answers true in every case; missing level files leave their casts
//   empty (logged by the cast manager).
// - A mode change is requested (RequestMode) and performed at the start of
//   the next frame: an activity always ends in walking, and a new one only
//   starts from walking.
// - Update answers false when the base state stops the frame or when the
//   day has reached its end in walking mode (then nothing else of the
//   frame runs).
// - The objects the state made and handed to casts are deleted by Exit
//   (the avatar and the sky dome before the base state empties the scene
//   their files live in); OnMessage answers 0.
// - Main thread only.
#pragma once

#include "Game/Activities/CleaningYard.h"
#include "Game/Data/CourtyardParameters.h"
#include "Game/Places/OverviewMapWorld.h"
#include "Game/Services/LevelParameter.h"
#include "Library/Application/BaseState.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/Vector3.h"

#include <array>
#include <memory>
#include <vector>

class GameModel;
class Vector2;
namespace Anim {
class AnimationTracker;
}
class Avatar;
class AvatarController;
class Camera;
class Cleaning;
class ExaminationController;
class Feeding;
class FirstPersonController;
class FogTechnique;
class Leash;
class Light;
class LookDirController;
class PerspectiveController;
class PlayBall;
class ProjectedShadow;
class RenderStateBlock;
class Script;
class SkyDome;
class Stall;
class Stroking;
class TerrainElement;
namespace WorldPlace {
class Passes;
}

enum YardMode
{
    Walking = 0,
    ExaminationMode = 1,
    CleaningMode = 2,
    FeedingMode = 3,
    StrokingMode = 4,
    PlayBallMode = 5,
    NoModeRequest = 6,
};

class CourtyardState : public BaseState, public CleaningYard, public OverviewMapWorld
{
public:
    static constexpr int StallCount = 4;
    static constexpr int HorseBlockerCount = 17;
    // Said above the avatar's head when it walks out of the stable with a
    // saddle or the food bucket (and puts it down).
    static constexpr int SaddleStaysText = 103100;
    static constexpr int BucketStaysText = 103101;

    CourtyardState();
    ~CourtyardState() override;

    intptr_t OnMessage(int messageId, void* parameter) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    int SystemMessage(const char* command, void* object, int argument) override;
    const char* GetName() const override { return "CourtyardState"; }

    // CleaningYard
    int GetChosenContextAction() const override { return contextAction; }
    bool HudTookMouse() const override { return hudConsumedMouse; }
    void CleanStalls(float amount) override;

    // OverviewMapWorld: the yard's overview map hides the HUD pass.
    void SetHudHidden(bool hidden) override { hudHidden = hidden; }
    bool IsHudHidden() const { return hudHidden; }
    bool IsOverviewMapOpen() const { return overviewMapOpen; }

    void AddStallDirt(float amount);
    void RequestMode(int newMode) { requestedMode = newMode; }
    void ApplyModeRequest();

    void StartExamination();
    bool UpdateExamination(float dt);
    void EndExamination();
    void StartCleaning();
    bool UpdateCleaning(float dt);
    void EndCleaning();
    void StartFeeding();
    bool UpdateFeeding(float dt);
    void EndFeeding();
    void StartStroking();
    bool UpdateStroking(float dt);
    void EndStroking();
    void StartPlayBall();
    bool UpdatePlayBall(float dt);
    void EndPlayBall();

    void UpdateCameraZoom(float dt);
    void UpdateTerrain(float dt);
    void UpdateSkyDome(float dt);
    // The movement sub-steps of one frame; answers how many ran.
    int UpdateMovement(float dt);

    void UpdateAvatar(float step, bool hudTookMouse);
    void UpdateHorses(float step);
    void UpdateLeash(float step);
    void UpdateHorseScript(float step);
    void CollideAvatarAndHorse(float step);
    void UpdateHorseBlockers();
    void UpdateStalls(float dt);
    void UpdateSaddleRack(float dt);
    void PlaceHorseAtHome(int slot);
    void PlaceAvatarOnArrival();
    void ActivateContainingCameraTriggers();
    void ActivateContainingVisibilityTriggers();
    void StoreYardPositions();
    void PutHorseIntoPaddock();
    void ClearContextAction();
    // The context step marks each frame whether the avatar stands in the
    // stable ("TriggerStable1"); walking out drops what must stay there.
    void SetStableArea(bool inside);

    bool ShowFlowerSeedGift();
    bool ShowEquipmentOffer();
    void HideBowlFood();

    // Where a model stands ((0, 0, 0) for none), and moving it there
    // without turning it.
    static Vector3 PositionOf(const GameModel* model);
    static void MoveModel(GameModel* model, const Vector3& to);
    // Where the avatar stands after an examination; null when it stays.
    const CourtyardParameters::Place* ExaminationExitPlace(bool treatmentOnly, bool horse) const;

    int GetMode() const { return mode; }
    int GetRequestedMode() const { return requestedMode; }
    Avatar* GetAvatar() const { return avatar; }
    const std::vector<Stall*>& GetStalls() const { return stalls; }
    ExaminationController* GetExamination() const { return examination.get(); }
    Script* GetHorseScript() const { return horseScript.get(); }
    float GetZoom() const { return zoom; }
    LevelParameter& GetLevelParameter() { return levelParameter; }
    CourtyardParameters& GetParameters() { return parameters; }
    int GetContextAction() const { return contextAction; }
    bool IsSaddleRackShown() const { return saddleRackShown; }
    const std::vector<AvatarController*>& GetCameraControllers() const { return cameraControllers; }
    Camera* GetAvatarCamera() const { return avatarCamera; }
    void SetActiveCamera(Camera* camera) { activeCamera = camera; }

private:
    void LoadAudio();
    void LoadAnimations();
    void CreateCameras();
    void LoadLevel();
    void CreateHorses();
    void SetUpTroughs();
    void SetUpLightShadowAndFog();
    void ShowDayHints();
    void ShowGarden();
    void StartActivity(int newMode);
    void EndActivity();
    void UpdateWalkingStep(float dt);
    void UpdateOverviewMap();
    void UpdateActiveCamera(float dt);
    void UpdateAnimalPanel();
    void UpdateRoofs();
    void RenderYard();
    void RenderShadow();
    void RenderStrokingShadow();
    void RenderModels();
    void OnStallAction(int action, int slot);
    void PutHorseBack();
    void Braid(int slot, bool braided);
    void FillMuckOutConfirm();
    void MuckOut();
    void DeleteOwnedObjects();
    void DropWhatLeavesTheStable();
    void FollowAvatarGround(float step);
    void TakeStoredHorse(int slot, int storedMode, bool saddled, int saddleType);
    // Owned saddles neither in the avatar's hands nor on its horse.
    int CountFreeSaddles() const;

    int mode = Walking;
    int requestedMode = NoModeRequest;
    bool overviewMapOpen = false;
    bool hudHidden = false;
    void* hudAnimalTarget = nullptr;
    void* lastContextAnimal = nullptr;
    void* lastContextCustomer = nullptr;
    int paddockHorseSlot = -1;
    LevelParameter levelParameter;
    CourtyardParameters parameters;
    int contextAction = -1;
    int braidHorseSlot = -1;
    bool stableArea = false;
    bool stableAreaBefore = false;
    std::vector<Stall*> stalls;
    Camera* activeCamera = nullptr;
    Camera* avatarCamera = nullptr;
    Camera* freeCamera = nullptr;
    FirstPersonController* freeCameraController = nullptr;
    std::unique_ptr<ProjectedShadow> shadow;
    PerspectiveController* perspective = nullptr;
    std::vector<AvatarController*> cameraControllers;
    Vector3 cameraGroundForward;
    float zoom = 0.5f;
    LookDirController* paddockController = nullptr;
    Light* light = nullptr;
    std::unique_ptr<RenderStateBlock> renderStates;
    FogTechnique* fog = nullptr;
    SkyDome* skyDome = nullptr;
    Avatar* avatar = nullptr;
    Leash* leash = nullptr;
    SoundEngine::Voice* muckOutVoice = nullptr;
    std::unique_ptr<Script> horseScript;
    int contextIndex = -1;
    int ownedSaddles = 0;
    bool saddleRackShown = true;
    std::unique_ptr<ExaminationController> examination;
    std::unique_ptr<Cleaning> cleaning;
    std::unique_ptr<Feeding> feeding;
    std::unique_ptr<Stroking> stroking;
    std::unique_ptr<PlayBall> playBall;
    bool horseBlockersShown = false;
    bool hudConsumedMouse = false;
    std::array<bool, 3> gateOpen {};
    std::unique_ptr<WorldPlace::Passes> passes;
    std::array<String, StallCount> strawNames;
    std::array<String, HorseBlockerCount> horseBlockerNames;
};

// The model's position raised by 2 units, on the 800 x 600 virtual screen:
// where the yard's short messages appear above a head.
Vector2 ScreenPointAboveModel(const GameModel* model);
// The "Level" element of the food in a cage's bowl of an animal house
// (0 bird, 1 cat, 2 dog, 3 small animals), or null.
TerrainElement* FindBowlFoodElement(int house, int cage);
// The first animation tracker of the "Level" terrain element of that name
// (the gate doors), or null.
Anim::AnimationTracker* FindElementAnimation(const char* elementName);
