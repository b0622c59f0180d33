/*
 * Builds a model file in memory from type-described object trees or hand-placed chunks, then lays
 * it out as one block of bytes. Data is appended to three parts per section, and a place in it is
 * kept as section, part and offset, because final offsets are known only when the parts stop
 * growing. Each pointer slot is zeroed in the copy and queued with its target; the closing calls
 * turn that queue into fix-ups, or into plain offsets for raw output. Alignments and section
 * assignments act at the moment data is added, so they must be set before it.
 */
#include "ModelFile/Writing/FileBuilder.h"

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Base/FileWriter.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StlAllocator.h"
#include "ModelFile/Format/Crc32.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Format/MemberIterator.h"

#include <cstring>
#include <map>
#include <new>
#include <vector>

namespace sinew {

namespace {

template <typename T> using Vector = std::vector<T, StlAllocator<T>>;

template <typename Key, typename Value, typename Less = std::less<Key>>
using Map = std::map<Key, Value, Less, StlAllocator<std::pair<const Key, Value>>>;

// Strings are merged by their text, not their address: whether the compiler
// or linker merged two equal literals must not change the bytes of a file.
struct TextLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// One section while it grows. The parts are separate vectors so that data can go to the end of any
// of them at any time; they are joined in index order only when the output is laid out.
struct BuiltSection
{
    Vector<uint8_t> parts[3];
    // Pointer arrays hold 8-byte pointers, which the game indexes directly.
    uint32_t alignment = 8;
    SinewCompression compression = SinewNoCompression;
};

// A section's data as it is stored: the compressor's output, or the parts
// themselves when the section is plain (or its stream fell back to plain).
struct StoredSection
{
    MemoryWriter compressed;
    SinewCompression compression = SinewNoCompression;
    uint32_t size = 0;
};

// A pointer slot and its target, both as places still to be resolved: an offset within a part
// becomes a section offset only once the parts before it have their final size.
struct PendingPointer
{
    BuilderLocation from;
    BuilderLocation to;
};

struct PendingMarshalling
{
    BuilderLocation first;
    uint32_t count;
    BuilderLocation type;
};

// Where an array was written and how many objects it held, so that a later request for the same
// address can tell whether that copy is long enough.
struct WrittenObjects
{
    BuilderLocation location;
    int64_t count;
};

BuilderLocation Advance(BuilderLocation location, int64_t bytes)
{
    location.Offset += static_cast<uint32_t>(bytes);
    return location;
}

// Mixed objects are tested for first and share the part of the plain bytes; whatever is neither
// mixed, bytes nor half words counts as words.
int32_t PartFor(uint32_t marshalling)
{
    if (SinewIsMixedMarshalling(marshalling) || marshalling == SinewMarshallBytes)
        return BytePart;
    return marshalling == SinewMarshallHalfWords ? HalfWordPart : WordPart;
}

} // namespace

// Everything gathered between construction and the closing call. The lay-out steps are const and
// put their results in tables of their own, so closing leaves the gathered data as it was.
struct FileBuilder::State
{
    Vector<BuiltSection> sections;
    uint32_t typeTag = 0;
    uint32_t extraTags[4] = {};
    uint32_t stringDatabaseCRC = 0;
    Vector<PendingPointer> pointers;
    Vector<PendingMarshalling> marshallings;
    // Looked up while objects are being written, not at the end: assigning a type after its
    // objects went in does not move them.
    Map<const SinewDataTypeMember*, int32_t> typeSections;
    int32_t defaultSection = 0;
    // Keyed by address and type together, as a struct and its first member share an address but
    // are different objects. This map and the others are only searched, never walked, so the
    // addresses they sort by cannot change the order of the bytes.
    Map<std::pair<const void*, const void*>, WrittenObjects> objects;
    // The keys are the callers' own pointers, not copies: a text must stay in place and unchanged
    // for as long as more strings are written.
    Map<const char*, BuilderLocation, TextLess> strings;
    Map<const SinewDataTypeMember*, BuilderLocation> types;
    BuilderLocation rootType = {};
    BuilderLocation rootObject = {};

