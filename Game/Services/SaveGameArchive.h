// SaveGameArchive: the format of the player's own files (the settings file
// and the three profiles): one fixed-size buffer filled value after value,
// grouped into named chunks, each value counted into the chunk's and the
// file's checksums, closed by an end marker, padded with random bytes and
// enciphered whole with RC4.
//
// One routine serves both directions: the same calls in the same order
// write when saving and read when loading; nothing in the data says what a
// byte means. Any failure (no room, a wrong marker, chunk end or checksum)
// sets a sticky error flag after which every operation does nothing, so
// values not yet read keep what they held. The caller owns the buffer and
// checks HasError after EndSave or EndLoad. A text longer than 255 bytes
// does not fit its length byte and is refused with the error flag.
//
// Layout: magic 0xDEADFEED, file checksum, values and chunks, end marker
// 0x21520112, fill. A chunk: marker 0xBABE, 16-bit tag of its name, chunk
// checksum, values, the complement of the tag, two bytes left as they are.
#pragma once

#include "Library/Core/Base/String.h"

#include <cstdint>

class SaveGameArchive
{
public:
    static constexpr uint32_t Magic = 0xDEADFEED;
    static constexpr uint32_t EndMarker = 0x21520112;
    static constexpr uint16_t ChunkMarker = 0xBABE;
    // A text's length is one byte.
    static constexpr int MaxStringBytes = 255;
    // The RC4 key of every file the game writes (settings and profiles),
    // part of the file format: files written with it must always load. It
    // only keeps the bytes from being read or edited by eye; anyone with
    // the program has the key, so it protects nothing.
    static constexpr const char* DefaultKey = "Quobelmirvandt";

    enum Mode
    {
        Idle = 0,
        Loading = 1,
        Saving = 2,
    };

    SaveGameArchive() = default;

    void Clear() { *this = SaveGameArchive(); }
    void BeginSave(uint8_t* buffer, int capacity);
    // The bytes used before the end marker; the buffer is closed and
    // enciphered unless the error flag is set.
    int EndSave();
    // Deciphers the buffer in place and checks its magic.
    void BeginLoad(uint8_t* buffer, int capacity);
    void EndLoad();
    void BeginChunk(const char* name);
    void EndChunk();

    void SerializeInt(int& value);
    void SerializeFloat(float& value);
    void SerializeBool(bool& value);
    void SerializeString(String& value);

    bool IsLoading() const { return mode == Loading; }
    bool IsSaving() const { return mode == Saving; }
    bool HasError() const { return error; }
    int GetUsed() const { return used; }
    // True when n more bytes fit; otherwise sets the error.
    bool CanRead(int n);
    void Skip(int n);
    // Starts over on another buffer in the same mode.
    void Reset(uint8_t* buffer, int capacity);

private:
    // Writes or reads n bytes of a value and counts them into the checksums.
    void Value(void* bytes, int n);
    void Put(const void* bytes, int n);
    void Get(void* bytes, int n);

    int mode = Idle;
    bool error = false;
    uint16_t chunkTag = 0;
    bool inChunk = false;
    uint32_t chunkChecksum = 0;
    uint32_t fileChecksum = 0;
    const char* chunkName = nullptr;
    uint8_t* buffer = nullptr;
    int capacity = 0;
    int used = 0;
    int chunkHeader = 0; // offset of the open chunk's header
};

// The 16-bit tag of a chunk name: the exclusive-or of its bytes read as
// little-endian words (an odd count takes the terminating zero along).
uint16_t SaveChunkTag(const char* name);
// Adds one value's bytes to a checksum: the high half sums the bytes, the
// low half sums the high half once per value.
uint32_t SaveChecksumUpdate(const uint8_t* bytes, int count, uint32_t checksum);
// RC4 with the key over count bytes; its own inverse.
void SaveCipher(const char* key, uint8_t* buffer, int count);
