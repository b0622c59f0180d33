// Rebuilds the sections of a file written by a platform of another pointer
// size (and possibly byte order) object by object into another layout,
// following the file's own stored type definitions and pointer fix-ups.
//
// Input: every section block in the file's own byte order with its pointer
// fields unset, and each section's pointer and marshalling fix-ups in this
// platform's order. On success each section has a new block, new fix-up
// arrays (their counts in the section entry match what was written), new
// stops and expanded size, and the header's root references point at the
// converted root. On failure the reason is logged and the file is as it was.
//
// Everything read from the file is checked against its section before it is
// read: objects, arrays and strings must end inside it. Pointers are found
// through an index of each section's fix-ups, not by searching.
#pragma once

#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Base/StlAllocator.h"
#include "ModelFile/Format/FileLayout.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace sinew {

class PlatformConversion
{
public:
    explicit PlatformConversion(SinewLoadedFile& file);

    bool Convert(int32_t sourcePointerSize, bool sourceLittleEndian, int32_t destinationPointerSize,
        bool destinationLittleEndian, PointerFixup** pointerFixups, MarshallingFixup** marshallingFixups);

private:
    // A place in the converted data: section, part (0 words, 1 half-words,
    // 2 bytes) and offset within the part.
    struct Location
    {
        uint32_t Section;
        uint32_t Part;
        uint32_t Offset;

        Location At(uint32_t bytes) const { return Location { Section, Part, Offset + bytes }; }
    };
    struct RecordedPointer
    {
        Location From;
        Location To;
    };
    struct RecordedMarshalling
    {
        Location Object;
        Location Type;
        uint32_t Count;
    };
    struct Layout
    {
        uint32_t PointerBytes;
        uint32_t RecordSize;
        uint32_t ReferenceTypeOffset;
        uint32_t ArrayWidthOffset;
        bool LittleEndian;
    };
    struct SourceRecord
    {
        uint32_t Kind;
        uint32_t StoredWidth;
        uint32_t Width; // 0 counted as 1, taken modulo 2^30
        SNWReference NameField;
        SNWReference ReferenceTypeField;
    };
    struct SectionParts
    {
        uint64_t Running[3] = {};
        std::vector<uint8_t, StlAllocator<uint8_t>> Buffers[3];
    };
    template <typename K, typename V> using Map = std::map<K, V, std::less<K>, StlAllocator<std::pair<const K, V>>>;
    using FixupIndex = std::unordered_map<uint32_t, SNWReference, std::hash<uint32_t>, std::equal_to<uint32_t>,
        StlAllocator<std::pair<const uint32_t, SNWReference>>>;

    static Layout LayoutFor(int32_t pointerSize, bool littleEndian);
    static uint64_t Key(SNWReference at) { return (uint64_t(at.SectionIndex) << 32) | at.Offset; }

    bool Run(PointerFixup** pointerFixups, MarshallingFixup** marshallingFixups);
    void IndexFixups(PointerFixup* const* pointerFixups);
    bool TraverseRoot();

    // Reading the source.
    bool IsValid(SNWReference at) const;
    const uint8_t* SourceBytes(SNWReference at, uint64_t byteCount) const;
    bool ReadWord(SNWReference at, uint32_t* value) const;
    bool FindPointer(SNWReference field, SNWReference* target) const;
    bool ReadRecord(SNWReference type, uint32_t index, SourceRecord* record) const;
    bool TypeSizes(SNWReference type, int32_t depth, uint64_t* sourceSize, uint64_t* destinationSize);
    bool MemberSizes(const SourceRecord& record, int32_t depth, uint64_t* sourceSize, uint64_t* destinationSize);
    bool ObjectMarshalling(SNWReference type, int32_t depth, uint32_t* marshalling);

    // Writing the destination.
    uint8_t* DestinationBytes(Location at, uint64_t byteCount);
    void WriteWord(Location at, uint32_t value);
    void WritePointer(Location at, uint32_t value);
    Location Reserve(uint32_t section, uint32_t part, uint64_t byteCount, bool align);
    void RecordPointer(Location from, Location to) { recordedPointers.push_back({ from, to }); }

    bool TraverseTree(
        SNWReference object, SNWReference type, int32_t depth, Location* objectDestination, Location* typeDestination);
    bool CopyType(SNWReference type, int32_t depth, Location* destination);
    bool CopyString(SNWReference field, Location destinationField);
    bool CopyObjectData(SNWReference object, SNWReference type, uint32_t part, bool align, Location* destination);
    bool CopyMembers(SNWReference object, SNWReference type, Location destination, int32_t depth);
    bool CopySubObjects(SNWReference object, SNWReference type, Location objectDestination, int32_t depth);
    bool CopyArray(SNWReference array, uint32_t count, SNWReference elementType, Location elementTypeDestination,
        int32_t depth, Location* destination, const char* kindName);
    bool WriteFixupsAndFlattenSections(PointerFixup** pointerFixups, MarshallingFixup** marshallingFixups);
    void Install();

    SinewLoadedFile& file;
    Layout source {};
    Layout destination {};
    bool swapSource = false;
    std::vector<FixupIndex, StlAllocator<FixupIndex>> fixupIndexes;
    Map<uint64_t, Location> objectMap;
    Map<uint64_t, std::pair<uint64_t, uint64_t>> typeSizes;
    std::vector<RecordedPointer, StlAllocator<RecordedPointer>> recordedPointers;
    std::vector<RecordedMarshalling, StlAllocator<RecordedMarshalling>> recordedMarshallings;
    std::vector<SectionParts, StlAllocator<SectionParts>> parts;
    std::vector<uint32_t, StlAllocator<uint32_t>> alignments; // per section
    std::vector<void*, StlAllocator<void*>> flattened;
    std::vector<uint64_t, StlAllocator<uint64_t>> flattenedSizes;
    std::vector<uint64_t, StlAllocator<uint64_t>> partOffsets; // three per section
    Location rootObject {};
    Location rootType {};
};

} // namespace sinew
