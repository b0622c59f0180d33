// The head-up display's items on the null render device, driven as the
// game drives them.
//
// A main program runs on "HudReceiver", a state that records the messages
// it gets (what the context bar sends reaches it). "<CP>" is a temporary
// folder holding the text table a test gives, a small HUD texture (32 x 32)
// and button texture (16 x 16), and a font of uniform block glyphs, known
// to the text display as "normal". An item is read from a "Hud.txt" the
// test writes, through the cast "Hud" as the states read it.
//
// Frame draws like the HUD's Render (the text display reset to the virtual
// screen, font "normal", left and top alignment) into the sprite batch; the
// device records every quad drawn, with the size of its texture, and the
// glyph quads are read back into the texts they spell.
#pragma once

#include "Support/ConsoleCapture.h"
#include "Support/StateFixture.h"

#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"

#include <functional>
#include <string>
#include <vector>

class HudItem;

// A quad that reached the device: corners top-left, top-right,
// bottom-right, bottom-left, and its texture's size.
struct DrawnQuad
{
    QuadVertex corners[4];
    int textureWidth = 0;
    int textureHeight = 0;

    Rect Placed() const;
    // The texture rectangle in texels, as ImageSprite::SetTextureRect takes it.
    Rect Texels() const;
    float Alpha() const { return float(corners[0].color >> 24) / 255.0f; }
    uint32_t Rgb() const { return corners[0].color & 0xFFFFFF; }
};

// A run of glyph quads on one line, read back into its characters (a gap
// of a space's width is a space).
struct DrawnText
{
    std::string text;
    Rect bounds;
    float scale = 1.0f; // glyph height over the font's
    uint32_t color = 0; // ARGB of the first glyph's top
    float Alpha() const { return float(color >> 24) / 255.0f; }
    uint32_t Rgb() const { return color & 0xFFFFFF; }
};

// The texts that tests write into the text table: id and text.
struct TableText
{
    int id;
    const char* text;
};

class HudHarness : public StateFixture
{
protected:
    static constexpr int HudTextureSide = 32;
    static constexpr int ButtonTextureSide = 16;

    HudHarness();
    ~HudHarness() override;
    void SetUp() override;
    void TearDown() override;

    // Puts these texts into the table, over those SetUp gives (the week
    // days, the panel's rows, the list title 60060).
    void AddTexts(const std::vector<TableText>& rows);
    // Writes "<CP>\settings\Hud.txt" and reads the item from it as the cast
    // "Hud" does; the console lines of the reading are dropped.
    void ReadSettings(HudItem& item, const std::string& hudTxt);
    // One frame of drawing; what reached the device goes to quads and texts.
    void Frame(const std::function<void()>& draw);
    void Frame(HudItem& item);
    // Steps the item for seconds in steps of dt.
    static void Step(HudItem& item, float seconds, float dt = 0.01f);

    // The quads of the last frame on the texture of that side.
    std::vector<DrawnQuad> QuadsOn(int textureSide) const;
    std::vector<std::string> TextStrings() const;
    // The first text of the last frame that reads exactly so; fails when none.
    const DrawnText& Text(const std::string& text) const;
    bool Drew(const std::string& text) const;
    // The sound events asked for since the last call, oldest first.
    std::vector<std::string> Sounds();
    // The width of one glyph at scale 1, and of the space.
    float GlyphAdvance() const { return glyphAdvance; }
    float GlyphHeight() const { return glyphHeight; }
    // The messages the receiver got, as "name(action id)".
    static std::vector<std::string>& Received();

    std::vector<DrawnQuad> quads;
    std::vector<DrawnText> texts;
    // Black glyphs (a shadow drawn beside each glyph) are left out of texts.
    bool skipShadows = false;
    std::unique_ptr<ConsoleCapture> console;

private:
    void ReadTexts();

    float glyphAdvance = 0.0f;
    float glyphHeight = 0.0f;
    float spaceAdvance = 0.0f;
    size_t soundsSeen = 0;
};

// An object block of Hud.txt: the class, the top group and the object
// name, and what the group holds.
std::string SettingsBlock(const char* className, const char* group, const char* objectName, const std::string& body);

// For EXPECT: two floats within a hundredth.
inline bool Near(float a, float b, float tolerance = 0.01f)
{
    return a - b <= tolerance && b - a <= tolerance;
}

inline bool Near(const Rect& a, const Rect& b, float tolerance = 0.01f)
{
    return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance) && Near(a.width, b.width, tolerance)
        && Near(a.height, b.height, tolerance);
}
