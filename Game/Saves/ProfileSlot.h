// ProfileSlot: what the profile screens show of one save profile, and the
// buffer its file is built and read in.
#pragma once

#include "Library/Core/Base/String.h"

#include <cstdint>
#include <vector>

struct ProfileSlot
{
    enum State
    {
        Used = 0, // the profile holds a game
        Empty = 1,
        Damaged = 2, // missing or damaged
    };

    int state = Damaged;
    // The player's name when used; otherwise the text shown for the slot.
    String label;
    int weekday = 0; // of the day to be played next, 0 to 6
    int week = 0; // of the day to be played next, from 1
    int money = 0;
    std::vector<uint8_t> buffer;
};
