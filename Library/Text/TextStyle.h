// How text looks (colours, scale, slant, outline or shadow, font)
// and the one alignment enumeration of the text display and of every item
// that aligns text. Plain values, copied onto the style stack.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"

class Font;

// Horizontal alignment uses Left, Right and Center; vertical alignment Top,
// Center and Bottom.
enum class TextAlign : int
{
    Left = 0,
    Right = 1,
    Center = 2,
    Top = 3,
    Bottom = 4
};

namespace TextEffect {
enum : int
{
    None = 0,
    Outline = 1, // four copies in the effect colour around each glyph
    Shadow = 2 // one copy in the effect colour behind each glyph
};
} // namespace TextEffect

struct TextStyle
{
    Color topColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color bottomColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool italic = false;
    int effectMode = TextEffect::None;
    Vector2 effectOffset;
    Color effectColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Font* font = nullptr;
};
