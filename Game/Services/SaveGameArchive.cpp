/*
 * Moves one cursor, used, forward through a buffer the caller supplies. BeginSave or BeginLoad
 * sets the mode and the starting point, the Serialize methods turn their values into bytes, and
 * Value copies those bytes and adds them to the running checksums. A chunk's checksum is written
 * back into its header by EndChunk, the file's into offset 4 by EndSave. The cipher runs last when
 * saving and first when loading, so everything between works on plain bytes.
 */
#include "Game/Services/SaveGameArchive.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"

#include <cstring>
#include <utility>

namespace {

constexpr int HeaderBytes = 8;
constexpr int ChunkHeaderBytes = 8;
constexpr int ChunkEndBytes = 4;
// Reducing by this keeps each half of a checksum within 16 bits, so both fit in one word.
constexpr uint32_t ChecksumModulus = 65521;

uint32_t ReadWord(const uint8_t* at)
{
    // Built low byte first whatever the machine's own order: the bytes ED FE AD DE give
    // 0xDEADFEED.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void WriteWord(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

uint16_t ReadHalf(const uint8_t* at)
{
    return uint16_t(at[0] | at[1] << 8);
}

void WriteHalf(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

} // namespace

uint16_t SaveChunkTag(const char* name)
{
    // "ABC" gives 0x4241 xor 0x0043, which is 0x4202. The order of the pairs does not count, so
    // "ABCD" and "CDAB" share a tag, and an empty name gives 0.
    const size_t length = std::strlen(name);
    const size_t bytes = length + (length % 2);
    uint16_t tag = 0;
    for (size_t i = 0; i < bytes; i += 2) {
        const uint8_t low = uint8_t(name[i]);
        const uint8_t high = i + 1 < length ? uint8_t(name[i + 1]) : 0;
        tag ^= uint16_t(low | high << 8);
    }
    return tag;
}

uint32_t SaveChecksumUpdate(const uint8_t* bytes, int count, uint32_t checksum)
{
    uint32_t low = checksum & 0xFFFF;
    uint32_t high = checksum >> 16;
    for (int i = 0; i < count; ++i)
        high = (high + bytes[i]) % ChecksumModulus;
    // This stands outside the loop, so the grouping of bytes into calls matters. Starting from 1,
    // the bytes 2 and 3 in one call give 0x00050006, but in two calls 0x00050008. Saving and
    // loading must therefore split their values alike.
    low = (low + high) % ChecksumModulus;
    return high << 16 | low;
}

void SaveCipher(const char* key, uint8_t* data, int count)
{
    uint8_t state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = uint8_t(i);
    // The key needs at least one character, because its length is the divisor below.
    const size_t keyLength = std::strlen(key);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + uint8_t(key[i % keyLength])) & 0xFF;
        std::swap(state[i], state[j]);
    }
    // The key stream starts afresh on every call, so data enciphered in one call must be
    // deciphered from its first byte, not from somewhere in the middle.
    for (int n = 0, i = 0, j = 0; n < count; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        data[n] ^= state[(state[i] + state[j]) & 0xFF];
    }
}

bool SaveGameArchive::CanRead(int n)
{
    // Filling the buffer exactly is allowed: with 8 of 12 bytes used, 4 more pass and 5 set the
    // error. Saving uses the same test for room to write.
    if (n >= 0 && used + n <= capacity)
        return true;
    error = true;
    return false;
}

// The bytes passed over are not counted into a checksum, and when saving they keep what the buffer
// held.
void SaveGameArchive::Skip(int n)
{
    if (CanRead(n))
        used += n;
}

void SaveGameArchive::Reset(uint8_t* data, int size)
{
    buffer = data;
    capacity = size;
    used = 0;
    // Both directions must start from the same value, or no stored checksum would match.
    chunkChecksum = fileChecksum = 1;
    error = false;
}

// Put and Get do not check the room themselves; Value has done so with CanRead before it calls
// them.
void SaveGameArchive::Put(const void* bytes, int n)
{
    std::memcpy(buffer + used, bytes, n);
    used += n;
}

void SaveGameArchive::Get(void* bytes, int n)
{
    std::memcpy(bytes, buffer + used, n);
    used += n;
}

void SaveGameArchive::BeginSave(uint8_t* data, int size)
{
    mode = Saving;
    Reset(data, size);
    if (!CanRead(HeaderBytes))
        return;
    WriteWord(buffer, Magic);
    // Holds the place of the file checksum, which is known only in EndSave.
    WriteWord(buffer + 4, 0);
    used = HeaderBytes;
}

int SaveGameArchive::EndSave()
{
    Debug::Print("game saved, %i bytes written\n", used);
    mode = Idle;
    if (error || !CanRead(4))
        return used;
    const int bytes = used;
    WriteWord(buffer + used, EndMarker);
    used += 4;
    // Covers just the bytes that went through Value; markers, tags, chunk checksums and the fill
    // are not counted.
    WriteWord(buffer + 4, fileChecksum);
    // The fill has to be in place before the cipher runs, since the cipher covers the whole
    // capacity.
    for (int i = used; i < capacity; ++i)
        buffer[i] = uint8_t(RandomInt(255));
    SaveCipher(DefaultKey, buffer, capacity);
    return bytes;
}

