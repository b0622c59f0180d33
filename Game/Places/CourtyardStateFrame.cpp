// The yard's frame: the mode machine, the update order with its movement
// sub-steps, the camera zoom and the 3D and 2D passes with the evening fog.
#include "Game/Places/CourtyardState.h"

#include "Game/Activities/Cleaning.h"
#include "Game/Activities/Feeding.h"
#include "Game/Activities/PlayBall.h"
#include "Game/Activities/Stroking.h"
#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/AvatarController.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Leash.h"
#include "Game/Horses/Paddock.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/WorldPlace.h"
#include "Game/Services/PositionalSampleManager.h"
#include "Game/Services/VoiceManager.h"
#include "Game/World/CastLookup.h"
#include "Game/World/SkyDome.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/LookDirController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs the yard as a mode machine: walking is the resting mode, and five activities are entered
// from it and lead back to it. Update applies a pending requestedMode, advances either the
// activity or the yard's own data, then goes on through pointer, camera, movement, HUD, stalls and
// sound. Later steps read flags set by earlier ones, such as hudConsumedMouse and overviewMapOpen,
// so their order matters. The modes share activeCamera, which the End methods set back to
// avatarCamera. Render then draws the shadow first and the models between two terrain passes, and
// Render2D adds the HUD and the activity's 2D part.
bool UsesPointer(int mode)
{
    return mode != ExaminationMode;
}

// Walking and cleaning move the avatar and the animals.
bool MovesAvatar(int mode)
{
    // UpdateHorses tests the same two modes itself, so a mode added here must be added there as
    // well for the horses to move.
    return mode == Walking || mode == CleaningMode;
}

} // namespace

// A request made while walking enters that mode; a request made during an activity just ends it.
// For example, a request for CleaningMode during FeedingMode runs EndFeeding, which leads to
// Walking, and the wish to clean is dropped.
void CourtyardState::ApplyModeRequest()
{
    if (requestedMode == NoModeRequest)
        return;
    lastContextAnimal = lastContextCustomer = nullptr;
    if (mode == Walking) {
        mode = requestedMode;
        StartActivity(mode);
    } else {
        // EndActivity has to run before mode changes, because it picks the End method by the old
        // mode. It also overwrites requestedMode with Walking, which the next line then reads.
        EndActivity();
        mode = requestedMode;
    }
    // Without this the same request would be applied again next frame and would end the activity
    // that has just begun.
    requestedMode = NoModeRequest;
}

// Expects mode to be set already. Walking has no case, so asking for walking while walking starts
// nothing.
void CourtyardState::StartActivity(int newMode)
{
    switch (newMode) {
    case ExaminationMode: StartExamination(); break;
    case CleaningMode: StartCleaning(); break;
    case FeedingMode: StartFeeding(); break;
    case StrokingMode: StartStroking(); break;
    case PlayBallMode: StartPlayBall(); break;
    default: break;
    }
}

// Whatever was asked for, an activity ends in walking.
void CourtyardState::EndActivity()
{
    switch (mode) {
    case ExaminationMode: EndExamination(); break;
    case CleaningMode: EndCleaning(); break;
    case FeedingMode: EndFeeding(); break;
    case StrokingMode: EndStroking(); break;
    case PlayBallMode: EndPlayBall(); break;
    default: break;
    }
    requestedMode = Walking;
}

void CourtyardState::StartExamination()
{
    if (examination == nullptr)
        return;
    activeCamera = examination->GetCamera();
    if (avatar == nullptr || !examination->Start(*avatar))
        requestedMode = Walking;
}

// True means the activity goes on, false makes Update ask for walking. The other activities'
// update methods follow the same rule, and a missing activity object counts as going on.
bool CourtyardState::UpdateExamination(float dt)
{
    return examination == nullptr || examination->Update(dt);
}

// The result points into parameters and is not owned by the caller. Null means the avatar stays
// where it is, which is the case after a treatment-only visit with an animal that is not a horse.
const CourtyardParameters::Place* CourtyardState::ExaminationExitPlace(bool treatmentOnly, bool horse) const
{
    if (!treatmentOnly)
        return horse ? &parameters.afterHorseExamination : &parameters.afterAnimalExamination;
    return horse ? &parameters.afterInpatientTreatment : nullptr;
}

