// Any bytes as a settings file, then the queries the font loader makes.
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Data/Settings.h"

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
    for (int i = 0; settings.GetSectionLine("kerning", i) != nullptr; ++i)
        settings.GetFloat("kerning", "kerning");
    return 0;
}
