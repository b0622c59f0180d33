// A state's tuning block ("GameStateParameter") as its own cast reads it:
// the game time a visit costs and whether the clock shows.
#pragma once

#include <string>

// The block's text at the defaults but for those two; empty (with a line
// on stderr) when the tuning no longer writes them as expected.
std::string StateTuning(float fixedTime, bool showTime);
