// A registered data pack: the ".dat" files in which the game's data ships.
//
// A pack is a 64-byte header (entry count at byte 32, a 16-bit value at 36
// that is only printed), a directory of 128-byte entries (a name of at most
// 103 characters ended by a zero byte, then the data offset, stored size,
// flags, an unread word, unpacked size and name hash, all little-endian)
// and the entries' bytes. Flag bit 0 marks an entry stored as a zlib
// stream. Names are paths as the file system resolves them, in lower case
// with "\" separators; the stored hash is ignored and recomputed.
//
// Packs come from outside, so the directory is checked whole before the
// pack is used: the count against the file, every name's terminator, every
// entry's bytes against the end of the pack, and every unpacked size
// against what its stored bytes can inflate to. A pack that fails is
// refused with a warning that names it, and the game goes on without it.
// An entry whose bytes cannot be read or do not inflate to exactly its
// unpacked size is not delivered: an error names the pack and the entry.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Files/File.h"
#include "Library/Core/Files/MemFile.h"

#include <cstdint>
#include <memory>
#include <vector>

struct DataPackEntry
{
    static constexpr int NameBytes = 104;

    char name[NameBytes];
    uint32_t offset;
    uint32_t storedSize;
    uint32_t flags;
    uint32_t unpackedSize;
    uint32_t hash;

    bool IsCompressed() const { return (flags & 1u) != 0; }
    // The size of the contents as delivered.
    int ContentSize() const { return static_cast<int>(IsCompressed() ? unpackedSize : storedSize); }
};

class DataPack
{
public:
    static constexpr int HeaderBytes = 64;
    static constexpr int EntryBytes = 128;
    // Spare bytes after the contents of an entry copied or inflated from
    // memory, for the line readers to terminate a last line in.
    static constexpr int DeliveredSpareBytes = 3;

    // file is the open pack: the disk file itself, from which entries are
    // read on demand, or a MemFile of all of it (a pack held in memory).
    DataPack(const String& path, std::unique_ptr<File> file);

    // Reads and checks the header and directory; false, with a warning that
    // names the pack, when the pack is damaged.
    bool ReadDirectory();

    // The index of the entry with this lower-case name and its NameHash, or -1.
    int Find(const char* lowerCaseName, uint32_t hash) const;
    // The whole contents of an entry, inflated when compressed, with a spare
    // byte after them; null, with an error line, when they cannot be had.
    // The caller owns the result.
    MemFile* ReadPackEntry(int index);

    const String& GetPath() const { return path; }
    File& GetFile() { return *file; }
    bool IsInMemory() const { return inMemory; }
    int GetSize() const { return fileSize; }
    const DataPackEntry& GetEntry(int index) const { return entries[static_cast<size_t>(index)]; }
    int GetEntryCount() const { return static_cast<int>(entries.size()); }

    // Where the pack starts in the one range that spans every registered pack.
    int64_t startOffset = 0;

private:
    bool ReadBytes(File& source, unsigned char* destination, int count);
    bool Refuse(const String& problem) const;
    bool CheckEntry(uint32_t index, const DataPackEntry& entry) const;

    String path;
    std::unique_ptr<File> file;
    bool inMemory;
    int fileSize;
    unsigned char header[HeaderBytes] = {};
    std::vector<DataPackEntry> entries;
};

// The contents of a compressed entry whose stored bytes lie at offset in
// stored: a new memory file of exactly unpackedSize bytes, or null with an
// error line naming the pack and entry when the bytes do not inflate to that.
MemFile* InflatePackEntry(
    MemFile& stored, int offset, int storedSize, int unpackedSize, const char* packPath, const char* entryName);
