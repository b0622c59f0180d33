// SineEase: a number that moves between 0 and plus or minus an amplitude
// along half a sine wave, slow at the start, fastest in the middle, slow
// again before it stops. The owner calls Update every frame with the way it
// wants the value to go (1 up, 0 down, anything else back to rest) and reads
// the value. A reversal first brings the value back to 0 on its own side,
// and a return to rest stops exactly at 0.
//
// Init leaves the phase in the middle of its range, so the first step jumps
// to half the amplitude: owners Reset before the first movement. The eased
// scrolling of the menus and the examination's sliding sheet use it. A plain
// value; any thread.
#pragma once

class SineEase
{
public:
    enum Direction
    {
        Down = 0,
        Up = 1,
        Rest = 2,
    };

    void Init(float amplitude, float duration);
    void SetDuration(float duration);
    void SetAmplitude(float newAmplitude) { amplitude = newAmplitude; }
    void Reset();
    void Update(float dt, int direction);

    float GetValue() const { return value; }
    float GetAngle() const { return angle; }
    float GetAmplitude() const { return amplitude; }
    float GetSpeed() const { return speed; }

private:
    // Moves the phase by steps of dt x speed and computes the value on the
    // positive (sign 1) or negative (sign -1) side.
    void Step(float dt, float sign);

    float value = 0.0f;
    float angle = 0.0f;
    float amplitude = 0.0f;
    float speed = 0.0f;
    float minimumAngle = 0.0f;
    float maximumAngle = 0.0f;
};
