// Any bytes as a settings file, then the queries the font loader makes:
// its keys, then the kerning section line by line.
#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Data/Settings.h"
#include "Library/Core/Files/MemFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    MemFile file;
    file.setBuffer(const_cast<uint8_t*>(data), static_cast<int>(size), nullptr);
    Settings settings;
    settings.Read(file);
    settings.GetString("charset");
    settings.GetInt("spacingX");
    settings.GetBool("onlyLowerCase");
    settings.GetVector3("offset", "kerning");
    settings.GetColor("color");
    StringTokenizer pair;
    for (int i = 0; const String* line = settings.GetSectionLine("kerning", i); ++i) {
        pair.Tokenize(line->CStr(), " \t");
        pair.NextToken();
        pair.NextInt();
    }
    return 0;
}
