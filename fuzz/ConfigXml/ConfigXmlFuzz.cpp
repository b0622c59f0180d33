// Any bytes as "data/common/config.xml" on disk, read into the common
// settings the way the application reads it at start-up: the "Common"
// section, then the "Pc" section over it. Text that is not XML stops the
// real program with a message, so such inputs end after the parse.
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "fuzz/Support/ScratchFolder.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool aliased = (FileSystem::Instance()->SetAlias("<PP>", ScratchFolder::Path().c_str()), true);
    (void)aliased;
    if (size > 1 << 20)
        return 0;
    if (XmlParser().ParseText(reinterpret_cast<const char*>(data), static_cast<int>(size), "config.xml") == nullptr)
        return 0;
    if (ScratchFolder::Write("config.xml", data, size).empty())
        return 0;
    CommonSettings settings;
    for (const char* section : { "Common", "Pc" })
        settings.LoadConfig("<PP>/config.xml", section);
    // What the start-up does with the result.
    for (const auto& [name, value] : settings.GetStartStateParameters())
        (void)(name.Length() + value.Length());
    (void)(settings.GetScreenWidth() + settings.GetScreenHeight() + settings.GetBreakPointValue());
    return 0;
}
