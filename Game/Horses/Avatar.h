// Avatar: the player's character as a game model, built by the model
// manager around the avatar model dressed from the profile's avatar record.
// Today it knows its mode and the horse slot it holds; walking, carrying,
// leading and riding come with the avatar's own work.
#pragma once

#include "Game/Characters/GameModel.h"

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
    Horse* GetHorse() const { return horse; }
    int GetHorseIndex() const { return horseSlot; }

private:
    int mode = Free;
    Horse* horse = nullptr;
    int horseSlot = -1;
};
