/*
 * Rebuilds the sections of a loaded file for another pointer size and byte order. The tree is
 * walked twice from the root object along its stored type definitions: the first walk only adds up
 * the space each section needs, the second copies into buffers of exactly that size. Pointers are
 * not written as addresses but recorded as pairs of locations, which become new fix-ups once the
 * final offsets are known. Both walks must visit everything in the same order, so the maps and
 * lists they fill are cleared in between. The file's section memory is replaced only after the
 * last step that can fail.
 */
#include "ModelFile/Reading/PlatformConversion.h"

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/DataType.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace sinew {

namespace {

// How deep object references and type definitions may chain before a file
// is called broken: the conversion recurses along them.
constexpr int32_t MaximumTraversalDepth = 1024;
// The width is held in the low 30 bits. The top two are masked off for arithmetic, while CopyType
// passes the stored word on unchanged: 0xC0000003 counts as width 3 but is written as 0xC0000003.
constexpr uint32_t WidthMask = (1u << 30) - 1;

// 13 rounded to 8 gives 16, and 16 stays 16. Alignments 0 and 1 return the value as it is, which
// also avoids a division by zero.
uint64_t RoundUp(uint64_t value, uint64_t alignment)
{
    return alignment > 1 ? (value + alignment - 1) / alignment * alignment : value;
}

// A section is built in three parts: objects made only of words, objects made only of half words,
// and the rest. The argument is a union of flags, so an object with both words and half words
// equals neither constant and goes to part 2.
uint32_t PartForMarshalling(uint32_t marshalling)
{
    if (marshalling == SinewMarshallWords)
        return 0;
    return marshalling == SinewMarshallHalfWords ? 1 : 2;
}

// Asks the library through a member that has nothing but its kind set. It does not suit inline
// members, whose answer depends on the definition they embed; the callers handle those separately.
uint32_t KindMarshalling(uint32_t kind)
{
    SinewDataTypeMember member {};
    member.Type = kind;
    return SinewGetMemberMarshalling(&member);
}

// Depth 1024 still passes and 1025 is refused. Loops among objects are already ended by objectMap,
// so this guards the stack against long chains that never return to a known object.
bool TooDeep(int32_t depth)
{
    if (depth <= MaximumTraversalDepth)
        return false;
    SINEW_LOG_ERROR(
        SinewDataTypeLogMessage, "PlatformConversion: references chain deeper than %d levels", MaximumTraversalDepth);
    return true;
}

} // namespace

PlatformConversion::PlatformConversion(SinewLoadedFile& file)
    : file(file)
{
}

// A member record is packed: the kind at 0, the name pointer at 4, the reference type right after
// it and then the width. With 8-byte pointers these last two lie at 12 and 20, with 4-byte
// pointers at 8 and 12. A size other than 64 is treated as 32.
PlatformConversion::Layout PlatformConversion::LayoutFor(int32_t pointerSize, bool littleEndian)
{
    const uint32_t bytes = pointerSize == 64 ? 8 : 4;
    return Layout { bytes, bytes == 8 ? 44u : 32u, 4 + bytes, 4 + 2 * bytes, littleEndian };
}

bool PlatformConversion::Convert(int32_t sourcePointerSize, bool sourceLittleEndian, int32_t destinationPointerSize,
    bool destinationLittleEndian, PointerFixup** pointerFixups, MarshallingFixup** marshallingFixups)
{
    source = LayoutFor(sourcePointerSize, sourceLittleEndian);
    destination = LayoutFor(destinationPointerSize, destinationLittleEndian);
    swapSource = !sourceLittleEndian;
    bool converted = false;
    // The containers throw when memory runs out, and Reserve throws the same exception when a part
    // outgrows 32-bit offsets. Both end here as a failed conversion.
    try {
        converted = Run(pointerFixups, marshallingFixups);
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion: out of memory");
    }
    // Install empties this list when the blocks pass to the file, so what is freed here are the
    // blocks of a conversion that failed.
    for (void* block : flattened)
        Free(block);
    return converted;
}

bool PlatformConversion::Run(PointerFixup** pointerFixups, MarshallingFixup** marshallingFixups)
{
    const SinewFileHeader& header = *file.Header;
    // The root type must have at least one member before its end record; an empty definition says
    // nothing about the object, so there would be nothing to convert by.
    SourceRecord first {};
    if (!IsValid(header.RootTypeReference) || !ReadRecord(header.RootTypeReference, 0, &first)
        || first.Kind == SinewEndMember) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage,
            "PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)");
        return false;
    }
    // The index copies the fix-ups out of the arrays. It must be made before
    // WriteFixupsAndFlattenSections frees them and overwrites their counts.
    IndexFixups(pointerFixups);
    parts.resize(size_t(file.SectionCount));
    // Objects and pointer arrays start where a pointer of the destination
    // can be read in place.
    const SectionEntry* sections = SinewGetSNWSectionArray(file.Header);
    for (int32_t s = 0; s < file.SectionCount; ++s)
        alignments.push_back(std::max(sections[s].Alignment, destination.PointerBytes));
    if (!TraverseRoot()) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion: Initial tree traversal failed");
        return false;
    }
    // The second walk must copy what the first only measured, so it may not find anything already
    // known. The remembered type sizes stay, since they depend on the stored definitions alone.
    objectMap.clear();
    recordedPointers.clear();
    recordedMarshallings.clear();
    for (SectionParts& section : parts) {
        // The space counted in the first walk becomes the buffer size, and counting restarts at 0.
        // A part that reached 120 gets 120 zeroed bytes, and the second walk, reserving in the
        // same order, is given the same offsets again.
        for (int part = 0; part < 3; ++part) {
            section.Buffers[part].assign(size_t(section.Running[part]), 0);
            section.Running[part] = 0;
        }
    }
    if (!TraverseRoot()) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion: Secondary tree traversal failed");
        return false;
    }
    if (!WriteFixupsAndFlattenSections(pointerFixups, marshallingFixups)) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion: Failed to write flattened sections and fixups");
        return false;
    }
    // Nothing after this point can fail. Until here the sections and root references of the file
    // are those that were read.
    Install();
    return true;
}

