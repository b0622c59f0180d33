// Riding out: the frame, the player's input, the gait cameras and drawing.
#include "Game/Places/RidingState.h"

#include "Game/Characters/Population/BoidGroup.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/RaceHudItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/Grass.h"
#include "Game/World/SkyDome.h"
#include "Game/World/WaypointArrow.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/ChangeableController.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/GlowEffect.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float TwoPi = 2.0f * Pi;

float Input(int action)
{
    return InputController::Instance()->GetValue(action, 0);
}

// The pattern needs exactly one integer placeholder, and numbering starts at one: a draw of 0 for
// "horsePant0%d" plays horsePant01. The zero in front of the number is part of the pattern, so a
// count above nine would ask for names such as horsePant010.
void PlayNumbered(const char* pattern, int count)
{
    char name[32];
    std::snprintf(name, sizeof(name), pattern, RandomInt(count) + 1);
    SoundEngine::Instance()->PlaySound(name);
}

String TwoDecimals(float value)
{
    return String::FromFormat("%.2f", value);
}

} // namespace

// Linear share of the way from minimum to maximum: with corners -200 and 200, a value of 100 gives
// 300 / 400 = 0.75. The result is not clamped, so a horse beyond the corners lands below 0 or
// above 1. Swapped corners still work, because numerator and span both change sign.
float RidingState::MapFraction(float value, float minimum, float maximum)
{
    const float span = maximum - minimum;
    // A level whose map corners coincide has no map to place on: the middle.
    if (std::fabs(span) <= Epsilon)
        return 0.5f;
    return (value - minimum) / span;
}

// Hours from the level become whole seconds to match the clock t. A zero span leaves the fade
// inactive instead of dividing by zero, and the evening is tested first, so it wins if the two
// windows overlap.
RidingState::Fading RidingState::ComputeFading(const LevelParameter& level, float t)
{
    Fading fading;
    if (!level.fogFading)
        return fading;
    const float start = std::trunc(level.fogFadingStartTime * 3600.0f);
    const float end = std::trunc(level.fogFadingMorningEndTime * 3600.0f);
    if (t >= start) {
        // The amount rises towards the evening's end: with a start of 17 h (61200 s) the span is
        // 7200, so 64800 s gives 3600 / 7200 = 0.5.
        const float span = EveningEndSeconds - start;
        fading.active = std::fabs(span) > Epsilon;
        fading.amount = fading.active ? (t - start) / span : 0.0f;
    } else if (t <= end) {
        // The morning runs the other way, from 1 at 8:00 down to 0 at its end: with an end of 10 h
        // (36000 s), 28800 s gives 1 and 34200 s gives 0.25.
        const float span = end - MorningStartHour * 3600.0f;
        fading.active = std::fabs(span) > Epsilon;
        fading.amount = fading.active ? (end - t) / span : 0.0f;
    }
    return fading;
}

// The results index gaitCameras and GaitCameraNames, so their order must match. Refusals at a gait
// keep that gait's camera, and all jump kinds share the last one.
int RidingState::CameraIndexFor(int state, int current)
{
    switch (state) {
    case Gait::TROT:
    case Gait::TROT_DISOBEY_RIGHT:
    case Gait::TROT_DISOBEY_LEFT:
        return 1;
    case Gait::CANTER:
    case Gait::CANTER_DISOBEY_RIGHT:
    case Gait::CANTER_DISOBEY_LEFT:
        return 2;
    case Gait::GALLOP:
    case Gait::GALLOP_DISOBEY:
        return 3;
    case Gait::GALLOP_JUMP_LOW:
    case Gait::GALLOP_JUMP_MEDIUM:
    case Gait::GALLOP_JUMP_HIGH:
    case Gait::GALLOP_JUMP_WIDE:
    case Gait::GALLOP_JUMP_DOWN:
        return 4;
    default:
        // A value past the last real state keeps the present camera. The remaining states, such as
        // standing and turning on the spot, use the walk camera.
        return state >= Gait::StateCount ? current : 0;
    }
}

// Wrapping into -Pi..Pi first makes the camera swing home the shorter way: a yaw of 6.0 becomes
// about -0.28, and a step of 0.1 brings it to about -0.18. The max and min stop it at exactly
// zero, so it does not swing back and forth around the middle.
float RidingState::ReturnYaw(float yaw, float step)
{
    yaw = std::remainder(yaw, TwoPi);
    if (yaw > 0.0f)
        return std::max(0.0f, yaw - step);
    return std::min(0.0f, yaw + step);
}