void CourtyardState::EndExamination()
{
    if (examination == nullptr)
        return;
    examination->Exit();
    activeCamera = avatarCamera;
    // Both questions are put to the examination after Exit, so Exit must leave these two answers
    // intact.
    const CourtyardParameters::Place* place =
        ExaminationExitPlace(examination->IsTreatmentOnly(), examination->IsHorse());
    if (place != nullptr && avatar != nullptr) {
        // A copy of the transform is changed and then set, so the rest of the matrix is kept and
        // just the position is replaced. The heading follows separately through SetAngle.
        Matrix4 at = *avatar->GetTransform();
        at.SetTranslation(place->position.x, place->position.y, place->position.z);
        avatar->SetTransform(at);
        avatar->SetAngle(place->heading);
    }
}

// Cleaning is handed the camera in use and the avatar, and no other camera is assigned here. The
// avatar keeps moving in this mode, as MovesAvatar says.
void CourtyardState::StartCleaning()
{
    if (cleaning != nullptr)
        cleaning->Start(activeCamera, avatar);
}

bool CourtyardState::UpdateCleaning(float dt)
{
    return cleaning == nullptr || cleaning->Update(dt);
}

void CourtyardState::EndCleaning()
{
    if (cleaning == nullptr)
        return;
    cleaning->Stop();
    activeCamera = avatarCamera;
}

// The feeding game's camera becomes the active one, so until EndFeeding it is the camera that
// UpdateActiveCamera steps and that the yard's shadow is aimed with.
void CourtyardState::StartFeeding()
{
    if (feeding == nullptr)
        return;
    activeCamera = feeding->GetCamera();
    feeding->Start();
}

bool CourtyardState::UpdateFeeding(float dt)
{
    return feeding == nullptr || feeding->Update(dt);
}

void CourtyardState::EndFeeding()
{
    // Without a feeding game StartFeeding left the camera alone, so there is nothing to give back.
    if (feeding == nullptr)
        return;
    feeding->Finish();
    activeCamera = avatarCamera;
}

// While this mode lasts, UpdateTerrain centres on the stroked animal, and the avatar is left out
// of both the shadow and the model pass.
void CourtyardState::StartStroking()
{
    if (stroking == nullptr)
        return;
    activeCamera = stroking->GetCamera();
    stroking->Start();
}

bool CourtyardState::UpdateStroking(float dt)
{
    return stroking == nullptr || stroking->Update(dt);
}

void CourtyardState::EndStroking()
{
    if (stroking == nullptr)
        return;
    stroking->Finish();
    activeCamera = avatarCamera;
}

// The yard's movement sub-steps and the animal manager's update do not run in this mode, but
// avatar, horses and animals are still drawn.
void CourtyardState::StartPlayBall()
{
    if (playBall == nullptr)
        return;
    activeCamera = playBall->GetCamera();
    playBall->Start();
}

bool CourtyardState::UpdatePlayBall(float dt)
{
    return playBall == nullptr || playBall->Update(dt);
}

void CourtyardState::EndPlayBall()
{
    if (playBall == nullptr)
        return;
    playBall->Finish();
    activeCamera = avatarCamera;
}