    // Appends a chunk to one part and gives its place; null data reserves that many zero bytes.
    // The vector may move as it grows, so callers keep the place and not an address into it.
    BuilderLocation Add(int32_t section, int32_t part, const void* data, size_t size)
    {
        BuiltSection& target = sections[section];
        Vector<uint8_t>& bytes = target.parts[part];
        const BuilderLocation location = { section, part, static_cast<uint32_t>(bytes.size()) };
        const uint8_t* from = static_cast<const uint8_t*>(data);
        if (from)
            bytes.insert(bytes.end(), from, from + size);
        else
            bytes.resize(bytes.size() + size, 0);
        // Rounding the end up keeps the next chunk aligned, and the part that follows this one
        // too: with alignment 8, a first chunk of 13 bytes ends at (13 + 7) / 8 * 8 = 16.
        bytes.resize((bytes.size() + target.alignment - 1) / target.alignment * target.alignment, 0);
        return location;
    }

    // A copied slot still holds an address of the running process, which may differ from run to
    // run. Zeroing it keeps that out of the file and makes a slot without a target read as null.
    void ZeroPointer(BuilderLocation at)
    {
        std::memset(sections[at.Section].parts[at.Part].data() + at.Offset, 0, sizeof(void*));
    }

    void Point(BuilderLocation from, BuilderLocation to)
    {
        ZeroPointer(from);
        pointers.push_back(PendingPointer { from, to });
    }

    int32_t SectionFor(const SinewDataTypeMember* type) const
    {
        auto assigned = typeSections.find(type);
        return assigned != typeSections.end() ? assigned->second : defaultSection;
    }

    // The first use of a text decides its section; later uses, from whatever section, point at
    // that one copy.
    BuilderLocation WriteString(const char* text, int32_t section)
    {
        auto written = strings.find(text);
        if (written != strings.end())
            return written->second;
        const BuilderLocation location = Add(section, BytePart, text, std::strlen(text) + 1);
        strings[text] = location;
        return location;
    }

    BuilderLocation WriteType(const SinewDataTypeMember* type)
    {
        auto written = types.find(type);
        if (written != types.end())
            return written->second;
        const size_t recordsSize = static_cast<size_t>(SinewGetTotalTypeSize(type));
        const BuilderLocation location = Add(defaultSection, WordPart, type, recordsSize);
        // Entered before the records are followed: a type that refers to itself, as a tree node
        // does, then finds its own place instead of recursing without end.
        types[type] = location;
        for (size_t i = 0; type[i].Type != SinewEndMember; ++i) {
            const BuilderLocation record = Advance(location, int64_t(i * sizeof(SinewDataTypeMember)));
            // This slot is cleared and gets no target, so it is null in the file; the two below
            // may be queued again with one.
            ZeroPointer(Advance(record, offsetof(SinewDataTypeMember, ReservedPointer)));
            ZeroPointer(Advance(record, offsetof(SinewDataTypeMember, Name)));
            ZeroPointer(Advance(record, offsetof(SinewDataTypeMember, ReferenceType)));
            if (type[i].Name)
                Point(Advance(record, offsetof(SinewDataTypeMember, Name)), WriteString(type[i].Name, defaultSection));
            if (type[i].ReferenceType)
                Point(Advance(record, offsetof(SinewDataTypeMember, ReferenceType)), WriteType(type[i].ReferenceType));
        }
        return location;
    }

    // Writes count objects and what they point to, depth first. An earlier copy of the same
    // address and type serves again if it holds at least count objects. After a copy of 1, a
    // request for 3 writes a new array of 3, while pointers already queued keep the old copy.
    BuilderLocation WriteObjects(const SinewDataTypeMember* type, const void* address, int64_t count)
    {
        auto written = objects.find({ address, type });
        if (written != objects.end() && written->second.count >= count)
            return written->second.location;
        const int64_t objectSize = SinewGetTotalObjectSize(type);
        const uint32_t marshalling = SinewGetObjectMarshalling(type);
        const BuilderLocation location
            = Add(SectionFor(type), PartFor(marshalling), address, static_cast<size_t>(objectSize * count));
        // Entered before the members are followed, so that a cycle, such as a child pointing back
        // at its parent, ends at the lookup above.
        objects[{ address, type }] = WrittenObjects { location, count };
        // Mixed objects are queued with their type and count. The others need no entry: the part
        // they lie in tells their width, and the ends of the parts go into the section table.
        if (SinewIsMixedMarshalling(marshalling))
            marshallings.push_back(PendingMarshalling { location, static_cast<uint32_t>(count), WriteType(type) });
        // Members are read from the caller's object, not from the copy: the copy loses its
        // pointers as the walk goes on, and its bytes may move when the part grows.
        const uint8_t* object = static_cast<const uint8_t*>(address);
        for (int64_t i = 0; i < count; ++i)
            WriteMembers(type, object + i * objectSize, Advance(location, i * objectSize));
        return location;
    }

