/*
 * Gathers the motions of a rig's bones and samples them into tracks. Key stores poses by bone and
 * time, while Swing and Bob store functions of time with the times at which they need sampling.
 * Tracks turns the keys into one more motion per bone, merges the sample times of that bone and
 * combines its motions at each. It leaves the clip unchanged, so more motions may be added
 * afterwards.
 */
#include "tools/Kit/Models/Clip.h"

#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Kit {

namespace {

// Samples per cycle of a swing: a sine sampled at eight points, played
// back linearly, keeps its shape.
constexpr int SamplesPerCycle = 8;

// A quaternion and its negative are the same rotation, so b is flipped when the dot product is
// negative; otherwise the blend would take the long way round and could pass near zero length.
Clip::Pose Blend(const Clip::Pose& a, const Clip::Pose& b, float t)
{
    // Nearly equal turns: a normalised linear blend is enough.
    const float sign
        = (a.turn.x * b.turn.x + a.turn.y * b.turn.y + a.turn.z * b.turn.z + a.turn.w * b.turn.w) < 0 ? -1.0f : 1.0f;
    Turn turn { a.turn.x + (sign * b.turn.x - a.turn.x) * t, a.turn.y + (sign * b.turn.y - a.turn.y) * t,
        a.turn.z + (sign * b.turn.z - a.turn.z) * t, a.turn.w + (sign * b.turn.w - a.turn.w) * t };
    const float length = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z + turn.w * turn.w);
    turn = { turn.x / length, turn.y / length, turn.z / length, turn.w / length };
    return { turn, a.move + (b.move - a.move) * t };
}

} // namespace

// A quaternion holds half the angle: a half turn about y gives (0, 1, 0, 0). The axis may have any
// length but zero.
Turn Turn::About(const Vector3& axis, float radians)
{
    Vector3 unit = axis;
    unit.Normalize();
    const float s = std::sin(radians * 0.5f);
    return { unit.x * s, unit.y * s, unit.z * s, std::cos(radians * 0.5f) };
}

Turn Turn::operator*(const Turn& o) const
{
    return { w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
        w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z };
}

Clip::Clip(std::string name, float seconds)
    : name(std::move(name))
    , seconds(seconds)
{
}

Clip& Clip::Key(const std::string& bone, float time, const Pose& pose)
{
    // A key outside the clip lands on its nearer end, and a second key at the same time replaces
    // the first.
    keys[bone][std::clamp(time, 0.0f, seconds)] = pose;
    return *this;
}

// Both ends are included, so 2 cycles give 17 times. Fewer than one cycle still gets eight steps.
std::vector<float> Clip::CycleTimes(int cycles) const
{
    std::vector<float> times;
    const int count = std::max(1, cycles) * SamplesPerCycle;
    for (int i = 0; i <= count; ++i)
        times.push_back(seconds * float(i) / float(count));
    return times;
}

Clip& Clip::Swing(const std::string& bone, const Vector3& axis, float amplitude, float phase, int cycles)
{
    // The local copy keeps the lambda from capturing this, which would dangle once the clip is
    // copied or moved and the old one is gone.
    const float length = seconds;
    motions[bone].push_back({ CycleTimes(cycles), [=](float t) {
                                 const float angle
                                     = amplitude * std::sin(2.0f * Pi * (float(cycles) * t / length + phase));
                                 return Pose { Turn::About(axis, angle), Vector3(0, 0, 0) };
                             } });
    return *this;
}

Clip& Clip::Bob(const std::string& bone, const Vector3& direction, float amplitude, float phase, int cycles)
{
    const float length = seconds;
    motions[bone].push_back({ CycleTimes(cycles), [=](float t) {
                                 const float along
                                     = amplitude * std::sin(2.0f * Pi * (float(cycles) * t / length + phase));
                                 return Pose { Turn {}, direction * along };
                             } });
    return *this;
}

std::map<std::string, Clip::Track> Clip::Tracks() const
{
    std::map<std::string, std::vector<Motion>> all = motions;
    for (const auto& [bone, poses] : keys) {
        Motion keyed;
        for (const auto& [time, pose] : poses)
            keyed.times.push_back(time);
        // The lambda owns a copy of the poses. With keys at 0 and 1, t = 0.25 finds the key at 1
        // as after and blends a quarter of the way from the key at 0; a time exactly on a key
        // gives that key's pose.
        keyed.at = [poses = poses](float t) {
            const auto after = poses.lower_bound(t);
            if (after == poses.begin())
                return after->second;
            if (after == poses.end())
                return std::prev(after)->second;
            const auto before = std::prev(after);
            return Blend(before->second, after->second, (t - before->first) / (after->first - before->first));
        };
        all[bone].push_back(keyed);
    }
    std::map<std::string, Track> tracks;
    for (const auto& [bone, list] : all) {
        // The set sorts the times and drops equal ones. Both ends of the clip are put in first, so
        // each track spans the whole clip.
        std::set<float> times = { 0.0f, seconds };
        for (const Motion& motion : list)
            times.insert(motion.times.begin(), motion.times.end());
        Track& track = tracks[bone];
        for (const float t : times) {
            Pose pose;
            for (const Motion& motion : list) {
                const Pose part = motion.at(t);
                // Later motions turn after earlier ones, and the keyed motion is last in the list.
                // Turns do not commute, so changing this order changes the pose.
                pose.turn = part.turn * pose.turn;
                pose.move += part.move;
            }
            track.times.push_back(t);
            track.poses.push_back(pose);
        }
    }
    return tracks;
}

} // namespace Kit
