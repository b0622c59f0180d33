/*
 * Runs a game of fetch as a state machine that Update advances once a frame. Update handles the
 * opening, the throw stroke and the closing box itself and hands the states between them to
 * UpdateDogStates. It then moves the avatar, the dog, the ball and the camera in that order, so a
 * carried ball follows the hand or mouth as posed in the same frame. The ball has a state of its
 * own, which decides whether hand, flight or mouth sets its position. Start saves the avatar's
 * placement and the dog's mode and Finish puts them back, so the two belong together.
 */
#include "Game/Activities/PlayBall.h"

#include "Game/Activities/MiniGameCast.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalController.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/ExitButton.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeAndCashItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/IPositionable.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cmath>

float PlayBall::previousCursorX = 0.0f;
// Zero means that no stroke is under way. A value above the required speed means one is being
// followed, and MeasureStroke sets it back to zero when that stroke ends.
float PlayBall::peakSpeed = 0.0f;

namespace {
constexpr float ControllerTheta = -90.0f * Pi / 180.0f;
constexpr float ControllerPhi = -45.0f * Pi / 180.0f;
constexpr float ControllerMinimumDistance = 1.0f;
constexpr float ControllerMaximumDistance = 4.0f;
constexpr float DefaultAspect = 4.0f / 3.0f;
constexpr float SmallestStep = 1.1920929e-7f; // 2^-23
constexpr float RunBlend = 0.1f;
constexpr float SitBlend = 0.25f;

// Drops the height, so that the distances and dot products built on it are purely horizontal.
Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

Vector3 Point(const Matrix4& m, const Vector3& v)
{
    Vector3 out;
    m.TransformPoint(out, v);
    return out;
}

// v * M without the translation.
Vector3 Direction(const Matrix4& m, const Vector3& v)
{
    // The second point is the matrix's translation, so subtracting it leaves the rotated vector.
    // With a translation of (10, 0, 5) and no rotation, (0, 2, 4) gives (10, 2, 9) - (10, 0, 5) =
    // (0, 2, 4).
    return Point(m, v) - Point(m, Vector3());
}

float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

PlayBall::PlayBall() = default;

// Defaulted here and not in the header, because the unique_ptr members point to types the header
// only declares; deleting them needs the full types included above.
PlayBall::~PlayBall() = default;

void PlayBall::LoadLevelObjects()
{
    // This is only a starting angle: UpdateCamera sets the field of view again in each frame that
    // has a dog.
    perspective = std::make_unique<PerspectiveController>(parameter.lowFov, DefaultAspect, NearClip, FarClip);
    perspective->SetFixedAspect(false);
    viewController = std::make_unique<AnimalController>();
    viewController->theta = ControllerTheta;
    viewController->phi = ControllerPhi;
    viewController->minimumDistance = ControllerMinimumDistance;
    viewController->maximumDistance = ControllerMaximumDistance;
    viewController->offset = Vector3(0.0f, 0.05f, 0.0f);
    camera = std::make_unique<Camera>();
    // The camera gets plain pointers to the two controllers, which this class goes on owning, so
    // they have to outlive it; Release resets the camera first for that reason.
    camera->SetController(viewController.get());
    camera->SetProjectionController(perspective.get());
    ball.reset(ModelManager::Instance()->CreateBallModel());
    Cast* cast = MiniGameCast::AddTuning(CastName, parameter, "PlayBall Parameters");
    if (cast != nullptr) {
        cast->Add(perspective.get(), "Perspective Controller", false);
        cast->Add(viewController.get(), "View Controller", false);
    }
    bar = MiniGameCast::AddBar(cast);
}

void PlayBall::LoadAnimations()
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    for (const char* name : { "AvatarFemale_IdleNR", "Avatar_HoldBall", "Avatar_ThrowBall" }) {
        const String path = String::FromFormat("<CP>/animations/%s.sn2", name);
        // The check uses the registered name made from the path, not the path itself, and keeps an
        // animation that is already there from being loaded again.
        if (!scene->HasAnimation(ModelData::GetRegisteredName(path).CStr()))
            scene->LoadFile(path.CStr(), 0, true);
    }
}

