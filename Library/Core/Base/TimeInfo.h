// The game's frame time: the last step, the time accumulated since start-up
// and the number of frames. The main program feeds it once per frame; code
// that needs a steadily running time (pulsing highlights) reads it.
#pragma once

#include "Library/Core/Base/Singleton.h"

class TimeInfo : public Singleton<TimeInfo>
{
public:
    void Update(float dt)
    {
        delta = dt;
        time += dt;
        ++frameCount;
    }
    // Takes back the last step.
    void Undo()
    {
        time -= delta;
        --frameCount;
    }

    float GetDelta() const { return delta; }
    float GetTime() const { return time; }
    int GetFrameCount() const { return frameCount; }

private:
    float delta = 0.0f;
    float time = 0.0f;
    int frameCount = 0;
};
