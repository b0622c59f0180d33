/*
 * Collects entries in memory and lays them out as one pack image. Add does the work that can fail,
 * which is normalising the name, compressing and checking the total size, and appends to items
 * only when all of it succeeds. Build then writes the header and directory and appends the stored
 * bytes in the order of the Add calls, without changing the writer.
 */
#include "Library/Core/Files/DataPackWriter.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/ByteStream.h"
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/FileSystem.h"

#include <climits>
#include <cstring>
#include <zlib.h>

namespace {

// Header bytes 0 to 31 are not read by the game; they say what the file is.
constexpr char Signature[] = "Fenhaven data pack";
constexpr int16_t FormatVersion = 1;

// The buffer is first sized for zlib's worst case, then cut to the length that compress2 reports.
bool Deflate(const void* bytes, int size, std::vector<uint8_t>& stored)
{
    uLongf length = compressBound(static_cast<uLong>(size));
    stored.resize(length);
    if (compress2(
            stored.data(), &length, static_cast<const Bytef*>(bytes), static_cast<uLong>(size), Z_BEST_COMPRESSION)
        != Z_OK)
        return false;
    stored.resize(length);
    return true;
}

} // namespace

bool DataPackWriter::Add(const char* name, const void* bytes, int size, bool compress)
{
    Item item { String(name), {}, static_cast<uint32_t>(size), false };
    FileSystem::NormalizeSlashes(item.name);
    item.name.MakeLower();
    // The name field must also hold a zero byte, so 103 characters fit and 104 do not.
    if (item.name.Length() >= static_cast<uint32_t>(DataPackEntry::NameBytes)) {
        Debug::Error("DataPackWriter: the name %s is longer than %d characters\n", name, DataPackEntry::NameBytes - 1);
        return false;
    }
    for (const Item& known : items) {
        if (known.name == item.name) {
            Debug::Error("DataPackWriter: %s is in the pack already\n", item.name.CStr());
            return false;
        }
    }
    if (compress && !Deflate(bytes, size, item.stored)) {
        Debug::Error("DataPackWriter: %s cannot be compressed\n", name);
        return false;
    }
    // A tie is stored plain, as inflating it would gain nothing. Empty contents also end up plain,
    // because a zlib stream is never empty.
    item.compressed = compress && item.stored.size() < static_cast<size_t>(size);
    if (!item.compressed) {
        const uint8_t* from = static_cast<const uint8_t*>(bytes);
        item.stored.assign(from, from + size);
    }
    // Counts the directory slot of the new entry too: a first entry of 1000 stored bytes gives 64
    // + 128 + 0 + 1000 = 1192.
    const int64_t directoryBytes = static_cast<int64_t>(items.size() + 1) * DataPack::EntryBytes;
    if (DataPack::HeaderBytes + directoryBytes + dataBytes + static_cast<int64_t>(item.stored.size()) > INT_MAX) {
        Debug::Error("DataPackWriter: %s would make the pack larger than 2 GiB\n", name);
        return false;
    }
    dataBytes += static_cast<int64_t>(item.stored.size());
    items.push_back(std::move(item));
    return true;
}

std::vector<uint8_t> DataPackWriter::Build() const
{
    const size_t directoryEnd = DataPack::HeaderBytes + items.size() * DataPack::EntryBytes;
    // The zero fill supplies what is not written below: the end of each name, the skipped word and
    // the hash.
    std::vector<uint8_t> pack(directoryEnd, 0);
    ByteStream header(pack.data(), DataPack::HeaderBytes, true);
    header.WriteBytes(Signature, sizeof Signature);
    header.SetPosition(32);
    header.WriteUInt32(static_cast<uint32_t>(items.size()));
    header.WriteInt16(FormatVersion);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // The stream points into pack, and the insert at the end of the loop may move that memory,
        // so each entry gets a new stream.
        ByteStream entry(pack.data() + DataPack::HeaderBytes + i * DataPack::EntryBytes, DataPack::EntryBytes, true);
        entry.WriteBytes(item.name.CStr(), static_cast<int>(item.name.Length()));
        entry.SetPosition(DataPackEntry::NameBytes);
        // The current end of pack is where this entry's bytes will go. With two entries the first
        // starts at 64 + 2 * 128 = 320; if it stores 10 bytes, the second starts at 330.
        entry.WriteUInt32(static_cast<uint32_t>(pack.size()));
        entry.WriteUInt32(static_cast<uint32_t>(item.stored.size()));
        entry.WriteUInt32(item.compressed ? 1u : 0u);
        entry.Skip(4);
        entry.WriteUInt32(item.unpackedSize);
        pack.insert(pack.end(), item.stored.begin(), item.stored.end());
    }
    return pack;
}
