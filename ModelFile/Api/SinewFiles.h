// Model and animation files: the container's records, the readers that take
// bytes from files, reading whole files or section by section, the writer
// record the compressors write through, and the format's small operations.
//
// Every word of the container's records is 32 bits, in the byte order of the
// platform that wrote the file; a read brings them into this platform's
// order before anything else looks at them. A whole read leaves every
// non-empty section decompressed into its own aligned block, with every
// pointer restored and the object tree checked: a pointer, string, count or
// type that would reach outside the sections makes the read fail. Files of
// the other pointer size are rebuilt object by object into this platform's
// layout while they are read (slowly; the read warns). The CRC is not
// checked by a read.
//
// The fix-up operations trust their records: the reader checks each record
// against the sections first and skips the ones that would reach outside
// them. The loaded-file record, the section entry and the file info are read
// by the game straight from memory: packed, in this order, 8-byte pointers.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewTypes.h"

#include <cstddef>
#include <cstdint>

struct SinewFileInfo; // ModelFile/Api/SinewObjects.h

// The container.
struct SinewSNWReference
{
    uint32_t SectionIndex;
    uint32_t Offset;
};

struct SinewMagicBlock
{
    uint32_t MagicValue[4];
    uint32_t HeaderSize;
    uint32_t HeaderFormat;
    uint32_t Reserved[2];
};

struct SinewFileHeader
{
    uint32_t FormatRevision;
    uint32_t FileSize;
    uint32_t FileCRC;
    uint32_t SectionTableOffset;
    uint32_t SectionCount;
    SinewSNWReference RootTypeReference;
    SinewSNWReference RootObjectReference;
    uint32_t TypeTag;
    uint32_t ExtraTags[4];
    uint32_t StringDatabaseCRC;
    uint32_t Reserved[3];
};

struct SinewSectionEntry
{
    uint32_t Compression;
    uint32_t DataOffset;
    uint32_t DataSize;
    uint32_t ExpandedSize;
    uint32_t Alignment;
    uint32_t Stop0;
    uint32_t Stop1;
    uint32_t PointerFixupArrayOffset;
    uint32_t PointerFixupArrayCount;
    uint32_t MarshallingFixupArrayOffset;
    uint32_t MarshallingFixupArrayCount;
};

struct SinewPointerFixup
{
    uint32_t FromOffset;
    SinewSNWReference To;
};

struct SinewMarshallingFixup
{
    uint32_t Count;
    uint32_t Offset;
    SinewSNWReference Type;
};

static_assert(sizeof(SinewMagicBlock) == 32);
static_assert(sizeof(SinewFileHeader) == 72);
static_assert(offsetof(SinewFileHeader, ExtraTags) == 40);
static_assert(offsetof(SinewFileHeader, StringDatabaseCRC) == 56);
static_assert(sizeof(SinewSectionEntry) == 44);
static_assert(offsetof(SinewSectionEntry, ExpandedSize) == 12);
static_assert(sizeof(SinewPointerFixup) == 12);
static_assert(sizeof(SinewMarshallingFixup) == 16);

// The section table that follows the header in the same block.
SINEW_API SinewSectionEntry* SinewGetSNWSectionArray(SinewFileHeader* header);
SINEW_API const char* SinewGetStandardSectionName(int32_t sectionIndex);

// sectionBases holds each section's memory, null where it has none.
SINEW_API void* SinewDecodeSNWReference(void* const* sectionBases, SinewSNWReference reference);
SINEW_API void SinewSNWFixUp(
    uint32_t count, const SinewPointerFixup* fixups, void* const* sectionBases, void* ownerBase);
SINEW_API void SinewSNWMarshall(
    uint32_t count, const SinewMarshallingFixup* fixups, void* const* sectionBases, void* ownerBase);
// Reverses the words of [0, stop0) and the half-words of [stop0, stop1).
SINEW_API void SinewReverseSection(uint32_t stop0, uint32_t stop1, uint32_t expandedSize, void* data);

