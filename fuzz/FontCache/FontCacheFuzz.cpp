// Any bytes as a font cache file of the current version (the version word
// is forced, since another version stops the program on purpose). A cache
// that reads must write back to the same bytes and read again.
#include "Library/Text/Font.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() >= sizeof Font::CacheVersion)
        std::memcpy(bytes.data(), &Font::CacheVersion, sizeof Font::CacheVersion);
    Font font;
    std::vector<Glyph> glyphs;
    if (font.ReadCache(bytes, glyphs) != Font::CacheResult::Read)
        return 0;
    const std::vector<uint8_t> written = font.CacheBytes(glyphs);
    Font again;
    std::vector<Glyph> reread;
    if (again.ReadCache(written, reread) != Font::CacheResult::Read || again.CacheBytes(reread) != written)
        std::abort();
    return 0;
}
