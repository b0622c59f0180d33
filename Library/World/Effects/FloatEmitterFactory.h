// Makes float emitters by their type number, as the settings store it: 0 a
// constant emitter, 1 a linear one. An unknown number is logged and gives a
// constant emitter.
#pragma once

#include "Library/World/Effects/FloatEmitter.h"

#include <memory>

class FloatEmitterFactory
{
public:
    static constexpr int Constant = 0;
    static constexpr int Linear = 1;

    static std::unique_ptr<FloatEmitter> Create(int type);
    // A new emitter of that type in the slot, unless the one there already
    // has it; answers whether it replaced.
    static bool Replace(std::unique_ptr<FloatEmitter>& slot, int type);
};
