/*
 * Building blocks shared by the places with a terrain: they load sounds and casts, make cameras,
 * light and shadow, and carry out the steps of a frame. The functions keep no state here; the
 * caller passes in its light, sky, cameras and controllers, and the rest is reached through
 * singletons. In a frame, EveningFactor turns the time of day into a value from 0 to 1 that drives
 * sky and fog. RenderTerrainBeforeModels and RenderTerrainAfterModels then enclose the drawing of
 * the models, since the fog applied by the first is ended by the second.
 */
#include "Game/Places/WorldPlace.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/GameModel.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Horses/AvatarController.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Places/HotspotOverviewMap.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/LevelParameter.h"
#include "Game/Services/PositionalSampleManager.h"
#include "Game/Services/VoiceManager.h"
#include "Game/World/CameraTriggerElement.h"
#include "Game/World/SkyDome.h"
#include "Game/World/VisibilityTriggerElement.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Application/BaseState.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FirstPersonController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/LightingTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/Input/InputController.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cmath>

namespace WorldPlace {

// The names are bare file stems: "walk" is loaded from <CP>/animations/walk.sn2. count must not
// exceed the length of the array.
void LoadAnimations(const char* const* names, size_t count, bool lock)
{
    for (size_t i = 0; i < count; ++i)
        Anim::Sinew::Instance()->LoadFile(String::FromFormat("<CP>/animations/%s.sn2", names[i]).CStr(), 0, lock);
}

// Group and settings file share one name made of prefix and language. A prefix of "yard_" with a
// language named "English" gives the group yard_English and the file yard_English_sfx.txt, so each
// language needs a file named that way.
void LoadVoices(const char* groupPrefix, const char* music)
{
    const int language = CommonSettings::Instance()->GetLanguage();
    const String group = String::FromFormat("%s%s", groupPrefix, CommonSettings::GetLanguageName(language));
    AudioRegistry::Instance()->LoadAudioGroup(
        group.CStr(), String::FromFormat("<CP>\\settings\\%s_sfx.txt", group.CStr()).CStr(), 1);
    VoiceManager::Instance()->SetPrefix(CommonSettings::GetLanguagePrefix(language));
    PositionalSampleManager::Instance()->Clear();
    MusicPlayer::Instance()->ChangeMusic(music, true);
}

void CreatePeopleCasts()
{
    if (Cast* paths = CreateCast("NPCPaths", "<LP>\\NPCPaths.txt", 1))
        paths->Add(NPCPathManager::Instance(), "Constants", false);
    if (Cast* people = CreateCast("NPCs", "<LP>\\NPCs.txt", 1))
        people->Add(NPCManager::Instance(), "Constants", false);
    // Comes last, after both casts have been requested, and runs even if one or both could not be
    // created.
    NPCManager::Instance()->Init();
}

void AddTo(Cast* cast, Object* object, const char* name)
{
    if (cast != nullptr && object != nullptr)
        cast->Add(object, name, false);
}

void StartMovementEffects(Cast* own, GameModel* avatar)
{
    CourtyardMovementEffects* effects = CourtyardMovementEffects::Instance();
    effects->ResetListener();
    AddTo(own, effects, "MovementEffects");
    if (avatar != nullptr)
        effects->AddWalker(avatar, CourtyardMovementEffects::AvatarWalker);
}

// Light and sky are assigned before the cast is checked, so the caller gets them even when the
// cast could not be created. The light is then never null; the sky can be, which is why it is
// tested before being added.
void CreateGeneralCast(LevelParameter& level, Object& tuning, const char* tuningName, Light*& light, SkyDome*& sky)
{
    Cast* general = CreateCast("General", "<LP>\\general.txt", 1);
    light = new Light();
    sky = ModelManager::Instance()->CreateSkyDome(ModelManager::DefaultSky);
    if (general == nullptr)
        return;
    general->Add(&level, "LevelParameter", false);
    general->Add(&tuning, tuningName, false);
    general->Add(light, "Light", false);
    if (sky != nullptr)
        general->Add(sky, "SkyDome", false);
}

void ShowHudItems()
{
    Hud* hud = Hud::Instance();
    // The items must exist before the getters below are asked for them; an item that is still null
    // is skipped.
    hud->CreateItems();
    for (HudItem* item : { static_cast<HudItem*>(hud->GetMoneyItem()), static_cast<HudItem*>(hud->GetTimeItem()),
             static_cast<HudItem*>(hud->GetQuickMenuItem()) })
        if (item != nullptr)
            item->Show();
}

// The set's members refer to the caller's own pointers, which is how a const set can be filled
// here and emptied again in DeleteCameras.
void MakeCameras(const CameraSet& cameras, Cast* own, bool freeControl)
{
    cameras.perspective = PerspectiveController::Create();
    cameras.perspective->SetFarClip(FarClip);
    cameras.avatarCamera = new Camera();
    // Both cameras share this one projection, so a change to it shows in either view, and it must
    // be deleted once, not per camera.
    cameras.avatarCamera->SetProjectionController(cameras.perspective);
    cameras.freeCamera = new Camera();
    cameras.freeCamera->SetProjectionController(cameras.perspective);
    cameras.freeController = new FirstPersonController();
    cameras.freeController->SetEnableControl(freeControl);
    cameras.freeCamera->SetController(cameras.freeController);
    if (own != nullptr) {
        own->Add(cameras.avatarCamera, "AvatarCamera", false);
        own->Add(cameras.freeCamera, "FreeCamera", false);
    }
}

// The cameras go before the controller and the projection they were given, so neither is left
// pointing at a deleted object. Each pointer is set to null, which makes a second call do nothing.
void DeleteCameras(const CameraSet& cameras)
{
    delete cameras.avatarCamera;
    cameras.avatarCamera = nullptr;
    delete cameras.freeCamera;
    cameras.freeCamera = nullptr;
    delete cameras.freeController;
    cameras.freeController = nullptr;
    delete cameras.perspective;
    cameras.perspective = nullptr;
}

// Appends one controller more than there are names: two names give three controllers. The first
// appended has the yard's distances and is attached to the avatar camera; the named ones keep
// their defaults and wait to be attached elsewhere.
void MakeFollowControllers(Camera* avatarCamera, Cast* own, const char* const* names, size_t count,
    std::vector<AvatarController*>& controllers)
{
    auto* follow = new AvatarController();
    follow->minimumDistance = AvatarController::YardMinimumDistance;
    follow->maximumDistance = AvatarController::YardMaximumDistance;
    follow->zoomTargetPositionMultiplier = Vector3(0.006f, 0.0f, -0.005f);
    if (avatarCamera != nullptr)
        avatarCamera->SetController(follow);
    controllers.push_back(follow);
    if (own != nullptr)
        own->Add(follow, "Avatar controller", false);
    for (size_t i = 0; i < count; ++i) {
        controllers.push_back(new AvatarController());
        if (own != nullptr)
            own->Add(controllers.back(), names[i], false);
    }
}

// The first controller was given to the avatar camera, so that camera must not be updated after
// this unless it has received another one.
void DeleteFollowControllers(std::vector<AvatarController*>& controllers)
{
    for (AvatarController* controller : controllers)
        delete controller;
    controllers.clear();
}

void AimFollowControllers(const std::vector<AvatarController*>& controllers, const Vector3& target, float zoom)
{
    // Controllers not attached to a camera are aimed too, so switching to one does not show an old
    // target.
    for (AvatarController* controller : controllers) {
        controller->targetPosition = target;
        controller->zoomFactor = zoom;
    }
}

// Answers whether the map is being shown on request. If it is already open, a repeated request
// gives true without pushing a second map; otherwise the result depends on whether Push delivered
// one.
bool FollowMapRequest(const char* mapName, const Vector3& avatarPosition, bool open)
{
    if (!Hud::Instance()->IsOverviewMapRequested())
        return false;
    return open || HotspotOverviewMap::Push(mapName, avatarPosition) != nullptr;
}

std::unique_ptr<RenderStateBlock> MakeRenderStates()
{
    auto states = std::make_unique<RenderStateBlock>();
    states->SetOutdoorSceneStates();
    return states;
}

// Prepares the light once with the level's own diffuse colour and enables it. LightScene later
// refreshes the colours with a diffuse chosen by the caller and leaves the enabling to this
// function.
void SetUpLight(Light* light, const LevelParameter& level)
{
    if (light == nullptr)
        return;
    light->SetDiffuse(level.GetLightDiffuse());
    light->SetAmbient(level.ambientColor);
    light->SetEnabled(true);
    GraphicsManager::Instance()->SetLight(0, light);
}

void LightScene(Light* light, const LevelParameter& level, const Color& diffuse, const RenderStateBlock* states)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    if (light != nullptr) {
        light->SetDiffuse(diffuse);
        light->SetAmbient(level.ambientColor);
        graphics->SetLight(0, light);
    }
    // The render states are set even without a light, so the scene does not inherit those of
    // whatever was drawn before.
    if (states != nullptr)
        graphics->SetRenderStates(*states);
}