bool RidingState::Update(float dt)
{
    Cursor* cursor = Cursor::Instance();
    // The cursor is put back to its plain look at the start of the frame; SteerByInput may then
    // replace it with the steering cursor.
    cursor->rotation = CursorRotation;
    if (cursorTexture != nullptr)
        cursor->SetImage(
            cursorTexture, Cursor::DefaultX, Cursor::DefaultY, Cursor::DefaultWidth, Cursor::DefaultHeight);
    if (!BaseState::Update(dt) || !GameData::Instance()->Update(dt))
        return false;
    if (horse == nullptr)
        return true;
    AnimalPropertiesManager::Instance()->Update(dt);
    UpdateBoids(dt);
    Vector2 mouse(Input(MouseX), Input(MouseY));
    SpriteManager::Instance()->PixelToVirtual(mouse);
    Hud* hud = Hud::Instance();
    // The HUD sees the mouse before the ride does. If it uses the input, UpdateControls is told to
    // skip urging, reining and steering, though the horse and its energy still advance.
    const bool used = hud->HandleMouse(mouse.x, mouse.y, Input(MouseButton) > 0.0f);
    hud->mouseNotConsumed = !used;
    hud->Update(dt);
    if (used)
        InputController::Instance()->ResetMappers();
    OpenOverviewMap();
    // Taken before UpdateControls, because horse->Update runs in there; MoveHorse needs the
    // position from before that step to know where this frame began.
    const Vector3 before = HorsePosition();
    UpdateControls(dt, used);
    MoveHorse(dt, before);
    UpdateJump(dt);
    FollowGround(dt);
    // The camera follows only after moving, jumping and ground following, so it aims at the
    // horse's final position for the frame. The gait is read afresh because the controls may have
    // changed it.
    UpdateCamera(horse->GetRidingAnimationState(), dt, false);
    if (avatar != nullptr)
        avatar->Update(dt);
    if (tack != nullptr)
        tack->Update(dt);
    activeCamera->Update(dt);
    activeCamera->Apply();
    grass->Track(gaitController->GetLookAtEye(), gaitController->GetLookAtFocus(), false);
    grass->Update(dt);
    if (arrow != nullptr)
        arrow->Update(dt);
    UpdateTriggers(dt);
    CollectPickUps(dt, HorsePosition());
    TerrainManager::Instance()->SetFocusSphere(Sphere(HorsePosition(), FocusRadius), shadow.get());
    TerrainManager::Instance()->Update(dt);
    if (skyDome != nullptr) {
        // The dome is centred on the camera each frame, so riding on never brings the player
        // nearer to its edge.
        skyDome->SetPosition(gaitController->GetCameraPosition());
        skyDome->Update(dt);
    }
    // Needs this frame's view matrix, so it must come after activeCamera->Update.
    UpdateGlow();
    return true;
}

// Flocks outside the view are hidden and not updated, which leaves them paused until they are seen
// again. The test runs before the camera moves, so it uses the frustum left by the previous frame.
void RidingState::UpdateBoids(float dt)
{
    if (boids == nullptr)
        return;
    const Frustum frustum = GraphicsManager::Instance()->GetViewFrustum();
    for (int i = 0; i < boids->GetMemberCount(); ++i) {
        auto* flock = dynamic_cast<BoidGroup*>(boids->GetMemberAt(i).object);
        if (flock == nullptr)
            continue;
        const bool seen = frustum.Classify(flock->GetBoundingSphere()) != Frustum::Outside;
        flock->SetVisible(seen);
        if (seen)
            flock->Update(dt);
    }
}

void RidingState::UpdateGlow()
{
    if (glow == nullptr)
        return;
    if (!levelParameter.directionalGlow) {
        glow->SetIntensity(1.0f);
        return;
    }
    // Only the headings in the ground plane count; looking up or down changes nothing except
    // through the x and z parts.
    const Vector3 view = activeCamera->GetViewMatrix().GetRotation().GetRow2();
    const Vector3 lit = light->GetTransform()->GetRotation().GetRow2();
    const float c = std::atan2(view.x, view.z);
    const float l = std::atan2(lit.x, lit.z);
    const float minimal = levelParameter.minimalGlow;
    // The glow runs from minimalGlow when both headings agree to full when they are half a turn
    // apart. With a minimum of 0.4, a light heading of 0 and a view heading of Pi / 2, it is 0.4 +
    // 0.5 * 0.6 = 0.7.
    glow->SetIntensity(minimal + std::fabs(std::fabs(c) - std::fabs(l)) * (1.0f - minimal) / Pi);
}

