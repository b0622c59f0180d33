// The steps every animal mini-game of the yard (feeding, stroking, playing
// ball) takes with its cast: before the level's settings are read its
// tuning goes in first and a new progress bar last, so the settings reach
// both; when the yard is left they come out again (the cleaning takes its
// own out the same way). A game whose cast is missing still gets its bar,
// only nothing is tuned.
//
// Main thread only.
#pragma once

#include <memory>

class Cast;
class Object;
class ProgressBar;

class MiniGameCast
{
public:
    // The game's cast of that name with the tuning added, or null when the
    // level has no such cast.
    static Cast* AddTuning(const char* castName, Object& tuning, const char* tuningName);
    // A new progress bar, added to the cast when there is one.
    static std::unique_ptr<ProgressBar> AddBar(Cast* cast);
    // Takes the tuning and the bar out of the cast of that name; answers
    // the cast (null when there is none) for the game's other objects.
    static Cast* Remove(const char* castName, const Object& tuning, const ProgressBar* bar);
};
