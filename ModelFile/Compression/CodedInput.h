// Bounded reading of a coded stream.
//
// The decoders pull bytes or 32-bit words from stored data of a known size.
// Reads past the stored data yield zero bytes, standing in for the padding
// the reader allocates after it; once a decoder has read more than that
// padding the stream is marked overrun, and the decoder reports the data as
// corrupt instead of going on. Nothing here ever touches memory outside the
// stored data.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

class CodedInput
{
public:
    // Bytes a decoder may read past the stored data before the stream counts
    // as overrun.
    static constexpr size_t kPaddingBytes = 4;

    CodedInput(const uint8_t* data, size_t size)
        : data(data)
        , size(size)
    {
    }

    uint8_t NextByte()
    {
        const uint8_t byte = PeekByte();
        Skip(1);
        return byte;
    }
    // The next byte without reading past it, and the step past bytes peeked.
    uint8_t PeekByte() const { return position < size ? data[position] : 0; }
    void Skip(size_t bytes) { position += bytes; }

    // A little-endian word, with its bytes reversed when the stream was
    // written by a platform of the other byte order. A word that is cut by
    // the end of the stored data keeps its bytes as they are.
    uint32_t NextWord(bool byteReversed);

    // Whether a read went past the padding: the position only grows, one
    // byte a read, so it tells without a flag of its own.
    bool Overrun() const { return position > size + kPaddingBytes; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

} // namespace sinew