// Returns false when the base state or, while walking, the game data refuses to go on; the rest of
// the frame is then skipped.
bool CourtyardState::Update(float dt)
{
    if (!BaseState::Update(dt))
        return false;
    // Applied before anything tests mode, so the steps below work with the new mode from its first
    // frame.
    ApplyModeRequest();
    GameData* data = GameData::Instance();
    if (mode != Walking) {
        // An activity moves just the clock on; the full data update belongs to walking.
        data->AdvanceClock(dt);
        bool running = true;
        switch (mode) {
        case ExaminationMode: running = UpdateExamination(dt); break;
        case CleaningMode: running = UpdateCleaning(dt); break;
        case FeedingMode: running = UpdateFeeding(dt); break;
        case StrokingMode: running = UpdateStroking(dt); break;
        case PlayBallMode: running = UpdatePlayBall(dt); break;
        default: break;
        }
        // This only leaves a request. The activity is ended by ApplyModeRequest in the next frame,
        // so the rest of this frame and its drawing still belong to the activity.
        if (!running)
            requestedMode = Walking;
    } else {
        if (!data->Update(dt))
            return false;
        UpdateHorseBlockers();
        UpdateRoofs();
    }
    // Reset each frame because the examination skips HandlePointer: a true left from the frame
    // before would otherwise still be reported to the HUD as a consumed click.
    hudConsumedMouse = false;
    if (UsesPointer(mode)) {
        hudConsumedMouse = WorldPlace::HandlePointer();
        if (light != nullptr) {
            light->Update(dt);
            GraphicsManager::Instance()->SetLight(0, light);
        }
    }
    // The feeding and stroking games keep the HUD's world click themselves.
    if (mode != FeedingMode && mode != StrokingMode)
        Hud::Instance()->mouseNotConsumed = !hudConsumedMouse;
    // Comes before the camera step so that the controllers have their new aim when the camera is
    // updated. The examination keeps them aimed too, although the active camera is not stepped
    // there.
    if (mode == Walking || mode == ExaminationMode)
        UpdateCameraZoom(dt);
    // Has to precede the next test, which holds the camera still while the map is open.
    if (mode == Walking)
        UpdateOverviewMap();
    if (!overviewMapOpen && mode != ExaminationMode)
        UpdateActiveCamera(dt);
    HorseManager::Instance()->UpdateVisibility();
    AnimalManager::Instance()->Cull();
    NPCManager::Instance()->Cull();
    if (MovesAvatar(mode)) {
        UpdateMovement(dt);
        AnimalManager::Instance()->Update(dt);
        AnimalPropertiesManager::Instance()->Update(dt);
    }
    // The NPCs go on in every mode, even while the avatar and the animals stand still.
    NPCManager::Instance()->Update(dt);
    // Runs after the movement, so the triggers are tested against the place the avatar has reached
    // in this frame.
    if (mode == Walking) {
        TerrainManager::Instance()->UpdateTriggers(dt, avatar);
        stableAreaBefore = stableArea;
        UpdateContextActions(dt);
    }
    Hud::Instance()->Update(dt);
    UpdateStalls(dt);
    UpdateAnimalPanel();
    if (UsesPointer(mode)) {
        UpdateTerrain(dt);
        UpdateSkyDome(dt);
        Paddock::Instance()->Update(dt);
        UpdateSaddleRack(dt);
    }
    const Vector3 avatarAt = PositionOf(avatar);
    if (mode == Walking) {
        // Cleared after UpdateAnimalPanel has read it, so while walking a target lasts one frame
        // and has to be set anew. In the other modes the last target stays.
        hudAnimalTarget = nullptr;
        WorldPlace::UpdateFootsteps(avatarAt, activeCamera, dt);
    }
    PositionalSampleManager::Instance()->PlayNearest(avatarAt);
    VoiceManager::Instance()->Update();
    return true;
}

// Fixed sub-steps keep the led horse and the rope stable at low frame
// rates.
int CourtyardState::UpdateMovement(float dt)
{
    // The order inside a step counts: the avatar moves, the led horse follows its new place, the
    // leash is then fitted between the two, and the collision comes last to correct what the
    // others did. hudConsumedMouse is fixed for the frame, so each sub-step sees the same value.
    return WorldPlace::InSubSteps(dt, [this](float step) {
        UpdateAvatar(step, hudConsumedMouse);
        UpdateHorses(step);
        UpdateLeash(step);
        UpdateHorseScript(step);
        CollideAvatarAndHorse(step);
    });
}

// The HUD's request opens the map over the yard once; the map's own end
// clears the request, and the next frame sees it.
void CourtyardState::UpdateOverviewMap()
{
    overviewMapOpen = WorldPlace::FollowMapRequest("CourtyardOverviewMap", PositionOf(avatar), overviewMapOpen);
}

void CourtyardState::UpdateActiveCamera(float dt)
{
    // Without a camera cameraGroundForward keeps its last value.
    if (activeCamera != nullptr)
        cameraGroundForward = WorldPlace::UpdateCamera(activeCamera, dt);
}

