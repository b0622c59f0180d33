// The trigger-condition registry's place in the engine.
//
// It carries the yard's conditions: each answers true when the player's
// action may go ahead, else false with the title and body text ids of the
// message the yard shows in "GenericMessageBox". They read the game's
// records, which the engine cannot see, so the game defines them
// (Game/Data/YardConditions.cpp); nothing in the engine calls them.
// Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"

class Avatar;

class TriggerCondition : public Singleton<TriggerCondition>
{
public:
    static constexpr int NoBookTitle = 60700;
    static constexpr int NoBookBody = 60701;

    // The world states hand over their avatar at Init (and take it back at
    // Exit); the level's conditions ask about it.
    void SetAvatar(Avatar* held) { worldAvatar = held; }
    Avatar* GetAvatar() const { return worldAvatar; }

    // Refused while the player owns no book.
    bool HasAnyBook(int& title, int& body) const;

    // The avatar's conditions live with the avatar (Game/Horses).
    // Refused while the avatar is busy, carries the saddle or the bucket, or
    // the stable is still clean.
    bool CanMuckOut(const Avatar& avatar, int& title, int& body) const;
    // Refused without any horse food in store, while the avatar carries the
    // saddle, or while it is busy.
    bool CanTakeHorseFood(const Avatar& avatar, int& title, int& body) const;

private:
    Avatar* worldAvatar = nullptr; // not owned
};
