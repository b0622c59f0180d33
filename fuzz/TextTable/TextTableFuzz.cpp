// Any bytes as a text table file, then every text it gives laid out by the
// text display as marked-up text (with no font, so only the mark-up and
// the layout run).
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    TextManager::Table rows;
    TextManager::ParseTable({ data, size }, rows);
    TextDisplay* display = TextDisplay::Instance();
    for (const auto& [id, text] : rows) {
        display->GetTextRect(text.CStr());
        display->Print(text.CStr());
    }
    return 0;
}