// Swaps the inner roof for the outer one. Once the inner roof is hidden, later frames stop at the
// first test and leave the outer roof's visibility alone.
void CourtyardState::UpdateRoofs()
{
    TerrainElement* inner = FindTerrainElementInCast("Level", "Therapy_interiorRoof");
    if (inner == nullptr || !inner->IsVisible())
        return;
    inner->SetVisible(false);
    if (TerrainElement* outer = FindTerrainElementInCast("Level", "therapy_roof"))
        outer->SetVisible(true);
}

// The first match wins: the animal set as HUD target, then the avatar's horse, then the day's
// information.
void CourtyardState::UpdateAnimalPanel()
{
    AnimalPropertiesItem* panel = Hud::Instance()->GetAnimalPropertiesItem();
    if (panel == nullptr)
        return;
    if (hudAnimalTarget != nullptr) {
        // The cast is not checked at run time, so whoever sets hudAnimalTarget must store an
        // AnimalProperties.
        panel->ShowCareProperties(*static_cast<const AnimalProperties*>(hudAnimalTarget));
        return;
    }
    Horse* horse = avatar != nullptr ? avatar->GetHorse() : nullptr;
    // A horse in hand is not enough: it also needs a valid slot and a data record, or the day's
    // information is shown.
    if (horse != nullptr && avatar->GetHorseIndex() >= 0 && horse->GetHorseData() != nullptr)
        panel->ShowCareProperties(horse->GetHorseData()->GetProperties());
    else
        panel->ShowDayInfo();
}

void CourtyardState::UpdateCameraZoom(float dt)
{
    if (GameData::Instance()->GetYardFlag()) {
        // With the yard flag set the zoom falls by one per second and stops at 0: a zoom of 0.4
        // and a dt of 0.1 give 0.3, so a full zoom of 1 takes one second to run down.
        zoom = std::clamp(zoom - dt, 0.0f, 1.0f);
    } else {
        WorldPlace::StepZoom(dt, zoom);
    }
    WorldPlace::AimFollowControllers(cameraControllers, PositionOf(avatar), zoom);
    // The paddock camera is fixed by the parameters; neither the avatar's position nor the zoom
    // affects it.
    if (paddockController != nullptr) {
        paddockController->SetPosition(parameters.paddockCameraPosition);
        paddockController->SetDirection(parameters.paddockCameraDirection);
    }
}

void CourtyardState::UpdateTerrain(float dt)
{
    // Stroking lights its animal with a shadow of its own, where it stands.
    const GameModel* focus = avatar;
    ProjectedShadow* focusShadow = shadow.get();
    // If the stroking game has no animal, the avatar and the yard's shadow remain the focus.
    if (mode == StrokingMode && stroking != nullptr && stroking->GetAnimal() != nullptr) {
        focus = stroking->GetAnimal();
        focusShadow = stroking->GetShadow();
    }
    WorldPlace::FocusTerrain(PositionOf(focus), focusShadow, dt);
}

void CourtyardState::UpdateSkyDome(float dt)
{
    WorldPlace::FollowWithSky(skyDome, PositionOf(avatar), dt);
}

// The examination replaces the whole 3D picture: neither the base state nor the yard is drawn
// behind it.
bool CourtyardState::Render()
{
    if (mode == ExaminationMode) {
        if (examination != nullptr)
            examination->Render3D();
        return true;
    }
    BaseState::Render();
    RenderGameElements();
    RenderYard();
    return true;
}

void CourtyardState::RenderYard()
{
    const float evening = WorldPlace::EveningFactor(levelParameter, GameData::Instance()->GetTime());
    // The ground under the avatar lights the yard.
    WorldPlace::LightScene(
        light, levelParameter, avatar != nullptr ? avatar->GetGround().tint : Color::White, renderStates.get());
    // Filled before the terrain is drawn, so that the ground can show this frame's shadow and not
    // the last one.
    RenderShadow();
    WorldPlace::RenderTerrainBeforeModels(*passes, skyDome, fog, levelParameter, evening);
    RenderModels();
    WorldPlace::RenderTerrainAfterModels(*passes, fog, levelParameter);
    // Cleaning and feeding draw after the terrain passes, whereas stroking and the ball game draw
    // inside RenderModels.
    if (mode == CleaningMode && cleaning != nullptr)
        cleaning->Render();
    if (mode == FeedingMode && feeding != nullptr)
        feeding->Render();
}

