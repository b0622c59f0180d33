/*
 * Turns the raw bytes of a pack into a checked entry table and hands out entry contents as memory
 * files. ReadDirectory must succeed before Find or ReadPackEntry is used: it fills the table, and
 * the later casts and offsets rely on the limits that CheckEntry enforces. Find turns a name into
 * an index, and ReadPackEntry turns that index into contents, taking them from the memory copy or
 * from disk and passing compressed ones through InflatePackEntry.
 */
#include "Library/Core/Files/DataPack.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/NameHash.h"
#include "Library/Core/Files/BufferedFile.h"
#include "Library/Core/Files/ByteStream.h"
#include "Library/Platform/System/DiskPathResolver.h"
#include "Library/Platform/System/Platform.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

// zlib cannot inflate more than about 1032 bytes from one stored byte, so a
// larger claim is a damaged directory, not a big file.
constexpr uint64_t MaxInflateRatio = 1032;
// Added on top of the ratio so that very small streams are not refused: 10 stored bytes may claim
// up to 10 * 1032 + 64 = 10384 unpacked bytes.
constexpr uint64_t InflateSlack = 64;

// The fields are read in their order on disk, so the sequence of calls is the layout. The last
// four bytes, the stored hash, are left unread and hash stays 0 until ReadDirectory computes it.
DataPackEntry DecodeEntry(unsigned char* bytes)
{
    DataPackEntry entry {};
    ByteStream stream(bytes, DataPack::EntryBytes, true);
    stream.ReadBytes(entry.name, DataPackEntry::NameBytes);
    entry.offset = stream.ReadUInt32();
    entry.storedSize = stream.ReadUInt32();
    entry.flags = stream.ReadUInt32();
    stream.Skip(4);
    entry.unpackedSize = stream.ReadUInt32();
    return entry;
}

} // namespace

// The members are initialised in the order of their declaration, so file is set before inMemory
// and fileSize ask it. They go through this->file because the parameter has been moved from by
// then.
DataPack::DataPack(const String& path, std::unique_ptr<File> file)
    : path(path)
    , file(std::move(file))
    , inMemory(dynamic_cast<MemFile*>(this->file.get()) != nullptr)
    , fileSize(this->file->size())
{
}

bool DataPack::ReadBytes(File& source, unsigned char* destination, int count)
{
    return source.read(destination, count) == count;
}

bool DataPack::Refuse(const String& problem) const
{
    Debug::Warning(
        "DataPack: %s: %s, pack refused\n", DiskPathResolver::ToSystemPath(path.CStr()).c_str(), problem.CStr());
    return false;
}

bool DataPack::CheckEntry(uint32_t index, const DataPackEntry& entry) const
{
    // This check comes first because the later messages print the name as a C string, and NameHash
    // and Find also need its terminator.
    if (std::memchr(entry.name, '\0', DataPackEntry::NameBytes) == nullptr)
        return Refuse(String::FromFormat("entry %u has a name with no end", index));
    // The sum is made in 64 bits; in 32 bits, offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10
    // and pass. Since fileSize is an int, passing also means that offset and stored size each fit
    // the int casts in ReadPackEntry.
    if (static_cast<uint64_t>(entry.offset) + entry.storedSize > static_cast<uint64_t>(fileSize))
        return Refuse(String::FromFormat("entry %u (%s) reaches past the end of the pack", index, entry.name));
    // The unpacked size of a plain entry is not checked because ContentSize ignores it. The first
    // limit keeps the cast to int from turning negative.
    if (entry.IsCompressed()
        && (entry.unpackedSize > static_cast<uint32_t>(INT32_MAX) - 1
            || entry.unpackedSize > entry.storedSize * MaxInflateRatio + InflateSlack))
        return Refuse(String::FromFormat("entry %u (%s) claims %u unpacked bytes from %u stored", index, entry.name,
            entry.unpackedSize, entry.storedSize));
    return true;
}

