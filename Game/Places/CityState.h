// CityState ("CityState"): the town. The avatar walks its streets among
// pedestrians; seven shops and offices stand there with their shopkeepers.
// Standing in a shop's trigger opens the HUD's context list with the
// shop's offer, and choosing an entry switches to the shop's screen with
// the game's time passing; the two gates lead back to the practice yard,
// and the HUD's quick menu opens the town's overview map.
//
// The town is the yard's smaller sibling: no modes and no horses, the
// level loaded by the same scheme (eleven casts, the state's own objects
// added under fixed names before the files are read) and the same frame,
// with the movement in sub-steps of at most 0.05 s. Passing from one
// shop's roof to another's greets with the new shopkeeper's hello and the
// old one's bye.
//
// Contract:
// - Init answers true in every case; missing level files leave their
//   casts empty (logged by the cast manager). A shop visit stores the
//   avatar's place in the profile's town record; the next Init puts the
//   avatar back there and clears it, every other arrival starts at
//   DefaultAvatarPosition.
// - Update answers false when the base state stops the frame or the day
//   has reached its end; nothing else of that frame runs.
// - Everything Init makes is deleted by Exit (the avatar and the sky dome
//   before the base state empties the scene their files live in).
// - OnMessage answers 0 and passes nothing on.
// - Main thread only.
#pragma once

#include "Game/Characters/Population/ShopkeeperManager.h"
#include "Game/Places/CityParameters.h"
#include "Game/Places/OverviewMapWorld.h"
#include "Game/Services/LevelParameter.h"
#include "Library/Application/BaseState.h"
#include "Library/Core/Math/Vector3.h"

#include <memory>
#include <vector>

class Avatar;
class AvatarController;
class Camera;
class FirstPersonController;
class FogTechnique;
class Light;
class PerspectiveController;
class ProjectedShadow;
class RenderStateBlock;
class SkyDome;
class TerrainTrigger;
namespace WorldPlace {
class Passes;
}

class CityState : public BaseState, public OverviewMapWorld
{
public:
    // The shops, by the numbers their roof triggers select.
    enum Shop
    {
        FoodStore = 0,
        MedicalCenter = 1,
        Agency = 2,
        Bank = 3,
        Academy = 4,
        ClothingStore = 5,
        Pharmacy = 6,
        NoShop = 7,
    };
    static constexpr int ZoomSetting = 1; // the town's of the profile's two zooms
    static constexpr int HorseShopsStableLevel = 2;
    static constexpr int ExerciseTherapyQualification = 180;
    static constexpr int FirstVoiceNumber = 1;
    static constexpr int GreetingVoiceEnd = 6; // greetings draw 1..5
    static constexpr int QuestionVoiceEnd = 5; // questions draw 1..4
    static constexpr const char* ObjectsCast = "CityState_Objects";

    // The shop triggers' table: what each entry does, and each trigger's
    // list (CityStateShops.cpp).
    struct ShopAction;
    struct ShopTrigger;

    CityState();
    ~CityState() override;

    intptr_t OnMessage(int messageId, void* parameter) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    int SystemMessage(const char* command, void* object, int argument) override;
    const char* GetName() const override { return "CityState"; }

    // OverviewMapWorld: the town's overview map hides the HUD pass.
    void SetHudHidden(bool hidden) override { hudHidden = hidden; }

    void UpdateAvatar(float step, bool hudTookMouse);
    void CollideAvatar(float step);
    // The movement sub-steps of one frame; answers how many ran.
    int UpdateMovement(float dt);
    void UpdateCameraZoom(float dt);
    void UpdateCurrentShop();
    void UpdateTriggers(float dt);
    // Answers whether a shop trigger held the avatar.
    bool CheckShopTriggers(float dt);
    void OnShopTrigger(float dt, TerrainTrigger* trigger, void* userData);
    void ResetContextAction();

    // The shop whose roof trigger has that name, NoShop for any other.
    static int ShopOfRoofTrigger(const char* triggerName);
    // "npc1" for the food store and so on; null for NoShop.
    static const char* ShopVoice(int shop);

    Avatar* GetAvatar() const { return avatar; }
    Camera* GetActiveCamera() const { return activeCamera; }
    Camera* GetAvatarCamera() const { return avatarCamera; }
    const std::vector<AvatarController*>& GetCameraControllers() const { return cameraControllers; }
    ShopkeeperManager& GetShopkeepers() { return shopkeepers; }
    LevelParameter& GetLevelParameter() { return levelParameter; }
    CityParameters& GetParameters() { return parameters; }
    int GetContextAction() const { return contextAction; }
    int GetCurrentShop() const { return currentShop; }
    int GetPreviousShop() const { return previousShop; }
    bool IsHudHidden() const { return hudHidden; }
    bool IsOverviewMapOpen() const { return overviewMapOpen; }
    bool WasQuestionVoicePlayed() const { return questionVoicePlayed; }
    float GetZoom() const { return zoom; }

    static const Vector3 DefaultAvatarPosition;

private:
    void CreateAvatar();
    void CreateCameras();
    void LoadLevel();
    void SetUpLightShadowAndFog();
    void PlaceAvatarOnArrival();
    void GreetOnShopChange();
    void UpdateOverviewMap();
    void UpdateActiveCamera(float dt);
    void FollowGround();
    void FillShopList(const ShopTrigger& shop);
    void CarryOut(const ShopAction& action);
    void SwitchToShop(const ShopAction& action);
    void RenderShadow();
    void RenderPeople();
    void DeleteOwnedObjects();

    bool overviewMapOpen = false;
    bool hudHidden = false;
    LevelParameter levelParameter;
    CityParameters parameters;
    int contextAction = -1;
    Camera* activeCamera = nullptr;
    Camera* avatarCamera = nullptr;
    Camera* freeCamera = nullptr;
    FirstPersonController* freeCameraController = nullptr;
    std::unique_ptr<ProjectedShadow> shadow;
    PerspectiveController* perspective = nullptr;
    std::vector<AvatarController*> cameraControllers; // owned
    Vector3 cameraGroundForward;
    float zoom = 0.5f;
    Light* light = nullptr;
    std::unique_ptr<RenderStateBlock> renderStates;
    FogTechnique* fog = nullptr;
    SkyDome* skyDome = nullptr;
    Avatar* avatar = nullptr;
    int shopTriggerClear = -1; // 0 when a shop trigger held the avatar in the frame before
    ShopkeeperManager shopkeepers;
    bool questionVoicePlayed = false;
    int currentShop = NoShop;
    int previousShop = NoShop;
    bool hudConsumedMouse = false;
    std::unique_ptr<WorldPlace::Passes> passes;
};
