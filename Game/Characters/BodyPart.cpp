/*
 * Finds a body part's code by comparing the name, case included, with a table indexed by code.
 */
#include "Game/Characters/BodyPart.h"

#include <cstring>
#include <iterator>

namespace {

// In code order.
constexpr const char* Names[] = { "FrontLegs", "Whiskers", "RearLegs", "Abdomen", "Wings", "Mouth", "Chest", "Tail",
    "Rear", "Nose", "Neck", "Head", "Eyes", "Ears", "Back" };
// Catches a missing or surplus name, but not two names in the wrong order.
static_assert(std::size(Names) == size_t(BodyPart::Unknown), "one name per named body part");

} // namespace

BodyPart FindBodyPart(const char* name)
{
    for (int code = 0; code < int(BodyPart::Unknown); ++code) {
        if (std::strcmp(Names[code], name) == 0)
            return BodyPart(code);
    }
    return BodyPart::Unknown;
}