std::unique_ptr<ProjectedShadow> MakeShadow(const LevelParameter& level, GameModel* caster)
{
    const int size = GameSettings::Instance()->GetRenderTextureSize();
    auto shadow = std::make_unique<ProjectedShadow>(size, size, 1.0f);
    shadow->GetCasterTechnique().SetColor(level.shadowColor);
    // Without a caster the shadow is still created and returned, so callers need not expect null;
    // it merely has nothing to cast.
    if (caster != nullptr)
        shadow->AddCaster(caster->GetModel());
    return shadow;
}

float EveningFactor(const LevelParameter& level, float timeOfDay)
{
    const float start = level.fogFadingStartTime * 3600.0f;
    // The start is cut to whole seconds for this test, so a time may pass it and still lie a
    // fraction before the real start; the clamp at the end turns that small negative into 0.
    if (!level.fogFading || timeOfDay < std::trunc(start))
        return 0.0f;
    // From 19:00 on (or a start at or after it) the evening is complete:
    // no division by a span of zero or less.
    const float span = EndOfDaySeconds - start;
    if (span <= 0.0f)
        return 1.0f;
    return std::clamp((timeOfDay - start) / span, 0.0f, 1.0f);
}

// Runs from full brightness by day down to the level's minimum. With a minimum of 0.4, an evening
// of 0 gives 1.0, 0.5 gives 0.7 and 1 gives 0.4.
float SkyGrey(const LevelParameter& level, float evening)
{
    return level.gradientMinValue + (1.0f - evening) * (1.0f - level.gradientMinValue);
}

