// Avatar: the player's character as a game model, built by the model
// manager around the avatar model dressed from the profile's avatar record.
// Today it knows its mode, the horse it holds, whether the player's control
// is locked, and the calls the scripts make of it: taking, saddling and
// releasing a horse and getting on it, and what the sweeping game needs:
// entering and leaving a mini-game, taking and dropping the broom, being
// sent walking. The carried things' loops have nothing to play yet.
// Walking, carrying, leading and riding frame by frame come with the
// avatar's own work.
#pragma once

#include "Game/Characters/GameModel.h"
#include "Library/Core/Math/Vector3.h"

#include <memory>

class Horse;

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

    explicit Avatar(Anim::SinewModel* owned);

    const char* GetClassName() const override { return "Avatar"; }

    int GetMode() const { return mode; }
    // The avatar screen's own mode: it stands and idles.
    void SetModeMenu() { mode = AvatarScreen; }
    bool IsRiding() const { return mode == Riding; }
    // Turns the avatar, or its horse while riding, to the heading (radians).
    void SetAngle(float angle);
    float GetAngle() const;
    const Vector3& GetHeadingVector() const { return headingVector; }
    // Where the leash and carried things are held: the hand bone's world
    // transform (the root's for a model without that bone).
    static constexpr const char* HandBone = "bjRightFingerBase_r";
    void GetHandTransform(Matrix4* out) const;
    Horse* GetHorse() const { return horse; }
    int GetHorseIndex() const { return horseSlot; }

    // What the scripts ask of the avatar.
    // Locking while leading or riding remembers that it had a horse.
    void SetLocked(bool locked);
    // Back to walking: free, or leading the horse it has.
    void ResumeWalking();
    void UpdateCarriedItemAnimations() { }
    void PlayCarriedItemLoops(float /*speed*/) { }
    void EndBucketTip() { bucketTipping = false; }
    // Takes the horse of that stable slot by the reins.
    void TakeHorse(int slot);
    void ReleaseHorse();
    // Puts the kept saddle type on the horse of that slot.
    void SaddleHorse(int slot);
    void DropSaddle() { carryingSaddle = false; }
    void UnsaddleHorse();
    // Gets on the horse it holds.
    void StartRiding();

    // The yard's mini-games: the mode before one comes back after it.
    void EnterMiniGame();
    void LeaveMiniGame();
    // The broom for sweeping, loaded the first time it is needed.
    static constexpr const char* BroomFile = "<CP>/models/Broom.sn2";
    static constexpr const char* BroomRootBone = "Broom_RootBone";
    void PickUpBroom();
    void DropBroom();
    Anim::SinewModel* GetBroom() const { return broom.get(); }
    // Sent walking towards the target.
    virtual void WalkTo(const Vector3& target, float speed) { MoveTo(target, speed); }
    void SetCarriedItemLoopSpeed(float speed) { PlayCarriedItemLoops(speed); }

private:
    int mode = Free;
    Horse* horse = nullptr;
    int horseSlot = -1;
    int saddleType = 0;
    bool carryingSaddle = false;
    float heading = 0.0f;
    Vector3 headingVector = Vector3(0.0f, 0.0f, 1.0f); // (sin heading, 0, cos heading)
    bool locked = false;
    bool hadHorse = false; // leading or riding when control was locked
    bool bucketTipping = false;
    int savedMode = Free; // the mode before a mini-game
    bool inMiniGame = false;
    std::unique_ptr<Anim::SinewModel> broom;
};
