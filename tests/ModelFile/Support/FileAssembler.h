// Lays out model files byte by byte, in either byte order, without the
// library's writer: the reader is tested against files its own writer did
// not make, and the faults of damaged files are made here on purpose.
//
// Objects are written as chunks into the word, half-word or byte part of a
// section; every value goes out in the file's byte order, pointers as zero
// bytes of the header's pointer size with a fix-up to a place that is
// resolved when the file is built. A 32-bit file has 32-byte member records.
#pragma once

#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Format/Crc32.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace assembler {

enum Part
{
    Words = 0,
    HalfWords = 1,
    Bytes = 2,
};

struct Place
{
    int section = -1; // -1: no place (a null pointer)
    int part = 0;
    uint32_t offset = 0;

    Place At(uint32_t bytes) const { return Place { section, part, offset + bytes }; }
};

struct Section
{
    std::vector<uint8_t> parts[3];
    uint32_t alignment = 4;
    uint32_t compression = 0;
};

struct PlacedPointerFixup
{
    Place from;
    Place to;
};

struct PlacedMarshallingFixup
{
    Place first;
    uint32_t count;
    Place type;
};

// What a test may change in the header and magic block of the built file.
struct Header
{
    uint32_t formatRevision = 7;
    uint32_t typeTag = 0x80000024;
    uint32_t extraTags[4] = {};
    uint32_t stringDatabaseCRC = 0;
    uint32_t headerFormat = 0;
    int32_t pointerSize = 64;
};

// A record member of a type definition written into a file.
struct Record
{
    uint32_t kind;
    const char* name;
    Place referenceType;
    int32_t width = 0;
};

class FileAssembler;

// One chunk being written into a part; it starts at an aligned offset.
class Chunk
{
public:
    Chunk(FileAssembler& file, int section, int part);
    Chunk& U32(uint32_t value);
    Chunk& F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return U32(bits);
    }
    Chunk& U16(uint16_t value);
    Chunk& U8(uint8_t value);
    Chunk& Text(const char* text);
    // A pointer to the place (a null pointer for an empty place).
    Chunk& Pointer(Place target);
    // A pointer whose stored bytes are left as given, without a fix-up.
    Chunk& RawPointer(uint64_t stored);
    Place Start() const { return start; }
    Place End();

private:
    // Appends the bytes of a value already in the file's byte order.
    template <typename T> Chunk& Value(T stored);

    FileAssembler& file;
    Place start;
};

class FileAssembler
{
public:
    FileAssembler(bool bigEndian, int sectionCount)
        : bigEndian(bigEndian)
        , sections(size_t(sectionCount))
    {
    }

    Chunk Begin(int section, int part) { return Chunk(*this, section, part); }
    Section& SectionAt(int index) { return sections[size_t(index)]; }
    void Fixup(Place from, Place to) { pointers.push_back({ from, to }); }
    // A fix-up with raw values, for damaged files.
    void RawFixup(int ownerSection, uint32_t fromOffset, uint32_t toSection, uint32_t toOffset)
    {
        rawPointers.push_back({ ownerSection, { fromOffset, toSection, toOffset } });
    }
    void Marshal(Place first, uint32_t count, Place type) { marshallings.push_back({ first, count, type }); }
    void SetRoot(Place type, Place object)
    {
        rootType = type;
        rootObject = object;
    }

    Place String(int section, const char* text) { return Begin(section, Bytes).Text(text).End(); }

    // A type definition of the given records and an end record, in the word part.
    Place Type(int section, const std::vector<Record>& records)
    {
        Chunk chunk = Begin(section, Words);
        for (const Record& record : records) {
            chunk.U32(record.kind);
            chunk.Pointer(record.name ? String(section, record.name) : Place {});
            chunk.Pointer(record.referenceType);
            chunk.U32(uint32_t(record.width)).U32(0).U32(0).U32(0).Pointer(Place {});
        }
        for (int i = 0; i < RecordSize(); i += 4)
            chunk.U32(0);
        return chunk.End();
    }

    int PointerBytes() const { return header.pointerSize / 8; }
    int RecordSize() const { return 20 + 3 * PointerBytes(); }

    Header header;

