/*
 * Runs the program on a device that records instead of drawing, and turns the records back into
 * things a test can check. The constructor puts the device in before SetUp writes the small
 * textures, font and texts and starts the program; Frame then draws, and ReadTexts rebuilds the
 * strings from the glyph quads by their texture corners. Sounds are read from the captured
 * console, messages from a game state that writes them down. The device and that state reach the
 * running test through static data, which the constructor and destructor set and clear.
 */
#include "HudHarness.h"

#include "Game/Data/GameData.h"
#include "Game/Hud/HudItem.h"
#include "Library/Application/GameState.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/Platform/Render/PlatformBuffer.h"
#include "Library/Platform/Render/PlatformTexture.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "tests/Library/Graphics/ImageFiles.h"
#include "tests/Library/Text/GlyphStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// The glyphs of the default character set up to the quote mark: letters,
// digits and signs.
constexpr int AsciiGlyphs = 79;

// The running harness's quads, or null when there is none. The device belongs to the
// GraphicsManager and can outlive the harness, so it must not hold the list itself.
std::vector<DrawnQuad>* recorded = nullptr;

// Keeps every quad the sprite batch draws.
class RecordingDevice : public Gfx::NullRenderDevice
{
protected:
    void DrawIndexed(const IndexedDraw& draw) override
    {
        if (recorded == nullptr)
            return;
        const Gfx::StreamSource& stream = states.streams[0];
        const auto* indices = reinterpret_cast<const uint16_t*>(states.indices->Data());
        const Gfx::PlatformTexture* texture = states.textures[0];
        // Six indices make a quad; a shorter rest is left out. In 0, 1, 3, 1, 2, 3 corner 2 stands
        // at place 4 and corner 3 at place 2, which is why the places below are out of order.
        for (int i = 0; i + 6 <= draw.indexCount; i += 6) {
            // A quad's triangles are 0, 1, 3 and 1, 2, 3.
            const int corners[4] = { indices[draw.startIndex + i], indices[draw.startIndex + i + 1],
                indices[draw.startIndex + i + 4], indices[draw.startIndex + i + 2] };
            DrawnQuad quad;
            for (int c = 0; c < 4; ++c) {
                // The indices count from baseVertex, and the vertices begin at the stream's
                // offset. The copy takes the front of each vertex, so the vertex layout must begin
                // as QuadVertex does.
                const size_t at = size_t(stream.offset) + size_t(draw.baseVertex + corners[c]) * size_t(stream.stride);
                std::memcpy(&quad.corners[c], stream.buffer->Data() + at, sizeof(QuadVertex));
            }
            // A quad without a texture gets size 0, so that no search by texture size finds it.
            quad.textureWidth = texture != nullptr ? texture->GetWidth() : 0;
            quad.textureHeight = texture != nullptr ? texture->GetHeight() : 0;
            recorded->push_back(quad);
        }
    }
};

struct Message
{
    int id;
    int actionId;
};

// The state that the settings in SetUp name, so the program runs in it and the display's messages
// end up here. It draws nothing and answers each message as handled.
class HudReceiver : public GameState
{
public:
    intptr_t OnMessage(int id, void* param) override
    {
        const int selected = MessageServer::Instance()->GetMessageId("ContextActionSelected");
        // The parameter is not a real pointer: the action's number travels in it and is cast back,
        // never followed.
        HudHarnessReceived().push_back(id == selected
                // Read as the yard and the garden read it.
                ? "ContextActionSelected(" + std::to_string(int(reinterpret_cast<intptr_t>(param))) + ")"
                : "message " + std::to_string(id));
        return MessageAnswer::Handled;
    }
    bool Init() override
    {
        // The base class's Init is not called, so the flag is set here.
        initialized = true;
        return true;
    }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2D() override { return true; }
    const char* GetName() const override { return "HudReceiver"; }

    static std::vector<std::string>& HudHarnessReceived();
};

std::vector<std::string>& HudReceiver::HudHarnessReceived()
{
    // Lives as long as the process and is shared by all tests, which is why the harness empties it
    // when it is built.
    static std::vector<std::string> received;
    return received;
}

// Registers the class under its name before main runs, so that the name in the settings can be
// found.
const GameStateFactory::Registrar<HudReceiver> registerReceiver("HudReceiver");

