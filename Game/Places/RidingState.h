// Riding out: the player takes the current horse slot's horse from the yard
// to "fields", "forest" or "beach" and rides it there by input through its
// gaits under one follow camera per gait, jumps obstacles at the gallop, is
// steered round (or refused at) the rest, follows the ground, spends the
// horse's energy and stamina and collects bonus pick-ups. The state owns
// everything it makes in Init and lets it all go in Exit; it leaves only on
// "ExitToYard" (the exit key merely asks with "ExitRidingQuery") or when the
// day ends. A slot without a horse gives no ride: Init logs it and goes
// back to the yard. Main thread only.
#pragma once

#include "Game/Data/RidingPropertyParameter.h"
#include "Game/Horses/Gait/RidingParameter.h"
#include "Game/Services/LevelParameter.h"
#include "Game/World/PositionElement.h"
#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector3.h"

#include <array>
#include <memory>
#include <vector>

class Avatar;
class Camera;
class Cast;
class ChangeableController;
class FirstPersonController;
class FogTechnique;
class FollowController;
class GlowEffect;
class Grass;
class Horse;
class Light;
class PerspectiveController;
class ProjectedShadow;
class RaceHudItem;
class Ray;
class RenderStateBlock;
class SkyDome;
class StateParameters;
class TerrainElement;
class Texture;
class WaypointArrow;
namespace Anim {
class SinewModel;
}

class RidingState : public BaseState
{
public:
    static constexpr int GaitCameraCount = 5;
    static constexpr const char* GaitCameraNames[GaitCameraCount]
        = { "Camera|Walk", "Camera|Trot", "Camera|Canter", "Camera|Gallop", "Camera|Jump" };
    static constexpr float NearClip = 0.1f;
    static constexpr float FirstFarClip = 250.0f;
    static constexpr float FarClipPerQuality = 400.0f;
    static constexpr float SkyViewDistance = 100.0f;
    static constexpr float CursorRotation = -0.52f;
    static constexpr float SteerBandTop = 0.22f;
    static constexpr float SteerBandBottom = 0.8f;
    static constexpr float MaxStepPerFrame = 0.63f;
    static constexpr float NearbyRadius = 12.0f;
    static constexpr float ProbeLength = 12.0f;
    static constexpr float CollisionRadius = 0.7f;
    static constexpr int CollisionRounds = 3;
    static constexpr float GroundSampleDistance = 0.7f;
    static constexpr float NoGroundBelow = -900.0f;
    static constexpr float FocusRadius = 10.0f;
    static constexpr int YardHintText = 20120;
    static constexpr int YardHintId = 2;
    static constexpr int AltControlsOffset = 5;
    static constexpr float EveningEndSeconds = 68400.0f; // 19:00
    static constexpr float MorningStartHour = 8.0f;

    // Input actions, by number (the urging ones shift by AltControlsOffset
    // with the alternative controls).
    enum Action : int
    {
        UrgeOn = 53,
        UrgeOnQuickStart = 54,
        ReinIn = 55,
        StopHorse = 56,
        Steer = 57,
        CameraLeft = 63,
        CameraRight = 64,
        AskToLeave = 66,
        MouseButton = 80,
        MouseX = 81,
        MouseY = 82,
    };
    // The numbered messages of the race item.
    enum RaceMessage : int
    {
        UrgedOn = 0,
        ReinedIn = 1,
        QuickStarted = 2,
        QuickStopped = 3,
        NoEnergy = 6,
        PickedUp = 8,
    };
    // What a frame's energy and stamina step counts the gait as.
    enum class GaitGroup
    {
        Stopped,
        Walk,
        Trot,
        Canter,
        Gallop,
        None,
    };
    // The time-of-day fade: whether the evening or morning window is open
    // and how far (0..1) the evening has come.
    struct Fading
    {
        bool active = false;
        float amount = 0.0f;
    };

    RidingState();
    ~RidingState() override;

    intptr_t OnMessage(int messageId, void* parameter) override;
    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    const char* GetName() const override { return "RidingState"; }

    void StartRide();
    void UpdateControls(float dt, bool skipInput);
    void Spur(bool quickStart);
    void UpdateCamera(int state, float dt, bool immediate);
    void CreateGaitCameras();
    void UpdateTriggers(float dt);
    void OpenOverviewMap();

    void ChangeEnergy(float amount);
    void UpdatePanting(float dt);
    void RestartPantTimer();
    void MoveHorse(float dt, const Vector3& previousPosition);
    bool IsPathBlocked(const Ray& probe) const;
    TerrainElement* FindNearestObstacle(const Ray& probe) const;
    bool TryJump(TerrainElement* obstacle, const Ray& probe);
    void UpdateJump(float dt);
    void FollowGround(float dt);
    void CollectPickUps(float dt, const Vector3& horsePosition);
    void ShowPickUpMessage(int value);

    // The sums behind the map overlay and the fog fades, each guarded
    // against a zero span in the level's settings.
    static float MapFraction(float value, float minimum, float maximum);
    static Fading ComputeFading(const LevelParameter& level, float seconds);
    static GaitGroup GroupOf(int state);
    static int CameraIndexFor(int state, int current);
    static float ReturnYaw(float yaw, float step);
    static const char* PantSoundFor(float energy);
    static int SkyVariantFor(const String& level);
    // The angle between an obstacle's x axis and the approach, in radians.
    static float ApproachAngle(const Vector3& axis, const Vector3& direction);
    // Whether that angle lies within half the obstacle's "Angle" of square.
    static bool IsWithinApproach(float angle, float obstacleAngle);