void PlayBall::Start()
{
    // The dog is fixed for the whole game here; a later SetDog changes only the request and takes
    // effect at the next Start.
    dog = requestedDog;
    Hud* hud = Hud::Instance();
    // The three items that would cover the throw.
    miniGameHud.Hide({ hud->GetTimeAndCashItem(), hud->GetQuickMenuItem(), hud->GetExitButton() }, false);
    // Has to come before the avatar and the dog are placed, since both are positioned from
    // playPosition and playHeading.
    ReadPlayPosition();
    if (avatar != nullptr) {
        // Saved before PlaceAvatar overwrites them; Finish needs both to put the avatar back where
        // it stood.
        savedAvatarTransform = *avatar->GetTransform();
        savedAvatarHeading = avatar->GetAngle();
        avatar->SetLocked(true);
        PlaceAvatar();
        // A point straight ahead of the avatar, measured from its grounded transform. The other
        // branch finds the same spot from the heading alone: heading 0 leads along +z, a quarter
        // turn along +x.
        dogStart = Point(*avatar->GetTransform(), Vector3(0.0f, 0.0f, parameter.animalStartDistance));
    } else {
        dogStart = playPosition
            + Vector3(std::sin(playHeading), 0.0f, std::cos(playHeading)) * parameter.animalStartDistance;
    }
    if (dog != nullptr) {
        savedMode = dog->GetMode();
        dog->SetMode(Animal::MiniGameMode);
        PlaceAnimal();
        dog->Play("Idle", 0.0f, true);
        dog->GetPathWalker().SetTurning(true);
        const Anim::SinewSkeleton* skeleton = dog->GetModel() != nullptr ? dog->GetModel()->GetSkeleton() : nullptr;
        mouthBone = ChooseMouthBone(skeleton, dog->GetSpecies());
        // Chosen by the same species test as the bone in ChooseMouthBone, so the offset belongs to
        // that bone. Other species get no offset and bone 0.
        mouthTranslation = dog->GetSpecies() == int(Species::DogBig) ? parameter.dogBigMouthBallTranslation
            : dog->GetSpecies() == int(Species::DogSmall)            ? parameter.dogSmallMouthBallTranslation
                                                                     : Vector3();
        if (viewController)
            dog->GetPosition(&viewController->targetPosition);
    }
    PlaceBallInHand();
    state = FirstPlayedState;
    ballState = InHand;
    ballVelocity = Vector3();
    barValue = 0.0f;
    barTarget = 0.0f;
    ShowAnimalBar();
    cancelled = false;
    running = true;
}

void PlayBall::ReadPlayPosition()
{
    const Cast* cast = CastManager::Instance()->GetCast(CastName);
    const auto* element = cast != nullptr && parameter.avatarPositionElementName.Length() > 0
        ? dynamic_cast<const IPositionable*>(cast->FindNamed(parameter.avatarPositionElementName.CStr()))
        : nullptr;
    // With no such cast, name or positionable element, the position and heading keep the values
    // they had.
    if (element == nullptr)
        return;
    const Matrix4& m = *element->GetTransform();
    playPosition = Vector3(m.m[12], m.m[13], m.m[14]);
    // Elements 8 and 10 are the x and z of the element's forward axis. An axis along +x gives
    // atan2(1, 0), a quarter turn, which matches the sin and cos used for the dog's start in
    // Start.
    playHeading = std::atan2(m.m[8], m.m[10]);
}

void PlayBall::PlaceBallInHand()
{
    if (avatar == nullptr) {
        ballPosition = playPosition;
        return;
    }
    Matrix4 hand;
    avatar->GetHandTransform(&hand);
    ballPosition = Point(hand, parameter.avatarHandBallTranslation);
}

