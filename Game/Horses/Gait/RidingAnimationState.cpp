/*
 * Maps a state number to its settings name through a table in the order of the State enum. The
 * assert catches a missing name but not a swapped one, and NoState gives null like any number out
 * of range.
 */
#include "Game/Horses/Gait/RidingAnimationState.h"

#include <iterator>

namespace Gait {

namespace {

constexpr const char* StateNames[] = { "STOPPED", "WALK", "TROT", "CANTER", "GALLOP", "GALLOP_JUMP_LOW",
    "GALLOP_JUMP_MEDIUM", "GALLOP_JUMP_HIGH", "GALLOP_JUMP_WIDE", "GALLOP_JUMP_DOWN", "WALK_START,", "WALK_STOP",
    "TURN_LEFT", "TURN_RIGHT", "QUICK_START", "QUICK_STOP", "TROT_DISOBEY_RIGHT", "TROT_DISOBEY_LEFT",
    "CANTER_DISOBEY_RIGHT", "CANTER_DISOBEY_LEFT", "GALLOP_DISOBEY", "GALLOP_IDLE" };
static_assert(std::size(StateNames) == StateCount);

} // namespace

const char* StateName(int state)
{
    return state >= 0 && state < StateCount ? StateNames[state] : nullptr;
}

} // namespace Gait
