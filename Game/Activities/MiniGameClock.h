// The game clock around a yard mini-game: it stands still while the game
// runs, and when the game ends the time the game costs passes at once, for
// the game and for every animal's and horse's properties, and the clock
// runs at its old rate again. A game charges its time once, however it
// ends. Main thread only.
#pragma once

class MiniGameClock
{
public:
    static constexpr float DefaultTimeFactor = 60.0f;

    // Saves the clock's rate and stops it; the time is now owed.
    void Stop();
    // Once per Stop: the seconds pass and the saved rate comes back.
    void Charge(float seconds);
    bool IsPending() const { return pending; }

private:
    float savedTimeFactor = DefaultTimeFactor;
    bool pending = false;
};