void RidingState::UpdateControls(float dt, bool skipInput)
{
    // The gait at the start of the frame decides the whole energy and stamina step, even if the
    // horse or the player changes it further down.
    const int state = horse->GetRidingAnimationState();
    const GaitGroup group = GroupOf(state);
    const RidingPropertyParameter& tuning = Tuning();
    HorseData* record = horse->GetHorseData();
    AnimalProperties* properties = record != nullptr ? &record->GetProperties() : nullptr;
    // A horse without a record counts as having no strength and no endurance, so it pays the full
    // energy rate and its stamina recovers at the minimum.
    const float strength = properties != nullptr ? properties->GetValue(AnimalProperties::Strength) : 0.0f;
    const float endurance = properties != nullptr ? properties->GetValue(AnimalProperties::Endurance) : 0.0f;
    if (properties != nullptr && state != Gait::STOPPED)
        properties->RidingStep(dt);
    // Both arrays are indexed by GaitGroup, so their order must follow the enum. The gains stop at
    // canter because gallop is handled by its own branch, and None must be kept out since it would
    // index past the end.
    const float rates[] = { tuning.energyChangeStopped, tuning.energyChangeWalk, tuning.energyChangeTrot,
        tuning.energyChangeCanter, tuning.energyChangeGallop };
    const float gains[]
        = { tuning.staminaGainStopped, tuning.staminaGainWalk, tuning.staminaGainTrot, tuning.staminaGainCanter };
    float change = 0.0f;
    // Endurance scales the rate down: 0.25 leaves three quarters of it, and 1 means no change at
    // all.
    if (group != GaitGroup::None)
        ChangeEnergy((1.0f - endurance) * rates[int(group)] * dt);
    if (group == GaitGroup::Gallop) {
        // Both values are negative, so min picks the larger drain and even the strongest horse
        // tires. With strength 0.8, a drain of 0.1 and a minimum of 0.03, the horse loses 0.03 a
        // second rather than 0.02.
        change = std::min(-(1.0f - strength) * tuning.staminaDrainGallop * dt, -tuning.minStaminaChange * dt);
        UpdatePanting(dt);
    } else if (group != GaitGroup::None && std::fabs(energy) > Epsilon) {
        // Stamina comes back only while some energy is left, and then by at least the minimum,
        // however weak the horse.
        change = std::max(strength * gains[int(group)] * dt, tuning.minStaminaChange * dt);
    }
    stamina += change;
    // Stamina is held at exactly zero here, which is what Spur tests for. An exhausted horse is
    // asked to drop out of the gallop.
    if (stamina <= 0.0f) {
        stamina = 0.0f;
        if (state == Gait::GALLOP && horse->GetRidingAnimations() != nullptr)
            horse->GetRidingAnimations()->SlowDown();
    } else if (stamina > 1.0f) {
        stamina = 1.0f;
    }
    // The horse advances before the input is read, so an urge or a turn given now shows in the
    // next frame's step. The pause is counted down first, so a spur is accepted in the very frame
    // it runs out.
    horse->Update(dt);
    spurPause = std::max(0.0f, spurPause - dt);
    if (!skipInput)
        SteerByInput(false);
    TurnCamera(dt);
    raceItem->SetStaminaScale(std::clamp(stamina, 0.0f, 1.0f));
    raceItem->SetEnergy(energy);
}

