// Avatar: the player's character as a game model, built by the model
// manager around the avatar model dressed from the profile's avatar record.
// It walks and jogs with blended loops, carries one tool at a time (saddle,
// bucket, water can, seed bag or broom) with the tool's own model and loops,
// leads a horse by the reins and keeps a trail of its last positions for the
// horse to follow, saddles, strokes, mounts and rides it, and keeps itself
// and the horse out of the scene's walls.
//
// Contract:
// - The world states drive it every frame: MoveForward or SlowDown and
//   SetRunning from the player's input, then Update, then CollideWithScene
//   and CollideWithHorse. The yard calls the horse operations only in the
//   matching modes; each of them does nothing without a horse.
// - Placing the avatar (SetTransform) is no walk: the distance statistics
//   count only what it moved by itself since its last update.
// - TakeHorse of a slot without a horse changes nothing.
// - Tool models are loaded on demand; a tool whose template is loaded is
//   only instantiated again. A tool model that does not load leaves the
//   avatar carrying nothing visible, its flag still set.
// - The activity scripts sit above this folder: they are made through
//   HorseScript's maker, and without one an activity starts no script.
// - Main thread only.
#pragma once

#include "Game/Characters/GameModel.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"

#include <array>
#include <deque>
#include <memory>

class HorseScript;
class Capsule2D;
class Horse;
class Sphere;

namespace Anim {
class AnimationTracker;
}

class Avatar : public GameModel
{
public:
    // What the avatar is doing.
    enum AvatarMode
    {
        Free = 0,
        LeadingHorse = 1,
        Riding = 2,
        StrokingHorse = 3,
        Mounting = 5,
        Dismounting = 6,
        AvatarScreen = 7,
        MiniGame = 8,
    };

    // The carried tools, in the order they win when more than one flag is
    // set (the game never sets two).
    enum Tool
    {
        SaddleTool = 0,
        BucketTool,
        WaterCanTool,
        SeedBagTool,
        BroomTool,
        ToolCount,
    };

    // The pairs of loops the avatar walks with.
    enum WalkSet
    {
        NoWalkSet = -1,
        NormalSet = 0,
        JoggingSet,
        SaddleSet,
        BucketSet,
        WaterCanSet,
        SeedBagSet,
        BroomSet,
        WalkSetCount,
    };

    static constexpr const char* HandBone = "bjRightFingerBase_r";
    static constexpr int MaxTrailPoints = 20;
    // The jog blend moves this many times faster than the walk blend.
    static constexpr float JogBlendRate = 3.0f;
    // How fast the walk and jog blends drop while the leash holds back.
    static constexpr float LeashBrakeRate = 5.0f;
    // Scene sweeps step at most this share of the radius at a time.
    static constexpr float SweepStepShare = 0.9f;
    // A turning horse's capsule is swept in steps of at most this (radians).
    static constexpr float TurnSweepStep = 3.0f * Pi / 180.0f;
    static constexpr float KilometresPerMetre = 0.001f;
    static constexpr float StrokeAttention = 1.0f;

    explicit Avatar(Anim::SinewModel* owned);
    ~Avatar() override;

    const char* GetClassName() const override { return "Avatar"; }
    void Render() override;
    void Update(float dt) override;
    void MoveTo(const Vector3& target, float speed) override;
    virtual void WalkTo(const Vector3& target, float speed);
    // A placement: the jump is not walked.
    void SetTransform(const Matrix4& m) override;

    // Queries.
    // The hand bone's world transform (the root's for a model without it).
    void GetHandTransform(Matrix4* out) const;
    // The horse's riding heading while riding, else the avatar's heading.
    float GetAngle() const;
    int GetMode() const { return mode; }
    bool IsLeadingHorse() const { return mode == LeadingHorse; }
    bool IsRiding() const { return mode == Riding; }
    bool HasHorse() const;
    bool IsWithHorseOnFoot() const { return mode == LeadingHorse || mode == StrokingHorse; }
    bool HasActivity() const { return mode != Free; }
    bool CanAct() const;
    bool CanStartActivity() const;
    bool IsCarryingSaddle() const { return tools[SaddleTool].carrying; }
    bool IsCarryingBucket() const { return tools[BucketTool].carrying; }
    bool IsCarrying(Tool tool) const { return tools[tool].carrying; }
    int GetCarriedSaddle() const { return saddleType; }
    int GetBucketFoodType() const { return bucketFoodType; }
    Anim::SinewModel* GetSaddleModel() const { return tools[SaddleTool].model; }
    Anim::SinewModel* GetBucketModel() const { return tools[BucketTool].model; }
    Anim::SinewModel* GetWaterCan() const { return tools[WaterCanTool].model; }
    Anim::SinewModel* GetSeedBag() const { return tools[SeedBagTool].model; }
    Anim::SinewModel* GetBroom() const { return tools[BroomTool].model; }
    Horse* GetHorse() const { return horse; }
    int GetHorseIndex() const { return horseSlot; }
    bool HasMoved() const { return moved; }
    // The oldest point of the trail.
    const Vector3& GetTrailStart() const { return trail.front(); }
    int GetTrailLength() const { return int(trail.size()); }
    bool IsInView() const { return inView; }
    bool IsBlocked() const { return blocked; }
    bool IsLocked() const { return locked; }
    bool IsJogging() const { return jogging; }
    bool IsBucketTipping() const { return bucketTipping; }
    bool IsInMiniGame() const { return inMiniGame; }
    float GetWalkBlend() const { return walkBlend; }
    float GetJogBlend() const { return jogBlend; }
    const Vector3& GetHeadingVector() const { return headingVector; }
    const Vector3& GetWalkDirection() const { return walkDirection; }
    Anim::AnimationTracker* GetWalkTracker() const { return walkTracker; }
    Anim::AnimationTracker* GetIdleTracker() const { return idleTracker; }
    const HorseScript* GetActivityScript() const { return activityScript.get(); }

