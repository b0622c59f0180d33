/*
 * Carries objects from one type description to another, either a single object in place or a whole
 * tree into one block. For a tree, ConvertObject fills an object in two passes: ConvertMembers
 * sets the values, then ConvertSubObjects converts what the references lead to and overwrites
 * those fields. MeasureTree and ConvertInto run this same path, the first without an output, so
 * any change to what is handed out must act alike in both. HandOut is the one source of space and
 * sets the flag that ends the work on overflow. RemapConvertedPointers comes last because it needs
 * the finished object map.
 */
#include "ModelFile/Format/ConversionContext.h"

#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/MemberIterator.h"
#include "ModelFile/Format/ValueConversion.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sinew {

namespace {

// Where objects are "placed" while only measuring.
alignas(8) uint8_t measuringPlace[64];

// A width of zero or less marks a plain member and counts as one element, so the products built on
// it never become zero through the width.
int32_t Width(const SinewDataTypeMember* member)
{
    return member->ArrayWidth > 0 ? member->ArrayWidth : 1;
}

// Member fields are packed, with an array's pointer 4 bytes behind its count, so a slot may be
// unaligned and is written bytewise.
void WritePointer(void* slot, const void* value)
{
    std::memcpy(slot, &value, sizeof value);
}

// The normal and binormal kinds count as reals, so FormatMemberText prints them through
// ElementAsReal, with six decimals, and not as the integers they are stored in.
bool IsRealKind(uint32_t kind)
{
    switch (kind) {
    case SinewReal32Member:
    case SinewBinormalInt8Member:
    case SinewNormalUInt8Member:
    case SinewBinormalInt16Member:
    case SinewNormalUInt16Member:
    case SinewReal16Member:
        return true;
    default:
        return false;
    }
}

bool IsIntegerKind(uint32_t kind)
{
    switch (kind) {
    case SinewInt8Member:
    case SinewUInt8Member:
    case SinewInt16Member:
    case SinewUInt16Member:
    case SinewInt32Member:
    case SinewUInt32Member:
        return true;
    default:
        return false;
    }
}

// A real as the runtime writes it: six digits after the point, words for
// the values that have no digits.
void FormatReal(float value, char* text, size_t size)
{
    if (std::isinf(value)) {
        std::snprintf(text, size, "%s", value > 0 ? "(infinity)" : "(-infinity)");
    } else if (std::isnan(value)) {
        // In an IEEE single the top mantissa bit tells a quiet NaN from a signalling one:
        // 0x7FC00000 gives (qnan), 0x7F800001 gives (snan).
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        std::snprintf(text, size, "%s", (bits & 0x00400000u) ? "(qnan)" : "(snan)");
    } else {
        std::snprintf(text, size, "%.6f", double(value));
    }
}

// The text a numeric source member becomes in a string member.
void FormatMemberText(const SinewDataTypeMember* member, const void* address, char* text, size_t size)
{
    // A kind that is neither real nor integer leaves this empty text, which ConvertValue still
    // places as an empty string.
    text[0] = 0;
    if (IsRealKind(member->Type))
        FormatReal(ElementAsReal(member->Type, address), text, size);
    else if (member->Type == SinewUInt32Member)
        std::snprintf(text, size, "%u", uint32_t(ElementAsInteger(member->Type, address)));
    else if (IsIntegerKind(member->Type))
        std::snprintf(text, size, "%d", ElementAsInteger(member->Type, address));
}

// The member is taken as the start of a member list, so this holds when the list from here on
// equals that of a curve. Callers therefore ask it at the first member of a curve.
bool IsCurveMember(const SinewDataTypeMember* member)
{
    return SinewDataTypesAreEqualWithNames(member, SinewCurve2Type);
}

// Equal types share the source's objects unconverted. A type that holds a
// curve anywhere below it never counts as equal: every curve must be reached,
// so that its Format byte is set from its data type.
bool SameLayout(const SinewDataTypeMember* source, const SinewDataTypeMember* destination)
{
    return DataTypesAreEqualStoppingAt(source, destination, nullptr, SinewCurve2Type);
}

#pragma pack(push, 1)
// Filled by ConvertObject through SinewOldCurveType, which steps from member to member without
// padding. The packing must stay: with 8-byte pointers, Knots lies at offset 8 and Controls at 20.
struct OldCurve
{
    int32_t Degree;
    int32_t KnotCount;
    float* Knots;
    int32_t ControlCount;
    float* Controls;
};
#pragma pack(pop)

} // namespace

