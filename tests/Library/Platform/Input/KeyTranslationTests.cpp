#include "Library/Platform/Input/KeyTranslation.h"
#include "Library/Platform/Input/VirtualKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(KeyTranslation, SdlKeysBecomeVirtualKeys)
{
    const struct
    {
        SDL_Keycode sdl;
        int virtualKey;
    } cases[] = {
        { SDLK_a, 'A' },
        { SDLK_z, 'Z' },
        { SDLK_0, '0' },
        { SDLK_9, '9' },
        { SDLK_F1, 0x70 },
        { SDLK_F12, 0x7B },
        { SDLK_KP_0, 0x60 },
        { SDLK_KP_1, 0x61 },
        { SDLK_KP_9, 0x69 },
        { SDLK_LEFT, 0x25 },
        { SDLK_UP, 0x26 },
        { SDLK_RIGHT, 0x27 },
        { SDLK_DOWN, 0x28 },
        { SDLK_ESCAPE, 0x1B },
        { SDLK_RETURN, 0x0D },
        { SDLK_BACKSPACE, 0x08 },
        { SDLK_SPACE, 0x20 },
        // Both sides give the common code; the side keys are read apart.
        { SDLK_LSHIFT, VirtualKey::Shift },
        { SDLK_RSHIFT, VirtualKey::Shift },
        { SDLK_RCTRL, VirtualKey::Control },
        { SDLK_MUTE, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.sdl), c.virtualKey) << SDL_GetKeyName(c.sdl);
}

TEST(KeyTranslation, TypedTextBecomesCodePage1252Bytes)
{
    const struct
    {
        const char* utf8;
        std::string cp1252;
    } cases[] = {
        { "abc", "abc" }, { "\xC3\xA9", "\xE9" }, // e acute, Latin-1 range
        { "\xE2\x82\xAC", "\x80" }, // euro sign
        { "\xC5\x93", "\x9C" }, // oe ligature
        { "\xE2\x9C\x93x", "x" }, // a check mark has no byte
        { "\xF0\x9F\x90\xB4", "" }, // nor has a horse face
        { "\xC3", "" }, // cut sequence
        { "\x80y", "y" }, // stray continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.cp1252) << c.utf8;
}

TEST(KeyTranslation, CodePage1252TextBecomesUtf8AndBack)
{
    const std::string everyByte = [] {
        std::string bytes;
        for (int c = 1; c < 256; ++c)
            bytes += static_cast<char>(c);
        return bytes;
    }();
    // The five bytes the code page leaves undefined drop out on the way.
    std::string defined;
    for (char c : everyByte) {
        if (std::string("\x81\x8D\x8F\x90\x9D").find(c) == std::string::npos)
            defined += c;
    }
    EXPECT_EQ(Cp1252FromUtf8(Utf8FromCp1252(everyByte.c_str()).c_str()), defined);
    EXPECT_EQ(Utf8FromCp1252("Tier\xE4rztin \x80"), "Tier\xC3\xA4rztin \xE2\x82\xAC");
}
