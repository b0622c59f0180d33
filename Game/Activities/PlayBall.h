// PlayBall: the yard's ball game with a dog. The player throws by dragging
// the mouse quickly to the right with the button held; the peak speed of
// the stroke sets the throw's strength, shown on the bar. The ball flies
// with gravity and air drag and bounces on the ground; the dog fetches it
// and its Activity rises unless the player stopped the game.
//
// The cursor's x of the previous frame and the peak stroke speed live for
// the whole run: a new game goes on measuring the stroke where the last
// one left it.
//
// The yard owns it, sets the dog, calls Start, then Update every frame
// until it returns false, then Finish; Release finishes a game still
// running. The dog is not owned. Main thread only.
#pragma once

#include "Game/Activities/MiniGameHud.h"
#include "Game/Activities/PlayBallParameter.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"

#include <memory>

class Animal;
class AnimalController;
class Avatar;
class Camera;
class PerspectiveController;
class ProgressBar;
namespace Anim {
class SinewModel;
class SinewSkeleton;
} // namespace Anim

class PlayBall
{
public:
    static constexpr const char* CastName = "PlayBall";
    static constexpr float NearClip = 1.0f;
    static constexpr float FarClip = 250.0f;
    static constexpr int StopAction = MiniGameHud::StopAction;
    static constexpr int FetchedBodyText = 204002;
    static constexpr int StoppedBodyText = 400001;
    static constexpr int TitleText = 201024;
    // The closing box's one answer is OK; 9 leaves out the second.
    static constexpr int BoxButton = 9;
    static constexpr float ImpactSpeed = 1.0f; // downward speed of a heard bounce
    static constexpr float RestSpeed = 0.05f; // a bounce slower than this lies
    static constexpr int LastBarState = 4; // the bar shows until the ball flies

    enum BallState : int
    {
        InHand = 0,
        Flying = 1,
        Lying = 2,
        InMouth = 3,
    };
    enum State : int
    {
        FirstPlayedState = 0,
        HoldBallState = 1,
        WaitThrowState = 2,
        ThrowingState = 3,
        // 4..11: the ball flies, the dog fetches it, brings it back and sits.
        FlyingState = 4,
        FetchingState = 5,
        TakeBallState = 6,
        PickingUpState = 7,
        ReturningState = 8,
        SitDownState = 9,
        SittingState = 10,
        FetchedState = 11,
        CancelledState = 12,
        EndingState = 13,
    };

    PlayBall();
    ~PlayBall();

    // The tuning, the camera with its controllers, the ball and the bar, in
    // the cast "PlayBall", before the level's settings are read.
    void LoadLevelObjects();
    // The avatar's idle, hold and throw animations, once per yard.
    static void LoadAnimations();
    void SetDog(Animal* dog) { requestedDog = dog; }
    void SetAvatar(Avatar* player) { avatar = player; }
    Camera* GetCamera() const { return camera.get(); }
    void Start();
    bool Update(float dt);
    // Draws the ball.
    void Render();
    void Render2D();
    void Finish();
    // Finishes a running game, then deletes the camera objects, the ball
    // and the bar.
    void Release();
    // The yard passes on the action chosen in the context-action bar.
    void OnContextAction(int actionId);

    // One frame of watching the stroke with the cursor at x; true when a
    // stroke to the right above the required speed has just ended, with
    // its strength set. A frame without time measures nothing.
    bool MeasureStroke(float dt, float x);
    // True when the mouth m has reached the ball b on the way from the play
    // position p, all in the horizontal plane.
    static bool HasReachedBall(const Vector3& play, const Vector3& ball, const Vector3& mouth);
    // How far along the mouth's last horizontal step, from the previous
    // mouth position, it met the ball; -1 when it did not move (no
    // direction to measure along).
    static float CatchPart(const Vector3& previousMouth, const Vector3& mouth, const Vector3& ball);
    // One step of the flying ball over ground or beyond the terrain.
    void UpdateBallFlight(float dt, bool overGround);
    // The bar grows towards its target by dt per second.
    void UpdateBar(float dt);
    // The bone carrying the ball for the species; a model without it
    // carries the ball on its root bone.
    int ChooseMouthBone(const Anim::SinewSkeleton* skeleton, int species) const;

    PlayBallParameter& GetParameter() { return parameter; }
    int GetState() const { return state; }
    int GetBallState() const { return ballState; }
    float GetStrength() const { return strength; }
    float GetBarValue() const { return barValue; }
    bool IsRunning() const { return running; }
    bool IsCancelled() const { return cancelled; }
    void SetBarTarget(float target) { barTarget = target; }
    // For the flight: where the ball is and how fast it goes.
    void Launch(const Vector3& from, const Vector3& velocity);
    const Vector3& GetBallPosition() const { return ballPosition; }
    const Vector3& GetBallVelocity() const { return ballVelocity; }

private:
    void ShowAnimalBar();
    void ShowEndBox(int bodyText);
    void UpdateDogStates(float dt);
    void ReadPlayPosition();
    void PlaceBallInHand();
    void PlaceAvatar();
    void PlaceAnimal();
    void GroundAnimal();
    void UpdateCamera();
    bool IsOverGround() const;
    void Catch(const Vector3& noted);
    Vector3 GetMouthPosition() const;
    Vector3 GetDogPosition() const;

    static float previousCursorX;
    static float peakSpeed;

    Animal* requestedDog = nullptr;
    Animal* dog = nullptr;
    Avatar* avatar = nullptr;
    Matrix4 savedAvatarTransform;
    float savedAvatarHeading = 0.0f;
    Vector3 playPosition;
    float playHeading = 0.0f;
    Vector3 dogStart;
    float throwTimer = 0.0f;
    Vector3 previousMouth;
    int savedMode = -1;
    PlayBallParameter parameter;
    MiniGameHud miniGameHud;
    int state = FirstPlayedState;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<PerspectiveController> perspective;
    std::unique_ptr<AnimalController> viewController;
    std::unique_ptr<Anim::SinewModel> ball;
    int ballState = InHand;
    Vector3 ballPosition;
    Vector3 ballVelocity;
    float strength = 0.0f;
    int mouthBone = 0;
    Vector3 mouthTranslation;
    std::unique_ptr<ProgressBar> bar;
    float barValue = 0.0f;
    float barTarget = 0.0f;
    float sitTimer = 0.0f;
    bool cancelled = false;
    bool running = false;
};