void PlayBall::PlaceAvatar()
{
    Vector3 at = playPosition;
    float height = 0.0f;
    // Where the terrain has no ground, the avatar keeps the height of the play position.
    if (TerrainManager::Instance()->GetGroundInfo(at.x, at.z, height, nullptr, nullptr) != nullptr)
        at.y = height;
    avatar->SetTransform(Matrix4::Translation(at));
    avatar->SetAngle(playHeading);
}

void PlayBall::GroundAnimal()
{
    Vector3 at = GetDogPosition();
    float height = 0.0f;
    if (TerrainManager::Instance()->GetGroundInfo(at.x, at.z, height, nullptr, nullptr) == nullptr)
        return;
    at.y = height;
    dog->SetTransform(Matrix4::Translation(at));
}

bool PlayBall::IsOverGround() const
{
    // Only whether there is ground counts: the ball bounces on y = 0.
    float height = 0.0f;
    return TerrainManager::Instance()->GetGroundInfo(ballPosition.x, ballPosition.z, height, nullptr, nullptr)
        != nullptr;
}

void PlayBall::UpdateCamera()
{
    if (!viewController || dog == nullptr)
        return;
    const Vector3 at = GetDogPosition();
    // Two parts dog to one part ball: with the dog at height 0 and the ball at 3 the camera looks
    // at height 1. The next line keeps the target from sinking below the dog when the ball is
    // lower.
    Vector3 target = (at * 2.0f + ballPosition) * (1.0f / 3.0f);
    target.y = std::max(target.y, at.y);
    viewController->targetPosition = target;
    if (perspective)
        perspective->SetFov(parameter.GetFieldOfView(ballPosition.y - playPosition.y));
}

void PlayBall::PlaceAnimal()
{
    // The matrix holds a translation only, so the direction is given separately, both as the
    // current heading and as the walker's target.
    dog->SetTransform(Matrix4::Translation(dogStart));
    dog->SetHeading(playHeading);
    dog->GetPathWalker().SetTargetHeading(playHeading);
}

Vector3 PlayBall::GetDogPosition() const
{
    Vector3 at;
    dog->GetPosition(&at);
    return at;
}

Vector3 PlayBall::GetMouthPosition() const
{
    if (dog == nullptr || dog->GetModel() == nullptr)
        return Vector3();
    Matrix4 bone;
    dog->GetModel()->GetBoneMatrix(mouthBone, bone);
    return Point(bone, mouthTranslation);
}

bool PlayBall::HasReachedBall(const Vector3& play, const Vector3& ball, const Vector3& mouth)
{
    // The product turns zero or negative once the mouth passes the line through the ball at right
    // angles to the way from the play position. With play at z 0 and the ball at z 5, a mouth at 4
    // gives -5 * -1 = 5, not yet, and one at 5.1 gives -0.5, reached. Sideways distance and height
    // don't count, so a ball still in the air can be reached too.
    return Dot(Flat(play - ball), Flat(mouth - ball)) <= 0.0f;
}

float PlayBall::CatchPart(const Vector3& previousMouth, const Vector3& mouth, const Vector3& ball)
{
    const Vector3 step = Flat(mouth - previousMouth);
    const float length = std::sqrt(Dot(step, step));
    if (length <= SmallestStep)
        return -1.0f;
    return Dot(Flat(ball - previousMouth), step) / length;
}

void PlayBall::Catch(const Vector3& noted)
{
    // Set before the early return below, so the pick-up goes on even when the mouth has not moved.
    state = TakeBallState;
    const Vector3 mouth = GetMouthPosition();
    const float part = CatchPart(previousMouth, mouth, ballPosition);
    if (part == -1.0f)
        return;
    Debug::Print(" Reposition alpha %f\n", double(part));
    if (part >= 0.0f && part < 1.0f)
        dog->SetTransform(Matrix4::Translation(noted + (GetDogPosition() - noted) * part));
}

