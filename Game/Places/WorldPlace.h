// WorldPlace: what the practice yard and the town, the two places the
// avatar walks through, do alike: the avatar's animations and the place's
// voices and music at the start, the HUD's three standing items, the
// render states, light, shadow and fog of the level, the evening that
// greys the sky and thickens the fog, the pointer, the camera's zoom and
// ground direction, the terrain's focus and the sky dome that follows the
// avatar, the ground under a model, and the camera and visibility trigger
// elements that take the avatar's arrival view at once. The garden adds
// its objects to its cast and starts its footsteps the same way.
//
// Contract:
// - Free functions and one bundle of techniques; nothing here keeps state
//   between calls. Every pointer argument may be null: the call then does
//   nothing (or answers the neutral value).
// - Main thread only.
#pragma once

#include "Library/Core/Math/Vector3.h"

#include <cstddef>
#include <memory>
#include <vector>

class AlphaTechnique;
class Color;
class AvatarController;
class Camera;
class Cast;
class ColorTechnique;
class FirstPersonController;
class FogTechnique;
class GameModel;
class LevelParameter;
class Object;
class Light;
class LightingTechnique;
class PerspectiveController;
class ProjectedShadow;
class RenderStateBlock;
class SkyDome;
class TerrainSector;
class ZTechnique;

