/*
 * Maps SDL key codes to virtual-key codes and converts text between UTF-8 and code page 1252. Key
 * lookup tries the contiguous runs (letters, digits, function keys, keypad 1 to 9) by arithmetic
 * and then searches a table. Both text directions share Cp1252High for the bytes 0x80 to 0x9F, the
 * only ones whose code point differs from the byte value. Nothing here keeps state between calls.
 */
#include "Library/Platform/Input/KeyTranslation.h"

#include "Library/Platform/Input/VirtualKeys.h"

#include <SDL.h>

#include <cstdint>

namespace {

struct KeyPair
{
    SDL_Keycode sdl;
    int virtualKey;
};

// Keys outside the arithmetic runs, searched from the top. Several SDL keys may share one virtual
// key, as the two Enter keys do, so the mapping cannot be reversed.
constexpr KeyPair NamedKeys[] = {
    { SDLK_BACKSPACE, VirtualKey::Backspace },
    { SDLK_TAB, VirtualKey::Tab },
    { SDLK_RETURN, VirtualKey::Return },
    { SDLK_KP_ENTER, VirtualKey::Return },
    { SDLK_LSHIFT, VirtualKey::Shift },
    { SDLK_RSHIFT, VirtualKey::Shift },
    { SDLK_LCTRL, VirtualKey::Control },
    { SDLK_RCTRL, VirtualKey::Control },
    { SDLK_LALT, VirtualKey::Menu },
    { SDLK_RALT, VirtualKey::Menu },
    { SDLK_PAUSE, VirtualKey::Pause },
    { SDLK_CAPSLOCK, VirtualKey::CapsLock },
    { SDLK_ESCAPE, VirtualKey::Escape },
    { SDLK_SPACE, VirtualKey::Space },
    { SDLK_PAGEUP, VirtualKey::PageUp },
    { SDLK_PAGEDOWN, VirtualKey::PageDown },
    { SDLK_END, VirtualKey::End },
    { SDLK_HOME, VirtualKey::Home },
    { SDLK_LEFT, VirtualKey::Left },
    { SDLK_UP, VirtualKey::Up },
    { SDLK_RIGHT, VirtualKey::Right },
    { SDLK_DOWN, VirtualKey::Down },
    { SDLK_INSERT, VirtualKey::Insert },
    { SDLK_DELETE, VirtualKey::Delete },
    { SDLK_KP_MULTIPLY, VirtualKey::Multiply },
    { SDLK_KP_PLUS, VirtualKey::Add },
    { SDLK_KP_MINUS, VirtualKey::Subtract },
    { SDLK_KP_PERIOD, VirtualKey::Decimal },
    { SDLK_KP_DIVIDE, VirtualKey::Divide },
    { SDLK_KP_0, VirtualKey::Numpad0 },
    { SDLK_SEMICOLON, VirtualKey::Semicolon },
    { SDLK_EQUALS, VirtualKey::Plus },
    { SDLK_PLUS, VirtualKey::Plus },
    { SDLK_COMMA, VirtualKey::Comma },
    { SDLK_MINUS, VirtualKey::Minus },
    { SDLK_PERIOD, VirtualKey::Period },
    { SDLK_SLASH, VirtualKey::Slash },
    { SDLK_BACKQUOTE, VirtualKey::Grave },
    { SDLK_LEFTBRACKET, VirtualKey::LeftBracket },
    { SDLK_BACKSLASH, VirtualKey::Backslash },
    { SDLK_RIGHTBRACKET, VirtualKey::RightBracket },
    { SDLK_QUOTE, VirtualKey::Quote },
};

// SDL numbers its keypad digits 1..9 then 0, so they are not one run.
int NumpadDigit(SDL_Keycode key)
{
    // SDLK_KP_3 is 2 past SDLK_KP_1 and so gives Numpad0 + 3. Keypad 0 answers 0 here, meaning not
    // found, and is picked up by NamedKeys.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VirtualKey::Numpad0 + 1 + (key - SDLK_KP_1);
    return 0;
}

// Unicode code points of the bytes 0x80..0x9F of code page 1252; 0 where
// the code page leaves the byte undefined.
constexpr uint16_t Cp1252High[32] = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

int Cp1252ByteOf(uint32_t codePoint)
{
    // ASCII and 0xA0 to 0xFF have the same value in both. Code points 0x80 to 0x9F are control
    // characters in Unicode, so they must not pass as the bytes that mean other characters here.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i) {
        // The table index is the offset from 0x80: U+0160 stands at index 10 and becomes byte
        // 0x8A.
        if (Cp1252High[i] != 0 && Cp1252High[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

// Decodes one UTF-8 sequence at text; answers its length, or 0 when it is
// malformed (then codePoint is unset).
int DecodeUtf8(const unsigned char* text, uint32_t& codePoint)
{
    const unsigned char lead = text[0];
    int length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The high bits of the lead byte give the length, and the remaining bits start the code point.
    // A stray continuation byte matches none of the patterns and answers 0.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        // This also stops at the end of a cut-off text: the terminating zero is no continuation
        // byte, so nothing behind it is read.
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC.
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    return length;
}

} // namespace

int VirtualKeyFromSdl(int sdlKeycode)
{
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return VirtualKey::LetterA + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return VirtualKey::Digit0 + (sdlKeycode - SDLK_0);
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return VirtualKey::F1 + (sdlKeycode - SDLK_F1);
    // Zero doubles as "no match", which works because the digits found here are 1 to 9 and lie
    // above Numpad0.
    if (const int digit = NumpadDigit(sdlKeycode); digit != 0)
        return digit;
    for (const KeyPair& pair : NamedKeys) {
        if (pair.sdl == sdlKeycode)
            return pair.virtualKey;
    }
    return 0;
}

std::string Cp1252FromUtf8(const char* utf8)
{
    std::string bytes;
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    while (*text != 0) {
        uint32_t codePoint = 0;
        const int length = DecodeUtf8(text, codePoint);
        if (length == 0) {
            // Skips a single byte and tries again, so one bad byte does not swallow the valid
            // characters after it.
            ++text;
            continue;
        }
        text += length;
        // Leaves out both -1, a character the code page lacks, and 0, which would end the text
        // early for readers of C strings.
        if (const int byte = Cp1252ByteOf(codePoint); byte > 0)
            bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string Utf8FromCp1252(const char* text)
{
    std::string utf8;
    for (const auto* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte) {
        // Only 0x80 to 0x9F go through the table; every other byte is its own code point.
        const uint32_t codePoint = *byte >= 0x80 && *byte < 0xA0 ? Cp1252High[*byte - 0x80] : *byte;
        if (codePoint == 0)
            continue;
        if (codePoint < 0x80) {
            utf8 += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            // Two bytes: 0xE9 becomes C3 A9.
            utf8 += static_cast<char>(0xC0 | codePoint >> 6);
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            // Three bytes are the longest form needed, as the largest code point in the table is
            // 0x2122.
            utf8 += static_cast<char>(0xE0 | codePoint >> 12);
            utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return utf8;
}
