// Measures how the player moves the mouse, two ways: the cursor's speed
// averaged over the last ten samples, and a rubbing rate, the number of
// times per second the cursor turns back, counted over the last three
// seconds. It only measures; each user judges the values against its own
// perfect value. Each user owns one and calls it once per frame.
//
// Positions are read from the input controller and taken to the 800 x 600
// virtual screen. A turn is judged on steps of more than 25 units: of the
// last three step points, the directions from the oldest to the other two
// must be at least 70 degrees apart. Turns are forgotten after three
// seconds, and all at once when the cursor rests for 0.4 s or goes 0.8 s
// without a turn.
//
// A frame with no time (a state fading in runs with dt 0) takes no speed
// sample, so the average stays finite, and the rate over turns that are no
// time apart is 0. Main thread only.
#pragma once

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector2.h"

#include <array>
#include <deque>

class CursorGestureTracker
{
public:
    static constexpr int SampleCount = 10;
    static constexpr float Window = 3.0f; // seconds a turn is counted
    static constexpr float Step = 25.0f; // units
    static constexpr float TurnTolerance = 0.6111111f * Pi; // 110 degrees
    static constexpr float IdleLimit = 0.4f; // seconds
    static constexpr float ReversalTimeout = 0.8f; // seconds

    // Takes one speed sample.
    void UpdateSpeed(float dt);
    // Units per second.
    float GetAverageSpeed() const { return averageSpeed; }
    // Counts turns with the whole cursor position.
    void Update(float dt);
    // Counts turns with the cursor reduced to one axis: 0 keeps x, 1 keeps
    // y, any other value neither.
    void UpdateOnAxis(float dt, int axis);
    // Turns per second, as the last Update or UpdateOnAxis found.
    float GetRate() const { return rate; }

private:
    static Vector2 ReadCursor();
    void CountReversals(float dt, const Vector2& cursor);
    // Stores a step point; true when it makes a turn.
    bool StepTo(const Vector2& cursor);
    static void ClearAfter(float& timer, float dt, float limit, std::deque<float>& ages);
    float ComputeRate() const;

    std::array<float, SampleCount> speedSamples {};
    int sampleIndex = 0;
    float averageSpeed = 0.0f;
    Vector2 lastPosition;
    // Seconds since each turn, oldest first.
    std::deque<float> reversalAges;
    std::array<Vector2, 3> points {};
    int newestPoint = 0;
    float rate = 0.0f;
    float idleTime = 0.0f;
    float reversalTime = 0.0f;
};