    // Writes what the array of count objects points to; null when there is nothing.
    void PointAtObjects(BuilderLocation from, const SinewDataTypeMember* type, const void* address, int64_t count)
    {
        ZeroPointer(from);
        if (type && address && count > 0)
            Point(from, WriteObjects(type, address, count));
    }

    // Makes a new array of slots in the section of the referring member and fills it entry by
    // entry. A null entry stays a null slot, so the indices of the others are kept.
    void WriteReferenceArray(BuilderLocation from, const SinewDataTypeMember* type, void* const* array, int32_t count)
    {
        ZeroPointer(from);
        if (array == nullptr || count <= 0)
            return;
        const BuilderLocation slots = Add(from.Section, WordPart, nullptr, size_t(count) * sizeof(void*));
        for (int32_t i = 0; i < count; ++i) {
            const void* target = ReadPointer(reinterpret_cast<const uint8_t*>(array) + i * sizeof(void*));
            PointAtObjects(Advance(slots, i * int64_t(sizeof(void*))), type, target, 1);
        }
        Point(from, slots);
    }

    // The object's bytes are already in the part, so only members that hold pointers need work. A
    // member lies as far from the start of the copy as from the start of the object, which gives
    // its place.
    void WriteMembers(const SinewDataTypeMember* type, const uint8_t* object, BuilderLocation location)
    {
        for (MemberIterator walk = IterateOverMembers(type, const_cast<uint8_t*>(object)); MemberIteratorIsValid(walk);
             AdvanceMemberIterator(walk)) {
            const BuilderLocation at = Advance(location, walk.Data - object);
            const uint8_t* data = walk.Data;
            const auto* target = walk.Type->ReferenceType;
            switch (walk.Kind) {
            case SinewInlineMember:
                // The member's bytes came along with this object, so its pointers are handled
                // where they lie. Its strings go to the section of the inline type, not of the
                // type around it.
                WriteMembers(target, data, at);
                break;
            case SinewStringMember:
                ZeroPointer(at);
                if (ReadPointer(data))
                    Point(at, WriteString(static_cast<const char*>(ReadPointer(data)), SectionFor(type)));
                break;
            case SinewReferenceMember:
            case SinewEmptyReferenceMember:
                PointAtObjects(at, target, ReadPointer(data), 1);
                break;
            case SinewReferenceToArrayMember:
                // The count takes bytes 0 to 3 and the pointer follows at once at 4, with no
                // padding up to 8.
                PointAtObjects(Advance(at, 4), target, ReadPointer(data + 4), ReadInt32(data));
                break;
            case SinewArrayOfReferencesMember:
                WriteReferenceArray(
                    Advance(at, 4), target, static_cast<void* const*>(ReadPointer(data + 4)), ReadInt32(data));
                break;
            case SinewVariantReferenceMember:
                WriteVariant(at, Advance(at, 8), ReadPointer(data), ReadPointer(data + 8), 1);
                break;
            case SinewReferenceToVariantArrayMember:
                // Packed in the same way: the type pointer at 0, the count at 8, the object
                // pointer at 12.
                WriteVariant(at, Advance(at, 12), ReadPointer(data), ReadPointer(data + 12), ReadInt32(data + 8));
                break;
            default:
                break;
            }
        }
    }

    void WriteVariant(
        BuilderLocation typeSlot, BuilderLocation objectSlot, const void* type, const void* object, int64_t count)
    {
        ZeroPointer(typeSlot);
        const auto* definition = static_cast<const SinewDataTypeMember*>(type);
        // Without a definition the object can be neither measured nor walked, so PointAtObjects
        // leaves its slot null even when an object is given.
        if (definition)
            Point(typeSlot, WriteType(definition));
        PointAtObjects(objectSlot, definition, object, count);
    }