// withMap and output together choose the mode. Without the map, members are written straight into
// the caller's object although output is null; with it, a null output measures and any other
// output is written to.
ConversionContext::ConversionContext(bool resetMembers, bool withMap, uint8_t* output, int64_t limit)
    : resetMembers(resetMembers)
    , withMap(withMap)
    , output(output)
    , limit(limit)
{
}

// Every hand-out starts at a multiple of the pointer size, so that the
// pointer arrays and objects of the converted tree can be read in place;
// both runs pad alike, so the measured size stays exact.
uint8_t* ConversionContext::HandOut(int64_t byteCount)
{
    // Rounds up to the next multiple: with 8-byte pointers a total of 20 becomes 24, and 24 stays.
    // Only the offset is rounded, so the output block itself must be aligned as well.
    total = (total + int64_t(sizeof(void*)) - 1) & ~int64_t(sizeof(void*) - 1);
    uint8_t* at = Writing() ? output + total : measuringPlace;
    total += byteCount;
    // The flag never goes back, so the error is logged once. From then on callers get
    // measuringPlace, which is only 64 bytes, and must test overflowed before they write through
    // the result.
    if (total > limit && !overflowed) {
        overflowed = true;
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "Converted tree would take more than %" PRId64 " bytes", limit);
    }
    return overflowed ? measuringPlace : at;
}

void* ConversionContext::ConvertObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject)
{
    if (sourceObject == nullptr || overflowed)
        return nullptr;
    // An object converted into a given place (an array element, the
    // temporary old-style curve) is filled whatever became of its source.
    if (withMap && destinationObject == nullptr) {
        const auto known = objectMap.find(sourceObject);
        if (known != objectMap.end())
            return known->second;
    }
    void* converted = destinationObject;
    if (converted == nullptr) {
        converted = HandOut(SinewGetTotalObjectSize(destinationType));
        // Entered before the members are converted: an object that leads back to itself then finds
        // this entry instead of being converted again without end.
        if (withMap)
            objectMap.emplace(sourceObject, converted);
    }
    // The order matters: ConvertMembers fills the reference fields from the source, and
    // ConvertSubObjects then replaces those whose targets needed converting.
    ConvertMembers(sourceType, sourceObject, destinationType, converted, 0);
    ConvertSubObjects(sourceType, sourceObject, destinationType, converted, 0);
    return converted;
}

void ConversionContext::ConvertMembers(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject, int32_t depth)
{
    // The depth limit ends the recursion for types that nest inline members too deeply or within
    // themselves.
    if (sourceType == nullptr || destinationType == nullptr || depth > MaximumTypeDepth || overflowed)
        return;
    // Without the map there is no output, yet the destination is a real object and must be
    // written. In a measuring run the destination pointer only advances and nothing is stored
    // through it.
    const bool writing = !withMap || Writing();
    uint8_t* destination = static_cast<uint8_t*>(destinationObject);
    for (const SinewDataTypeMember* member = destinationType; member->Type != SinewEndMember; ++member) {
        // Emptied before the lookup, so a member without a counterpart in the source ends up
        // empty. In a merge it keeps the value it had.
        if (resetMembers && writing)
            SinewMakeEmptyDataTypeMember(member, destination);
        SinewVariant source;
        if (!member->Name || !SinewFindMatchingMember(sourceType, sourceObject, member->Name, &source)) {
            // The curve data of a curve object has no counterpart in an
            // old-style curve; ConvertSubObjects makes the curve whole.
            if (IsCurveMember(member))
                return;
        } else if (source.Type->Type == SinewInlineMember && member->Type == SinewInlineMember) {
            // An inline member has no storage of its own elsewhere, so its members are matched by
            // name at the same destination address.
            ConvertMembers(source.Type->ReferenceType, source.Object, member->ReferenceType, destination, depth + 1);
        } else {
            ConvertValue(source.Type, source.Object, member, destination);
        }
        destination += SinewGetMemberTypeSize(member);
    }
}

