// Avatar: the player's character as a game model, built by the model
// manager around the avatar model dressed from the profile's avatar record.
// Today it knows its mode and the horse slot it holds; walking, carrying,
// leading and riding come with the avatar's own work.
#pragma once

#include "Game/Characters/GameModel.h"
#include "Library/Core/Math/Vector3.h"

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
    Horse* GetHorse() const { return horse; }
    int GetHorseIndex() const { return horseSlot; }

private:
    int mode = Free;
    Horse* horse = nullptr;
    int horseSlot = -1;
    float heading = 0.0f;
    Vector3 headingVector = Vector3(0.0f, 0.0f, 1.0f); // (sin heading, 0, cos heading)
};