    uint32_t SectionSize(int32_t section) const
    {
        const BuiltSection& built = sections[section];
        return static_cast<uint32_t>(built.parts[0].size() + built.parts[1].size() + built.parts[2].size());
    }

    // Turns a place into an offset from the start of its section, counted in uncompressed bytes.
    // With parts of 16, 8 and 24 bytes, offset 8 in the last part gives 16 + 8 + 8 = 32. The
    // answer holds only once nothing more is added to the earlier parts.
    SNWReference Resolve(BuilderLocation location) const
    {
        const BuiltSection& built = sections[location.Section];
        uint32_t offset = location.Offset;
        for (int32_t part = 0; part < location.Part; ++part)
            offset += static_cast<uint32_t>(built.parts[part].size());
        return SNWReference { static_cast<uint32_t>(location.Section), offset };
    }

    bool Store(int32_t section, StoredSection* stored) const;
    bool StoreSections(Vector<StoredSection>& stored) const;
    uint64_t LayOutTable(
        const Vector<StoredSection>& stored, uint32_t headerBlockSize, Vector<SectionEntry>& table) const;
    void CopyContents(const Vector<StoredSection>& stored, const Vector<SectionEntry>& table, uint8_t* bytes) const;
    void WriteHeader(uint32_t headerBlockSize, uint64_t fileSize, uint8_t* bytes) const;
    bool Lay(BuiltFile* result) const;
};

namespace {

uint32_t PadTo4(uint64_t offset)
{
    return static_cast<uint32_t>((offset + 3) & ~uint64_t(3));
}

// The whole file's size once the sections and their fix-ups are laid out:
// at least as far as a reader reads the header block from (it reads the
// block's size in bytes from the end of the magic block on).
uint64_t FileSizeAfter(uint64_t cursor, uint32_t headerBlockSize)
{
    const uint64_t minimum = uint64_t(headerBlockSize) + MagicBlockSize;
    return cursor > minimum ? cursor : minimum;
}

} // namespace

// Compresses a section that asks for it, its three parts as three chunks.
bool FileBuilder::State::Store(int32_t section, StoredSection* stored) const
{
    const BuiltSection& built = sections[section];
    stored->size = SectionSize(section);
    // Nothing is written to the memory writer here, and CopyContents takes its being empty as the
    // sign to copy the parts themselves.
    if (built.compression == SinewNoCompression || stored->size == 0)
        return true;
    SinewFileCompressor* compressor
        = SinewBeginFileCompression(int32_t(stored->size), 3, built.compression, false, stored->compressed.Writer());
    bool compressed = compressor != nullptr;
    for (const Vector<uint8_t>& part : built.parts)
        compressed = compressed && SinewCompressContentsOfMemory(compressor, int32_t(part.size()), part.data());
    int32_t size = 0;
    SinewCompression compression = SinewNoCompression;
    // The compressor is ended first, whatever became of the chunks, and only then does their
    // result count. With the two tests swapped, a failed chunk would leave it without its end
    // call.
    if (!SinewEndFileCompression(compressor, &size, &compression) || !compressed) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Unable to compress section %d", section);
        return false;
    }
    // What the compressor reports goes into the table, not what was asked for, as the two may
    // differ.
    stored->compression = compression;
    stored->size = uint32_t(size);
    return true;
}

// Step 1: each section's stored bytes (compressed where asked).
bool FileBuilder::State::StoreSections(Vector<StoredSection>& stored) const
{
    for (size_t s = 0; s < stored.size(); ++s)
        if (!Store(int32_t(s), &stored[s]))
            return false;
    return true;
}