void ConversionContext::ConvertValue(const SinewDataTypeMember* sourceMember, const void* sourceAddress,
    const SinewDataTypeMember* destinationMember, void* destinationAddress)
{
    const bool writing = !withMap || Writing();
    // Only a non-string source going into a string member of a tree needs new space. Everything
    // else is converted within the member itself, and a measuring run has nothing to count for it.
    if (destinationMember->Type != SinewStringMember || sourceMember->Type == SinewStringMember || !withMap) {
        if (writing)
            ConvertMemberValue(sourceMember, sourceAddress, destinationMember, destinationAddress, resetMembers);
        return;
    }
    // A tree conversion has a block to place the text in.
    char text[80];
    FormatMemberText(sourceMember, sourceAddress, text, sizeof text);
    // The terminator is counted and the sum rounded up to a multiple of 4: "1.500000" has 8
    // characters, so 9 bytes become 12. The text is formatted in the measuring run too, since its
    // length decides the size.
    const int64_t length = (int64_t(std::strlen(text)) + 1 + 3) & ~int64_t(3);
    if (length > INT32_MAX) {
        SINEW_LOG_ERROR(
            SinewDataTypeLogMessage, "Align32(Length) %" PRId64 " is out of range for an int32 AlignedLength", length);
        return;
    }
    // Called in both runs, before the test for writing, so that the totals agree. It may itself
    // cause the overflow, hence the second test below.
    uint8_t* placed = HandOut(length);
    if (writing && !overflowed) {
        std::memcpy(placed, text, std::strlen(text) + 1);
        WritePointer(destinationAddress, placed);
    }
}

void ConversionContext::ConvertSubObjects(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject, int32_t depth)
{
    // Single conversions and merges stop here, as they have no block to put referenced objects in.
    if (!withMap || sourceType == nullptr || destinationType == nullptr || depth > MaximumTypeDepth)
        return;
    uint8_t* destination = static_cast<uint8_t*>(destinationObject);
    for (const SinewDataTypeMember* member = destinationType; member->Type != SinewEndMember && !overflowed; ++member) {
        SinewVariant source;
        const bool found = member->Name && SinewFindMatchingMember(sourceType, sourceObject, member->Name, &source);
        // A reference is followed only between members of the same kind; for other pairs the
        // result of ConvertMembers stands.
        if (!found || source.Type->Type != member->Type) {
            if (IsCurveMember(member)) {
                ConvertOldCurve(sourceType, sourceObject, destination);
                return;
            }
        } else if (member->Type == SinewInlineMember) {
            // Inline parts of equal layout are skipped, so the references inside them go on
            // pointing at the source's objects.
            if (!SameLayout(source.Type->ReferenceType, member->ReferenceType))
                ConvertSubObjects(
                    source.Type->ReferenceType, source.Object, member->ReferenceType, destination, depth + 1);
        } else {
            ConvertSameKindReferences(source.Type, source.Object, member, destination);
        }
        destination += SinewGetMemberTypeSize(member);
    }
    // Done after the loop, when the curve's data reference already leads to its final target. A
    // curve built by ConvertOldCurve returns earlier and has its Format set there.
    if (Writing() && IsCurveMember(destinationType))
        SinewCurveInitializeFormat(static_cast<SinewCurve2*>(destinationObject));
}

