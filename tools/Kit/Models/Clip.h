// Clip: one animation of a rig, built the way an animator keys it: poses
// keyed at times, and swings repeated over the clip (a leg's stride, a
// tail's wag, a wing's beat) whose phase offsets make the legs of a gait
// move in turn. A bone may take both; their turns compose and their moves
// add. The clip is sampled where any of its bone's motions has a key, so a
// clip of few keys stays small.
#pragma once

#include "Library/Core/Math/Vector3.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Kit {

// A rotation as a unit quaternion (x, y, z, w).
struct Turn
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    static Turn About(const Vector3& axis, float radians);
    // This turn after other.
    Turn operator*(const Turn& other) const;
};

class Clip
{
public:
    // One bone's pose at a time: a turn and a move from its rest place.
    struct Pose
    {
        Turn turn;
        Vector3 move;
    };
    // The poses of a bone at the clip's sample times.
    struct Track
    {
        std::vector<float> times;
        std::vector<Pose> poses;
    };

    Clip(std::string name, float seconds);

    // The bone's pose at time; between keys it moves evenly, and before the
    // first and after the last key it holds.
    Clip& Key(const std::string& bone, float time, const Pose& pose);
    // A swing about axis over the whole clip: amplitude x sin(2 pi (cycles x
    // t / length + phase)), in radians; phase is a share of one cycle.
    Clip& Swing(const std::string& bone, const Vector3& axis, float amplitude, float phase, int cycles = 1);
    // An up and down move of the bone (a gait's bob, a breath).
    Clip& Bob(const std::string& bone, const Vector3& direction, float amplitude, float phase, int cycles = 1);

    const std::string& Name() const { return name; }
    float Seconds() const { return seconds; }
    // Every animated bone's track, by bone name (sorted).
    std::map<std::string, Track> Tracks() const;

private:
    struct Motion
    {
        std::vector<float> times;
        std::function<Pose(float)> at;
    };
    std::vector<float> CycleTimes(int cycles) const;

    std::string name;
    float seconds;
    std::map<std::string, std::vector<Motion>> motions;
    std::map<std::string, std::map<float, Pose>> keys;
};

} // namespace Kit