    // Heading and movement.
    void SetAngle(float angle);
    void MoveForward(float dt);
    void SlowDown(float dt);
    void StopMoving();
    void SetRunning(float dt, bool run);
    void CollideWithScene(float dt, float radius);
    void CollideWithHorse(float dt, float maxLeashLength, float horseExtent, float horseRadius, float pairExtent,
        float pairRadius, float avatarRadius);
    void UpdateInView();
    void ResetTrail();

    // The horse.
    void TakeHorse(int slot);
    void ReleaseHorse();
    void ReturnHorse();
    void ResumeWalking();
    void StartRiding();
    void LeadHorse();
    void SaddleHorse(int slot);
    void UnsaddleHorse();
    void PickUpSaddle(int type);
    void PickUpSaddleAgain();
    void DropSaddle();
    void RenderTack();

    // The tools.
    void PickUpBucket(int foodType);
    void DropBucket();
    void ShowEmptyBucket();
    void StartBucketTip();
    void EndBucketTip() { bucketTipping = false; }
    void PickUpWaterCan();
    void PickUpSeedBag();
    void PickUpBroom();
    void DropBroom();
    void PlayCarriedItemLoops(float speed);
    void SetCarriedItemLoopSpeed(float speed);
    void UpdateCarriedItemAnimations();
    void AlignCarriedItem();

    // Activities with the horse, run by their scripts.
    void StartStroking();
    void StartMounting();
    void StartDismounting();
    void UpdateActivityScript(float dt);

    // Modes set by others.
    void SetModeRiding() { mode = Riding; }
    void SetModeMenu() { mode = AvatarScreen; }
    void EnterMiniGame();
    void LeaveMiniGame();
    // Locking while leading or riding remembers that it had a horse.
    void SetLocked(bool lock);

    // The scene's pushes: true when anything was met; correction moves the
    // shape out (its y stays 0). A capsule lies in the ground plane: height
    // places the sphere within which its elements are gathered.
    static bool ResolveSphereCollision(const Sphere& sphere, Vector3* correction);
    static bool ResolveCapsuleCollision(const Capsule2D& capsule, Vector3* correction, float height = 0.0f);

private:
    struct ToolSlot
    {
        Anim::SinewModel* model = nullptr; // owned
        bool carrying = false;
    };

    // The position without the placement rule.
    Vector3 Position() const;
    void PlaceAt(const Vector3& position);
    float AnimSpeed() const;

    // Walking.
    void AddWalkedDistance();
    void UpdateMoveTo(float dt);
    void BlendWalking();
    void UpdateCarriedTool(float dt);
    void SelectWalkSet(WalkSet set);
    void PlayWalkSet(float speed);
    void StartJogging();
    void StopJogging();

    // Tools.
    int CarriedTool() const; // by the blending order; ToolCount for none
    int LoopedTool() const; // by the order of the games' loop calls
    Anim::AnimationTracker* ToolWalkLoop(int tool) const;
    Anim::AnimationTracker* ToolIdleLoop(int tool) const;
    void PickUpTool(Tool tool, Anim::SinewModel* model);
    void DropTool(Tool tool);
    void RestartToolLoops(int tool, float speed);

    // The horse.
    void StopTackLoops();
    void RestartTackLoops();
    void StartActivity(AvatarMode activityMode, const char* script, const Vector3& offset, bool orient,
        const char* avatarAnim, const char* horseAnim, const char* tackAnim);
    void CollideHorseWithScene(float horseExtent, float horseRadius);
    bool SweepHorseTurn(const Vector3& from, float horseExtent, float horseRadius);
    void SweepHorseMove(const Vector3& from, float horseExtent, float horseRadius);
    void HoldOnLeash(float dt, float maxLeashLength);
    void FollowHorse();

    int mode = Free;
    int handBone = -1;
    std::unique_ptr<HorseScript> activityScript;
    bool inView = true;
    int saddleType = 0;
    std::array<ToolSlot, ToolCount> tools {};
    int bucketFoodType = 0; // 1 hay, 2 oats, 3 pellets; 0 none
    float heading = 0.0f; // radians
    Vector3 headingVector = Vector3(0.0f, 0.0f, 1.0f); // (sin heading, 0, cos heading)
    float walkBlend = 0.0f;
    Vector3 previousPosition;
    bool moved = false;
    float jogBlend = 0.0f;
    bool jogging = false;
    int walkSet = NoWalkSet;
    Anim::AnimationTracker* idleTracker = nullptr;
    Anim::AnimationTracker* walkTracker = nullptr;
    std::deque<Vector3> trail;
    Horse* horse = nullptr;
    int horseSlot = -1;
    float horseHeading = 0.0f; // the horse's riding heading after the last collision pass
    bool blocked = false;
    bool locked = false;
    bool hadHorse = false; // leading or riding when control was locked
    int savedMode = Free;
    bool inMiniGame = false;
    Vector3 walkDirection;
    bool bucketTipping = false;
};