void ApplyFog(FogTechnique* fog, const LevelParameter& level, float evening)
{
    if (fog == nullptr || !level.fogEnabled)
        return;
    // Moves from the day distance to the evening one: 100 by day and 60 in the evening give 90 at
    // an evening of 0.25.
    fog->SetStart(level.fogStart + (level.fogStartEvening - level.fogStart) * evening);
    fog->SetEnd(level.fogEnd + evening * (level.fogEndEvening - level.fogEnd));
    fog->SetColor(Color::Lerp(level.fogColorEvening, level.fogColor, evening));
    fog->Apply(true);
}

// The sky is drawn before the fog is switched on, so the dome keeps its own colours. The fog then
// stays on for the opaque terrain and the models, until RenderTerrainAfterModels ends it.
void RenderTerrainBeforeModels(
    Passes& passes, SkyDome* sky, FogTechnique* fog, const LevelParameter& level, float evening)
{
    passes.RenderSky(sky, SkyGrey(level, evening));
    ApplyFog(fog, level, evening);
    TerrainManager::Instance()->RenderOpaque();
}

// Transparent terrain has to follow the models, or they would not show through it.
void RenderTerrainAfterModels(Passes& passes, FogTechnique* fog, const LevelParameter& level)
{
    passes.BeginUnlit();
    TerrainManager::Instance()->RenderTransparent();
    passes.EndUnlit();
    // The same condition as in ApplyFog, so the fog is ended exactly when it was applied; change
    // both together.
    if (fog != nullptr && level.fogEnabled)
        fog->End();
}