void CourtyardState::RenderShadow()
{
    // Leaving here also skips the stroking game's own shadow, which is started at the end of this
    // method.
    if (shadow == nullptr || activeCamera == nullptr)
        return;
    WorldPlace::AimShadow(*shadow, *activeCamera, levelParameter);
    shadow->Begin();
    // The same modes leave the avatar out in RenderModels. The two tests must agree, or a shadow
    // would appear without its figure.
    if (avatar != nullptr && mode != FeedingMode && mode != StrokingMode) {
        avatar->UpdateBoneMatrices();
        avatar->Render();
    }
    if (leash != nullptr && avatar != nullptr && avatar->GetMode() == Avatar::LeadingHorse)
        leash->RenderPlain();
    if (mode != FeedingMode) {
        HorseManager::Instance()->RenderAllWithColor(levelParameter.shadowColor);
        AnimalManager::Instance()->RenderTinted(levelParameter.shadowColor);
    }
    if (mode == PlayBallMode && playBall != nullptr)
        playBall->Render();
    NPCManager::Instance()->RenderTinted(levelParameter.shadowColor);
    shadow->End();
    // Comes after End, so the two shadows' Begin and End pairs do not nest.
    if (mode == StrokingMode && stroking != nullptr)
        RenderStrokingShadow();
}

// The stroked animal into the stroking game's own shadow, in the yard's
// shadow colour.
void CourtyardState::RenderStrokingShadow()
{
    Animal* stroked = stroking->GetAnimal();
    ProjectedShadow* own = stroking->GetShadow();
    if (stroked == nullptr || own == nullptr)
        return;
    // Render takes no colour, unlike the managers' RenderTinted, so the colour is set on the
    // technique beforehand.
    own->GetCasterTechnique().SetColor(levelParameter.shadowColor);
    own->Begin();
    stroked->UpdateBoneMatrices();
    stroked->Render();
    own->End();
}

void CourtyardState::RenderModels()
{
    passes->BeginModels();
    if (avatar != nullptr && mode != FeedingMode && mode != StrokingMode)
        avatar->Render();
    NPCManager::Instance()->SetLight(light);
    NPCManager::Instance()->Render();
    // The avatar and the NPCs have been drawn with the light as LightScene left it. From here on
    // its diffuse colour is white, for the horses, the animals and the activity's models; moving
    // this up would change the look of the first group.
    if (light != nullptr) {
        light->SetDiffuse(Color::White);
        GraphicsManager::Instance()->SetLight(0, light);
    }
    if (mode != FeedingMode) {
        HorseManager::Instance()->RenderAll();
        AnimalManager::Instance()->Render();
    }
    if (mode == StrokingMode && stroking != nullptr)
        stroking->Render();
    if (mode == PlayBallMode && playBall != nullptr)
        playBall->Render();
    if (leash != nullptr && avatar != nullptr && avatar->GetMode() == Avatar::LeadingHorse)
        leash->Render();
    passes->EndModels();
}

bool CourtyardState::Render2D()
{
    Hud* hud = Hud::Instance();
    // Hiding the HUD does not hide the activity's 2D part below.
    if (!hudHidden)
        hud->Render();
    // With the map requested, the activity's 2D part is left out so that it does not cover the
    // map.
    if (hud->IsOverviewMapRequested())
        return true;
    switch (mode) {
    case ExaminationMode:
        // The examination's Render is its 2D part; its 3D part is drawn by Render3D from the
        // state's Render.
        if (examination != nullptr)
            examination->Render();
        break;
    case CleaningMode:
        if (cleaning != nullptr)
            cleaning->Render2D();
        break;
    case FeedingMode:
        if (feeding != nullptr)
            feeding->Render2D();
        break;
    case StrokingMode:
        if (stroking != nullptr)
            stroking->Render2D();
        break;
    case PlayBallMode:
        if (playBall != nullptr)
            playBall->Render2D();
        break;
    default: break;
    }
    return true;
}