    std::vector<uint8_t> Build() const
    {
        const uint32_t count = uint32_t(sections.size());
        const uint32_t headerSize = 104 + 44 * count;
        std::vector<uint8_t> file(headerSize, 0);
        std::vector<uint32_t> table(11 * count, 0);
        for (uint32_t s = 0; s < count; ++s) {
            const Section& section = sections[s];
            uint32_t* entry = &table[11 * s];
            Pad(file);
            entry[0] = section.compression;
            entry[1] = uint32_t(file.size());
            for (const std::vector<uint8_t>& part : section.parts)
                file.insert(file.end(), part.begin(), part.end());
            entry[2] = entry[3] = uint32_t(file.size()) - entry[1];
            entry[4] = section.alignment;
            entry[5] = uint32_t(section.parts[0].size());
            entry[6] = entry[5] + uint32_t(section.parts[1].size());
        }
        for (uint32_t s = 0; s < count; ++s) {
            Pad(file);
            table[11 * s + 7] = uint32_t(file.size());
            for (const PlacedPointerFixup& fixup : pointers) {
                if (fixup.from.section != int(s) || fixup.to.section < 0)
                    continue;
                PutWord(file, Resolve(fixup.from));
                PutWord(file, uint32_t(fixup.to.section));
                PutWord(file, Resolve(fixup.to));
                ++table[11 * s + 8];
            }
            for (const auto& raw : rawPointers) {
                if (raw.first != int(s))
                    continue;
                for (uint32_t word : raw.second)
                    PutWord(file, word);
                ++table[11 * s + 8];
            }
        }
        for (uint32_t s = 0; s < count; ++s) {
            table[11 * s + 9] = uint32_t(file.size());
            for (const PlacedMarshallingFixup& fixup : marshallings) {
                if (fixup.first.section != int(s))
                    continue;
                PutWord(file, fixup.count);
                PutWord(file, Resolve(fixup.first));
                PutWord(file, uint32_t(fixup.type.section));
                PutWord(file, Resolve(fixup.type));
                ++table[11 * s + 10];
            }
        }
        while (file.size() < headerSize + 32)
            file.push_back(0);
        for (uint32_t i = 0; i < table.size(); ++i)
            SetWord(file, 104 + 4 * i, table[i]);

        SinewMagicBlock magic;
        SinewGetMagicValueForPlatform(header.pointerSize, !bigEndian, &magic);
        for (int i = 0; i < 4; ++i)
            SetWord(file, 4 * i, magic.MagicValue[i]);
        SetWord(file, 16, headerSize);
        SetWord(file, 20, header.headerFormat);
        const uint32_t words[18] = { header.formatRevision, uint32_t(file.size()), 0, 72, count,
            uint32_t(rootType.section), Resolve(rootType), uint32_t(rootObject.section), Resolve(rootObject),
            header.typeTag, header.extraTags[0], header.extraTags[1], header.extraTags[2], header.extraTags[3],
            header.stringDatabaseCRC, 0, 0, 0 };
        for (int i = 0; i < 18; ++i)
            SetWord(file, 32 + 4 * i, words[i]);
        SetWord(file, 40, SinewComputeCRC32(file.data() + 104, file.size() - 104));
        return file;
    }

    // Stores a 32-bit word at an offset of the built file in its byte order.
    void SetWord(std::vector<uint8_t>& file, size_t offset, uint32_t value) const
    {
        if (bigEndian)
            value = __builtin_bswap32(value);
        std::memcpy(file.data() + offset, &value, 4);
    }

private:
    friend class Chunk;

    void PutWord(std::vector<uint8_t>& file, uint32_t value) const
    {
        file.resize(file.size() + 4);
        SetWord(file, file.size() - 4, value);
    }

    static void Pad(std::vector<uint8_t>& file)
    {
        while (file.size() % 4)
            file.push_back(0);
    }

    uint32_t Resolve(Place place) const
    {
        if (place.section < 0)
            return 0;
        uint32_t offset = place.offset;
        for (int part = 0; part < place.part; ++part)
            offset += uint32_t(sections[size_t(place.section)].parts[part].size());
        return offset;
    }

    bool bigEndian;
    std::vector<Section> sections;
    std::vector<PlacedPointerFixup> pointers;
    std::vector<std::pair<int, std::vector<uint32_t>>> rawPointers;
    std::vector<PlacedMarshallingFixup> marshallings;
    Place rootType;
    Place rootObject;
};

inline Chunk::Chunk(FileAssembler& file, int section, int part)
    : file(file)
    , start { section, part, uint32_t(file.sections[size_t(section)].parts[part].size()) }
{
}

inline Chunk& Chunk::U32(uint32_t value)
{
    return Value(file.bigEndian ? __builtin_bswap32(value) : value);
}

inline Chunk& Chunk::U16(uint16_t value)
{
    return Value(file.bigEndian ? __builtin_bswap16(value) : value);
}

template <typename T> Chunk& Chunk::Value(T stored)
{
    std::vector<uint8_t>& bytes = file.sections[size_t(start.section)].parts[start.part];
    bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&stored), reinterpret_cast<uint8_t*>(&stored) + sizeof stored);
    return *this;
}

inline Chunk& Chunk::U8(uint8_t value)
{
    file.sections[size_t(start.section)].parts[start.part].push_back(value);
    return *this;
}

inline Chunk& Chunk::Text(const char* text)
{
    for (const char* c = text; *c; ++c)
        U8(uint8_t(*c));
    return U8(0);
}

inline Chunk& Chunk::Pointer(Place target)
{
    std::vector<uint8_t>& bytes = file.sections[size_t(start.section)].parts[start.part];
    if (target.section >= 0)
        file.Fixup(Place { start.section, start.part, uint32_t(bytes.size()) }, target);
    bytes.resize(bytes.size() + size_t(file.PointerBytes()), 0);
    return *this;
}

inline Chunk& Chunk::RawPointer(uint64_t stored)
{
    return Value(stored);
}

inline Place Chunk::End()
{
    Section& section = file.sections[size_t(start.section)];
    std::vector<uint8_t>& bytes = section.parts[start.part];
    while (bytes.size() % section.alignment)
        bytes.push_back(0);
    return start;
}

} // namespace assembler
