#include "Library/Menu/MenuTextLayout.h"

#include "Library/Core/Math/Rect.h"
#include "Library/Text/TextDisplay.h"

namespace {

// The text display lays out in the batch's virtual screen, which the batch
// carries to the window's pixels.
constexpr Rect ScreenArea(0.0f, 0.0f, 800.0f, 600.0f);

} // namespace

MenuTextLayout::MenuTextLayout()
{
    TextDisplay* display = TextDisplay::Instance();
    display->PushStyle();
    display->SetHAlign(TextAlign::Left);
    display->SetVAlign(TextAlign::Top);
    display->SetBlockAlign(TextAlign::Top);
    display->SetClipRect(ScreenArea);
    display->SetClipping(false);
    display->SetArea(ScreenArea);
}

MenuTextLayout::~MenuTextLayout()
{
    TextDisplay* display = TextDisplay::Instance();
    display->SetArea(ScreenArea);
    display->SetClipping(false);
    display->PopStyle();
}
