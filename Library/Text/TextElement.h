// One element of a text while the text display prints it: a word, a space or
// a tag, with the rectangle the layout gives it, the style in force for it
// and the offset of an "offset" tag around it.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Text/TextStyle.h"

namespace TextElementKind {
enum : int
{
    Word = 0,
    Space = 1,
    Tag = 2,
    // A style tag already applied, or a space dropped at a line's start.
    Consumed = 3
};
} // namespace TextElementKind

struct TextElement
{
    String text;
    int kind = TextElementKind::Word;
    Rect rect;
    TextStyle style;
    Vector2 offset;
    int line = 0;
};