// The first fix-up of a field wins, as a search in order would find it.
void PlatformConversion::IndexFixups(PointerFixup* const* pointerFixups)
{
    fixupIndexes.resize(size_t(file.SectionCount));
    const SectionEntry* sections = SinewGetSNWSectionArray(file.Header);
    for (int32_t s = 0; s < file.SectionCount; ++s) {
        for (uint32_t i = 0; pointerFixups[s] && i < sections[s].PointerFixupArrayCount; ++i)
            fixupIndexes[size_t(s)].emplace(pointerFixups[s][i].FromOffset, pointerFixups[s][i].To);
    }
}

// Both walks enter here. The second stores the same root locations as the first, and Install turns
// them into the header's new references.
bool PlatformConversion::TraverseRoot()
{
    return TraverseTree(file.Header->RootObjectReference, file.Header->RootTypeReference, 0, &rootObject, &rootType);
}

// Asks whether a reference names an existing byte: the end of a section does not count, so an
// empty section has no valid reference.
bool PlatformConversion::IsValid(SNWReference at) const
{
    return at.SectionIndex < uint32_t(file.SectionCount)
        && at.Offset < SinewGetSNWSectionArray(file.Header)[at.SectionIndex].ExpandedSize
        && file.SectionMemory[at.SectionIndex] != nullptr;
}

// The sum is 64-bit and cannot wrap for the sizes used here. In a section of 100 bytes, offset 96
// yields 4 bytes but not 5. Unlike IsValid, a request for 0 bytes at offset 100 succeeds.
const uint8_t* PlatformConversion::SourceBytes(SNWReference at, uint64_t byteCount) const
{
    if (at.SectionIndex >= uint32_t(file.SectionCount) || file.SectionMemory[at.SectionIndex] == nullptr
        || uint64_t(at.Offset) + byteCount > SinewGetSNWSectionArray(file.Header)[at.SectionIndex].ExpandedSize)
        return nullptr;
    return static_cast<const uint8_t*>(file.SectionMemory[at.SectionIndex]) + at.Offset;
}

// Copied byte by byte because packed fields may be unaligned. On failure the value is left alone,
// so callers set it to 0 beforehand.
bool PlatformConversion::ReadWord(SNWReference at, uint32_t* value) const
{
    const uint8_t* bytes = SourceBytes(at, 4);
    if (bytes == nullptr)
        return false;
    std::memcpy(value, bytes, 4);
    if (swapSource)
        *value = __builtin_bswap32(*value);
    return true;
}

// Source pointers are followed through the fix-up that belongs to their field, not through the
// bytes stored there. A field without a fix-up counts as null, which is a normal outcome and not
// an error in itself.
bool PlatformConversion::FindPointer(SNWReference field, SNWReference* target) const
{
    if (!IsValid(field))
        return false;
    const FixupIndex& index = fixupIndexes[field.SectionIndex];
    const auto found = index.find(field.Offset);
    if (found == index.end())
        return false;
    *target = found->second;
    return true;
}

// Finds a record by its index, for example at offset 100 + 2 * 44 = 188 for index 2 of a 64-bit
// definition at 100. It fails at the end of the section, which is what stops the loops over a
// definition that has no end record.
bool PlatformConversion::ReadRecord(SNWReference type, uint32_t index, SourceRecord* record) const
{
    const SNWReference at { type.SectionIndex, uint32_t(type.Offset + uint64_t(index) * source.RecordSize) };
    // The address above was cut to 32 bits, so the full sum is tested first; otherwise a wrapped
    // offset could land inside the section and be accepted.
    if (uint64_t(type.Offset) + uint64_t(index + 1) * source.RecordSize > UINT32_MAX
        || SourceBytes(at, source.RecordSize) == nullptr)
        return false;
    ReadWord(at, &record->Kind);
    ReadWord(SNWReference { at.SectionIndex, at.Offset + source.ArrayWidthOffset }, &record->StoredWidth);
    // A stored width of 0 means a single value, so sizes can be multiplied by Width without a
    // special case.
    record->Width = (record->StoredWidth & WidthMask) ? (record->StoredWidth & WidthMask) : 1;
    record->NameField = SNWReference { at.SectionIndex, at.Offset + 4 };
    record->ReferenceTypeField = SNWReference { at.SectionIndex, at.Offset + source.ReferenceTypeOffset };
    return true;
}