void AimShadow(ProjectedShadow& shadow, const Camera& camera, const LevelParameter& level)
{
    // The slant goes into a copy of the view matrix, so the camera itself keeps its view.
    Matrix4 view = camera.GetViewMatrix();
    view.m[4] = ShadowSlant; // the shadow falls slanted
    shadow.SetViewMatrix(view);
    shadow.SetProjectionMatrix(camera.GetProjectionMatrix());
    shadow.GetCasterTechnique().SetColor(level.shadowColor);
}

bool HandlePointer()
{
    InputController* input = InputController::Instance();
    Vector2 pointer(input->GetValue(PointerXAction, 0), input->GetValue(PointerYAction, 0));
    // Converts the pointer in place from screen pixels to the sprites' virtual units, which the
    // Hud is then given.
    SpriteManager::Instance()->PixelToVirtual(pointer);
    return Hud::Instance()->HandleMouse(pointer.x, pointer.y, input->GetValue(PointerButtonAction, 0) > 0.0f);
}

// Zooming in lowers the value and zooming out raises it, held between 0 and 1. At 0.5 with a dt of
// 0.02 and an input of 1, zooming in gives 0.48, so the speed does not depend on the frame rate.
void StepZoom(float dt, float& zoom)
{
    InputController* input = InputController::Instance();
    const float in = input->GetValue(ZoomInAction, 0);
    if (in > 0.0f)
        zoom = std::clamp(zoom - dt * in, 0.0f, 1.0f);
    const float out = input->GetValue(ZoomOutAction, 0);
    if (out > 0.0f)
        zoom = std::clamp(zoom + dt * out, 0.0f, 1.0f);
}

Vector3 UpdateCamera(Camera* camera, float dt)
{
    if (camera == nullptr)
        return Vector3();
    camera->Update(dt);
    // Update comes first, so the view applied and the direction derived below belong to this
    // frame.
    camera->Apply();
    // The horizontal direction the camera looks in steers the keys.
    const Matrix4& view = camera->GetViewMatrix();
    // The first entries of the three rotation rows form the camera's sideways axis in the world.
    // Crossed with the upward axis it gives a level direction: (1, 0, 0) becomes (0, 0, 1), and
    // the height part is 0 however far the camera tilts.
    const Vector3 column(view.m[0], view.m[4], view.m[8]);
    Vector3 forward = column.Cross(Vector3(0.0f, 1.0f, 0.0f));
    // A sideways axis pointing straight up or down gives a zero vector, which is returned as it is
    // rather than divided by its length.
    if (forward.LengthSquared() > 0.0f)
        forward.Normalize();
    return forward;
}

void FocusTerrain(const Vector3& centre, ProjectedShadow* shadow, float dt)
{
    TerrainManager* terrain = TerrainManager::Instance();
    // The focus is moved before the update, so the terrain works with this frame's centre.
    terrain->SetFocusSphere(Sphere(centre, TerrainFocusRadius), shadow);
    terrain->Update(dt);
}

// The dome travels with the centre and keeps its rotation, so the avatar can never walk up to its
// edge.
void FollowWithSky(SkyDome* sky, const Vector3& centre, float dt)
{
    if (sky == nullptr)
        return;
    Matrix4 at = *sky->GetTransform();
    at.SetTranslation(centre.x, centre.y, centre.z);
    sky->SetTransform(at);
    sky->Update(dt);
}

void UpdateFootsteps(const Vector3& avatarPosition, const Camera* camera, float dt)
{
    CourtyardMovementEffects* effects = CourtyardMovementEffects::Instance();
    Vector3 view;
    // The inverse of the view matrix places the camera in the world, so its translation is the
    // camera's position.
    if (camera != nullptr)
        view = camera->GetViewMatrix().Inverse().GetTranslation();
    effects->SetListener(avatarPosition, view);
    effects->Update(dt);
}