void RidingState::SteerByInput(bool /*skipInput*/)
{
    const int alt = Alt();
    RidingAnimations* gaits = horse->GetRidingAnimations();
    // The quick start goes first: when it succeeds it sets spurPause, and that pause turns away a
    // plain urge pressed in the same frame.
    if (Input(UrgeOnQuickStart + alt) != 0.0f)
        Spur(true);
    if (Input(UrgeOn + alt) != 0.0f)
        Spur(false);
    if (gaits != nullptr && Input(StopHorse + alt) != 0.0f) {
        const int state = gaits->GetCurrentState();
        // Only the two fast gaits have a quick stop; from the others the same key slows the horse
        // by one request, like reining in. The state is read here because the urges above may have
        // changed it.
        if (state == Gait::CANTER || state == Gait::GALLOP) {
            if (gaits->QuickStop()) {
                PlayNumbered("horsePant0%d", 6);
                raceItem->ShowMessage(QuickStopped, 0, 1.0f);
            }
        } else if (gaits->SlowDown()) {
            raceItem->ShowMessage(ReinedIn, 0, 1.0f);
        }
    }
    if (gaits != nullptr && Input(ReinIn + alt) != 0.0f && gaits->SlowDown()) {
        gaits->PlayGesture(RidingAnimations::ReinInSlot);
        raceItem->ShowMessage(ReinedIn, 0, 1.0f);
    }
    float steer = Input(Steer + alt);
    Cursor* cursor = Cursor::Instance();
    if (alt == 0) {
        // The mouse is turned into a share of the screen height, with at least one pixel to divide
        // by. On a 600 pixel screen the horse is steered between 132 and 480; above and below, the
        // mouse is left to the HUD and the plain cursor returns.
        const float height = float(std::max(1, GraphicsManager::Instance()->GetScreenHeight()));
        const float y = Input(MouseY) / height;
        Texture* shown = cursorTexture;
        if (y < SteerBandTop || y > SteerBandBottom) {
            steer = 0.0f;
            cursor->rotation = CursorRotation;
        } else {
            shown = steerCursorTexture;
            cursor->rotation = steer;
        }
        if (shown != nullptr)
            cursor->SetImage(shown, Cursor::DefaultX, Cursor::DefaultY, Cursor::DefaultWidth, Cursor::DefaultHeight);
    }
    // A zero is not passed on, so SetSteerInput hears only real steering.
    if (std::fabs(steer) > Epsilon)
        horse->SetSteerInput(steer);
}

void RidingState::TurnCamera(float dt)
{
    float yaw = gaitController->GetHorizontalAngle();
    const bool left = Input(CameraLeft) != 0.0f;
    const bool right = Input(CameraRight) != 0.0f;
    if (left)
        yaw -= dt * parameter.cameraRotationSpeed;
    if (right)
        yaw += dt * parameter.cameraRotationSpeed;
    // The camera drifts back only when neither key is held. Holding both cancels out and keeps the
    // angle where it is.
    if (!left && !right && yaw != 0.0f)
        yaw = ReturnYaw(yaw, dt * parameter.cameraReturnSpeed);
    gaitController->SetHorizontalAngle(yaw);
    // While two gait cameras are being blended, the outgoing one gets the same angle, or the view
    // would swing during the change.
    if (auto* previous = dynamic_cast<FollowController*>(changer->GetPreviousController()))
        previous->SetHorizontalAngle(yaw);
}

void RidingState::PlayEncouragement(int state)
{
    const char* sound = "horseSniff02";
    if (state != Gait::CANTER && state != Gait::GALLOP)
        sound = RandomInt(2) == 0 ? "tutTut_alt" : "tutTut";
    SoundEngine::Instance()->PlaySound(sound);
}

// Urges the horse on. Sound, gesture, message and pause follow only if the gait change is
// accepted, so a refused urge has no effect and can be tried again at once.
void RidingState::Spur(bool quickStart)
{
    RidingAnimations* gaits = horse->GetRidingAnimations();
    if (spurPause > 0.0f || gaits == nullptr)
        return;
    const int state = gaits->GetCurrentState();
    const bool fast = state == Gait::CANTER || state == Gait::GALLOP;
    // With stamina used up, neither a quick start from a stand nor more speed at canter or gallop
    // is allowed; walking and trotting horses can still be urged.
    if (((quickStart && state == Gait::STOPPED) || fast) && std::fabs(stamina) <= Epsilon)
        return;
    if (quickStart && (state == Gait::STOPPED || state == Gait::TURN_LEFT || state == Gait::TURN_RIGHT)) {
        if (gaits->QuickStart()) {
            spurPause = Tuning().spurPause;
            PlayNumbered("horseJumpFail0%d", 3);
            raceItem->ShowMessage(QuickStarted, 0, 1.0f);
        }
        // Leaves even when the quick start was refused, so it does not fall through to an ordinary
        // speed-up. A quick start asked for while already moving does fall through and acts as a
        // plain urge.
        return;
    }
    if (!gaits->SpeedUp())
        return;
    // Here state and fast still describe the gait before SpeedUp. Only the fast gaits start the
    // pause; slower ones can be urged again straight away.
    if (fast) {
        if (state == Gait::CANTER) {
            PlayEncouragement(state);
            raceItem->ShowMessage(UrgedOn, 0, 1.0f);
        }
        gaits->PlayGesture(RidingAnimations::RowelSlot);
        spurPause = Tuning().spurPause;
        if (state == Gait::GALLOP)
            RestartPantTimer();
        return;
    }
    gaits->PlayGesture(RidingAnimations::KickSpurSlot);
    PlayEncouragement(state);
    raceItem->ShowMessage(UrgedOn, 0, 1.0f);
}

