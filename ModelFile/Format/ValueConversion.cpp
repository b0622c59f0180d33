/*
 * Carries one member's value from a source layout into a destination layout. ConvertMemberValue
 * copies bytes when both kinds match; otherwise it steps through the elements both members have
 * and calls ConvertElement on them. ConvertElement lets the destination kind decide whether the
 * source is read through ElementAsReal or ElementAsInteger, so a real bound for an integer member
 * is rounded on reading. No state is kept between calls.
 */
#include "ModelFile/Format/ValueConversion.h"

#include "ModelFile/Format/HalfFloat.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sinew {

namespace {

template <typename T> T Load(const void* element)
{
    T value;
    std::memcpy(&value, element, sizeof value);
    return value;
}

// T comes from the argument, so the cast at the call decides how many bytes are written. Copying
// bytes, as in Load, lets the address be unaligned.
template <typename T> void Store(void* element, T value)
{
    std::memcpy(element, &value, sizeof value);
}

int32_t RoundToInteger(float value)
{
    // Out-of-range reals would be undefined as a cast; they saturate instead.
    const float rounded = std::nearbyint(value);
    // Written as a negation so that NaN, which fails every ordered comparison, lands here too and
    // becomes 0. The lower bound itself also lands here and gives INT32_MIN, its exact value.
    if (!(rounded > -2147483648.0f))
        return rounded != rounded ? 0 : INT32_MIN;
    // The bound is 2^31 because a float cannot hold INT32_MAX; the next float below is 2147483520,
    // which casts without overflow.
    if (rounded >= 2147483648.0f)
        return INT32_MAX;
    return int32_t(rounded);
}

// Rounds a normalised value to -1, 0 or 1 without going through a float. With a limit of 63, 64
// gives 1 (64/127 is just over a half) and 63 gives 0.
int32_t Sign(int32_t value, int32_t limit)
{
    return value > limit ? 1 : (value < -limit ? -1 : 0);
}

int32_t Width(const SinewDataTypeMember* member)
{
    return member->ArrayWidth > 0 ? member->ArrayWidth : 1;
}

bool IsPointerKind(uint32_t kind)
{
    switch (kind) {
    case SinewReferenceMember:
    case SinewReferenceToArrayMember:
    case SinewArrayOfReferencesMember:
    case SinewVariantReferenceMember:
    case SinewReferenceToVariantArrayMember:
    case SinewTransformMember:
    case SinewEmptyReferenceMember:
    case SinewStringMember:
        return true;
    default:
        return false;
    }
}

} // namespace

int32_t ElementAsInteger(uint32_t kind, const void* element)
{
    switch (kind) {
    case SinewStringMember: {
        const char* text = Load<const char*>(element);
        // Parsing stops at the first character that is no digit: "12abc" gives 12, and text
        // without a leading number gives 0.
        return text ? int32_t(std::strtol(text, nullptr, 10)) : 0;
    }
    case SinewReal32Member:
        return RoundToInteger(Load<float>(element));
    case SinewInt8Member:
        return Load<int8_t>(element);
    case SinewInt16Member:
        return Load<int16_t>(element);
    case SinewInt32Member:
        return Load<int32_t>(element);
    case SinewUInt8Member:
        return Load<uint8_t>(element);
    case SinewUInt16Member:
        return Load<uint16_t>(element);
    case SinewUInt32Member:
        return int32_t(Load<uint32_t>(element));
    case SinewBinormalInt8Member:
        return Sign(Load<int8_t>(element), 63);
    case SinewNormalUInt8Member:
        return Load<uint8_t>(element) > 127 ? 1 : 0;
    case SinewBinormalInt16Member:
        return Sign(Load<int16_t>(element), 16383);
    case SinewNormalUInt16Member:
        return Load<uint16_t>(element) > 32767 ? 1 : 0;
    case SinewReal16Member:
        return RoundToInteger(HalfToFloat(Load<uint16_t>(element)));
    default:
        return 0;
    }
}