// The magic values that open every file: they tell the pointer size and byte
// order of the platform that wrote it. This platform writes 64-bit
// little-endian files. Classification accepts each value as stored and with
// the bytes of each word reversed; an unknown value is reported (origin
// FileReading) and answered with false.
SINEW_API const SinewMagicBlock SinewSNWFileMV_Old;
SINEW_API const SinewMagicBlock SinewSNWFileMV_32Bit_LittleEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_32Bit_BigEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_64Bit_LittleEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_64Bit_BigEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_ThisPlatform;

SINEW_API bool SinewGetMagicValueProperties(const uint32_t* magicValue, int32_t* pointerSize, bool* littleEndian);
SINEW_API bool SinewGetMagicValueForPlatform(int32_t pointerSize, bool littleEndian, SinewMagicBlock* result);
SINEW_API void SinewGetThisPlatformProperties(int32_t* pointerSize, bool* littleEndian);
SINEW_API bool SinewIsSinewFile(
    const SinewMagicBlock* magic, uint32_t* headerSize, bool* byteReversed, bool* pointerSizeDiffers);

// CRC-32 (reflected polynomial 0xEDB88320, initial value and final
// complement: the CRC of zlib and PNG).
SINEW_API uint32_t SinewComputeCRC32(const void* data, size_t size);

// Readers: the one way the library takes bytes from a file. A reader is a
// record that begins with SinewFileReader; the application installs an open
// callback that makes readers over its own file system, and the library
// closes what it opened. ReadAtMost returns the bytes it read, 0 at or past
// the end or on failure. The platform reader reports failing system calls as
// warnings (origin Win32Subsystem).
struct SinewFileReader;

typedef void SinewCloseFileReaderCallback(const char* sourceFile, int32_t sourceLine, SinewFileReader* reader);
typedef int32_t SinewReadAtMostCallback(const char* sourceFile, int32_t sourceLine, SinewFileReader* reader,
    int32_t filePosition, int32_t byteCount, void* destination);
typedef SinewFileReader* SinewFileReaderOpenCallback(const char* sourceFile, int32_t sourceLine, const char* fileName);

struct SinewFileReader
{
    const char* CreatedInFile;
    int32_t CreatedAtLine;
    SinewCloseFileReaderCallback* CloseFileReader;
    SinewReadAtMostCallback* ReadAtMost;
};

SINEW_API SinewFileReader* SinewInitializeFileReader(const char* sourceFile, int32_t sourceLine,
    SinewCloseFileReaderCallback* close, SinewReadAtMostCallback* readAtMost, SinewFileReader* reader);
SINEW_API void SinewSetDefaultFileReaderOpenCallback(SinewFileReaderOpenCallback* open);
SINEW_API SinewFileReaderOpenCallback* SinewGetDefaultFileReaderOpenCallback();

// A reader over a file of the operating system, or null when it cannot be opened.
SINEW_API SinewFileReader* SinewCreatePlatformFileReader(
    const char* sourceFile, int32_t sourceLine, const char* fileName);
// A reader over a block of memory that the caller keeps alive until it is closed.
SINEW_API SinewFileReader* SinewCreateMemoryFileReader(
    const char* sourceFile, int32_t sourceLine, int32_t byteCount, const void* memory);

// Writers: a record that begins with SinewFileWriter and appends what it is
// given; it answers a failed write with false, and whoever writes through it
// then fails too (and logs).
struct SinewFileWriter
{
    bool (*Write)(SinewFileWriter* writer, size_t size, const void* data);
};

// A file read into memory. Every failure of the operations on it is a log
// line (origin FileReading) and a null or false result with nothing kept; a
// read never applies fix-ups over a section it could not fill.
#pragma pack(push, 1)
struct SinewLoadedFile
{
    bool ByteReversed;
    uint8_t Padding[3];
    SinewFileHeader* Header;
    SinewMagicBlock* MagicCopy;
    int32_t SectionCount;
    void** SectionMemory;
    bool* SectionMarshallingDone;
    bool* SectionCallerMemory;
    void* ConvertedRoot;
};
#pragma pack(pop)