void PlayBall::UpdateDogStates(float dt)
{
    switch (state) {
    case ThrowingState:
        throwTimer += dt;
        if (throwTimer < parameter.avatarAnimationReleaseBallTime)
            break;
        {
            const PlayBallParameter& p = parameter;
            const float r = RandomFloat();
            // One random number spreads the throw sideways, while the strength scales height and
            // distance. If z ran from 4 to 10, a strength of 0.36 would give 4 + 0.36 * 6 = 6.16.
            // The default minimum and maximum are equal, so strength changes the throw only once
            // they are tuned apart.
            const Vector3 local(
                p.ballLaunchMinimumVelocity.x + r * (p.ballLaunchMaximumVelocity.x - p.ballLaunchMinimumVelocity.x),
                p.ballLaunchMinimumVelocity.y
                    + strength * (p.ballLaunchMaximumVelocity.y - p.ballLaunchMinimumVelocity.y),
                p.ballLaunchMinimumVelocity.z
                    + strength * (p.ballLaunchMaximumVelocity.z - p.ballLaunchMinimumVelocity.z));
            const Vector3 world = avatar != nullptr ? Direction(*avatar->GetTransform(), local) : local;
            // ballPosition is still where the hand held the ball at the end of the last frame.
            // Launch also sets the ball to Flying, so Update moves it in this same frame.
            Launch(ballPosition, world);
        }
        dog->Play("StartRun", RunBlend, false);
        dog->PlayNext("Run", true);
        dog->GetPathWalker().SetTurnSpeed(parameter.animalFetchRotAngleVel);
        SoundEngine::Instance()->PlaySound("bfSwoosh");
        state = FlyingState;
        break;
    case FlyingState:
        // The ball is already in the air here; this state only lets the throw animation play out
        // before the dog starts to steer towards the ball.
        if (avatar == nullptr || avatar->IsAnimationFinished("Avatar_ThrowBall")) {
            if (avatar != nullptr)
                avatar->PlayAnimation("AvatarFemale_IdleNR", true, 1.0f);
            state = FetchingState;
        }
        break;
    case FetchingState:
        // Aimed anew each frame because the ball may still be moving. The way out of this state is
        // not here: Update calls Catch after the dog has moved.
        dog->GetPathWalker().FacePoint(ballPosition);
        break;
    case TakeBallState:
        dog->Play("TakeBall", RunBlend, false);
        state = PickingUpState;
        break;
    case PickingUpState: {
        const Anim::AnimationTracker* take = dog->FindAnimation("TakeBall");
        // A missing animation counts as finished, so the dog can't get stuck here. Until this
        // moment the ball keeps its own state and may still fly or lie; from now on the mouth
        // carries it.
        if (take == nullptr || take->GetClock() > parameter.animalAnimationTakeBallTime) {
            dog->Play("StartRun", RunBlend, false);
            dog->PlayNext("Run", true);
            dog->GetPathWalker().SetTurnSpeed(parameter.animalReturnRotAngleVel);
            ballState = InMouth;
            state = ReturningState;
        }
        break;
    }
    case ReturningState: {
        dog->GetPathWalker().FacePoint(playPosition);
        const Vector3 away = Flat(GetDogPosition() - playPosition);
        // The dog stops at the same horizontal distance from the play position at which it
        // started.
        if (std::sqrt(Dot(away, away)) < parameter.animalStartDistance)
            state = SitDownState;
        break;
    }
    case SitDownState:
        dog->Play("SitDown", SitBlend, false);
        dog->PlayNext("SitIdle", true);
        sitTimer = 0.0f;
        state = SittingState;
        break;
    case SittingState:
        sitTimer += dt;
        if (sitTimer >= parameter.waitSitDownTimeOut) {
            if (avatar != nullptr)
                avatar->StopAnimation("AvatarFemale_IdleNR");
            state = FetchedState;
        }
        break;
    default:
        break;
    }
}

int PlayBall::ChooseMouthBone(const Anim::SinewSkeleton* skeleton, int species) const
{
    const String* name = species == int(Species::DogBig) ? &parameter.dogBigMouthBoneName
        : species == int(Species::DogSmall)              ? &parameter.dogSmallMouthBoneName
                                                         : nullptr;
    if (name == nullptr || skeleton == nullptr)
        return 0;
    const int found = skeleton->FindBone(name->CStr());
    // A negative index means the bone was not found.
    return found >= 0 ? found : 0;
}

