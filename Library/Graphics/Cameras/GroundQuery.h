// The height of the ground under a point, as the cameras ask it.
//
// The terrain stands above the cameras, so its manager sets the query when
// it is made. Until then, and wherever the terrain finds nothing, the answer
// is NoGround; callers read anything below -500 as "no ground". Main thread
// only.
#pragma once

class GroundQuery
{
public:
    static constexpr float NoGround = -1000.0f;

    using Query = float (*)(float x, float z);

    static void Set(Query query) { current = query; }
    static float HeightAt(float x, float z) { return current != nullptr ? current(x, z) : NoGround; }

private:
    static inline Query current = nullptr;
};