void ConversionContext::ConvertSameKindReferences(const SinewDataTypeMember* sourceMember, const void* sourceAddress,
    const SinewDataTypeMember* destinationMember, void* destinationAddress)
{
    const SinewDataTypeMember* sourceType = sourceMember->ReferenceType;
    const SinewDataTypeMember* destinationType = destinationMember->ReferenceType;
    const uint32_t kind = destinationMember->Type;
    // When the target types are equal the field is left as ConvertMembers set it, sharing the
    // source's target.
    if ((kind != SinewReferenceMember && kind != SinewReferenceToArrayMember && kind != SinewArrayOfReferencesMember)
        || SameLayout(sourceType, destinationType))
        return;
    uint8_t* field = static_cast<uint8_t*>(destinationAddress);
    if (kind == SinewReferenceMember) {
        void* converted = ConvertObject(sourceType, ReadPointer(sourceAddress), destinationType, nullptr);
        if (Writing())
            WritePointer(field, converted);
        return;
    }
    // An array field is a 32-bit count followed directly by the pointer. With no elements or no
    // array, nothing is handed out and the field stays as it is.
    const int32_t count = ReadInt32(sourceAddress);
    const uint8_t* array = static_cast<const uint8_t*>(ReadPointer(static_cast<const uint8_t*>(sourceAddress) + 4));
    if (count <= 0 || array == nullptr)
        return;
    const int32_t sourceWidth = Width(sourceMember), destinationWidth = Width(destinationMember);
    // An array of objects holds the elements themselves, an array of references one pointer for
    // each. Sizes are taken per side because the two object types may differ in size.
    const int64_t elementSize
        = kind == SinewReferenceToArrayMember ? SinewGetTotalObjectSize(destinationType) : int64_t(sizeof(void*));
    const int64_t sourceElementSize
        = kind == SinewReferenceToArrayMember ? SinewGetTotalObjectSize(sourceType) : int64_t(sizeof(void*));
    const ArrayKey key { array, count, destinationMember };
    // A known array takes no new space in either run; the writing run only points this field at
    // the earlier copy.
    if (const auto known = arrayMap.find(key); withMap && known != arrayMap.end()) {
        if (Writing()) {
            std::memcpy(field, &count, 4);
            WritePointer(field + 4, known->second);
        }
        return;
    }
    // 64-bit arithmetic: count x width x size may not fit 32 bits.
    uint8_t* placed = HandOut(int64_t(count) * destinationWidth * elementSize);
    if (overflowed)
        return;
    // Recorded before the elements are converted, so that an element leading back to this array
    // finds it and the recursion ends.
    if (withMap)
        arrayMap.emplace(key, placed);
    if (Writing()) {
        std::memcpy(field, &count, 4);
        WritePointer(field + 4, placed);
    }
    // Groups keep their place when the widths differ. From width 3 to width 4, element 1 of group
    // 2 moves from index 7 to index 9, and the fourth element of each group is not written here.
    const int32_t kept = sourceWidth < destinationWidth ? sourceWidth : destinationWidth;
    for (int64_t group = 0; group < count && !overflowed; ++group) {
        for (int32_t element = 0; element < kept; ++element) {
            const uint8_t* from = array + (group * sourceWidth + element) * sourceElementSize;
            uint8_t* to = placed + (group * destinationWidth + element) * elementSize;
            if (kind == SinewReferenceToArrayMember) {
                // The space for the elements was handed out as a whole. A destination that is not
                // null keeps ConvertObject from handing out more for each one, which is why
                // measuring passes measuringPlace.
                ConvertObject(sourceType, from, destinationType, Writing() ? to : measuringPlace);
                continue;
            }
            void* converted = ConvertObject(sourceType, ReadPointer(from), destinationType, nullptr);
            if (Writing())
                WritePointer(to, converted);
        }
    }
}

void ConversionContext::ConvertOldCurve(
    const SinewDataTypeMember* sourceType, const void* sourceObject, void* curveMember)
{
    // Handed out before the knots and controls in both runs; moving it in one run alone would
    // break their common sequence.
    auto* data = reinterpret_cast<SinewCurveDataDaK32fC32f*>(HandOut(sizeof(SinewCurveDataDaK32fC32f)));
    OldCurve old {};
    if (!Writing()) {
        // Measuring needs only the space taken by what the old curve refers to, so no temporary
        // curve is filled.
        ConvertSubObjects(sourceType, sourceObject, SinewOldCurveType, measuringPlace, 0);
        return;
    }
    ConvertObject(sourceType, sourceObject, SinewOldCurveType, &old);
    // After an overflow data may be measuringPlace, so it must not be filled.
    if (overflowed)
        return;
    std::memset(data, 0, sizeof *data);
    data->CurveDataHeader.Format = 1;
    data->CurveDataHeader.Degree = uint8_t(old.Degree);
    // Controls are counted as single floats: 12 controls for 4 knots give dimension 3. With 13 the
    // division still gives 3, and the count below becomes 12. Without knots the dimension is 0,
    // which also avoids dividing by zero.
    const int32_t dimension = old.KnotCount > 0 ? old.ControlCount / old.KnotCount : 0;
    data->Knots.Count = old.KnotCount;
    data->Knots.Items = old.Knots;
    data->Controls.Count = old.KnotCount * dimension;
    data->Controls.Items = old.Controls;
    auto* curve = static_cast<SinewCurve2*>(curveMember);
    curve->CurveDataType = SinewCurveDataDaK32fC32fType;
    curve->CurveData = data;
}