void PlayBall::ShowAnimalBar()
{
    MiniGameHud::ShowAnimalBar(dog);
}

void PlayBall::OnContextAction(int actionId)
{
    // Works from any other state. Once the closing box is up the action is ignored, as it would
    // open a second box and turn a finished game into a cancelled one.
    if (actionId == StopAction && state != EndingState)
        state = CancelledState;
}

// Follows the stroke across frames by its peak. With the default required speed of 7500, speeds of
// 9000, 12000, 8000 and 6000 raise the peak twice, wait once and end the stroke on the fourth
// frame, with a strength of (12000 - 7500) / 12500 = 0.36. Moving left gives a negative speed and
// so ends a stroke as well.
bool PlayBall::MeasureStroke(float dt, float x)
{
    // A frame without time has no speed; measuring it would divide by 0.
    if (dt <= 0.0f)
        return false;
    const float speed = (x - previousCursorX) / dt;
    previousCursorX = x;
    const float required = parameter.requiredCursorSpeed;
    if (peakSpeed <= required && speed <= required)
        return false;
    if (speed > peakSpeed) {
        peakSpeed = speed;
        return false;
    }
    if (speed >= required)
        return false;
    strength = parameter.GetStrength(peakSpeed);
    peakSpeed = 0.0f;
    return true;
}

void PlayBall::Launch(const Vector3& from, const Vector3& velocity)
{
    ballPosition = from;
    ballVelocity = velocity;
    ballState = Flying;
}

void PlayBall::UpdateBallFlight(float dt, bool overGround)
{
    // Taken from the velocity before any bounce and applied at the end, so drag and gravity first
    // count in the next step's movement.
    Vector3 acceleration = ballVelocity * -parameter.airDrag;
    acceleration.y -= parameter.gravity;
    ballPosition += ballVelocity * dt;
    if (overGround && ballPosition.y < parameter.ballRadius) {
        ballPosition.y = parameter.ballRadius;
        const float downward = -ballVelocity.y;
        ballVelocity.y = -ballVelocity.y;
        if (downward > ImpactSpeed)
            SoundEngine::Instance()->PlaySound("bfGrassImpact");
        // Restitution slows all three axes, so the ball loses forward speed at each bounce too.
        // Falling at 4 with the default 0.85, it rises at 3.4.
        ballVelocity = ballVelocity * parameter.groundCoefficientOfRestitution;
        // Lying ends the flight because Update then no longer calls this method; what is left of
        // the velocity has no effect.
        if (std::fabs(ballVelocity.y) < RestSpeed)
            ballState = Lying;
    }
    ballVelocity += acceleration * dt;
}

void PlayBall::UpdateBar(float dt)
{
    // The min keeps a long frame from overshooting: a target of 0.36 is reached after 0.36 seconds
    // and then held. The bar never shrinks here; Start sets it back to zero.
    if (barValue < barTarget)
        barValue = std::min(barValue + dt, barTarget);
    if (bar)
        bar->SetProgress(barValue);
}