// Step 2: the section table; gives the end of the last fix-up array.
uint64_t FileBuilder::State::LayOutTable(
    const Vector<StoredSection>& stored, uint32_t headerBlockSize, Vector<SectionEntry>& table) const
{
    // The order in the file is the header block, the data of the sections, the pointer fix-up
    // arrays of all sections, then their marshalling fix-up arrays.
    uint64_t cursor = headerBlockSize;
    for (size_t s = 0; s < table.size(); ++s) {
        SectionEntry& entry = table[s];
        entry.Compression = uint32_t(stored[s].compression);
        entry.Alignment = sections[s].alignment;
        entry.ExpandedSize = SectionSize(int32_t(s));
        entry.DataSize = stored[s].size;
        // The stops are where the second and third parts begin in the expanded data: parts of 16,
        // 8 and 24 bytes give 16 and 24, with an expanded size of 48.
        entry.Stop0 = static_cast<uint32_t>(sections[s].parts[0].size());
        entry.Stop1 = entry.Stop0 + static_cast<uint32_t>(sections[s].parts[1].size());
        entry.DataOffset = static_cast<uint32_t>(cursor);
        // The next section starts at a multiple of 4: 13 bytes stored at 200 end at 213, and the
        // following data begins at 216.
        cursor = PadTo4(cursor + entry.DataSize);
    }
    // The counts are only added to, so the table must arrive with them at zero. They must also be
    // complete before the loops below, as an array's offset depends on the counts of the sections
    // before it.
    for (const PendingPointer& pointer : pointers)
        ++table[pointer.from.Section].PointerFixupArrayCount;
    for (const PendingMarshalling& marshalling : marshallings)
        ++table[marshalling.first.Section].MarshallingFixupArrayCount;
    for (SectionEntry& entry : table) {
        entry.PointerFixupArrayOffset = static_cast<uint32_t>(cursor);
        cursor += uint64_t(entry.PointerFixupArrayCount) * sizeof(PointerFixup);
    }
    for (SectionEntry& entry : table) {
        entry.MarshallingFixupArrayOffset = static_cast<uint32_t>(cursor);
        cursor += uint64_t(entry.MarshallingFixupArrayCount) * sizeof(MarshallingFixup);
    }
    return cursor;
}

// Step 3: the section table, the sections' data and their fix-ups.
void FileBuilder::State::CopyContents(
    const Vector<StoredSection>& stored, const Vector<SectionEntry>& table, uint8_t* bytes) const
{
    std::memcpy(bytes + MagicBlockSize + SectionTableOffset, table.data(), table.size() * sizeof(SectionEntry));
    for (size_t s = 0; s < table.size(); ++s) {
        uint8_t* at = bytes + table[s].DataOffset;
        if (stored[s].compressed.Size() > 0) {
            std::memcpy(at, stored[s].compressed.Bytes(), stored[s].compressed.Size());
            continue;
        }
        for (const Vector<uint8_t>& part : sections[s].parts) {
            // An empty vector may give a null pointer, which memcpy must not be handed even for
            // zero bytes.
            if (!part.empty())
                std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
    }
    // One write position per section: the queues hold entries in the order they were found, with
    // the sections mixed, and each goes to the next free place in its own section's array.
    // LayOutTable counted the same queues, so the arrays come out exactly full.
    Vector<uint32_t> pointerCursor(table.size()), marshallingCursor(table.size());
    for (size_t s = 0; s < table.size(); ++s) {
        pointerCursor[s] = table[s].PointerFixupArrayOffset;
        marshallingCursor[s] = table[s].MarshallingFixupArrayOffset;
    }
    for (const PendingPointer& pointer : pointers) {
        // The slot needs only its offset, since its section is the one that owns the array; the
        // target may lie in another section and needs both.
        const PointerFixup fixup = { Resolve(pointer.from).Offset, Resolve(pointer.to) };
        std::memcpy(bytes + pointerCursor[pointer.from.Section], &fixup, sizeof fixup);
        pointerCursor[pointer.from.Section] += sizeof fixup;
    }
    for (const PendingMarshalling& marshalling : marshallings) {
        const MarshallingFixup fixup
            = { marshalling.count, Resolve(marshalling.first).Offset, Resolve(marshalling.type) };
        std::memcpy(bytes + marshallingCursor[marshalling.first.Section], &fixup, sizeof fixup);
        marshallingCursor[marshalling.first.Section] += sizeof fixup;
    }
}

// Step 4: magic block and header, whose CRC covers everything after them.
void FileBuilder::State::WriteHeader(uint32_t headerBlockSize, uint64_t fileSize, uint8_t* bytes) const
{
    const uint32_t coveredFrom = MagicBlockSize + SectionTableOffset;
    MagicBlock magic = SinewSNWFileMV_ThisPlatform;
    magic.HeaderSize = headerBlockSize;
    SinewFileHeader header = {};
    header.FormatRevision = FormatRevision;
    header.FileSize = static_cast<uint32_t>(fileSize);
    // The sum takes in the section table, the data and the fix-ups, so those must be in place
    // before this runs. The header stays outside, as it holds the sum itself.
    header.FileCRC = SinewComputeCRC32(bytes + coveredFrom, fileSize - coveredFrom);
    header.SectionTableOffset = SectionTableOffset;
    header.SectionCount = static_cast<uint32_t>(sections.size());
    header.RootTypeReference = Resolve(rootType);
    header.RootObjectReference = Resolve(rootObject);
    header.TypeTag = typeTag;
    std::memcpy(header.ExtraTags, extraTags, sizeof extraTags);
    header.StringDatabaseCRC = stringDatabaseCRC;
    std::memcpy(bytes, &magic, sizeof magic);
    std::memcpy(bytes + MagicBlockSize, &header, sizeof header);
}

// Each step feeds the next: compression settles the stored sizes, these settle the offsets, and
// the end of the last array settles how much to allocate.
bool FileBuilder::State::Lay(BuiltFile* result) const
{
    const uint32_t count = static_cast<uint32_t>(sections.size());
    const uint32_t headerBlockSize = MagicBlockSize + SectionTableOffset + count * uint32_t(sizeof(SectionEntry));
    Vector<StoredSection> stored(count);
    if (!StoreSections(stored))
        return false;
    Vector<SectionEntry> table(count);
    const uint64_t fileSize = FileSizeAfter(LayOutTable(stored, headerBlockSize, table), headerBlockSize);
    if (fileSize > UINT32_MAX) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "File would be larger than 4 GiB");
        return false;
    }
    uint8_t* bytes = static_cast<uint8_t*>(AllocateSize(fileSize));
    if (bytes == nullptr)
        return false;
    // The padding between sections is not written later but is covered by the CRC, so it needs
    // fixed contents for equal input to give equal files.
    std::memset(bytes, 0, fileSize);
    CopyContents(stored, table, bytes);
    WriteHeader(headerBlockSize, fileSize, bytes);
    // The block now belongs to the caller, who releases it with Free, as EndToFile does.
    result->Bytes = bytes;
    result->Size = fileSize;
    return true;
}