static_assert(sizeof(SinewLoadedFile) == 56);
static_assert(offsetof(SinewLoadedFile, Header) == 4);
static_assert(offsetof(SinewLoadedFile, SectionCount) == 20);
static_assert(offsetof(SinewLoadedFile, SectionMemory) == 24);
static_assert(offsetof(SinewLoadedFile, ConvertedRoot) == 48);

struct SinewDataTree
{
    const void* RootType;
    void* RootObject;
};

// Whole files; free them with SinewFreeFile.
SINEW_API SinewLoadedFile* SinewReadEntireFile(const char* fileName);
SINEW_API SinewLoadedFile* SinewReadEntireFileFromReader(SinewFileReader* reader);
SINEW_API SinewLoadedFile* SinewReadEntireFileFromMemory(int32_t byteCount, const void* memory);
SINEW_API SinewLoadedFile* SinewReadPartialFileFromReader(SinewFileReader* reader);
SINEW_API void SinewFreeFile(SinewLoadedFile* file);

// Sections and fix-ups. The section reads return whether the section now
// holds its data (false after any logged failure).
SINEW_API bool SinewReadFileSection(SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex);
SINEW_API bool SinewReadFileSectionInPlace(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, void* destination);
SINEW_API SinewPointerFixup* SinewLoadFixupArray(
    SinewFileReader* reader, const SinewSectionEntry* section, bool byteReversed);
SINEW_API void SinewFixupFileSectionPhase1(
    SinewLoadedFile* file, int32_t sectionIndex, const SinewPointerFixup* pointerFixups);
SINEW_API void SinewFixupFileSectionPhase2(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, const SinewPointerFixup* pointerFixups);
SINEW_API void SinewFreeFileSection(SinewLoadedFile* file, int32_t sectionIndex);
SINEW_API void SinewFreeAllFileSections(SinewLoadedFile* file);
SINEW_API int32_t SinewGetFileSectionOfLoadedObject(const SinewLoadedFile* file, const void* address);

// Contents.
SINEW_API void SinewGetDataTreeFromFile(const SinewLoadedFile* file, SinewDataTree* result);
SINEW_API uint32_t SinewGetFileTypeTag(const SinewLoadedFile* file);
// The root of a file written with the current file-info type, once its stored
// definitions are seen to match the library's layouts; a file with another
// type tag is reported and answers null (older type trees are not converted).
SINEW_API SinewFileInfo* SinewGetFileInfo(SinewLoadedFile* file);

// Checks.
SINEW_API bool SinewFileCRCIsValid(const char* fileName);
SINEW_API uint32_t SinewGetInMemoryFileCRC(const SinewLoadedFile* file);

// Rewriting files.
enum SinewCompression : int32_t; // ModelFile/Api/SinewCompression.h
// Recompresses a file of this platform: each section's compression becomes
// compressions[old] where the old value is below count (Squash0 is written
// as Squash1); everything else is kept. The destination is replaced as a
// whole or not at all.
SINEW_API bool SinewRecompressFile(
    const char* sourceFileName, const char* destinationFileName, int32_t count, const SinewCompression* compressions);
// Writes the file-info tree as a raw image: section data only, every pointer
// an offset from the image's start (see SinewRebasePointers).
SINEW_API bool SinewConvertFileInfoToRaw(const SinewFileInfo* info, const char* destinationFileName);
SINEW_API bool SinewConvertFileToRaw(const char* sourceFileName, const char* destinationFileName);
// Reads a file and writes it for the platform of the destination magic block.
SINEW_API bool SinewPlatformConvertReaderToWriter(
    SinewFileReader* reader, SinewFileWriter* writer, const SinewMagicBlock* destinationMagic, uint32_t reserved);