// An inline member is as large as the definition it embeds, and its width is not used. For other
// kinds the size is unit times width in each layout: a unit of 4 bytes and width 3 take 12.
bool PlatformConversion::MemberSizes(
    const SourceRecord& record, int32_t depth, uint64_t* sourceSize, uint64_t* destinationSize)
{
    if (record.Kind == SinewInlineMember) {
        SNWReference embedded {};
        return FindPointer(record.ReferenceTypeField, &embedded)
            && TypeSizes(embedded, depth + 1, sourceSize, destinationSize);
    }
    *sourceSize
        = uint64_t(GetMemberUnitSizeForPointerSize(record.Kind, int32_t(source.PointerBytes * 8))) * record.Width;
    *destinationSize
        = uint64_t(GetMemberUnitSizeForPointerSize(record.Kind, int32_t(destination.PointerBytes * 8))) * record.Width;
    return true;
}

// Object sizes of a stored definition in both layouts, remembered: inline
// members may name one definition many times.
bool PlatformConversion::TypeSizes(SNWReference type, int32_t depth, uint64_t* sourceSize, uint64_t* destinationSize)
{
    const auto known = typeSizes.find(Key(type));
    if (known != typeSizes.end()) {
        *sourceSize = known->second.first;
        *destinationSize = known->second.second;
        return true;
    }
    // A definition is remembered only once it is fully summed, so one that embeds itself would not
    // be found above. This limit ends that recursion.
    if (depth > MaximumTypeDepth) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion: type definition nests too deep");
        return false;
    }
    uint64_t sourceTotal = 0, destinationTotal = 0;
    SourceRecord record {};
    for (uint32_t i = 0;; ++i) {
        if (!ReadRecord(type, i, &record))
            return false;
        if (record.Kind == SinewEndMember)
            break;
        uint64_t sourceMember = 0, destinationMember = 0;
        if (!MemberSizes(record, depth, &sourceMember, &destinationMember))
            return false;
        sourceTotal += sourceMember;
        destinationTotal += destinationMember;
        // Sizes stay within 32 bits because offsets do. It also lets CopyArray multiply a size by
        // a 32-bit count without overflowing 64 bits.
        if (sourceTotal > UINT32_MAX || destinationTotal > UINT32_MAX)
            return false;
    }
    typeSizes.emplace(Key(type), std::make_pair(sourceTotal, destinationTotal));
    *sourceSize = sourceTotal;
    *destinationSize = destinationTotal;
    return true;
}

// Adds the flags of each member, embedded ones included, to the caller's value. The caller must
// start it at 0, since it is never reset here.
bool PlatformConversion::ObjectMarshalling(SNWReference type, int32_t depth, uint32_t* marshalling)
{
    if (depth > MaximumTypeDepth)
        return false;
    SourceRecord record {};
    for (uint32_t i = 0;; ++i) {
        if (!ReadRecord(type, i, &record))
            return false;
        if (record.Kind == SinewEndMember)
            return true;
        SNWReference embedded {};
        if (record.Kind != SinewInlineMember)
            *marshalling |= KindMarshalling(record.Kind);
        else if (!FindPointer(record.ReferenceTypeField, &embedded)
            || !ObjectMarshalling(embedded, depth + 1, marshalling))
            return false;
    }
}

// The buffers are empty during the first walk, so the answer is then null. That is how the same
// code first measures and then copies: writers do nothing on null, while Reserve counts in both
// walks.
uint8_t* PlatformConversion::DestinationBytes(Location at, uint64_t byteCount)
{
    auto& buffer = parts[at.Section].Buffers[at.Part];
    if (buffer.empty() || uint64_t(at.Offset) + byteCount > buffer.size())
        return nullptr;
    return buffer.data() + at.Offset;
}

void PlatformConversion::WriteWord(Location at, uint32_t value)
{
    uint8_t* bytes = DestinationBytes(at, 4);
    if (bytes == nullptr)
        return;
    if (!destination.LittleEndian)
        value = __builtin_bswap32(value);
    std::memcpy(bytes, &value, 4);
}

// A 64-bit field keeps the value in its low-order word.
void PlatformConversion::WritePointer(Location at, uint32_t value)
{
    // In a big-endian 64-bit field the low-order word is the second one, so the value 7 goes to
    // bytes 4 to 7. The other word keeps the zeros of the buffer.
    const bool highFirst = destination.PointerBytes == 8 && !destination.LittleEndian;
    WriteWord(highFirst ? at.At(4) : at, value);
}