bool PlayBall::Update(float dt)
{
    InputController* input = InputController::Instance();
    switch (state) {
    case FirstPlayedState:
        GameData::Instance()->ShowFirstPlayedMessage("PlayBall_FirstPlayed", "PlayBall", 1);
        state = HoldBallState;
        break;
    case HoldBallState:
        if (avatar != nullptr)
            avatar->PlayAnimation("Avatar_HoldBall", true, 1.0f);
        if (dog != nullptr) {
            // Start has placed the dog already, but the opening frame has updated it since.
            PlaceAnimal();
            dog->Play("Idle", 0.0f, true);
        }
        ballState = InHand;
        state = WaitThrowState;
        break;
    case WaitThrowState: {
        Vector2 pointer(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
        SpriteManager::Instance()->PixelToVirtual(pointer);
        // MeasureStroke must stand first, so that it runs with the button up as well. Otherwise
        // the last cursor position would go stale and the first frame with the button down would
        // show a false jump in speed. The button counts only in the frame in which the stroke
        // ends.
        if (MeasureStroke(dt, pointer.x) && input->GetValue(GameAction::PrimaryButton, 0) != 0.0f) {
            barTarget = strength;
            if (avatar != nullptr) {
                avatar->StopAnimation("Avatar_HoldBall");
                avatar->PlayAnimation("Avatar_ThrowBall", false, 1.0f);
            }
            throwTimer = 0.0f;
            state = ThrowingState;
        }
        break;
    }
    case FetchedState: {
        ShowEndBox(FetchedBodyText);
        const bool male = GameData::Instance()->GetAvatarData().IsMale();
        VoiceManager::Instance()->EnqueueVoice(male ? "avt_m_streichln1" : "avt_w1_streichln1");
        break;
    }
    case CancelledState:
        ShowEndBox(StoppedBodyText);
        cancelled = true;
        break;
    case EndingState:
        // ShowEndBox opened the box before entering this state, so a closed box means the player
        // has answered and the game is over.
        if (!MessageBoxManager::Instance()->IsMessageBoxOpen())
            return false;
        break;
    default:
        if (dog != nullptr)
            UpdateDogStates(dt);
        break;
    }
    if (avatar != nullptr)
        avatar->Update(dt);
    if (dog != nullptr) {
        // Noted before the dog's update, so that Catch can place the dog between its old and new
        // positions.
        const Vector3 noted = GetDogPosition();
        dog->Update(dt);
        GroundAnimal();
        if (state == FetchingState) {
            const Vector3 mouth = GetMouthPosition();
            if (HasReachedBall(playPosition, ballPosition, mouth))
                Catch(noted);
            previousMouth = mouth;
        }
    }
    if (ballState == InHand)
        PlaceBallInHand();
    if (ballState == InMouth)
        ballPosition = GetMouthPosition();
    if (ballState == Flying)
        UpdateBallFlight(dt, IsOverGround());
    if (ball) {
        ball->SetTransform(Matrix4::Translation(ballPosition));
        ball->Update(dt);
    }
    UpdateCamera();
    UpdateBar(dt);
    return true;
}

void PlayBall::ShowEndBox(int bodyText)
{
    MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(bodyText, TitleText, 0, BoxButton);
    state = EndingState;
}

void PlayBall::Render()
{
    if (ball)
        ball->Render();
}

void PlayBall::Render2D()
{
    // The bar also gives way to an open message box, such as one over the opening states.
    if (state > LastBarState || MessageBoxManager::Instance()->IsMessageBoxOpen())
        return;
    if (bar)
        bar->Render();
}

void PlayBall::Finish()
{
    if (dog != nullptr) {
        // Reads the flag set in CancelledState, so a stopped game does not count for the dog.
        if (!cancelled)
            dog->GetAnimalData().GetProperties().AddPlayBall();
        dog->GetPathWalker().SetTurning(false);
        dog->SetMode(savedMode);
        dog = nullptr;
    }
    if (avatar != nullptr) {
        avatar->StopAllAnimations();
        avatar->SetTransform(savedAvatarTransform);
        avatar->SetAngle(savedAvatarHeading);
        avatar->ResumeWalking();
    }
    miniGameHud.Restore();
    running = false;
}

void PlayBall::Release()
{
    // After a normal Finish the flag is already false, which keeps the game from being counted and
    // the avatar from being moved back a second time.
    if (running)
        Finish();
    if (Cast* cast = MiniGameCast::Remove(CastName, parameter, bar.get())) {
        // Taken out of the cast before the resets below delete them, so it is not left with
        // pointers to deleted controllers.
        cast->Remove(perspective.get());
        cast->Remove(viewController.get());
    }
    camera.reset();
    perspective.reset();
    viewController.reset();
    ball.reset();
    bar.reset();
}
