/*
 * Drives one sweeping run as a small state machine that the owner steps once a frame. Update reads
 * the input first, then lets StepAnimation begin or chain brooming cycles, then lets StepPhase
 * move the run on, and SetPhase does the work of entering a phase. The link between them is
 * playbacks, which counts cycles as they start: HandleInput checks it before taking a stroke, and
 * StepSweeping turns it into the bar's value. Only rises of that bar reach ApplyProgress, which
 * does the actual cleaning. Start saves the camera's controller and makes the interpolation that
 * Stop later takes away.
 */
#include "Game/Activities/Cleaning.h"

#include "Game/Activities/CleaningYard.h"
#include "Game/Activities/MiniGameCast.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/CastLookup.h"
#include "Game/World/Path.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Cameras/InterpolationController.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainElement.h"

#include <algorithm>
#include <cmath>

namespace {

// Rates up to this count as a mouse at rest, see IsStrokeGood.
constexpr float SmallestRate = 1.1920929e-7f; // 2^-23

const char* const BroomingAnimations[] = { "Broom_WalkWithBroom_Loop", "Broom_IdleWithBroom", "Avatar_IdleWithBroom",
    "Avatar_Brooming_Loop", "Broom_IdleWithBroom", "Broom_Brooming_Loop" };

// The trigger's path: its first "Trigger" becomes "Path".
String PathNameOf(const String& trigger)
{
    // "TriggerCleaningModeStable" has the word at 0 and 25 characters, so the last 25 - 0 - 7 = 18
    // are kept and the result is "PathCleaningModeStable". The 7 is the length of "Trigger".
    const int at = trigger.Find(String("Trigger"));
    if (at < 0)
        return trigger;
    return trigger.Left(at) + "Path" + trigger.Right(int(trigger.Length()) - at - 7);
}

// Null when the model or the animation is missing, which the callers have to bear. They pass 0
// loops for the idle poses and 1 for a brooming cycle, because a cycle must come to an end for
// IsBroomingFinished to see.
Anim::AnimationTracker* PrepareTracker(const Anim::SinewModel* model, const char* name, int loops)
{
    Anim::AnimationTracker* tracker = model != nullptr ? model->FindTracker(name) : nullptr;
    if (tracker != nullptr) {
        tracker->SetLoopCount(loops);
        tracker->SetSpeed(1.0f);
    }
    return tracker;
}

float DurationOf(const Anim::AnimationTracker* tracker)
{
    return tracker != nullptr ? tracker->GetDuration() : 0.0f;
}

// The idle loop hands over to the brooming cycle over the first blend and
// takes over again over the last.
void BlendIntoCycle(Anim::AnimationTracker* idle, Anim::AnimationTracker* brooming, float blend)
{
    // With a cycle of 2 s and a blend of 0.1 s, the idle fades out from 0 to 0.1 and back in from
    // 1.9 to 2.0, while the brooming does the reverse in the same two windows.
    const float d = DurationOf(brooming);
    if (idle != nullptr) {
        idle->EaseOut(0.0f, blend, 1.0f, 1.0f, 0.0f, 0.0f);
        idle->EaseIn(d - blend, d, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    if (brooming != nullptr) {
        brooming->Start(0.0f);
        brooming->EaseIn(0.0f, blend, 0.0f, 0.0f, 1.0f, 1.0f);
        brooming->EaseOut(d - blend, d, 1.0f, 1.0f, 0.0f, 0.0f);
    }
}

// A chained cycle starts at full weight: only the hand back at its end.
void RepeatCycle(Anim::AnimationTracker* idle, Anim::AnimationTracker* brooming, float blend)
{
    const float d = DurationOf(brooming);
    if (idle != nullptr)
        idle->EaseIn(d - blend, d, 0.0f, 0.0f, 1.0f, 1.0f);
    if (brooming != nullptr) {
        brooming->Start(0.0f);
        brooming->EaseOut(d - blend, d, 1.0f, 1.0f, 0.0f, 0.0f);
    }
}

// Used while another cycle is waiting: it cancels the hand back to the idle at the end of the
// running cycle, so that RepeatCycle can go on from full weight without a dip.
void KeepFullWeight(Anim::AnimationTracker* idle, Anim::AnimationTracker* brooming)
{
    if (idle != nullptr)
        idle->DisableEaseIn();
    if (brooming != nullptr)
        brooming->DisableEaseOut();
}

} // namespace

// Init names paths[i] after row i, so the order of the rows is also the index that GetPath takes.
const std::array<Cleaning::Trigger, Cleaning::PathCount> Cleaning::Triggers = { {
    { "TriggerCleaningModeStable", "Hayloft", "PathCleaningModeStable", -1 },
    { "TriggerCleaningModeDogHouse", "Hayloft04", "PathCleaningModeDogHouse", AnimalHouse::DogHouse },
    { "TriggerCleaningModeBirdHouse", "Hayloft03", "PathCleaningModeBirdHouse", AnimalHouse::BirdHouse },
    { "TriggerCleaningModeSmallAnimalHouse", "Hayloft02", "PathCleaningModeSmallAnimalHouse",
        AnimalHouse::SmallAnimalHouse },
    { "TriggerCleaningModeCatHouse", "Hayloft01", "PathCleaningModeCatHouse", AnimalHouse::CatHouse },
} };

// The result points into the static table, so it may be kept. Callers must expect null for an
// unknown name.
const Cleaning::Trigger* Cleaning::FindTrigger(const String& name)
{
    for (const Trigger& entry : Triggers)
        if (name == entry.trigger)
            return &entry;
    return nullptr;
}

Cleaning::Cleaning() = default;

Cleaning::~Cleaning()
{
    // Normally Exit has let go of these already.
    delete interpolation;
    // After Exit the paths and the bar are null here, and the deletes do nothing.
    ReleaseObjects();
}

intptr_t Cleaning::OnMessage(int, void*)
{
    return 0;
}

void Cleaning::SetParameters(const StateParameters&) { }

bool Cleaning::Init()
{
    progressBar = new ProgressBar();
    if (Cast* cast = CastManager::Instance()->GetCast(CastName)) {
        cast->Add(progressBar, "Progress bar", false);
        // The cast gets the address of a member, so ReleaseObjects has to take it out again before
        // this object goes.
        cast->Add(&parameter, "CleaningParameter", false);
    }
    Cast* pathCast = CastManager::Instance()->GetCast(PathCastName);
    for (size_t i = 0; i < paths.size(); ++i) {
        paths[i] = new Path();
        if (pathCast != nullptr)
            pathCast->Add(paths[i], Triggers[i].path, false);
        else
            paths[i]->SetName(Triggers[i].path);
    }
    return true;
}

// keepAvatar makes Stop leave the avatar and the cursor as they are; the camera, the HUD items and
// the hayloft are still put back.
bool Cleaning::Exit()
{
    if (active) {
        keepAvatar = true;
        Stop();
    }
    ReleaseObjects();
    return true;
}

void Cleaning::ReleaseObjects()
{
    Cast* pathCast = CastManager::Instance()->GetCast(PathCastName);
    for (Path*& made : paths) {
        if (made != nullptr && pathCast != nullptr)
            pathCast->Remove(made);
        // Out of the cast first, then deleted, so the cast is not left with a dead pointer.
        // Setting it to null lets Exit and the destructor both come through here.
        delete made;
        made = nullptr;
    }
    MiniGameCast::Remove(CastName, parameter, progressBar);
    delete progressBar;
    progressBar = nullptr;
}

void Cleaning::Start(Camera*& yardCamera, Avatar* runner)
{
    active = true;
    aborted = false;
    keepAvatar = false;
    // A run the yard ended early must not count its cycles into this one.
    playbacks = 0;
    // The address is kept along with the pointer, because Stop reads the yard's camera anew
    // through it.
    cameraSlot = &yardCamera;
    camera = yardCamera;
    savedController = camera != nullptr ? camera->GetController() : nullptr;
    // Phases 3 and 5 use the interpolation without a null check, so it has to exist from here
    // until Stop.
    delete interpolation;
    interpolation = new InterpolationController();
    avatar = runner;
    // A run works with its own copy of the name; writing triggerName for the next run does not
    // change which building this one cleans.
    currentTrigger = triggerName;
    if (const Trigger* entry = FindTrigger(currentTrigger))
        hayloftName = entry->hayloft;
    ShowHayloft(false);
    // May be null when the cast has no path of that name. StepPhase then skips the walk and goes
    // straight to the camera glide.
    path = FindPathInCast(PathCastName, PathNameOf(currentTrigger).CStr());
    Hud* hud = Hud::Instance();
    miniGameHud.HideItems(
        { hud->GetTimeItem(), hud->GetMoneyItem(), hud->GetQuickMenuItem() }, { hud->GetAnimalPropertiesItem() });
    hud->HideAnimalProperties();
    LoadAnimations();
    if (avatar != nullptr) {
        avatar->SetLocked(true);
        avatar->ResumeWalking();
        avatar->UpdateCarriedItemAnimations();
        avatar->EnterMiniGame();
        avatar->PickUpBroom();
        avatar->Update(0.0f);
    }
    // Has to follow LoadAnimations and PickUpBroom: the broom's trackers come from the model in
    // the avatar's hand, and their animations must be loaded.
    FindTrackers();
    if (progressBar != nullptr)
        progressBar->SetProgress(0.0f);
    // Set directly, as phase 1 has nothing to do on entry. pointIndex is -1 at this point, so the
    // first walk leads to point 0.
    phase = 1;
}

void Cleaning::LoadAnimations()
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    for (const char* name : BroomingAnimations) {
        const String file = String::FromFormat("<CP>/animations/%s.sn2", name);
        // Asks for each name first, so that later runs do not load the same files again.
        if (!scene->HasAnimation(ModelData::GetRegisteredName(file).CStr()))
            scene->LoadFile(file.CStr(), 0, true);
    }
}

// Without an avatar all four trackers are null. IsBroomingFinished takes that for a cycle that has
// ended, so a sweep then counts at once and the run can still come to its end.
void Cleaning::FindTrackers()
{
    const Anim::SinewModel* body = avatar != nullptr ? avatar->GetModel() : nullptr;
    const Anim::SinewModel* broom = avatar != nullptr ? avatar->GetBroom() : nullptr;
    avatarIdle = PrepareTracker(body, "Avatar_IdleWithBroom", 0);
    broomIdle = PrepareTracker(broom, "Broom_IdleWithBroom", 0);
    broomBrooming = PrepareTracker(broom, "Broom_Brooming_Loop", 1);
    avatarBrooming = PrepareTracker(body, "Avatar_Brooming_Loop", 1);
}

// Answers whether the run goes on. The order inside matters: a stroke accepted by HandleInput
// starts its cycle in the same frame, and a chained cycle is started before StepSweeping could
// take the gap between two cycles for a standstill.
bool Cleaning::Update(float dt)
{
    if (MessageBoxManager::Instance()->IsMessageBoxOpen()) {
        // The run waits for the box (the first game's hint among them);
        // ending it here would leave the broom in hand and the hayloft
        // hidden.
        return phase >= 1 && phase <= 5;
    }
    HandleInput(dt);
    if (phase == 4)
        StepAnimation();
    const bool result = StepPhase();
    if (progressBar != nullptr)
        progressBar->Update(dt);
    return result;
}

bool Cleaning::HandleInput(float dt)
{
    // Choosing stop only sets the flag here. StepSweeping acts on it once no cycle is running, so
    // a sweep is not cut off half way.
    if (yard != nullptr && yard->GetChosenContextAction() == StopAction) {
        aborted = true;
        if (ContextActionItem* bar = Hud::Instance()->GetContextActionItem())
            bar->Close();
    }
    // Fed in the other phases too, so the rate is already current when the sweeping begins.
    gestureTracker.UpdateOnAxis(dt, 0);
    // playbacks includes the cycle now running, so with 5 required no stroke is taken once the
    // fifth has started. A press that the HUD used does not count as a stroke.
    if (playbacks < parameter.GetRequiredPlaybacks() && phase == 4 && !MessageBoxManager::Instance()->IsMessageBoxOpen()
        && InputController::Instance()->GetValue(SweepAction, 0) != 0.0f && IsStrokeGood(gestureTracker.GetRate())
        && !(yard != nullptr && yard->HudTookMouse()))
        sweepAccepted = true;
    return true;
}

bool Cleaning::StepPhase()
{
    switch (phase) {
    case 0:
        SetPhase(3);
        break;
    case 1:
        // A path of three points takes pointIndex from -1 to 0, 1 and 2, coming back to this phase
        // after each walk. At 2 IsLastPoint holds and the camera glide follows.
        SetPhase(path != nullptr && path->GetPointCount() > 0 && !IsLastPoint() ? 2 : 3);
        break;
    case 2:
        FollowWalk();
        break;
    case 3:
        if (interpolation->IsFinished()) {
            SetPhase(4);
            MiniGameHud::ShowStopBar(TextManager::Instance()->GetText(TitleText));
        }
        break;
    case 4:
        StepSweeping();
        break;
    case 5:
        if (interpolation->IsFinished())
            SetPhase(6);
        break;
    case 6:
        return MessageBoxManager::Instance()->IsMessageBoxOpen();
    default:
        break;
    }
    return true;
}

void Cleaning::FollowWalk()
{
    const Vector3 at = GetAvatarPosition();
    if (camera != nullptr) {
        // The follow target is moved only if the camera still has a follow controller; with
        // another kind the camera is left alone.
        if (auto* follow = dynamic_cast<FollowController*>(camera->GetController()))
            follow->SetTarget(at, follow->GetTargetLookDirection(), false);
    }
    bool near = false;
    // Nearness ends the walk only at points before the last, where the avatar aims beyond the
    // point and would not stop by itself. At the last point it has to come to rest. The distance
    // is measured on the ground, without the height.
    if (!IsLastPoint()) {
        const Vector3 wayPoint = *path->GetPoint(pointIndex);
        near = std::hypot(wayPoint.x - at.x, wayPoint.z - at.z) < NearWayPoint;
    }
    // A missing or halted avatar ends the walk as well, otherwise phase 2 could wait for ever.
    if (near || avatar == nullptr || !avatar->IsMoving())
        SetPhase(1);
}

void Cleaning::StepSweeping()
{
    const int required = parameter.GetRequiredPlaybacks();
    // Also true before the first cycle, when playbacks is 0: the bar then stays empty, and a stop
    // chosen by now takes effect at once.
    if (IsBroomingFinished()) {
        if (playbacks >= required || aborted) {
            // The cycle that just ended counts in full before the bar
            // empties; otherwise its last frame's share would be lost.
            if (progressBar != nullptr)
                ApplyProgress(std::clamp(float(playbacks) / float(required), 0.0f, 1.0f) - progressBar->GetProgress());
            playbacks = 0;
            SetPhase(5);
        }
        // Right after the reset this is 0: ApplyProgress ignores the fall and the bar is emptied.
        // Between two cycles it shows the full ones, 2 of 5 giving 0.4.
        SetBarProgress(std::clamp(float(playbacks) / float(required), 0.0f, 1.0f));
    }
    if (IsBroomingActive()) {
        const float total = avatarBrooming->GetTotalDuration();
        const float left = std::clamp(avatarBrooming->GetDurationLeft(), 0.0f, std::max(total, 0.0f));
        // A cycle without length is played as soon as it starts.
        const float played = total > 0.0f ? 1.0f - left / total : 1.0f;
        // The running cycle is already in playbacks, hence the minus one. Half way through the
        // third of 5 cycles this is (0.5 + 2) / 5 = 0.5. With playbacks just reset and the cycle
        // played out it is (1 - 1) / 5 = 0, which agrees with the emptied bar.
        SetBarProgress(std::clamp((played + float(playbacks - 1)) / float(required), 0.0f, 1.0f));
    }
}

void Cleaning::SetBarProgress(float p)
{
    if (progressBar == nullptr)
        return;
    // Has to come before SetProgress, because the rise is measured against the value the bar still
    // holds. Over a run the rises add up to the highest value reached.
    ApplyProgress(p - progressBar->GetProgress());
    progressBar->SetProgress(p);
}

// Does the entry work of the new phase once; asking for the current phase again does nothing. The
// entry methods still see the old value in phase, which changes only after they return.
void Cleaning::SetPhase(int next)
{
    if (phase == next)
        return;
    switch (next) {
    case 2:
        WalkToNextPoint();
        break;
    case 3:
        GlideIn();
        break;
    case 4:
        BeginSweeping();
        break;
    case 5:
        GlideBack();
        break;
    case 6:
        Finish();
        break;
    default:
        break;
    }
    phase = next;
}

void Cleaning::WalkToNextPoint()
{
    // Needs a further point on the path, which StepPhase has checked with IsLastPoint.
    pointIndex += 1;
    const Vector3 wayPoint = *path->GetPoint(pointIndex);
    const Vector3 at = GetAvatarPosition();
    Vector3 target = wayPoint;
    if (!IsLastPoint()) {
        // Aim beyond the way point so the walk does not slow down at it.
        Vector3 d = wayPoint - at;
        // A short way is stretched to length 1, so that the target lies at least 1.25 ahead: from
        // 0.4 away the avatar aims 0.85 past the point, from 4 away 1 past it.
        if (d.Length() < 1.0f)
            d.Normalize();
        target = at + d * AimBeyond;
    }
    // Kept for GlideIn, which turns the camera's view along the last walk.
    walkDirection = target - at;
    if (avatar == nullptr)
        return;
    // An avatar still on the move between two points keeps its walk animation instead of starting
    // it again.
    if (!avatar->IsMoving()) {
        avatar->ResumeWalking();
        avatar->UpdateCarriedItemAnimations();
    }
    avatar->WalkTo(target, 1.0f);
    avatar->SetCarriedItemLoopSpeed(1.0f);
}

void Cleaning::GlideIn()
{
    // A copy, so that setting the target leaves the tuning as it was. For a trigger without an
    // entry, the map's operator[] adds a default controller.
    FollowController view = parameter.walkCameras[currentTrigger];
    Vector3 direction = walkDirection;
    if (path != nullptr && path->GetPointCount() > 0) {
        direction.Normalize();
    } else {
        const float heading = avatar != nullptr ? avatar->GetAngle() : 0.0f;
        // Without a path the avatar's heading stands in for the walk: angle 0 looks along +z, a
        // quarter turn along +x.
        direction = Vector3(std::sin(heading), 0.0f, std::cos(heading));
    }
    view.SetTarget(GetAvatarPosition(), direction, true);
    if (camera == nullptr)
        return;
    fromView = camera->GetViewMatrix();
    interpolation->SetFrom(fromView);
    // A temporary camera with the same projection works out the goal view without moving the real
    // one. Only its matrix is kept, as the camera and its controller are both locals.
    Camera sweeping;
    sweeping.SetProjectionController(camera->GetProjectionController());
    sweeping.SetController(&view);
    sweeping.Apply();
    sweeping.Update(0.0f);
    toView = sweeping.GetViewMatrix();
    interpolation->SetTo(toView);
    interpolation->SetDuration(float(parameter.cameraTime));
    camera->SetController(interpolation);
    camera->Apply();
    camera->Update(0.0f);
}

void Cleaning::BeginSweeping()
{
    // If this opens a box, Update holds the run in phase 4 until it is closed.
    GameData::Instance()->ShowFirstPlayedMessage("Cleaning_FirstPlayed", "Cleaning", 1);
    sweepAccepted = false;
    chainSweep = false;
    if (avatar != nullptr)
        avatar->StopAllAnimations();
    if (avatarBrooming != nullptr)
        avatarBrooming->SetWeight(1.0f);
    // StopAllAnimations ended the idle pose too, so it is started again here at full weight.
    if (avatarIdle != nullptr) {
        avatarIdle->SetWeight(1.0f);
        avatarIdle->Start(0.0f);
    }
}

void Cleaning::GlideBack()
{
    // The interpolation has already run to its end in phase 3. Without the restart phase 5 would
    // find it finished and end at once.
    interpolation->Restart();
    interpolation->SetFrom(toView);
    interpolation->SetTo(fromView);
    interpolation->SetDuration(float(parameter.cameraTime));
    if (camera != nullptr)
        camera->SetController(interpolation);
}

void Cleaning::Finish()
{
    if (avatar != nullptr)
        avatar->DropBroom();
    ShowHayloft(true);
    TextManager* texts = TextManager::Instance();
    // The flag alone picks the text: after a chosen stop the run is reported as stopped, even if
    // the required cycles were reached.
    MessageBoxManager::Instance()->ShowGenericMessageBox(
        texts->GetText(aborted ? StoppedText : DoneText), texts->GetText(TitleText), 0, MessageButton);
}

void Cleaning::StepAnimation()
{
    // The library holds a finished ease-out at 0, which would keep the idle
    // loops out for good once a cycle is over.
    if (IsBroomingFinished()) {
        for (Anim::AnimationTracker* idle : { avatarIdle, broomIdle })
            if (idle != nullptr)
                idle->DisableEaseOut();
    }
    if (sweepAccepted) {
        sweepAccepted = false;
        // At most one sweep waits behind the running cycle; further good strokes before its end
        // are dropped.
        if (!chainSweep) {
            if (IsBroomingFinished()) {
                playbacks += 1;
                StartSweep();
            } else if (IsBroomingActive() && playbacks < parameter.GetRequiredPlaybacks()) {
                chainSweep = true;
            }
        }
    }
    // Repeated each frame until the running cycle is over. Only then is the waiting one counted
    // and started.
    if (chainSweep) {
        KeepFullWeight(avatarIdle, avatarBrooming);
        KeepFullWeight(broomIdle, broomBrooming);
        if (IsBroomingFinished()) {
            chainSweep = false;
            playbacks += 1;
            RepeatSweep();
        }
    }
}

// Avatar and broom start in the same call to stay together, each blended by the length of its own
// cycle. Only the avatar's tracker decides when the sweep is over.
void Cleaning::StartSweep()
{
    BlendIntoCycle(avatarIdle, avatarBrooming, parameter.blendingTime);
    BlendIntoCycle(broomIdle, broomBrooming, parameter.blendingTime);
}

void Cleaning::RepeatSweep()
{
    RepeatCycle(avatarIdle, avatarBrooming, parameter.blendingTime);
    RepeatCycle(broomIdle, broomBrooming, parameter.blendingTime);
}

bool Cleaning::IsBroomingFinished() const
{
    // A cycle not started in this run counts as played out.
    return avatarBrooming == nullptr || !avatarBrooming->IsActive() || avatarBrooming->IsFinished();
}

// Can hold together with IsBroomingFinished, when a tracker has played out but is still active.
bool Cleaning::IsBroomingActive() const
{
    return avatarBrooming != nullptr && avatarBrooming->IsActive();
}

bool Cleaning::IsStrokeGood(float rate) const
{
    // A left spread of more than twice the perfect rate puts the lower bound below 0, and a
    // resting mouse would pass without this check.
    if (rate <= SmallestRate)
        return false;
    // The rate mapped onto a sine from the low to the high bound, rising
    // through 0 half way up to the perfect rate and falling through 0 half
    // way on to the high bound: the stroke is good on the positive half.
    // Compared directly, so the sine's rounding near 0 cannot refuse a rate
    // just inside.
    const float perfect = parameter.perfectSpeed;
    // With the default 150 and spreads of 300 the bounds are 150 - 150 = 0 and 150 + 150 = 300,
    // neither of them included.
    return perfect - parameter.leftSpread / 2.0f < rate && rate < perfect + parameter.rightSpread / 2.0f;
}

void Cleaning::ApplyProgress(float delta)
{
    // A falling bar must not undo any cleaning. Written this way round, the test also turns away a
    // NaN.
    if (!(delta > 0.0f))
        return;
    const Trigger* entry = FindTrigger(currentTrigger);
    if (entry == nullptr)
        return;
    GameData* data = GameData::Instance();
    if (entry->house < 0) {
        for (int slot = 0; slot < GameData::OwnHorseSlotCount; ++slot)
            if (data->IsHorseSlotUsed(slot) && yard != nullptr)
                yard->CleanStalls(delta);
        return;
    }
    for (int i = 0; i < GameData::AnimalCount; ++i) {
        AnimalData& record = data->GetAnimalData(i);
        // Counts caged animals of a species the house takes. The species is checked against its
        // range before it is used for the lookup.
        const int species = record.GetSpecies();
        if (species >= 0 && species < AnimalData::SpeciesCount && record.GetCageIndex() >= 0
            && AnimalManager::HouseTakesSpecies(entry->house, species))
            record.GetProperties().AddCleaning(delta);
    }
}

void Cleaning::Stop()
{
    active = false;
    if (ContextActionItem* bar = Hud::Instance()->GetContextActionItem())
        bar->Close();
    // A run ended before its result still shows the hayloft and puts the
    // broom away.
    ShowHayloft(true);
    if (!keepAvatar) {
        if (avatar != nullptr) {
            // After a full run Finish has dropped the broom already.
            if (avatar->GetBroom() != nullptr)
                avatar->DropBroom();
            avatar->LeaveMiniGame();
            avatar->ResumeWalking();
            avatar->UpdateCarriedItemAnimations();
            avatar->SetLocked(false);
        }
        Cursor::Instance()->Show();
    }
    camera = cameraSlot != nullptr ? *cameraSlot : nullptr;
    // The camera has to get its old controller back before the interpolation it may still point to
    // is deleted.
    if (camera != nullptr)
        camera->SetController(savedController);
    delete interpolation;
    interpolation = nullptr;
    miniGameHud.ShowItems();
    avatar = nullptr;
    cameraSlot = nullptr;
    // The next run starts its path from the beginning.
    pointIndex = -1;
}

bool Cleaning::Render()
{
    return true;
}

bool Cleaning::Render2D()
{
    if (progressBar != nullptr && !MessageBoxManager::Instance()->IsMessageBoxOpen())
        progressBar->Render();
    return true;
}

void Cleaning::ShowHayloft(bool visible) const
{
    // A missing element is passed over. Finish and Stop may both show the hayloft, as doing it
    // twice changes nothing.
    if (TerrainElement* hayloft = FindTerrainElementInCast(LevelCastName, hayloftName.CStr()))
        hayloft->SetVisible(visible);
}

Vector3 Cleaning::GetAvatarPosition() const
{
    Vector3 at(0.0f, 0.0f, 0.0f);
    if (avatar != nullptr)
        avatar->GetPosition(&at);
    return at;
}

// Also true without a path and for an empty one, where -1 >= 0 - 1, so no walk is started in
// either case.
bool Cleaning::IsLastPoint() const
{
    return path == nullptr || pointIndex >= path->GetPointCount() - 1;
}
