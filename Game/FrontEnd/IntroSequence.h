// IntroSequence: the intro state's place in its list of actions, the
// objects of the cast "IntroAnimation" in the order of the settings file's
// blocks. Objects of other classes in the cast are passed over.
//
// Next makes the following action current; at the end it either finishes or,
// when looping, starts over at the first action. Two guards keep the intro
// state's frame loop finite: a cast without a single action counts as
// finished, and starting over is remembered until the next frame begins
// (StartFrame), so the state performs each action at most once a frame even
// when all delays are zero.
//
// Built after the intro's casts are loaded; the cast must outlive the walker.
#pragma once

#include "Library/Core/Base/String.h"

class Cast;
class IntroAction;

class IntroSequence
{
public:
    IntroSequence();

    // From index on, the first action of the cast; index is left on it, or
    // at the end of the list when there is none (null).
    IntroAction* FindAction(int& index) const;
    // True when an action is current afterwards.
    bool Next(bool loop);

    int GetCommand() const;
    String& GetParameter() const;
    float GetDelay() const;
    // Objects in the cast, actions or not.
    int GetCount() const;

    IntroAction* GetCurrent() const { return current; }
    int GetIndex() const { return index; }
    bool IsFinished() const { return finished; }

    void StartFrame() { startedOverThisFrame = false; }
    bool HasStartedOverThisFrame() const { return startedOverThisFrame; }

private:
    Cast* cast = nullptr;
    int index = 0;
    IntroAction* current = nullptr;
    bool finished = false;
    bool startedOverThisFrame = false;
};
