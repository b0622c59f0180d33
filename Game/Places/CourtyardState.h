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

// What the yard's context actions name.
class Animal;
class ContextActionItem;
class Horse;
class NPC;
class TerrainTrigger;
struct ExaminationCase;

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

    // The context actions: each walking frame the places where the avatar
    // stands are asked in a fixed order; the first that answers fills the
    // HUD's context item and carries out the action chosen there. The
    // detectors and callbacks need the avatar: the step asks them only while
    // there is one. A missing trigger, cast element or sign answers false.
public:
    // The detectors' numbers (contextIndex); a stall i answers as
    // FirstStallContext + i.
    enum ContextPlace
    {
        NoContext = -1,
        SaddleRackContext = 0,
        PaddockContext = 1,
        HayStoreContext = 2, // oats 3, pellets 4
        FacilitySignContext = 5,
        WardrobeContext = 6,
        BedContext = 7,
        GateContext = 8,
        CustomerContext = 10,
        InventoryStatsContext = 12,
        CagedAnimalContext = 13,
        ActivityContext = 14,
        TherapyContext = 15,
        HorseContext = 16,
        FirstStallContext = 17,
    };
    using TriggerCallback = void (CourtyardState::*)(float, TerrainTrigger*, void*);

    void UpdateContextActions(float dt);
    void CheckGotoTriggers();
    bool CheckSaddleRack(float dt);
    bool CheckPaddock(float dt);
    bool CheckFoodStore(float dt, int food);
    bool CheckFacilitySigns(float dt);
    bool CheckWardrobe(float dt);
    bool CheckBed(float dt);
    bool CheckGates(float dt);
    bool CheckWaitingCustomer(float dt);
    bool CheckInventoryStats(float dt);
    bool CheckCagedAnimal(float dt);
    bool CheckActivityTriggers(float dt);
    bool CheckTherapyTreatment(float dt);
    bool UpdateHorseActions(float dt);
    void CloseGateOnLeave(int gate);
    // The trigger callbacks; userData carries the food, the facility, the
    // gate or the activity trigger's row.
    void OnSaddleRack(float value, TerrainTrigger* trigger, void* userData);
    void OnPaddock(float value, TerrainTrigger* trigger, void* userData);
    void OnFoodStore(float value, TerrainTrigger* trigger, void* userData);
    void OnFacilitySign(float value, TerrainTrigger* trigger, void* userData);
    void OnWardrobe(float value, TerrainTrigger* trigger, void* userData);
    void OnBed(float value, TerrainTrigger* trigger, void* userData);
    void OnGate(float value, TerrainTrigger* trigger, void* userData);
    void OnInventoryStats(float value, TerrainTrigger* trigger, void* userData);
    void OnActivityTrigger(float value, TerrainTrigger* trigger, void* userData);
    void OnTherapyTreatment(float value, TerrainTrigger* trigger, void* userData);
    // A horse patient's case: its stall is the free stable slot (-1 when
    // none is free), where it will stand if it stays.
    ExaminationCase NewHorseCase(Horse* horse, NPC* customer) const;
    // For a yard not entered through Init (tools and tests); the caller
    // keeps the avatar and takes it back (null) before the yard goes.
    void SetAvatar(Avatar* newAvatar) { avatar = newAvatar; }
    int GetContextIndex() const { return contextIndex; }
    bool IsGateOpen(int gate) const { return gate >= 0 && gate < 3 && gateOpen[size_t(gate)]; }

private:
    int AskDetectors(float dt);
    int AskStalls(int index);
    void LeavePaddockCamera() const;
    void UpdatePaddockCamera(const ContextActionItem& bar, bool offersHorses) const;
    bool AskTrigger(float dt, const char* name, TriggerCallback callback, void* userData = nullptr);
    // A refusal or notice in "GenericMessageBox": title and body text ids.
    static void ShowNotice(int title, int body);
    static ContextActionItem* ContextBar();
    bool HasSaddledHorse() const;
    bool CarriesAnything() const;
    void BuildSaddleRackList(ContextActionItem& bar) const;
    void BuildPaddockList(ContextActionItem& bar) const;
    void TakeHorseFromPaddock(int slot);
    void BuildFoodStoreList(ContextActionItem& bar, int food) const;
    void TakeFood(ContextActionItem& bar, int food);
    void OfferFacility(ContextActionItem& bar, int facility, int action);
    void OpenGate(ContextActionItem& bar, int gate);
    void BuildCustomerList(ContextActionItem& bar, NPC& customer);
    void OpenListOnWorldClick(ContextActionItem& bar) const;
    static bool IsWorldButtonDown();
    void ExamineCustomer(NPC& customer);
    void BuildCagedAnimalList(ContextActionItem& bar, Animal& animal) const;
    void PerformAnimalAction(ContextActionItem& bar, Animal& animal, int action);
    void PerformGardenAction(int action);
    void TreatLedHorse();
    void PlaceAtStall(ExaminationCase& request) const;

    // The model made for a new customer's horse while it is examined.
    std::unique_ptr<Horse> customerHorse;
    bool worldButtonDown = false; // the world click (input action 80) at the last context step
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