float ElementAsReal(uint32_t kind, const void* element)
{
    switch (kind) {
    case SinewStringMember: {
        const char* text = Load<const char*>(element);
        return text ? std::strtof(text, nullptr) : 0.0f;
    }
    case SinewReal32Member:
        return Load<float>(element);
    case SinewInt8Member:
        return float(Load<int8_t>(element));
    case SinewInt16Member:
        return float(Load<int16_t>(element));
    case SinewInt32Member:
        return float(Load<int32_t>(element));
    case SinewUInt8Member:
        return float(Load<uint8_t>(element));
    case SinewUInt16Member:
        return float(Load<uint16_t>(element));
    case SinewUInt32Member:
        // Read at its full unsigned value, unlike in ElementAsInteger: 4294967295 becomes about
        // 4.29e9 here and -1 there.
        return float(Load<uint32_t>(element));
    case SinewBinormalInt8Member:
        return float(Load<int8_t>(element)) * 0.007874016f;
    case SinewNormalUInt8Member:
        return float(Load<uint8_t>(element)) * 0.003921569f;
    case SinewBinormalInt16Member:
        return float(Load<int16_t>(element)) * 0.00003051851f;
    case SinewNormalUInt16Member:
        return float(Load<uint16_t>(element)) * 0.000015259022f;
    case SinewReal16Member:
        return HalfToFloat(Load<uint16_t>(element));
    default:
        return 0.0f;
    }
}

bool ConvertElement(uint32_t sourceKind, const void* source, uint32_t destinationKind, void* destination)
{
    switch (destinationKind) {
    case SinewReal32Member:
        Store(destination, ElementAsReal(sourceKind, source));
        return true;
    case SinewBinormalInt8Member:
        Store(destination, int8_t(RoundToInteger(ElementAsReal(sourceKind, source) * 127.0f)));
        return true;
    case SinewNormalUInt8Member:
        // Reading and writing agree: a stored 200 reads as about 0.7843 and is written as 200
        // again. A real 0.5 gives 127.5, which rounds to the even 128.
        Store(destination, uint8_t(RoundToInteger(ElementAsReal(sourceKind, source) * 255.0f)));
        return true;
    case SinewBinormalInt16Member:
        Store(destination, int16_t(RoundToInteger(ElementAsReal(sourceKind, source) * 32767.0f)));
        return true;
    case SinewNormalUInt16Member:
        Store(destination, uint16_t(RoundToInteger(ElementAsReal(sourceKind, source) * 65535.0f)));
        return true;
    case SinewInt16Member:
    case SinewUInt16Member:
        // Signed and unsigned kinds share a case because the low 16 bits are the same for both: -1
        // is stored as 0xFFFF, and 70000 as 4464.
        Store(destination, uint16_t(ElementAsInteger(sourceKind, source)));
        return true;
    case SinewInt32Member:
    case SinewUInt32Member:
        Store(destination, ElementAsInteger(sourceKind, source));
        return true;
    case SinewInt8Member:
    case SinewUInt8Member:
        Store(destination, uint8_t(ElementAsInteger(sourceKind, source)));
        return true;
    case SinewReal16Member:
        // Copied as bits, so a half keeps its exact pattern without a trip through float.
        if (sourceKind == SinewReal16Member)
            std::memcpy(destination, source, 2);
        else
            Store(destination, FloatToHalf(ElementAsReal(sourceKind, source)));
        return true;
    default:
        return false;
    }
}

void ConvertMemberValue(const SinewDataTypeMember* sourceMember, const void* sourceAddress,
    const SinewDataTypeMember* destinationMember, void* destinationAddress, bool resetMembers)
{
    if (sourceMember->Type == destinationMember->Type) {
        const int32_t sourceSize = SinewGetMemberTypeSize(sourceMember);
        const int32_t destinationSize = SinewGetMemberTypeSize(destinationMember);
        // The smaller size keeps both the read and the write inside their members. Three Real32
        // values going into four copy 12 bytes; the fourth is not touched here, even with
        // resetMembers set, so its default must have been written by the caller.
        std::memcpy(
            destinationAddress, sourceAddress, size_t(sourceSize < destinationSize ? sourceSize : destinationSize));
        return;
    }
    // The default goes in before the elements, so those beyond the source's width end up with it.
    // Without resetMembers they keep the value they had.
    if (resetMembers)
        SinewMakeEmptyDataTypeMember(destinationMember, destinationAddress);
    if (IsPointerKind(destinationMember->Type))
        return;
    const int32_t sourceUnit = SinewGetMemberUnitSize(sourceMember);
    const int32_t destinationUnit = SinewGetMemberUnitSize(destinationMember);
    const int32_t count
        = Width(sourceMember) < Width(destinationMember) ? Width(sourceMember) : Width(destinationMember);
    const uint8_t* source = static_cast<const uint8_t*>(sourceAddress);
    uint8_t* destination = static_cast<uint8_t*>(destinationAddress);
    for (int32_t element = 0; element < count; ++element) {
        // The answer depends on the destination kind alone, so a refusal comes at the first
        // element, before anything has been written.
        if (!ConvertElement(sourceMember->Type, source + element * sourceUnit, destinationMember->Type,
                destination + element * destinationUnit))
            return;
    }
}

} // namespace sinew