// Hands out the next free bytes of a part and moves its end forward. With the end at 20 and an
// alignment of 16, an aligned request for 12 bytes gets offset 32 and leaves the end at 44. It
// runs in both walks and must be called in the same order in each.
PlatformConversion::Location PlatformConversion::Reserve(
    uint32_t section, uint32_t part, uint64_t byteCount, bool align)
{
    uint64_t& running = parts[section].Running[part];
    if (align)
        running = RoundUp(running, alignments[section]);
    const Location at { section, part, uint32_t(running) };
    running += byteCount;
    // The offset was already cut to 32 bits, but a total that no longer fits never returns to the
    // caller.
    if (running > UINT32_MAX)
        throw std::bad_alloc();
    return at;
}

// Copies an object, its type and whatever can be reached from it, and reports where both went. The
// type is handled before the object is looked up, because a caller such as a variant needs the
// type's location even if the object was copied earlier.
bool PlatformConversion::TraverseTree(
    SNWReference object, SNWReference type, int32_t depth, Location* objectDestination, Location* typeDestination)
{
    if (!IsValid(object) || !IsValid(type) || TooDeep(depth))
        return false;
    if (!CopyType(type, 0, typeDestination)) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion::TraverseTree: Failed to copy type");
        return false;
    }
    const auto known = objectMap.find(Key(object));
    if (known != objectMap.end()) {
        *objectDestination = known->second;
        return true;
    }
    uint32_t marshalling = 0;
    if (!ObjectMarshalling(type, 0, &marshalling)
        || !CopyObjectData(object, type, PartForMarshalling(marshalling), true, objectDestination)) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion::TraverseTree: Failed to ObjectData");
        return false;
    }
    // The object is entered before its pointers are followed. An object that leads back to itself
    // is then found in the map, and the walk ends there.
    objectMap.emplace(Key(object), *objectDestination);
    // Only objects that mix unit sizes need a record of their own. Those made of words alone or
    // half words alone lie in part 0 or 1, whose bounds Install writes as the stops.
    if (SinewIsMixedMarshalling(marshalling))
        recordedMarshallings.push_back({ *objectDestination, *typeDestination, 1 });
    if (!CopySubObjects(object, type, *objectDestination, depth)) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion::TraverseTree: Failed to CopySubObjects");
        return false;
    }
    return true;
}

// Copies a definition and the definitions its members refer to, each once. Kind, width, name and
// reference type are carried over; other bytes of a record stay zero.
bool PlatformConversion::CopyType(SNWReference type, int32_t depth, Location* typeDestination)
{
    const auto known = objectMap.find(Key(type));
    if (known != objectMap.end()) {
        *typeDestination = known->second;
        return true;
    }
    if (TooDeep(depth))
        return false;
    uint32_t count = 0;
    SourceRecord record {};
    // The count includes the end record: three members give 4 records, or 176 bytes in a 64-bit
    // layout.
    do {
        if (!ReadRecord(type, count++, &record))
            return false;
    } while (record.Kind != SinewEndMember);
    *typeDestination = Reserve(type.SectionIndex, 0, uint64_t(count) * destination.RecordSize, false);
    // Entered before the members are visited, so a definition that refers to itself, as a tree
    // node does, is found instead of copied again.
    objectMap.emplace(Key(type), *typeDestination);
    // The loop stops short of the end record, which keeps the zeros its buffer was filled with.
    for (uint32_t i = 0; i + 1 < count; ++i) {
        ReadRecord(type, i, &record);
        const Location at = typeDestination->At(i * destination.RecordSize);
        WriteWord(at, record.Kind);
        WriteWord(at.At(destination.ArrayWidthOffset), record.StoredWidth);
        if (!CopyString(record.NameField, at.At(4)))
            return false;
        SNWReference referenced {};
        if (record.Kind >= SinewInlineMember && record.Kind <= SinewArrayOfReferencesMember
            && FindPointer(record.ReferenceTypeField, &referenced)) {
            Location referencedDestination {};
            if (!IsValid(referenced) || !CopyType(referenced, depth + 1, &referencedDestination))
                return false;
            RecordPointer(at.At(destination.ReferenceTypeOffset), referencedDestination);
        }
    }
    return true;
}

// A field without a fix-up is left alone and counts as success. A string is copied once however
// many fields name it, and each of those fields gets a pointer to the one copy.
bool PlatformConversion::CopyString(SNWReference field, Location destinationField)
{
    SNWReference text {};
    if (!FindPointer(field, &text))
        return true;
    Location textDestination {};
    const auto known = objectMap.find(Key(text));
    if (known != objectMap.end()) {
        textDestination = known->second;
    } else {
        const uint8_t* start = SourceBytes(text, 1);
        if (start == nullptr)
            return false;
        // The search for the terminator is limited to what remains of the section, so a string
        // without one is refused instead of read past the end.
        const uint64_t room = SinewGetSNWSectionArray(file.Header)[text.SectionIndex].ExpandedSize - text.Offset;
        const void* end = std::memchr(start, 0, size_t(room));
        if (end == nullptr) {
            SINEW_LOG_ERROR(SinewDataTypeLogMessage, "PlatformConversion: a string runs past the end of section %u",
                text.SectionIndex);
            return false;
        }
        // The terminator is included, so "abc" takes 4 bytes.
        const uint64_t length = uint64_t(static_cast<const uint8_t*>(end) - start) + 1;
        textDestination = Reserve(text.SectionIndex, 2, length, false);
        if (uint8_t* bytes = DestinationBytes(textDestination, length))
            std::memcpy(bytes, start, size_t(length));
        objectMap.emplace(Key(text), textDestination);
    }
    RecordPointer(destinationField, textDestination);
    return true;
}