// Covers just the bytes handed out so far. A null address and objects shared with the source fall
// outside.
bool ConversionContext::InOutput(const void* address) const
{
    const uint8_t* at = static_cast<const uint8_t*>(address);
    return output != nullptr && at >= output && at < output + total;
}

// A pointer that is not the address of a converted source object stays unchanged; null is never a
// key, as ConvertObject returns before entering it.
void ConversionContext::Remap(void*& pointer) const
{
    const auto known = objectMap.find(pointer);
    if (known != objectMap.end())
        pointer = known->second;
}

void ConversionContext::RemapConvertedPointers(const SinewDataTypeMember* type, void* root)
{
    walked.clear();
    WalkConverted(type, static_cast<uint8_t*>(root));
}

// Only the converted block is walked: objects shared with the source are
// left exactly as they were.
void ConversionContext::WalkConverted(const SinewDataTypeMember* type, uint8_t* object)
{
    struct Pending
    {
        const SinewDataTypeMember* type;
        uint8_t* object;
    };
    // An explicit stack takes the place of recursion, so a long chain of references cannot exhaust
    // the call stack.
    std::vector<Pending, StlAllocator<Pending>> pending { { type, object } };
    while (!pending.empty()) {
        const Pending item = pending.back();
        pending.pop_back();
        // The insert stands last, so only objects really walked are marked. An object reached
        // again is dropped here, which ends cycles.
        if (item.type == nullptr || !InOutput(item.object) || !SinewTypeHasPointers(item.type)
            || !walked.insert(item.object).second)
            continue;
        // Inline members need a list of their own: the first one shares its address with the
        // object around it and would be dropped as already walked if it went through pending.
        std::vector<Pending, StlAllocator<Pending>> inlined { item };
        while (!inlined.empty()) {
            const Pending current = inlined.back();
            inlined.pop_back();
            uint8_t* at = current.object;
            for (const SinewDataTypeMember* member = current.type; member->Type != SinewEndMember; ++member) {
                // Read for every member, but used only by the array kinds that begin with a count.
                const int32_t count = ReadInt32(at);
                void* target = nullptr;
                switch (member->Type) {
                case SinewInlineMember:
                    inlined.push_back({ member->ReferenceType, at });
                    break;
                case SinewReferenceMember:
                case SinewVariantReferenceMember: {
                    // A variant reference keeps its type pointer first and the object pointer
                    // behind it; a plain reference is the object pointer alone.
                    uint8_t* slot = at + (member->Type == SinewVariantReferenceMember ? sizeof(void*) : 0);
                    target = ReadPointer(slot);
                    Remap(target);
                    WritePointer(slot, target);
                    const auto* targetType = member->Type == SinewReferenceMember
                        ? member->ReferenceType
                        : static_cast<const SinewDataTypeMember*>(ReadPointer(at));
                    // Pushed after the remap, so the walk goes on in the conversion. A target
                    // outside the block is dropped when it is popped.
                    pending.push_back({ targetType, static_cast<uint8_t*>(target) });
                    break;
                }
                case SinewReferenceToArrayMember:
                case SinewReferenceToVariantArrayMember: {
                    const bool variant = member->Type == SinewReferenceToVariantArrayMember;
                    const auto* elementType
                        = variant ? static_cast<const SinewDataTypeMember*>(ReadPointer(at)) : member->ReferenceType;
                    // A variant array holds the type pointer, then the count, then the array
                    // pointer: offsets 0, 8 and 12 with 8-byte pointers.
                    const int32_t elements = variant ? ReadInt32(at + sizeof(void*)) : count;
                    auto* array = static_cast<uint8_t*>(ReadPointer(at + (variant ? sizeof(void*) + 4 : 4)));
                    const int32_t size = SinewGetTotalObjectSize(elementType);
                    // The array pointer is not remapped, because the object map holds no arrays.
                    // Each element is queued as an object so that the pointers inside it are.
                    for (int32_t i = 0; array && i < elements && SinewTypeHasPointers(elementType); ++i)
                        pending.push_back({ elementType, array + int64_t(i) * size });
                    break;
                }
                case SinewArrayOfReferencesMember: {
                    auto* slots = static_cast<uint8_t*>(ReadPointer(at + 4));
                    // The slots are rewritten, so they must lie in the block; a slot array shared
                    // with the source is left alone.
                    for (int32_t i = 0; slots && InOutput(slots) && i < count; ++i) {
                        target = ReadPointer(slots + int64_t(i) * sizeof(void*));
                        Remap(target);
                        WritePointer(slots + int64_t(i) * sizeof(void*), target);
                        pending.push_back({ member->ReferenceType, static_cast<uint8_t*>(target) });
                    }
                    break;
                }
                default:
                    break;
                }
                at += SinewGetMemberTypeSize(member);
            }
        }
    }
}