void RidingState::UpdateCamera(int state, float /*dt*/, bool immediate)
{
    const int index = CameraIndexFor(state, cameraIndex);
    FollowController* next = gaitCameras[size_t(index)].get();
    // A new camera waits until the running blend has settled. cameraIndex stays unchanged
    // meanwhile, so the change is tried again each frame, and a gait that ends before then never
    // gets its camera.
    if (immediate || (changer->IsSettled() && index != cameraIndex)) {
        FollowController* old = gaitController;
        if (next != old) {
            // The new camera starts from the old one's target and state, so the blend begins with
            // both at the same view. This must happen before gaitController is replaced.
            next->SetTarget(old->GetFocus(), old->GetTargetLookDirection(), false);
            next->CopyStateFrom(*old);
        }
        if (immediate)
            changer->ChangeTo(next, 0.0f);
        else
            changer->ChangeTo(next, parameter.cameraChangeTime);
        gaitController = next;
        cameraIndex = index;
    }
    Ray look;
    horse->GetForwardRay(0.0f, 1.0f, &look);
    const Vector3 at = HorsePosition();
    gaitController->SetTarget(at, look.direction, immediate);
    // The outgoing camera keeps following the horse until the blend is over; otherwise the view
    // would be pulled back to where the change began.
    if (auto* previous = dynamic_cast<FollowController*>(changer->GetPreviousController()))
        previous->SetTarget(at, look.direction, false);
    if (immediate)
        gaitController->SetWarmUpFrames(1);
}

void RidingState::UpdateTriggers(float dt)
{
    TerrainManager* terrain = TerrainManager::Instance();
    terrain->UpdateTriggers(dt, horse.get());
    if (terrain->IsTriggerActive("TriggerYard"))
        raceItem->SetInfoText(TextManager::Instance()->GetText(YardHintText, 0).CStr(), YardHintId);
    if (Input(AskToLeave) != 0.0f)
        MessageBoxManager::Instance()->ShowMessageBox("ExitRidingQuery", String(), String());
}

void RidingState::OpenOverviewMap()
{
    Hud* hud = Hud::Instance();
    // The request stays set while the map is open (the map clears it when
    // it closes), so the map opens once.
    MainProgram* program = MainProgram::Instance();
    if (!hud->IsOverviewMapRequested() || program->FindOverlay("OverviewMapState") != nullptr)
        return;
    const Vector3 at = HorsePosition();
    const Vector2& low = levelParameter.overviewMinimum;
    const Vector2& high = levelParameter.overviewMaximum;
    StateParameters map;
    map.Add("horsePositionX", TwoDecimals(MapFraction(at.x, low.x, high.x)));
    // The two map corners are flat vectors whose y holds the world's z. The fraction is turned
    // round because the map counts the other way: 0.25 along z is passed as 0.75.
    map.Add("horsePositionY", TwoDecimals(1.0f - MapFraction(at.z, low.y, high.y)));
    map.Add("horseRotation", TwoDecimals(horse->GetRidingHeading()));
    map.Add("currentLevel", level);
    program->PushOverlay("OverviewMapState", map);
}

// Drawing ------------------------------------------------------------------------

