// The file builder: lays out object trees as a native file (64-bit,
// little-endian) that the reader loads back as they were.
//
// Objects are written by their type definitions. Each chunk goes into the
// part of its section that its marshalling class chooses (words, half-words,
// bytes; objects of mixed classes go into the byte part with a marshalling
// fix-up), padded to the section's alignment. Pointers are stored as zero with
// a pointer fix-up; the definitions the file needs are written into it too.
// An object reached twice is written once, so shared objects stay shared and
// cycles end. Strings are copied, equal texts once (by content, so that the bytes
// of a file never depend on whether equal literals share an address); pointers without a type definition
// (EmptyReferenceMember, references without ReferenceType) cannot be written
// and are stored as null. Sections are aligned to 8 unless told otherwise, so
// that arrays of pointers can be indexed in place.
//
// Sections are stored plainly unless told to be compressed with Squash1
// (through the file compressor, three parts as three chunks); a section whose
// stream would outgrow its bound is stored plainly after all, and the section
// table says which. The builder trusts the trees it is given: they come from
// the library or a tool, never from a file. Running out of memory or a failed
// compression is logged (origin FileWriting) and fails the build.
#pragma once

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/FileLayout.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

enum SectionPart : int32_t
{
    WordPart = 0,
    HalfWordPart = 1,
    BytePart = 2,
};

// A place in a section while the file is being built.
struct BuilderLocation
{
    int32_t Section;
    int32_t Part;
    uint32_t Offset;
};

struct BuiltFile
{
    uint8_t* Bytes; // from the library's allocator; free with Free
    size_t Size;
};

class FileBuilder
{
public:
    FileBuilder(int32_t sectionCount, uint32_t typeTag);
    ~FileBuilder();
    FileBuilder(const FileBuilder&) = delete;
    FileBuilder& operator=(const FileBuilder&) = delete;

    void SetSectionAlignment(int32_t section, uint32_t alignment);
    // SinewNoCompression (the default) or SinewSquash1Compression; a request
    // for Squash0, which has no encoder, is written as Squash1.
    void SetSectionCompression(int32_t section, SinewCompression compression);
    void SetExtraTag(int32_t index, uint32_t value);
    void SetStringDatabaseCRC(uint32_t crc);
    // Objects of this type (and the strings and definitions first reached
    // from them) go into the section; all others into the default section.
    void AssignSection(const SinewDataTypeMember* type, int32_t section);
    void SetDefaultSection(int32_t section);

    // Adds one chunk of raw bytes to a part; the chunk starts aligned.
    bool AddChunk(int32_t section, int32_t part, const void* data, size_t size, BuilderLocation* result);
    void MarkPointer(BuilderLocation from, BuilderLocation to);
    void MarkMarshalling(BuilderLocation first, uint32_t count, BuilderLocation type);

    // Writes the tree under the root and makes it the file's root.
    bool WriteRootTree(const SinewDataTypeMember* type, const void* object);
    // The same with the root object first, at offset 0 of its part: where a
    // raw image, which has no header, keeps its root.
    bool WriteRootTreeFirst(const SinewDataTypeMember* type, const void* object);
    // Names the root of chunks added by hand.
    void SetRoot(BuilderLocation type, BuilderLocation object);
    // Lays the file out; the caller frees the bytes.
    bool End(BuiltFile* result);
    // Lays the file out and writes it to a file of the operating system,
    // which is replaced as a whole or not at all.
    bool EndToFile(const char* fileName);
    // The raw image of section 0: its three parts one after another, every
    // pointer holding its target's offset from the image's start; no magic
    // block, header or fix-ups. The caller frees the bytes.
    bool EndRaw(BuiltFile* result);

private:
    struct State;
    State* state;
};

} // namespace sinew