// The full source object is checked against its section before space is reserved. Values are
// copied here, while pointers are left to CopySubObjects, once the place of the object is known.
bool PlatformConversion::CopyObjectData(
    SNWReference object, SNWReference type, uint32_t part, bool align, Location* objectDestination)
{
    uint64_t sourceSize = 0, destinationSize = 0;
    if (!TypeSizes(type, 0, &sourceSize, &destinationSize) || SourceBytes(object, sourceSize) == nullptr)
        return false;
    *objectDestination = Reserve(object.SectionIndex, part, destinationSize, align);
    return CopyMembers(object, type, *objectDestination, 0);
}

// Walks the members in step through both layouts and copies plain values and counts. Pointer
// fields are left zero, apart from strings without a fix-up. Object and at are copies of the
// caller's values, so moving them forward does not affect the caller.
bool PlatformConversion::CopyMembers(SNWReference object, SNWReference type, Location at, int32_t depth)
{
    // Asks for 0 bytes merely to see whether there is a buffer. Without one the walk still checks
    // the members but writes nothing.
    const bool copying = DestinationBytes(at, 0) != nullptr;
    SourceRecord record {};
    for (uint32_t i = 0;; ++i) {
        if (!ReadRecord(type, i, &record))
            return false;
        if (record.Kind == SinewEndMember)
            return true;
        uint64_t sourceSize = 0, destinationSize = 0;
        if (!MemberSizes(record, depth, &sourceSize, &destinationSize))
            return false;
        const uint8_t* from = SourceBytes(object, sourceSize);
        if (from == nullptr)
            return false;
        const uint32_t kind = record.Kind;
        if (kind == SinewInlineMember) {
            SNWReference embedded {};
            // The result needs no test: MemberSizes has just found the same pointer, or the
            // function would have returned.
            FindPointer(record.ReferenceTypeField, &embedded);
            if (!CopyMembers(object, embedded, at, depth + 1))
                return false;
        } else if (copying) {
            uint32_t word = 0;
            switch (kind) {
            case SinewReferenceToArrayMember:
            case SinewArrayOfReferencesMember:
                // The count is the first word of these members in both layouts; the pointer behind
                // it gets its fix-up in CopySubObjects.
                ReadWord(object, &word);
                WriteWord(at, word);
                break;
            case SinewReferenceToVariantArrayMember:
                // Here the type pointer comes first and the count follows it: at offset 8 with
                // 8-byte pointers, at 4 with 4-byte ones.
                ReadWord(SNWReference { object.SectionIndex, object.Offset + source.PointerBytes }, &word);
                WriteWord(at.At(destination.PointerBytes), word);
                break;
            case SinewStringMember: {
                SNWReference text {};
                if (!FindPointer(object, &text)) {
                    // A string-database index stays what it was.
                    const uint32_t low = source.PointerBytes == 8 && !source.LittleEndian ? 4 : 0;
                    // The index sits in the low-order word, which is the second one in a
                    // big-endian 64-bit field.
                    ReadWord(SNWReference { object.SectionIndex, object.Offset + low }, &word);
                    WritePointer(at, word);
                }
                break;
            }
            default: {
                // What is left are plain values and pointer kinds. Kinds without a unit, or with
                // different sizes in the two layouts, are skipped because their bytes cannot be
                // copied as they are.
                const uint32_t unit = uint32_t(KindMarshalling(kind));
                if (unit == 0 || sourceSize != destinationSize)
                    break;
                uint8_t* to = DestinationBytes(at, destinationSize);
                std::memcpy(to, from, size_t(sourceSize));
                // Bytes are swapped after the copy, by the unit of the kind, and only if the two
                // orders differ. Single bytes need no swap.
                if (source.LittleEndian != destination.LittleEndian && unit == SinewMarshallWords)
                    Reverse32(size_t(sourceSize), to);
                else if (source.LittleEndian != destination.LittleEndian && unit == SinewMarshallHalfWords)
                    Reverse16(size_t(sourceSize), to);
                break;
            }
            }
        }
        // Each side advances by its own size, so the two offsets drift apart once a member with a
        // pointer has been passed.
        object.Offset += uint32_t(sourceSize);
        at.Offset += uint32_t(destinationSize);
    }
}