    const String& GetLevel() const { return level; }
    float GetEnergy() const { return energy; }
    void SetEnergy(float value) { energy = value; }
    float GetStamina() const { return stamina; }
    void SetStamina(float value) { stamina = value; }
    float GetSpurPause() const { return spurPause; }
    void SetSpurPause(float value) { spurPause = value; }
    bool IsJumping() const { return jumping; }
    bool IsArcStarted() const { return arcStarted; }
    float GetArcHeight() const { return arcHeight; }
    const Vector3& GetArcStart() const { return arcStart; }
    const Vector3& GetArcTarget() const { return arcTarget; }
    int GetCameraIndex() const { return cameraIndex; }
    Horse* GetHorse() const { return horse.get(); }
    Avatar* GetAvatar() const { return avatar.get(); }
    Anim::SinewModel* GetTack() const { return tack.get(); }
    FollowController* GetGaitController() const { return gaitController; }
    FollowController* GetGaitCamera(int index) const { return gaitCameras[size_t(index)].get(); }
    RaceHudItem* GetRaceItem() const { return raceItem.get(); }
    SkyDome* GetSkyDome() const { return skyDome.get(); }
    int GetSkyVariant() const { return skyVariant; }
    Texture* GetOverviewTexture() const { return overviewTexture; }
    const String& GetOverviewFile() const { return overviewFile; }
    RidingParameter& GetParameter() { return parameter; }
    LevelParameter& GetLevelParameter() { return levelParameter; }
    bool IsOutfitSaved() const { return outfitSaved; }
    float GetPantTimer() const { return pantTimer; }
    bool IsNoEnergyShown() const { return noEnergyShown; }
    const std::vector<TerrainElement*>& GetNearby() const { return nearby; }
    float GetFarClip() const { return farClip; }

private:
    void BuildHorse();
    bool SlotHoldsHorse() const;
    void LoadLevel();
    void CreateSkyAndGrass();
    void SetUpHud();
    void SetUpLight();
    void PlaceAtStart();
    void DressForRiding();
    void RestoreOutfit();
    void SteerByInput(bool skipInput);
    void TurnCamera(float dt);
    void UpdateBoids(float dt);
    void UpdateGlow();
    void Avoid(const Ray& probe, float speed);
    Vector3 Collide(const Vector3& position);
    void Refuse(const Vector3& normal);
    void PlayEncouragement(int state);
    float HorseHeading() const;
    Vector3 HorsePosition() const;
    void PlaceHorse(const Vector3& position);
    void RenderModels();
    void RenderShadow(const Fading& fading);
    void RenderSky(const Fading& fading);
    void ApplyFog(const Fading& fading);
    void ReleaseTextures();
    static const RidingPropertyParameter& Tuning();
    static int Alt();

    RidingParameter parameter;
    PositionElement beachStart;
    PositionElement forestStart;
    PositionElement fieldsStart;
    LevelParameter levelParameter;
    std::array<std::unique_ptr<FollowController>, GaitCameraCount> gaitCameras;
    int cameraIndex = 0;
    Camera* activeCamera = nullptr;
    std::unique_ptr<Camera> ridingCamera;
    std::unique_ptr<ChangeableController> changer;
    FollowController* gaitController = nullptr;
    std::unique_ptr<PerspectiveController> projection;
    // Made but never switched to: a developer's free look around the level.
    std::unique_ptr<Camera> freeCamera;
    std::unique_ptr<FirstPersonController> freeController;
    std::unique_ptr<ProjectedShadow> shadow;
    std::unique_ptr<FogTechnique> fog;
    std::unique_ptr<GlowEffect> glow;
    std::unique_ptr<Light> light;
    std::unique_ptr<RenderStateBlock> renderStates;
    float energy = 1.0f;
    float stamina = 1.0f;
    float spurPause = 0.0f; // seconds
    std::unique_ptr<Horse> horse;
    std::unique_ptr<Avatar> avatar;
    std::unique_ptr<Anim::SinewModel> tack;
    std::unique_ptr<SkyDome> skyDome;
    std::unique_ptr<Grass> grass;
    std::unique_ptr<WaypointArrow> arrow;
    std::vector<TerrainElement*> nearby;
    Texture* overviewTexture = nullptr;
    String overviewFile;
    Texture* cursorTexture = nullptr;
    Texture* steerCursorTexture = nullptr;
    Cast* boids = nullptr;
    Cast* pickUps = nullptr;
    String level = "test";
    bool noEnergyShown = false;
    bool jumping = false;
    bool arcStarted = false;
    int jumpKind = 0;
    float jumpTime = 0.0f; // seconds since the take-off
    float pitch = 0.0f; // radians, negative lifts the nose
    Vector3 arcStart;
    Vector3 arcTarget;
    Vector3 arcDirection;
    float arcHeight = 0.0f;
    std::unique_ptr<RaceHudItem> raceItem;
    std::array<int, 2> savedOutfit {};
    bool outfitSaved = false;
    float pantTimer = 0.0f; // seconds
    int skyVariant = 0;
    float farClip = FirstFarClip;
    bool rideReady = false;
};
