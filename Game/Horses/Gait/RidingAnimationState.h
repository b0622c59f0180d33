// The riding animation states: the one index that the riding state, the
// horse, its gait machine and its hoof effects share. 23 stands for no
// state, as the settings and the gait rows write it.
#pragma once

namespace Gait {

enum State : int
{
    STOPPED = 0,
    WALK = 1,
    TROT = 2,
    CANTER = 3,
    GALLOP = 4,
    GALLOP_JUMP_LOW = 5,
    GALLOP_JUMP_MEDIUM = 6,
    GALLOP_JUMP_HIGH = 7,
    GALLOP_JUMP_WIDE = 8,
    GALLOP_JUMP_DOWN = 9,
    WALK_START = 10,
    WALK_STOP = 11,
    TURN_LEFT = 12,
    TURN_RIGHT = 13,
    QUICK_START = 14,
    QUICK_STOP = 15,
    TROT_DISOBEY_RIGHT = 16,
    TROT_DISOBEY_LEFT = 17,
    CANTER_DISOBEY_RIGHT = 18,
    CANTER_DISOBEY_LEFT = 19,
    GALLOP_DISOBEY = 20,
    GALLOP_IDLE = 21,
    StateCount = 22,
    NoState = 23,
};

// The name each state's row goes by in the settings; "WALK_START," keeps
// its comma, as the files write it. Null outside 0 to 21.
const char* StateName(int state);

} // namespace Gait
