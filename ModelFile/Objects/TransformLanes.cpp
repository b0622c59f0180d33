#include "ModelFile/Objects/TransformLanes.h"

#include <cstddef>
#include <cstring>

namespace sinew {

namespace {

// A record moves as five groups of four floats, the last three overlapping:
// flags and position, orientation, and the scale-shear matrix from its
// elements 0, 3 and 5 on. Transposed, a group is four lanes of parts.
static_assert(offsetof(SinewTransform, Position) == 4 && offsetof(SinewTransform, Orientation) == 16
    && offsetof(SinewTransform, ScaleShear) == 32 && sizeof(SinewTransform) == 68);
constexpr int32_t GroupCount = 5;
constexpr size_t GroupOffsets[GroupCount] = { 0, 16, 32, 44, 52 };

unsigned char* BytesOf(SinewTransform* transform)
{
    return reinterpret_cast<unsigned char*>(transform);
}

const unsigned char* BytesOf(const SinewTransform* transform)
{
    return reinterpret_cast<const unsigned char*>(transform);
}

} // namespace

TransformLanes LoadTransformLanes(const SinewTransform* const transforms[LaneCount])
{
    const auto group = [transforms](size_t offset, Lanes& a, Lanes& b, Lanes& c, Lanes& d) {
        std::memcpy(&a, BytesOf(transforms[0]) + offset, sizeof a);
        std::memcpy(&b, BytesOf(transforms[1]) + offset, sizeof b);
        std::memcpy(&c, BytesOf(transforms[2]) + offset, sizeof c);
        std::memcpy(&d, BytesOf(transforms[3]) + offset, sizeof d);
        Transpose(a, b, c, d);
    };
    TransformLanes lanes;
    Lanes* s = lanes.ScaleShear;
    group(GroupOffsets[0], lanes.Flags, lanes.Position[0], lanes.Position[1], lanes.Position[2]);
    group(GroupOffsets[1], lanes.Orientation[0], lanes.Orientation[1], lanes.Orientation[2], lanes.Orientation[3]);
    group(GroupOffsets[2], s[0], s[1], s[2], s[3]);
    group(GroupOffsets[3], s[3], s[4], s[5], s[6]);
    group(GroupOffsets[4], s[5], s[6], s[7], s[8]);
    return lanes;
}

void StoreTransformLanes(const TransformLanes& lanes, uint32_t laneBits, SinewTransform* transforms)
{
    const Lanes* s = lanes.ScaleShear;
    const Lanes groups[GroupCount][LaneCount] = {
        { lanes.Flags, lanes.Position[0], lanes.Position[1], lanes.Position[2] },
        { lanes.Orientation[0], lanes.Orientation[1], lanes.Orientation[2], lanes.Orientation[3] },
        { s[0], s[1], s[2], s[3] },
        { s[3], s[4], s[5], s[6] },
        { s[5], s[6], s[7], s[8] },
    };
    // A group at a time, so that its four records' parts go out while in
    // registers.
    for (int32_t g = 0; g < GroupCount; ++g) {
        Lanes records[LaneCount] = { groups[g][0], groups[g][1], groups[g][2], groups[g][3] };
        Transpose(records[0], records[1], records[2], records[3]);
        for (int32_t lane = 0; lane < LaneCount; ++lane)
            if ((laneBits >> lane) & 1)
                std::memcpy(BytesOf(&transforms[lane]) + GroupOffsets[g], &records[lane], sizeof(Lanes));
    }
}

} // namespace sinew