// A white square at four bytes a pixel. The picture does not matter, its side does: QuadsOn tells
// textures apart by their size.
std::string Tga(int side)
{
    ImageFiles::TgaHeader header;
    header.width = uint16_t(side);
    header.height = uint16_t(side);
    return ImageFiles::Tga(header) + std::string(size_t(side * side * 4), '\xFF');
}

std::string TextTable(const std::vector<TableText>& texts)
{
    // Rows end in a bare carriage return and nothing is quoted, so a text must not hold a
    // semicolon or a carriage return.
    std::string csv = "ID;Text\r";
    for (const TableText& row : texts)
        csv += std::to_string(row.id) + ";" + row.text + "\r";
    return csv;
}

// The characters of the glyphs, by the corner of their texture rectangle.
std::map<std::pair<int, int>, char> GlyphCorners(const Font& font)
{
    std::map<std::pair<int, int>, char> corners;
    for (int i = 0; i < AsciiGlyphs; ++i) {
        const char c = Font::DefaultCharset[i];
        Rect uv;
        // Corners become whole numbers, times 100000 and rounded, so that they can serve as exact
        // keys: 0.25 becomes 25000. ReadTexts must round the same way. Characters the font does
        // not have are passed over.
        if (font.GetTextureRect(static_cast<unsigned char>(c), &uv))
            corners.emplace(std::pair(int(std::lround(uv.x * 1e5f)), int(std::lround(uv.y * 1e5f))), c);
    }
    return corners;
}

} // namespace

// Corners 0 and 2 are opposite, which gives the true box for an upright quad but not for a rotated
// one.
Rect DrawnQuad::Placed() const
{
    return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// Takes back an inset of half a texel on each side. On a texture 256 wide, u from 10.5 / 256 to
// 19.5 / 256 gives left 10 and width 20 - 10 = 10.
Rect DrawnQuad::Texels() const
{
    const float w = float(textureWidth);
    const float h = float(textureHeight);
    const float left = corners[0].u * w - 0.5f;
    const float top = corners[0].v * h - 0.5f;
    return Rect(left, top, corners[2].u * w + 0.5f - left, corners[2].v * h + 0.5f - top);
}

HudHarness::HudHarness()
{
    // The device before this one has to go first, as the program of this test is to start on the
    // recording one.
    GraphicsManager::Instance()->Exit();
    testing::internal::CaptureStdout();
    GraphicsManager::Instance()->Init(std::make_unique<RecordingDevice>());
    testing::internal::GetCapturedStdout();
    // Set after the device is in, so quads are kept from here on.
    recorded = &quads;
    Received().clear();
}

// The list dies with the harness while the device may still be drawn to; without this it would
// write into a dead vector.
HudHarness::~HudHarness()
{
    recorded = nullptr;
}

void HudHarness::SetUp()
{
    const std::string text = "<Common><GameState name=\"HudReceiver\"/><CommonPath name=\"common\"/>"
                             "<ProjectPath name=\"project\"/></Common>";
    const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), int(text.size()), "test");
    // Settings are shared by the whole process, so those of an earlier test are dropped before new
    // ones are read.
    CommonSettings::Instance()->Clear();
    CommonSettings::Instance()->ParseConfigSection(*root);
    // The program makes its "debug" font from this folder (none after Clear:
    // the working folder).
    std::string fonts = CommonSettings::Instance()->GetFontsFolder().CStr();
    // The alias is four characters long and stands for the "common" folder here: "<CP>\fonts\"
    // becomes "common/fonts/" once the slashes are turned below.
    if (const size_t alias = fonts.find("<CP>"); alias != std::string::npos)
        fonts.replace(alias, 4, "common");
    std::replace(fonts.begin(), fonts.end(), '\\', '/');
    // All glyphs look alike; ReadTexts knows them by their place in the texture and not by their
    // shape.
    std::vector<GlyphStrip::Glyph> glyphs(AsciiGlyphs, GlyphStrip::Glyph { "##", "##", "##", "##" });
    folder.Write(fonts + "debug.tga", GlyphStrip::Tga(glyphs, 5));
    folder.Write("common/Menu/Screens/Textures/hudElements.tga", Tga(HudTextureSide));
    folder.Write("common/Menu/Screens/Textures/pc_buttons_alt.tga", Tga(ButtonTextureSide));
    folder.Write("common/text_english.csv",
        TextTable({ { 10400, "Monday" }, { 10401, "Tuesday" }, { 10402, "Wednesday" }, { 10403, "Thursday" },
            { 10404, "Friday" }, { 10405, "Saturday" }, { 10406, "Sunday" }, { 10550, "%s week %d" },
            { 10551, "Money %d" }, { 10552, "Income %d" }, { 10553, "Costs %d" }, { 10610, "Health" },
            { 10611, "Clean" }, { 10612, "Happy" }, { 10613, "Active" }, { 10614, "Food" }, { 10616, "Strength" },
            { 10617, "Stamina" }, { 10618, "Skill" }, { 40215, "Feeding" }, { 60060, "Actions" } }));
    BeginLog();
    program.Init();
    Settle();
    TextDisplay* display = TextDisplay::Instance();
    // Both names share one font, so text drawn as "normal" can be read back through "debug".
    display->AddFont("normal", display->FindFont("debug"));
    EndLog();
    const Font& font = *display->FindFont("debug");
    // ReadTexts divides by the glyph height and judges gaps by the space's advance, so these must
    // be measured before the first Frame.
    glyphAdvance = font.GetAdvance('0', false);
    Rect size;
    font.GetGlyphSize('0', &size);
    glyphHeight = size.height;
    spaceAdvance = font.GetAdvance(' ', false);
    GameData::Instance()->ResetNewGame();
    // Started last, so that the start of the program stays out of what Sounds reads.
    console = std::make_unique<ConsoleCapture>();
}