void SaveGameArchive::BeginLoad(uint8_t* data, int size)
{
    mode = Loading;
    Reset(data, size);
    SaveCipher(DefaultKey, buffer, capacity);
    if (!CanRead(HeaderBytes))
        return;
    if (ReadWord(buffer) != Magic)
        error = true;
    used = HeaderBytes;
}

void SaveGameArchive::EndLoad()
{
    mode = Idle;
    if (error || !CanRead(4))
        return;
    const uint32_t marker = ReadWord(buffer + used);
    used += 4;
    // The file checksum is compared only here, after the loaded values have been assigned, so a
    // caller must not rely on them before this call has passed.
    if (marker != EndMarker || ReadWord(buffer + 4) != fileChecksum)
        error = true;
}

void SaveGameArchive::BeginChunk(const char* name)
{
    chunkName = name;
    chunkTag = SaveChunkTag(name);
    inChunk = true;
    // Starts over for each chunk, while the file checksum runs on across them.
    chunkChecksum = 1;
    if (error || !CanRead(ChunkHeaderBytes))
        return;
    // There is one header offset, one tag and one checksum, so a chunk must be ended before the
    // next begins.
    chunkHeader = used;
    if (mode == Saving) {
        WriteHalf(buffer + used, ChunkMarker);
        WriteHalf(buffer + used + 2, chunkTag);
        WriteWord(buffer + used + 4, 0);
    } else if (ReadHalf(buffer + used) != ChunkMarker) {
        error = true;
    }
    used += ChunkHeaderBytes;
}

void SaveGameArchive::EndChunk()
{
    inChunk = false;
    if (error || !CanRead(ChunkEndBytes))
        return;
    // Loading compares the name's tag here through its complement: for the tag 0x4202 the stored
    // end must be 0xBDFD.
    const uint16_t end = uint16_t(~chunkTag);
    if (mode == Saving) {
        WriteHalf(buffer + used, end);
        WriteWord(buffer + chunkHeader + 4, chunkChecksum);
    } else if (ReadHalf(buffer + used) != end || ReadWord(buffer + chunkHeader + 4) != chunkChecksum) {
        error = true;
    }
    // The last two bytes are neither written nor read.
    used += ChunkEndBytes;
}

void SaveGameArchive::Value(void* bytes, int n)
{
    if (error || !CanRead(n))
        return;
    if (mode == Saving)
        Put(bytes, n);
    else
        Get(bytes, n);
    // Counted after the copy, so that when loading these are the bytes just read and both
    // directions sum the same data.
    const auto* counted = static_cast<const uint8_t*>(bytes);
    fileChecksum = SaveChecksumUpdate(counted, n, fileChecksum);
    if (inChunk)
        chunkChecksum = SaveChecksumUpdate(counted, n, chunkChecksum);
}

void SaveGameArchive::SerializeInt(int& value)
{
    uint8_t bytes[4];
    WriteWord(bytes, uint32_t(value));
    Value(bytes, 4);
    if (mode == Loading && !error)
        value = int(ReadWord(bytes));
}

void SaveGameArchive::SerializeFloat(float& value)
{
    uint8_t bytes[4];
    // The bits are copied in the machine's own byte order, unlike the integers, which have a fixed
    // one.
    std::memcpy(bytes, &value, 4);
    Value(bytes, 4);
    if (mode == Loading && !error)
        std::memcpy(&value, bytes, 4);
}

void SaveGameArchive::SerializeBool(bool& value)
{
    uint8_t byte = value ? 1 : 0;
    Value(&byte, 1);
    // A stored 1 reads as true and every other byte as false.
    if (mode == Loading && !error)
        value = byte == 1;
}

void SaveGameArchive::SerializeString(String& value)
{
    if (error)
        return;
    if (mode == Saving && value.Length() > uint32_t(MaxStringBytes)) {
        // Its length byte would wrap and the reader would lose its place.
        Debug::Print(
            "!!Error!! SaveGameArchive: a text of %d bytes is longer than %d\n", int(value.Length()), MaxStringBytes);
        error = true;
        return;
    }
    // The length byte and the text count as one value.
    uint8_t text[1 + MaxStringBytes];
    text[0] = uint8_t(value.Length());
    if (mode == Saving) {
        std::memcpy(text + 1, value.CStr(), text[0]);
        Value(text, 1 + text[0]);
        return;
    }
    if (!CanRead(1))
        return;
    // Looks at the length without moving the cursor, so that length and text pass through Value
    // together, as they did when saving. A byte cannot exceed 255, so the text fits the array.
    const int length = buffer[used];
    if (!CanRead(1 + length))
        return;
    Value(text, 1 + length);
    value.Assign(reinterpret_cast<const char*>(text + 1), reinterpret_cast<const char*>(text + 1 + length));
}