// A null model gives a default vector, which a caller cannot tell from a real position there.
Vector3 PositionOf(const GameModel* model)
{
    Vector3 at;
    if (model != nullptr)
        model->GetPosition(&at);
    return at;
}

// The model must not be null; FollowGround checks before it calls this.
void MoveModel(GameModel* model, const Vector3& to)
{
    Matrix4 at = *model->GetTransform();
    at.SetTranslation(to.x, to.y, to.z);
    model->SetTransform(at);
}

// Puts the model on the ground beneath it and returns the sector it stands on. Where no sector is
// found the result is null and the model keeps its height.
TerrainSector* FollowGround(GameModel* model)
{
    if (model == nullptr)
        return nullptr;
    const Vector3 at = PositionOf(model);
    // Passed by reference: it goes in as the model's present height and comes back as the
    // ground's.
    float height = at.y;
    Color colour = Color::White;
    TerrainSector* sector = TerrainManager::Instance()->GetGroundInfo(at.x, at.z, height, &colour, nullptr);
    if (sector != nullptr)
        MoveModel(model, Vector3(at.x, height, at.z));
    return sector;
}

namespace {

// Marks the first element that has an active trigger to snap on its next enter, then leaves both
// loops, so at most one element is marked per call. Members of another type are skipped, and a
// missing cast does nothing.
template <class Element> void SnapContainingTrigger(const char* castName)
{
    const Cast* cast = CastManager::Instance()->GetCast(castName);
    if (cast == nullptr)
        return;
    const TerrainManager* terrain = TerrainManager::Instance();
    for (int m = 0; m < cast->GetMemberCount(); ++m) {
        auto* element = dynamic_cast<Element*>(cast->GetMemberAt(m).object);
        if (element == nullptr)
            continue;
        for (int t = 0; t < element->GetTriggerCount(); ++t) {
            if (terrain->IsTriggerActive(element->GetTriggerName(t).CStr())) {
                element->SnapOnNextEnter();
                return;
            }
        }
    }
}

} // namespace

void SnapContainingCameraTrigger(const char* castName)
{
    SnapContainingTrigger<CameraTriggerElement>(castName);
}

void SnapContainingVisibilityTrigger(const char* castName)
{
    SnapContainingTrigger<VisibilityTriggerElement>(castName);
}

// The techniques are built once and reused for each frame; RenderSky changes just the sky's
// colour.
Passes::Passes()
    : unlit(std::make_unique<LightingTechnique>(false, Color::White))
    , lit(std::make_unique<LightingTechnique>(true, Color(0.0f, 0.0f, 0.0f, 1.0f)))
    , skyAlpha(std::make_unique<AlphaTechnique>(false, false))
    , modelAlpha(std::make_unique<AlphaTechnique>(true, true))
    , skyColour(std::make_unique<ColorTechnique>(Color::White, true, false))
    , skyDepth(std::make_unique<ZTechnique>(true, false))
{
}

Passes::~Passes() = default;

void Passes::RenderSky(SkyDome* sky, float grey)
{
    if (sky == nullptr)
        return;
    skyColour->SetColor(Color(grey, grey, grey, 1.0f));
    unlit->Apply(true);
    skyAlpha->Apply(true);
    skyColour->Apply(true);
    skyDepth->Apply(true);
    sky->Render();
    // Ended in the reverse order of their application, so each technique closes inside the one
    // that was applied before it.
    skyDepth->End();
    skyColour->End();
    skyAlpha->End();
    unlit->End();
}

// Must be paired with EndModels, which ends the two techniques in reverse. The models are drawn
// between the two calls.
void Passes::BeginModels()
{
    lit->Apply(true);
    modelAlpha->Apply(true);
}

void Passes::EndModels()
{
    modelAlpha->End();
    lit->End();
}

// Uses the same technique as RenderSky, so close it with EndUnlit before a sky is drawn.
void Passes::BeginUnlit()
{
    unlit->Apply(true);
}

void Passes::EndUnlit()
{
    unlit->End();
}

} // namespace WorldPlace