void HudHarness::TearDown()
{
    // The console held gtest's own lines of a failure too.
    const std::string printed = console->Text();
    console.reset();
    if (HasFailure())
        std::fputs(printed.c_str(), stdout);
    BeginLog();
    CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
    EndLog();
}

void HudHarness::AddTexts(const std::vector<TableText>& rows)
{
    folder.Write("common/more_texts.csv", TextTable(rows));
    TextManager::Instance()->LoadFile("<CP>\\more_texts.csv");
}

std::vector<std::string>& HudHarness::Received()
{
    return HudReceiver::HudHarnessReceived();
}

// The closing brace follows the body directly, so the body has to end its last line itself.
std::string SettingsBlock(const char* className, const char* group, const char* objectName, const std::string& body)
{
    return std::string("OBJECT START\nclass type: \"class ") + className + "\"\n[" + group + "] \"" + objectName
        + "\"\n{\n" + body + "}\n\n";
}

void HudHarness::ReadSettings(HudItem& item, const std::string& hudTxt)
{
    folder.Write("common/settings/Hud.txt", hudTxt);
    CastManager* casts = CastManager::Instance();
    Cast* cast = casts->GetCast("Hud");
    // A test of a single item has no cast yet and gets one here; with the whole display up, the
    // existing one is used again.
    if (cast == nullptr)
        cast = casts->CreateCast("Hud", "<CP>\\settings\\Hud.txt", CastManager::CurrentState);
    // The item is added under its own name, which the object name in the settings block has to
    // match, and not a second time when it is already in.
    if (cast->Find(&item) == nullptr)
        cast->Add(&item, item.GetName(), false);
    casts->LoadSettings(cast, "<CP>\\settings\\Hud.txt");
    console->Text();
}

void HudHarness::Frame(const std::function<void()>& draw)
{
    quads.clear();
    ASSERT_TRUE(GraphicsManager::Instance()->BeginFrame());
    SpriteManager::Instance()->Begin();
    TextDisplay* display = TextDisplay::Instance();
    display->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    // Alignment, font and scale stay in the shared display from one frame to the next, so they are
    // put back to known values before drawing.
    display->SetHAlign(TextAlign::Left);
    display->SetVAlign(TextAlign::Top);
    display->SetBlockAlign(TextAlign::Top);
    display->SetFont("normal");
    display->GetStyle().scaleX = 1.0f;
    display->GetStyle().scaleY = 1.0f;
    draw();
    SpriteManager::Instance()->End();
    GraphicsManager::Instance()->EndFrame();
    // Must come after the batch has ended, when its quads have reached the device.
    ReadTexts();
}

void HudHarness::Frame(HudItem& item)
{
    Frame([&item] { item.Render(); });
}

void HudHarness::Step(HudItem& item, float seconds, float dt)
{
    // The half step of slack absorbs rounding in t: 0.03 seconds at 0.01 makes three updates, at
    // 0, 0.01 and 0.02.
    for (float t = 0.0f; t < seconds - dt / 2.0f; t += dt)
        item.Update(dt);
}