// Copies an array in two loops: first the data of its elements, then what they point to. Were the
// loops joined, the objects an element refers to could be placed in the same part between it and
// the next element, and the array would no longer be contiguous.
bool PlatformConversion::CopyArray(SNWReference array, uint32_t count, SNWReference elementType,
    Location elementTypeDestination, int32_t depth, Location* arrayDestination, const char* kindName)
{
    const auto known = objectMap.find(Key(array));
    if (known != objectMap.end()) {
        *arrayDestination = known->second;
        return true;
    }
    uint32_t marshalling = 0;
    uint64_t sourceSize = 0, destinationSize = 0;
    // Elements of no bytes would let any count pass the bounds of the
    // section, and the copy would then run once per counted element.
    if (!ObjectMarshalling(elementType, 0, &marshalling) || !TypeSizes(elementType, 0, &sourceSize, &destinationSize)
        || (sourceSize == 0 && count > 0) || SourceBytes(array, sourceSize * count) == nullptr) {
        SINEW_LOG_ERROR(
            SinewDataTypeLogMessage, "PlatformConversion::CopySubObjects: Failed to copy %s object data", kindName);
        return false;
    }
    const uint32_t part = PartForMarshalling(marshalling);
    // Reserving 0 bytes aligns the start of the array. The elements are then reserved without
    // alignment, so element i lies at i times the destination size: three elements of 12 bytes at
    // 0, 12 and 24.
    Reserve(array.SectionIndex, part, 0, true);
    for (uint32_t i = 0; i < count; ++i) {
        Location element {};
        const SNWReference from { array.SectionIndex, uint32_t(array.Offset + i * sourceSize) };
        if (!CopyObjectData(from, elementType, part, false, &element)) {
            SINEW_LOG_ERROR(
                SinewDataTypeLogMessage, "PlatformConversion::CopySubObjects: Failed to copy %s object data", kindName);
            return false;
        }
        if (i == 0)
            *arrayDestination = element;
    }
    // An empty array still gets a location, the current end of the part, so the pointer to it is
    // not lost.
    if (count == 0)
        *arrayDestination = Reserve(array.SectionIndex, part, 0, false);
    // Entered before the elements' pointers are followed, because one of them may lead back to
    // this array.
    objectMap.emplace(Key(array), *arrayDestination);
    if (SinewIsMixedMarshalling(marshalling))
        recordedMarshallings.push_back({ *arrayDestination, elementTypeDestination, count });
    for (uint32_t i = 0; i < count; ++i) {
        const SNWReference from { array.SectionIndex, uint32_t(array.Offset + i * sourceSize) };
        if (!CopySubObjects(from, elementType, arrayDestination->At(uint32_t(i * destinationSize)), depth + 1)) {
            SINEW_LOG_ERROR(
                SinewDataTypeLogMessage, "PlatformConversion::CopySubObjects: Failed to copy %s SubObjects", kindName);
            return false;
        }
    }
    return true;
}