// A count of zero or less still gives one section. When memory runs out the state stays null, and
// the building and closing methods then do nothing or return false.
FileBuilder::FileBuilder(int32_t sectionCount, uint32_t typeTag)
    : state(nullptr)
{
    state = New<State>(__FILE__, __LINE__);
    if (state == nullptr)
        return;
    state->typeTag = typeTag;
    try {
        state->sections.resize(size_t(sectionCount > 0 ? sectionCount : 1));
    } catch (const std::bad_alloc&) {
        Delete(__FILE__, __LINE__, state);
        state = nullptr;
    }
}

FileBuilder::~FileBuilder()
{
    Delete(__FILE__, __LINE__, state);
}

// Belongs before the section's first chunk, as only chunks added afterwards are padded to it.
// Values below 4 or not a power of two are ignored: 24 & 23 is 16, not 0, so 24 leaves the earlier
// alignment in force.
void FileBuilder::SetSectionAlignment(int32_t section, uint32_t alignment)
{
    if (state && alignment >= 4 && (alignment & (alignment - 1)) == 0)
        state->sections[size_t(section)].alignment = alignment;
}

// Read only when the file is laid out, so it may be set at any time before End; EndRaw takes no
// notice of it.
void FileBuilder::SetSectionCompression(int32_t section, SinewCompression compression)
{
    // Squash0 has no encoder; every reader decodes Squash1.
    if (state)
        state->sections[size_t(section)].compression
            = compression == SinewSquash0Compression ? SinewSquash1Compression : compression;
}

void FileBuilder::SetExtraTag(int32_t index, uint32_t value)
{
    if (state)
        state->extraTags[index] = value;
}

void FileBuilder::SetStringDatabaseCRC(uint32_t crc)
{
    if (state)
        state->stringDatabaseCRC = crc;
}

// If there is no memory for a new entry, the type stays unassigned and its objects go to the
// default section.
void FileBuilder::AssignSection(const SinewDataTypeMember* type, int32_t section)
{
    try {
        if (state)
            state->typeSections[type] = section;
    } catch (const std::bad_alloc&) {
    }
}