namespace WorldPlace {

class Passes;

constexpr int PointerButtonAction = 80;
constexpr int PointerXAction = 81;
constexpr int PointerYAction = 82;
constexpr int ZoomInAction = 137;
constexpr int ZoomOutAction = 138;
constexpr float TerrainFocusRadius = 50.0f;
// The shadow's view leans by this (view element row 1, column 0).
constexpr float ShadowSlant = 0.2f;
constexpr float EndOfDaySeconds = 68400.0f; // 19:00

constexpr float FarClip = 250.0f;
// The avatar moves in steps of at most this, and at most a second of a
// frame is moved.
constexpr float SubStep = 0.05f;
constexpr float MaxFrameMovement = 1.0f;

// The avatar's animations, in loading order; the yard adds its horse's,
// tack's and tools' to them.
inline constexpr const char* AvatarAnimations[] = { "AvatarFemale_WalkLoopNR", "AvatarMale_WalkLoopNR",
    "AvatarFemale_IdleNR", "AvatarFemale_JoggingLoop", "AvatarFemale_WalkLoopSaddleNR", "AvatarFemale_IdleSaddleNR",
    "AvatarFemale_walk_loop_bucket", "AvatarFemale_stand_bucket", "AvatarFemale_StrokeNR", "AvatarFemale_GiveAppleNR",
    "AvatarFemale_MountNR", "AvatarFemale_Dismount", "AvatarFemale_bucket_tip_start", "AvatarFemale_bucket_tip_hold",
    "AvatarFemale_bucket_tip_end", "Avatar_WalkWithWaterCan_Loop", "Avatar_IdleWithWaterCan",
    "Avatar_WalkWithSeedBag_Loop", "Avatar_IdleWithSeedBag", "Avatar_WalkWithBroom_Loop", "Avatar_IdleWithBroom",
    "Avatar_Brooming_Loop" };

// Each as "<CP>/animations/<name>.sn2"; lock wraps the reads in the
// loading hooks.
void LoadAnimations(const char* const* names, size_t count, bool lock);
template <size_t N> void LoadAnimations(const char* const (&names)[N], bool lock)
{
    LoadAnimations(names, N, lock);
}

// The voices of "<groupPrefix><language>" with the language's file prefix,
// no animal sounds left waiting, and the place's music, looping.
void LoadVoices(const char* groupPrefix, const char* music);
// The HUD's items made, the clock, the money and the quick menu shown.
void ShowHudItems();

// The avatar's camera and the free one, sharing one projection controller;
// the state owns all four.
struct CameraSet
{
    PerspectiveController*& perspective;
    Camera*& avatarCamera;
    Camera*& freeCamera;
    FirstPersonController*& freeController;
};
// The projection reaches to FarClip; the free camera's controller takes
// the keys when freeControl is set. Both cameras go into the state's own
// cast as "AvatarCamera" and "FreeCamera".
void MakeCameras(const CameraSet& cameras, Cast* own, bool freeControl);
// All four deleted and their pointers cleared.
void DeleteCameras(const CameraSet& cameras);

// The avatar camera's follow controller, "Avatar controller" (7 to 18
// units away, zoom target multiplier (0.006, 0, -0.005)), then one with
// the defaults per name, in order; each in the state's own cast and
// appended to controllers, which the state owns.
void MakeFollowControllers(Camera* avatarCamera, Cast* own, const char* const* names, size_t count,
    std::vector<AvatarController*>& controllers);
template <size_t N>
void MakeFollowControllers(
    Camera* avatarCamera, Cast* own, const char* const (&names)[N], std::vector<AvatarController*>& controllers)
{
    MakeFollowControllers(avatarCamera, own, names, N, controllers);
}
void DeleteFollowControllers(std::vector<AvatarController*>& controllers);
// Every follow controller looks at the avatar with the zoom.
void AimFollowControllers(const std::vector<AvatarController*>& controllers, const Vector3& target, float zoom);

// The HUD's request pushes the overview map of that name once; answers
// whether the map is open: false as soon as the request is cleared.
bool FollowMapRequest(const char* mapName, const Vector3& avatarPosition, bool open);

// The outdoor scene's render states, for the 3D pass.
std::unique_ptr<RenderStateBlock> MakeRenderStates();
// The level's light as light 0: diffuse (white - "Diffuse Offset") x 2,
// the ambient colour.
void SetUpLight(Light* light, const LevelParameter& level);
// Light 0 in the diffuse colour given (the ground's under the avatar) with
// the level's ambient colour, then the scene's render states.
void LightScene(Light* light, const LevelParameter& level, const Color& diffuse, const RenderStateBlock* states);
// The render-texture sized shadow in the level's colour, the caster first.
std::unique_ptr<ProjectedShadow> MakeShadow(const LevelParameter& level, GameModel* caster);

// How far the evening has come at the time of day (seconds): 0 when the
// level does not fade or before its start, 1 from 19:00 on.
float EveningFactor(const LevelParameter& level, float timeOfDay);
// The sky's grey in the evening, 1 in daylight.
float SkyGrey(const LevelParameter& level, float evening);
// Applies the fog when the level has it, moved towards the evening's.
void ApplyFog(FogTechnique* fog, const LevelParameter& level, float evening);
// What a walking place draws before its own models: the sky greyed by the
// evening, the fog moved towards the evening's, and the opaque terrain.
void RenderTerrainBeforeModels(
    Passes& passes, SkyDome* sky, FogTechnique* fog, const LevelParameter& level, float evening);
// What it draws after them: the transparent terrain unlit, and the fog's
// end when the level has fog.
void RenderTerrainAfterModels(Passes& passes, FogTechnique* fog, const LevelParameter& level);
// The shadow's view and projection from the camera, in the level's colour.
void AimShadow(ProjectedShadow& shadow, const Camera& camera, const LevelParameter& level);

// Runs step(seconds) over the frame's dt in sub-steps, at least once;
// answers how many ran. A frame longer than MaxFrameMovement loses the
// excess.
template <class Step> int InSubSteps(float dt, Step step)
{
    float remaining = dt < MaxFrameMovement ? dt : MaxFrameMovement;
    int steps = 0;
    do {
        const float length = remaining < SubStep ? remaining : SubStep;
        step(length);
        remaining -= length;
        ++steps;
    } while (remaining > 0.0f);
    return steps;
}

// Adds the object to the cast, not owned, when both are there.
void AddTo(Cast* cast, Object* object, const char* name);
// The footsteps and movement sounds listen anew and follow the avatar;
// they stand in the place's own cast as "MovementEffects". A null cast or
// avatar leaves only that part out.
void StartMovementEffects(Cast* own, GameModel* avatar);

// The casts "NPCPaths" and "NPCs" of the level, with the people's managers
// as their "Constants", and the NPC manager started on them.
void CreatePeopleCasts();
// The cast "General": the level's parameters as "LevelParameter", the
// place's tuning under its name, a new light as "Light" and the default
// sky dome as "SkyDome"; light and sky are the state's.
void CreateGeneralCast(LevelParameter& level, Object& tuning, const char* tuningName, Light*& light, SkyDome*& sky);

// The HUD is given the pointer; answers whether it took the mouse.
bool HandlePointer();
// Actions 137 (in) and 138 (out) move the zoom within 0..1.
void StepZoom(float dt, float& zoom);
// Updates and applies the camera; answers the horizontal direction in
// which it looks.
Vector3 UpdateCamera(Camera* camera, float dt);
void FocusTerrain(const Vector3& centre, ProjectedShadow* shadow, float dt);
void FollowWithSky(SkyDome* sky, const Vector3& centre, float dt);
// The footsteps heard from where the camera stands, the avatar at their
// centre.
void UpdateFootsteps(const Vector3& avatarPosition, const Camera* camera, float dt);

Vector3 PositionOf(const GameModel* model);
void MoveModel(GameModel* model, const Vector3& to);
// The model put onto the ground under it; the sector, or null (the model
// then stays where it is).
TerrainSector* FollowGround(GameModel* model);
// In the cast, the first camera (or visibility) trigger element one of
// whose triggers holds the avatar now snaps on its next enter: the
// arrival's view is cut to, not blended.
void SnapContainingCameraTrigger(const char* castName);
void SnapContainingVisibilityTrigger(const char* castName);

// The techniques of the 3D pass, made once so that a frame allocates
// nothing.
class Passes
{
public:
    Passes();
    ~Passes();
    Passes(const Passes&) = delete;
    Passes& operator=(const Passes&) = delete;

    // Unlit, no alpha test, no depth writes, in the grey.
    void RenderSky(SkyDome* sky, float grey);
    // Lit with a black material, alpha tested and blended.
    void BeginModels();
    void EndModels();
    // Unlit with a white material.
    void BeginUnlit();
    void EndUnlit();

private:
    std::unique_ptr<LightingTechnique> unlit;
    std::unique_ptr<LightingTechnique> lit;
    std::unique_ptr<AlphaTechnique> skyAlpha;
    std::unique_ptr<AlphaTechnique> modelAlpha;
    std::unique_ptr<ColorTechnique> skyColour;
    std::unique_ptr<ZTechnique> skyDepth;
};

} // namespace WorldPlace