// Goes over the members again after their values were copied, and follows pointers only. For each
// one it places the target and records a pointer from the new field to the new location; fields
// with nothing recorded stay as CopyMembers left them.
bool PlatformConversion::CopySubObjects(SNWReference object, SNWReference type, Location at, int32_t depth)
{
    if (TooDeep(depth))
        return false;
    const uint32_t sourcePointer = source.PointerBytes, destinationPointer = destination.PointerBytes;
    SourceRecord record {};
    for (uint32_t i = 0;; ++i) {
        if (!ReadRecord(type, i, &record))
            return false;
        if (record.Kind == SinewEndMember)
            return true;
        uint64_t sourceSize = 0, destinationSize = 0;
        if (!MemberSizes(record, depth, &sourceSize, &destinationSize))
            return false;
        SNWReference referenceType {}, target {}, typeTarget {};
        Location referenceTypeDestination {}, targetDestination {};
        const bool typed = FindPointer(record.ReferenceTypeField, &referenceType);
        // TraverseTree and CopyType have already copied the definitions a type refers to, so the
        // inline and array cases below require the type to be in the map. Plain references do not,
        // since TraverseTree copies the type itself.
        const auto knownType = typed ? objectMap.find(Key(referenceType)) : objectMap.end();
        const bool typeKnown = knownType != objectMap.end();
        if (typeKnown)
            referenceTypeDestination = knownType->second;
        uint32_t count = 0;
        switch (record.Kind) {
        case SinewInlineMember:
            if (!typeKnown || !CopySubObjects(object, referenceType, at, depth + 1))
                return false;
            break;
        case SinewReferenceMember:
            if (!typed)
                return false;
            // A pointer into a section that is empty stays null, as a read
            // of a native file leaves it.
            if (FindPointer(object, &target) && IsValid(target)) {
                if (!TraverseTree(target, referenceType, depth + 1, &targetDestination, &referenceTypeDestination))
                    return false;
                RecordPointer(at, targetDestination);
            }
            break;
        case SinewReferenceToArrayMember: {
            if (!typeKnown)
                return false;
            // The array pointer follows the 4-byte count directly in either layout, hence the
            // fixed offset on both sides.
            const SNWReference arrayField { object.SectionIndex, object.Offset + 4 };
            if (FindPointer(arrayField, &target)) {
                ReadWord(object, &count);
                if (!IsValid(target)
                    || !CopyArray(target, count, referenceType, referenceTypeDestination, depth, &targetDestination,
                        "ReferenceToArrayMember"))
                    return false;
                RecordPointer(at.At(4), targetDestination);
            }
            break;
        }
        case SinewArrayOfReferencesMember: {
            ReadWord(object, &count);
            if (!typed)
                return false;
            const SNWReference slotsField { object.SectionIndex, object.Offset + 4 };
            if (FindPointer(slotsField, &target)) {
                // The whole slot array is checked once, so the slot offsets in the loop stay
                // inside the section.
                if (!IsValid(target) || SourceBytes(target, uint64_t(count) * sourcePointer) == nullptr)
                    return false;
                // The slots are pointers, so their array is scaled to the destination: slot 3 is
                // read at offset 24 of a 64-bit source and written at 12 of a 32-bit destination.
                // It goes to part 2 and is aligned.
                const Location slots = Reserve(target.SectionIndex, 2, uint64_t(count) * destinationPointer, true);
                for (uint32_t slot = 0; slot < count; ++slot) {
                    SNWReference element {};
                    // An empty slot stays null and keeps its position, so the count and the order
                    // of the others remain right.
                    if (!FindPointer(
                            SNWReference { target.SectionIndex, target.Offset + slot * sourcePointer }, &element))
                        continue;
                    Location elementType {};
                    if (!TraverseTree(element, referenceType, depth + 1, &targetDestination, &elementType))
                        return false;
                    RecordPointer(slots.At(slot * destinationPointer), targetDestination);
                }
                RecordPointer(at.At(4), slots);
            }
            break;
        }
        case SinewVariantReferenceMember: {
            const SNWReference objectField { object.SectionIndex, object.Offset + sourcePointer };
            // A variant needs both its type and its object. If either pointer is missing, both are
            // left null, since neither can be used without the other.
            if (FindPointer(object, &typeTarget) && FindPointer(objectField, &target)) {
                Location variantType {};
                if (!TraverseTree(target, typeTarget, depth + 1, &targetDestination, &variantType))
                    return false;
                RecordPointer(at, variantType);
                RecordPointer(at.At(destinationPointer), targetDestination);
            }
            break;
        }
        case SinewReferenceToVariantArrayMember: {
            if (!FindPointer(object, &typeTarget))
                break;
            Location variantType {};
            // The type is named by the data and not by the definition, so CopyType may not have
            // met it yet and is called here before the array is copied.
            if (!IsValid(typeTarget) || !CopyType(typeTarget, 0, &variantType))
                return false;
            ReadWord(SNWReference { object.SectionIndex, object.Offset + sourcePointer }, &count);
            // The member is a type pointer, a count and an array pointer without padding, so the
            // last one starts at 12 with 8-byte pointers and at 8 with 4-byte ones.
            const SNWReference arrayField { object.SectionIndex, object.Offset + sourcePointer + 4 };
            if (FindPointer(arrayField, &target)) {
                if (!IsValid(target)
                    || !CopyArray(target, count, typeTarget, variantType, depth, &targetDestination,
                        "ReferenceToVariantArrayMember"))
                    return false;
                RecordPointer(at, variantType);
                RecordPointer(at.At(destinationPointer + 4), targetDestination);
            }
            break;
        }
        case SinewStringMember:
            if (!CopyString(object, at))
                return false;
            break;
        default:
            break;
        }
        object.Offset += uint32_t(sourceSize);
        at.Offset += uint32_t(destinationSize);
    }
}