// Takes type definitions as well as the objects of unassigned types. What is already written stays
// where it is.
void FileBuilder::SetDefaultSection(int32_t section)
{
    if (state)
        state->defaultSection = section;
}

// The bytes go in as they are: no earlier copy is looked for and no pointer in them is followed,
// so each pointer inside needs a MarkPointer of its own.
bool FileBuilder::AddChunk(int32_t section, int32_t part, const void* data, size_t size, BuilderLocation* result)
{
    try {
        if (state == nullptr)
            return false;
        *result = state->Add(section, part, data, size);
        return true;
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Out of memory while building a file");
        return false;
    }
}

// The slot must already have been added, because it is zeroed at once; the offsets of both ends
// are worked out only at the end.
void FileBuilder::MarkPointer(BuilderLocation from, BuilderLocation to)
{
    if (state)
        state->Point(from, to);
}

void FileBuilder::MarkMarshalling(BuilderLocation first, uint32_t count, BuilderLocation type)
{
    if (state)
        state->marshallings.push_back(PendingMarshalling { first, count, type });
}

// The type goes in before the objects, so objects that share its part of the default section come
// after it.
bool FileBuilder::WriteRootTree(const SinewDataTypeMember* type, const void* object)
{
    try {
        if (state == nullptr || type == nullptr || object == nullptr)
            return false;
        state->rootType = state->WriteType(type);
        state->rootObject = state->WriteObjects(type, object, 1);
        return true;
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Out of memory while building a file");
        return false;
    }
}

// The objects go in first. A definition needed on the way, for a variant or for mixed objects, is
// still written at that point, so the root type comes last only if nothing asked for it earlier.
bool FileBuilder::WriteRootTreeFirst(const SinewDataTypeMember* type, const void* object)
{
    try {
        if (state == nullptr || type == nullptr || object == nullptr)
            return false;
        state->rootObject = state->WriteObjects(type, object, 1);
        state->rootType = state->WriteType(type);
        return true;
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Out of memory while building a file");
        return false;
    }
}

void FileBuilder::SetRoot(BuilderLocation type, BuilderLocation object)
{
    if (state) {
        state->rootType = type;
        state->rootObject = object;
    }
}

// Gives section 0 alone, its three parts joined, without header, section table or fix-ups.
// Pointers within it become 64-bit offsets from the start of the block; tags, roots and queued
// marshalling play no part.
bool FileBuilder::EndRaw(BuiltFile* result)
{
    *result = BuiltFile { nullptr, 0 };
    if (state == nullptr)
        return false;
    const uint64_t size = state->SectionSize(0);
    // At least one byte is asked for, so that an empty section cannot be mistaken for a failed
    // allocation.
    uint8_t* bytes = static_cast<uint8_t*>(AllocateSize(size > 0 ? size : 1));
    if (bytes == nullptr) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Out of memory while building a file");
        return false;
    }
    uint8_t* at = bytes;
    for (const Vector<uint8_t>& part : state->sections[0].parts) {
        if (!part.empty())
            std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    for (const PendingPointer& pointer : state->pointers) {
        // A slot here whose target lies in another section keeps the zeros Point gave it, as no
        // offset into this block could name that target.
        if (pointer.from.Section != 0 || pointer.to.Section != 0)
            continue;
        const uint64_t target = state->Resolve(pointer.to).Offset;
        std::memcpy(bytes + state->Resolve(pointer.from).Offset, &target, sizeof target);
    }
    result->Bytes = bytes;
    result->Size = size;
    return true;
}

// The result is cleared first and filled in only when the whole file is laid out, so after a
// failure it holds null and 0.
bool FileBuilder::End(BuiltFile* result)
{
    *result = BuiltFile { nullptr, 0 };
    try {
        return state && state->Lay(result);
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Out of memory while building a file");
        return false;
    }
}

bool FileBuilder::EndToFile(const char* fileName)
{
    BuiltFile built;
    if (!End(&built))
        return false;
    const bool written = WriteWholeFile(fileName, built.Bytes, built.Size);
    if (!written)
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Unable to write %s", fileName);
    // The block is owned here and released whether or not the write succeeded.
    Free(built.Bytes);
    return written;
}

} // namespace sinew
