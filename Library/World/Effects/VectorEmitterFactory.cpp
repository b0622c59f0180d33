/*
 * Makes an emitter for a type number, and swaps the one in a slot when its kind differs, so an
 * emitter of the right kind keeps its settings.
 */
#include "Library/World/Effects/VectorEmitterFactory.h"

#include "Library/Core/Base/Debug.h"
#include "Library/World/Effects/BoxEmitter.h"
#include "Library/World/Effects/CircleEmitter.h"
#include "Library/World/Effects/PointEmitter.h"
#include "Library/World/Effects/SphereEmitter.h"

// Replace compares GetType with these numbers, so a mismatch must stop the build.
static_assert(VectorEmitterFactory::Point == PointEmitter::TypeNumber);
static_assert(VectorEmitterFactory::Box == BoxEmitter::TypeNumber);
static_assert(VectorEmitterFactory::Sphere == SphereEmitter::TypeNumber);
static_assert(VectorEmitterFactory::Circle == CircleEmitter::TypeNumber);

std::unique_ptr<VectorEmitter> VectorEmitterFactory::Create(int type)
{
    std::unique_ptr<VectorEmitter> emitter;
    switch (type) {
    case Box:
        emitter = std::make_unique<BoxEmitter>();
        break;
    case Sphere:
        emitter = std::make_unique<SphereEmitter>();
        break;
    case Circle:
        emitter = std::make_unique<CircleEmitter>();
        break;
    // Point arrives here too and is made without a message; 4 or -1 is logged first.
    default:
        if (type != Point) {
            Debug::Error("VectorEmitterFactory: illegale type (%d)\n", type);
            type = Point;
        }
        emitter = std::make_unique<PointEmitter>();
    }
    return emitter;
}

bool VectorEmitterFactory::Replace(std::unique_ptr<VectorEmitter>& slot, int type)
{
    if (slot != nullptr && slot->GetType() == type)
        return false;
    // The assignment destroys the old emitter, so raw pointers to it end here.
    slot = Create(type);
    return true;
}