SINEW_API void SinewConvertSingleObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject)
{
    // No map and no output: values go straight into destinationObject, and members the source
    // lacks are emptied.
    ConversionContext(true, false, nullptr)
        .ConvertMembers(sourceType, sourceObject, destinationType, destinationObject, 0);
}

SINEW_API void SinewMergeSingleObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* destinationObject)
{
    // Differs from the conversion only in resetMembers, so members without a match in the source
    // keep their present values.
    ConversionContext(false, false, nullptr)
        .ConvertMembers(sourceType, sourceObject, destinationType, destinationObject, 0);
}

namespace {

int64_t MeasureTree(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, int64_t limit)
{
    try {
        ConversionContext measuring(true, true, nullptr, limit);
        measuring.ConvertObject(sourceType, sourceObject, destinationType, nullptr);
        // The result is 0 for an overflow, for exhausted memory and for a null source, so callers
        // cannot tell these apart by it.
        return measuring.Overflowed() ? 0 : measuring.Total();
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "Out of memory while measuring a converted tree");
        return 0;
    }
}

void* ConvertInto(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* output, int64_t limit)
{
    // The maps and lists of a run can throw std::bad_alloc. It is caught here so that callers see
    // a null result instead of an exception.
    try {
        ConversionContext writing(true, true, static_cast<uint8_t*>(output), limit);
        void* root = writing.ConvertObject(sourceType, sourceObject, destinationType, nullptr);
        // Tested before the remap, since an overflowed run leaves the tree incomplete.
        if (writing.Overflowed())
            return nullptr;
        writing.RemapConvertedPointers(destinationType, root);
        return root;
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "Out of memory while converting a tree");
        return nullptr;
    }
}

} // namespace

// The caller owns the returned block, which holds the whole converted tree. The source must
// outlive it wherever equal types let the tree point into the source.
void* ConvertTreeWithin(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, int64_t limit)
{
    const int64_t size = MeasureTree(sourceType, sourceObject, destinationType, limit);
    if (size <= 0)
        return nullptr;
    void* block = AllocateAligned(sizeof(void*), size_t(size));
    if (block == nullptr)
        return nullptr;
    // HandOut does not clear what it gives out. Zeroing here settles the alignment gaps and the
    // extra elements of widened array groups, which the conversion does not write.
    std::memset(block, 0, size_t(size));
    if (ConvertInto(sourceType, sourceObject, destinationType, block, limit) == nullptr) {
        Free(block);
        return nullptr;
    }
    // The root is the first hand-out, at offset 0, so the block's address is also the root's.
    return block;
}

SINEW_API int32_t SinewGetConvertedTreeSize(
    const SinewDataTypeMember* sourceType, const void* sourceObject, const SinewDataTypeMember* destinationType)
{
    // The limit of INT32_MAX keeps the cast from losing anything.
    return int32_t(MeasureTree(sourceType, sourceObject, destinationType, INT32_MAX));
}

// The output must have room for the size SinewGetConvertedTreeSize gives for the same arguments,
// and be aligned for pointers. It is not cleared here, so bytes the conversion skips keep their
// old content.
SINEW_API void* SinewConvertTreeInPlace(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, void* output)
{
    return ConvertInto(sourceType, sourceObject, destinationType, output, INT32_MAX);
}

SINEW_API void* SinewConvertTree(
    const SinewDataTypeMember* sourceType, const void* sourceObject, const SinewDataTypeMember* destinationType)
{
    return ConvertTreeWithin(sourceType, sourceObject, destinationType, INT32_MAX);
}

} // namespace sinew