bool RidingState::Render()
{
    BaseState::Render();
    if (horse == nullptr)
        return true;
    // Worked out once, so shadow, sky and fog use the same moment of the fade.
    const Fading fading = ComputeFading(levelParameter, GameData::Instance()->GetTime());
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetLight(0, light.get());
    light->Render();
    graphics->GetStateCache()->SetRenderStates(*renderStates);
    RenderShadow(fading);
    RenderSky(fading);
    // Fog starts only after the sky is drawn, so the sky keeps its own tint.
    ApplyFog(fading);
    TerrainManager* terrain = TerrainManager::Instance();
    terrain->RenderOpaque();
    RenderModels();
    if (boids != nullptr) {
        for (int i = 0; i < boids->GetMemberCount(); ++i) {
            auto* flock = dynamic_cast<BoidGroup*>(boids->GetMemberAt(i).object);
            if (flock != nullptr && flock->IsVisible())
                flock->Render();
        }
    }
    terrain->RenderTransparent();
    horse->RenderMovementEffects();
    grass->Render();
    RenderStateCache* cache = graphics->GetStateCache();
    cache->SetRenderState(RenderState(RenderStateId::AlphaTextureFilter, 1u));
    // The models are drawn again after the transparent terrain and the grass, this time with
    // AlphaTextureFilter set. It is put back to 0 afterwards so that later drawing does not
    // inherit it.
    RenderModels();
    cache->SetRenderState(RenderState(RenderStateId::AlphaTextureFilter, 0u));
    // Must use the same condition as ApplyFog, so that Begin and End stay paired. The arrow and
    // the game elements come after it and are drawn without fog.
    if (levelParameter.fogEnabled)
        fog->End();
    if (arrow != nullptr)
        arrow->Render();
    RenderGameElements();
    return true;
}

// Shared by the shadow pass and both model passes in Render, so anything added here also casts a
// shadow and is drawn twice.
void RidingState::RenderModels()
{
    if (tack != nullptr)
        tack->Render();
    if (avatar != nullptr)
        avatar->Render();
    horse->Render();
}

void RidingState::RenderShadow(const Fading& fading)
{
    Color colour = levelParameter.shadowColor;
    if (fading.active) {
        // The shadow fades towards white as evening comes: with a gradient minimum of 0.5 and an
        // amount of 1, k is 0.5 and a channel of 0.4 becomes 0.7.
        const float k = (1.0f - levelParameter.gradientMinValue) * fading.amount;
        colour = Color(
            colour.r + (1.0f - colour.r) * k, colour.g + (1.0f - colour.g) * k, colour.b + (1.0f - colour.b) * k, 1.0f);
    }
    shadow->GetCasterTechnique().SetColor(colour);
    shadow->Aim(HorsePosition() + levelParameter.shadowOffset, Vector3(0.0f, 1.0f, 0.0f));
    shadow->Begin();
    RenderModels();
    shadow->End();
}

void RidingState::RenderSky(const Fading& fading)
{
    if (skyDome == nullptr)
        return;
    float g = 1.0f;
    // The sky darkens from 1 to the gradient minimum: a minimum of 0.4 at amount 0.5 gives 0.4 +
    // 0.5 * 0.6 = 0.7. Outside the fade it keeps full brightness.
    if (fading.active)
        g = levelParameter.gradientMinValue + (1.0f - fading.amount) * (1.0f - levelParameter.gradientMinValue);
    ColorTechnique tint(Color(g, g, g, 1.0f), true, false);
    tint.Apply(true);
    skyDome->Render();
    tint.End();
}

void RidingState::ApplyFog(const Fading& fading)
{
    if (!levelParameter.fogEnabled)
        return;
    const LevelParameter& p = levelParameter;
    // Without an active fade the factor is 0 and the day values apply unchanged. Otherwise each
    // value moves towards its evening partner: a start of 50 with 10 for the evening gives 40 at
    // 0.25.
    const float f = fading.active ? fading.amount : 0.0f;
    fog->SetStart((p.fogStartEvening - p.fogStart) * f + p.fogStart);
    fog->SetEnd(p.fogEnd + f * (p.fogEndEvening - p.fogEnd));
    fog->SetColor(Color(p.fogColor.r + (p.fogColorEvening.r - p.fogColor.r) * f,
        p.fogColor.g + (p.fogColorEvening.g - p.fogColor.g) * f,
        p.fogColor.b + (p.fogColorEvening.b - p.fogColor.b) * f,
        p.fogColor.a + (p.fogColorEvening.a - p.fogColor.a) * f));
    fog->Apply(true);
}

bool RidingState::Render2D()
{
    // The glow is drawn before the HUD, so the HUD lies on top of it.
    if (glow != nullptr) {
        glow->Render();
        glow->RenderOverlay();
    }
    Hud::Instance()->Render();
    return true;
}