// Joins the three parts of each section into one block and turns the recorded pointers and
// marshallings into fix-up arrays. Final offsets depend on the sizes of the parts, so the blocks
// of all sections are laid out before any fix-up is written.
bool PlatformConversion::WriteFixupsAndFlattenSections(
    PointerFixup** pointerFixups, MarshallingFixup** marshallingFixups)
{
    const size_t count = size_t(file.SectionCount);
    flattened.assign(count, nullptr);
    flattenedSizes.assign(count, 0);
    partOffsets.assign(3 * count, 0);
    std::vector<uint32_t, StlAllocator<uint32_t>> pointerCounts(count, 0), marshallingCounts(count, 0);
    for (const RecordedPointer& fixup : recordedPointers)
        ++pointerCounts[fixup.From.Section];
    for (const RecordedMarshalling& fixup : recordedMarshallings)
        ++marshallingCounts[fixup.Object.Section];
    for (size_t s = 0; s < count; ++s) {
        const SectionParts& section = parts[s];
        const uint64_t alignment = alignments[s];
        uint64_t* offsets = &partOffsets[3 * s];
        // Each part starts on the section's alignment. Parts of 20, 6 and 9 bytes with an
        // alignment of 8 start at 0, 24 and 32, and the section takes 48 bytes.
        offsets[1] = RoundUp(section.Running[0], alignment);
        offsets[2] = offsets[1] + RoundUp(section.Running[1], alignment);
        flattenedSizes[s] = offsets[2] + RoundUp(section.Running[2], alignment);
        if (flattenedSizes[s] > UINT32_MAX)
            return false;
        // A section that received nothing gets no block, and its memory pointer becomes null in
        // Install.
        if (flattenedSizes[s] == 0)
            continue;
        // The 16 bytes added at the end are zeroed but are not counted in the section's size.
        const size_t bytes = size_t(flattenedSizes[s]) + 16;
        flattened[s] = AllocateAligned(size_t(alignment), bytes);
        if (flattened[s] == nullptr) {
            SINEW_LOG_ERROR(SinewDataTypeLogMessage,
                "WriteFixupsAndFlattenSections: Failed to create flattened array (attempting: %d", int32_t(bytes));
            return false;
        }
        std::memset(flattened[s], 0, bytes);
        for (int part = 0; part < 3; ++part) {
            if (!section.Buffers[part].empty())
                std::memcpy(static_cast<uint8_t*>(flattened[s]) + offsets[part], section.Buffers[part].data(),
                    section.Buffers[part].size());
        }
    }
    // A location is an offset within a part; adding the start of that part gives the offset within
    // the section. Offset 5 in a part that starts at 32 becomes 37.
    auto offsetOf = [this](Location at) { return uint32_t(partOffsets[3 * at.Section + at.Part] + at.Offset); };
    for (size_t s = 0; s < count; ++s) {
        // The arrays are made anew with the counts written, so that nothing
        // left over from the file is ever applied and nothing runs past an end.
        Free(pointerFixups[s]);
        Free(marshallingFixups[s]);
        pointerFixups[s] = static_cast<PointerFixup*>(
            pointerCounts[s] ? AllocateAligned(4, pointerCounts[s] * sizeof(PointerFixup)) : nullptr);
        marshallingFixups[s] = static_cast<MarshallingFixup*>(
            marshallingCounts[s] ? AllocateAligned(4, marshallingCounts[s] * sizeof(MarshallingFixup)) : nullptr);
        if ((pointerCounts[s] && !pointerFixups[s]) || (marshallingCounts[s] && !marshallingFixups[s]))
            throw std::bad_alloc();
        // The counts start again from 0 and serve as write positions below. When the loops are
        // done they hold the totals again, which are then stored in the section table.
        pointerCounts[s] = marshallingCounts[s] = 0;
    }
    for (const RecordedPointer& fixup : recordedPointers) {
        // A fix-up belongs to the section that holds the pointer field; its target may lie in
        // another.
        const uint32_t s = fixup.From.Section;
        pointerFixups[s][pointerCounts[s]++]
            = PointerFixup { offsetOf(fixup.From), SNWReference { fixup.To.Section, offsetOf(fixup.To) } };
    }
    for (const RecordedMarshalling& fixup : recordedMarshallings) {
        const uint32_t s = fixup.Object.Section;
        marshallingFixups[s][marshallingCounts[s]++] = MarshallingFixup { fixup.Count, offsetOf(fixup.Object),
            SNWReference { fixup.Type.Section, offsetOf(fixup.Type) } };
    }
    SectionEntry* entries = SinewGetSNWSectionArray(file.Header);
    for (size_t s = 0; s < count; ++s) {
        entries[s].PointerFixupArrayCount = pointerCounts[s];
        entries[s].MarshallingFixupArrayCount = marshallingCounts[s];
    }
    return true;
}

// Switches the file over to the new blocks and makes the header and section table describe them.
// It relies on the part offsets, sizes and blocks that WriteFixupsAndFlattenSections has just set.
void PlatformConversion::Install()
{
    SectionEntry* entries = SinewGetSNWSectionArray(file.Header);
    auto offsetOf = [this](Location at) { return uint32_t(partOffsets[3 * at.Section + at.Part] + at.Offset); };
    file.Header->RootTypeReference = SNWReference { rootType.Section, offsetOf(rootType) };
    file.Header->RootObjectReference = SNWReference { rootObject.Section, offsetOf(rootObject) };
    file.ByteReversed = !destination.LittleEndian;
    for (int32_t s = 0; s < file.SectionCount; ++s) {
        entries[s].ExpandedSize = uint32_t(flattenedSizes[size_t(s)]);
        entries[s].Alignment = alignments[size_t(s)];
        // The stops are the starts of parts 1 and 2, so the words end by Stop0 and the half words
        // by Stop1, padding included.
        entries[s].Stop0 = uint32_t(partOffsets[3 * size_t(s) + 1]);
        entries[s].Stop1 = uint32_t(partOffsets[3 * size_t(s) + 2]);
        // Memory supplied by a caller is not the file's to free. The new block is the file's own,
        // so the flag is cleared and the block will be freed with the file.
        if (!file.SectionCallerMemory[s])
            Free(file.SectionMemory[s]);
        file.SectionMemory[s] = flattened[size_t(s)];
        file.SectionCallerMemory[s] = false;
        file.SectionMarshallingDone[s] = file.ByteReversed;
    }
    // The blocks now belong to the file. Left in the list, they would be freed by Convert while
    // the file still uses them.
    flattened.clear();
}

} // namespace sinew
