#include "Library/Core/Math/SineEase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Within this of 0 the value counts as at rest.
constexpr float RestEpsilon = 1.1920929e-7f;
constexpr float ShortestDuration = 0.001f;

} // namespace

void SineEase::Init(float newAmplitude, float duration)
{
    value = 0.0f;
    angle = 0.0f;
    amplitude = newAmplitude;
    minimumAngle = -std::numbers::pi_v<float> / 2.0f;
    maximumAngle = std::numbers::pi_v<float> / 2.0f;
    SetDuration(duration);
}

void SineEase::SetDuration(float duration)
{
    // A duration of 0 (or a negative one) would give an infinite speed and
    // a value that is no number: the shortest movement takes a thousandth.
    speed = (maximumAngle - minimumAngle) / (duration > 0.0f ? duration : ShortestDuration);
}

void SineEase::Reset()
{
    value = 0.0f;
    angle = minimumAngle;
}

void SineEase::Step(float delta, float sign)
{
    angle = std::clamp(angle + delta, minimumAngle, maximumAngle);
    value = (std::sin(angle) + 1.0f) * amplitude * 0.5f * sign;
}

void SineEase::Update(float dt, int direction)
{
    const float delta = dt * speed;
    if (value >= -RestEpsilon && value <= RestEpsilon) {
        if (direction == Up)
            Step(delta, 1.0f);
        else if (direction == Down)
            Step(delta, -1.0f);
        else
            value = 0.0f;
    } else if (value > RestEpsilon) {
        Step(direction == Up ? delta : -delta, 1.0f);
    } else {
        Step(direction == Down ? delta : -delta, -1.0f);
    }
}
