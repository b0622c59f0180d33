// Frames per second of a state, counted from its own update steps: each
// time the steps add up to more than a second, the frames of that second
// become the rate and the fraction beyond the second is kept.
#pragma once

#include <cmath>

class FrameRateCounter
{
public:
    void Step(float dt)
    {
        seconds += dt;
        ++frames;
        if (seconds > 1.0f) {
            framesPerSecond = frames;
            frames = 0;
            seconds -= std::floor(seconds);
        }
    }

    int GetFramesPerSecond() const { return framesPerSecond; }

private:
    int framesPerSecond = 0;
    int frames = 0;
    float seconds = 0.0f;
};
