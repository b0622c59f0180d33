// An Ogg Vorbis stream source over bytes, refilled as the timer would
// refill it: pieces of 4,096 bytes until the source has gone round its file
// twice or has given 4 MB, whichever comes first. A piece may never be
// larger than asked for, and a source that did not open gives nothing.
#include "Library/Audio/OggStream.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Piece = 4096;
constexpr int MostBytes = 4 << 20;
// A file that decodes to nothing answers 0 every time; this many in a row
// end the run.
constexpr int MostEmptyPieces = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > INT_MAX)
        return 0;
    auto* bytes = static_cast<uint8_t*>(std::malloc(size));
    if (bytes == nullptr)
        return 0;
    std::memcpy(bytes, data, size);
    OggStream source;
    SampleData format;
    const bool opened = source.OpenBytes(bytes, static_cast<int>(size), format);
    static uint8_t piece[Piece];
    int given = 0;
    int ends = 0;
    for (int empty = 0; given < MostBytes && ends < 2 && empty < MostEmptyPieces;) {
        const int n = source.Refill(piece, Piece);
        if (n > Piece || (!opened && n != 0))
            std::abort();
        given += n;
        empty = n > 0 ? 0 : empty + 1;
        ends += source.IsEof() ? 1 : 0;
    }
    source.Rewind();
    source.Close();
    return 0;
}