bool DataPack::ReadDirectory()
{
    if (fileSize < HeaderBytes)
        return Refuse(String::FromFormat("shorter than its %d-byte header", HeaderBytes));
    file->seek(0, File::FromStart);
    // The directory of a pack on disk is read through a small buffer.
    const int block = file->blockSize();
    std::unique_ptr<BufferedFile> buffered;
    if (!inMemory)
        buffered = std::make_unique<BufferedFile>(file.get(), std::min(500 * block, 8192), block);
    File& source = inMemory ? *file : *buffered;
    if (!ReadBytes(source, header, HeaderBytes))
        return Refuse("the header cannot be read");
    ByteStream fields(header, HeaderBytes, true);
    fields.SetPosition(32);
    const uint32_t count = fields.ReadUInt32();
    const unsigned value = fields.ReadUInt16();
    Debug::Print(inMemory ? "Header2: %d %d\n" : "Header: %d %d\n", static_cast<int>(count), static_cast<int>(value));
    // Checked before anything is allocated from count: a file of 320 bytes has room for (320 - 64)
    // / 128 = 2 entries, so a count of 3 is refused. It also keeps the directory's byte size
    // within an int.
    if (count > static_cast<uint32_t>((fileSize - HeaderBytes) / EntryBytes))
        return Refuse(String::FromFormat("a directory of %u entries does not fit in %d bytes", count, fileSize));
    std::vector<unsigned char> directory(static_cast<size_t>(count) * EntryBytes);
    if (count > 0 && !ReadBytes(source, directory.data(), static_cast<int>(directory.size())))
        return Refuse("the directory cannot be read");
    entries.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        entries[i] = DecodeEntry(directory.data() + static_cast<size_t>(i) * EntryBytes);
        if (!CheckEntry(i, entries[i]))
            return false;
        entries[i].hash = NameHash(entries[i].name);
    }
    Debug::Print("  entries in datafile: %d info->dataFile: %x \n", static_cast<int>(count),
        static_cast<unsigned>(reinterpret_cast<uintptr_t>(file.get())));
    return true;
}

int DataPack::Find(const char* lowerCaseName, uint32_t hash) const
{
    for (size_t i = 0; i < entries.size(); ++i) {
        // The hash rejects most entries cheaply and the string compare settles collisions. When a
        // name occurs twice, the first entry wins.
        if (entries[i].hash == hash && std::strcmp(entries[i].name, lowerCaseName) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

MemFile* DataPack::ReadPackEntry(int index)
{
    const DataPackEntry& entry = GetEntry(index);
    const int stored = static_cast<int>(entry.storedSize);
    const int offset = static_cast<int>(entry.offset);
    if (inMemory) {
        // The cast is sound because inMemory was set from a dynamic_cast of this same file.
        MemFile& whole = static_cast<MemFile&>(*file);
        if (entry.IsCompressed())
            return InflatePackEntry(whole, offset, stored, entry.ContentSize(), path.CStr(), entry.name);
        MemFile* copy = CreateMemFile(stored, DeliveredSpareBytes);
        MemoryCopy(copy->Data(), whole.Data() + offset, static_cast<unsigned>(stored));
        return copy;
    }
    std::unique_ptr<MemFile> read(CreateAlignedMemFile(*file, stored));
    const int block = file->blockSize();
    file->seek(offset, File::FromStart);
    // The length is rounded up to whole blocks: with blocks of 512, 1000 stored bytes ask for
    // 1024. The result is compared with stored, not with the rounded length, because the file may
    // end inside the last block.
    if (file->read(read->Data(), (stored + block - 1) / block * block) < stored) {
        Debug::Error("DataPack: %s: entry %s cannot be read whole, not delivered\n",
            DiskPathResolver::ToSystemPath(path.CStr()).c_str(), entry.name);
        return nullptr;
    }
    if (!entry.IsCompressed())
        return read.release();
    return InflatePackEntry(*read, 0, stored, entry.ContentSize(), path.CStr(), entry.name);
}

MemFile* InflatePackEntry(
    MemFile& stored, int offset, int storedSize, int unpackedSize, const char* packPath, const char* entryName)
{
    std::unique_ptr<MemFile> contents(CreateMemFile(unpackedSize, DataPack::DeliveredSpareBytes));
    // On entry length is the room in the buffer, and on return the bytes produced. Both the result
    // and the length are tested, since a valid stream that ends early also gives Z_OK.
    uLongf length = static_cast<uLongf>(unpackedSize);
    const int result = uncompress(contents->Data(), &length, stored.Data() + offset, static_cast<uLong>(storedSize));
    if (result != Z_OK || length != static_cast<uLongf>(unpackedSize)) {
        Debug::Error("DataPack: %s: entry %s does not inflate to its %d bytes (zlib %d), not delivered\n",
            DiskPathResolver::ToSystemPath(packPath).c_str(), entryName, unpackedSize, result);
        return nullptr;
    }
    return contents.release();
}
