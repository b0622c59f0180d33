// Makes vector emitters by their type number, as the settings store it: 0
// a point, 1 a box, 2 a sphere, 3 a circle in the xz plane, all at the
// origin with no extent. An unknown number is logged and gives a point.
#pragma once

#include "Library/World/Effects/VectorEmitter.h"

#include <memory>

class VectorEmitterFactory
{
public:
    static constexpr int Point = 0;
    static constexpr int Box = 1;
    static constexpr int Sphere = 2;
    static constexpr int Circle = 3;

    static std::unique_ptr<VectorEmitter> Create(int type);
    // A new emitter of that type in the slot, unless the one there already
    // has it; answers whether it replaced.
    static bool Replace(std::unique_ptr<VectorEmitter>& slot, int type);
};
