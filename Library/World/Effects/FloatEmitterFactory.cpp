/*
 * Makes float emitters from their type numbers and swaps the one in a slot when its type changes.
 */
#include "Library/World/Effects/FloatEmitterFactory.h"

#include "Library/Core/Base/Debug.h"
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/Effects/LinearEmitter.h"

static_assert(FloatEmitterFactory::Constant == ConstantEmitter::TypeNumber);
static_assert(FloatEmitterFactory::Linear == LinearEmitter::TypeNumber);

std::unique_ptr<FloatEmitter> FloatEmitterFactory::Create(int type)
{
    std::unique_ptr<FloatEmitter> emitter;
    if (type == Linear) {
        emitter = std::make_unique<LinearEmitter>();
    } else {
        // An unknown number is logged and yields a constant emitter of 0.
        if (type != Constant) {
            Debug::Error("FloatEmitterFactory: illegale type (%d)\n", type);
            type = Constant;
        }
        emitter = std::make_unique<ConstantEmitter>();
    }
    return emitter;
}

bool FloatEmitterFactory::Replace(std::unique_ptr<FloatEmitter>& slot, int type)
{
    // A matching emitter stays, settings included; otherwise the old one is destroyed, so pointers
    // to it end here.
    if (slot != nullptr && slot->GetType() == type)
        return false;
    slot = Create(type);
    return true;
}