// Joins glyph quads, in the order drawn, into lines of text. A glyph continues the last text when
// it has the same top and scale and begins close enough to where the one before ended; otherwise
// it starts a new one.
void HudHarness::ReadTexts()
{
    texts.clear();
    const Font& font = *TextDisplay::Instance()->FindFont("debug");
    const int side = font.GetTextureWidth();
    static std::map<std::pair<int, int>, char> corners;
    // Filled anew at each call although static, because the font belongs to the program of the
    // running test.
    corners = GlyphCorners(font);
    float right = 0.0f;
    for (const DrawnQuad& quad : quads) {
        // Glyphs are known by the size of the font's texture, so another texture of that size
        // would be read as text.
        if (quad.textureWidth != side || quad.textureHeight != font.GetTextureHeight())
            continue;
        // Black quads are taken for the texts' shadows; left in, they would come out as texts of
        // their own. A test of black text has to turn this off.
        if (skipShadows && quad.Rgb() == 0)
            continue;
        const auto found = corners.find(
            std::pair(int(std::lround(quad.corners[0].u * 1e5f)), int(std::lround(quad.corners[0].v * 1e5f))));
        // A quad on the font's texture that matches no glyph shows as '?', so it is seen in the
        // result and not lost.
        const char c = found != corners.end() ? found->second : '?';
        const Rect placed = quad.Placed();
        const float scale = placed.height / glyphHeight;
        DrawnText* last = texts.empty() ? nullptr : &texts.back();
        const float gap = last != nullptr ? placed.x - right : 0.0f;
        const bool sameLine = last != nullptr && Near(placed.y, last->bounds.y, 0.01f) && Near(scale, last->scale);
        // With a space 4 wide at scale 1, a gap up to 2 joins the letters, one between 2 and 6
        // adds a space, and from 6 on a new text begins. A glyph that starts left of the last
        // one's end begins a new text too.
        if (sameLine && gap > -0.01f && gap < spaceAdvance * scale * 1.5f) {
            if (gap > spaceAdvance * scale * 0.5f)
                last->text += ' ';
            last->text += c;
            last->bounds.width = placed.x + placed.width - last->bounds.x;
        } else {
            // The colour is the first glyph's; a change of colour within a line is not kept.
            texts.push_back({ std::string(1, c), placed, scale, quad.corners[0].color });
        }
        right = placed.x + placed.width;
    }
}

std::vector<DrawnQuad> HudHarness::QuadsOn(int textureSide) const
{
    std::vector<DrawnQuad> on;
    for (const DrawnQuad& quad : quads) {
        if (quad.textureWidth == textureSide && quad.textureHeight == textureSide)
            on.push_back(quad);
    }
    return on;
}

std::vector<std::string> HudHarness::TextStrings() const
{
    std::vector<std::string> strings;
    for (const DrawnText& text : texts)
        strings.push_back(text.text);
    return strings;
}

bool HudHarness::Drew(const std::string& text) const
{
    for (const DrawnText& drawn : texts) {
        // The whole string must match: "Leave" is not found in "Leave now".
        if (drawn.text == text)
            return true;
    }
    return false;
}

// The reference points into the list of the last frame and is good until the next Frame refills
// it.
const DrawnText& HudHarness::Text(const std::string& text) const
{
    for (const DrawnText& drawn : texts) {
        if (drawn.text == text)
            return drawn;
    }
    ADD_FAILURE() << "no text \"" << text << "\" was drawn";
    // The test is marked as failed but runs on, so the caller still needs something to refer to.
    static const DrawnText none;
    return none;
}

// Gives the sounds asked for since the last call. The test folder has no voices, so each request
// leaves a line on the console that names the one missing.
std::vector<std::string> HudHarness::Sounds()
{
    const std::string& all = console->Text();
    std::vector<std::string> sounds;
    static const std::string Marker = "voice is missing: ";
    for (size_t at = all.find(Marker, soundsSeen); at != std::string::npos; at = all.find(Marker, at + 1)) {
        const size_t start = at + Marker.size();
        // The name runs to the end of its line: "voice is missing: buttonClick" gives
        // "buttonClick". Without a line end the count is huge and substr stops at the end of the
        // text.
        sounds.push_back(all.substr(start, all.find('\n', start) - start));
    }
    // The next call begins here, so no sound is reported twice.
    soundsSeen = all.size();
    return sounds;
}
