// The text set-up of the main program and the states: the display with its
// "debug" font and the language's table at start, the style reset by every
// state, "reload text", and everything emptied at exit.
#include "Support/NullGraphics.h"
#include "Support/StateFixture.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "tests/Library/Text/GlyphStrip.h"

namespace {

// Where a folder of the engine lies below the working folder, with "<CP>"
// in "common" and "<TP>" being "Textures".
std::string DiskPath(std::string path)
{
    for (const auto& [alias, folder] : { std::pair { "<CP>", "common" }, std::pair { "<TP>", "Textures" } }) {
        if (const size_t at = path.find(alias); at != std::string::npos)
            path.replace(at, 4, folder);
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

class TextSetUp : public StateFixture
{
protected:
    void SetUp() override
    {
        folder.Write("common/text_english.csv", "12070;Fenhaven\r");
        const std::string text = "<Common><GameState name=\"First\"/><CommonPath name=\"common\"/></Common>";
        const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), int(text.size()), "test");
        CommonSettings::Instance()->Clear();
        CommonSettings::Instance()->ParseConfigSection(*root);
        folder.Write(DiskPath(CommonSettings::Instance()->GetFontsFolder().CStr()) + "debug.tga",
            GlyphStrip::Tga({ { "#" }, { "##" } }, 2));
        BeginLog();
        program.Init();
        Settle();
        startLog = EndLog();
    }

    TextDisplay* display = TextDisplay::Instance();
    TextManager* texts = TextManager::Instance();
    std::string startLog;
};

} // namespace

TEST_F(TextSetUp, StartUpRegistersTheDebugFontAndLoadsTheLanguage)
{
    Font* debug = display->FindFont("debug");
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(display->GetStyle().font, debug);
    ASSERT_NE(debug->FindGlyph('B'), nullptr) << startLog;
    EXPECT_EQ(debug->FindGlyph('B')->width, 2.0f);
    EXPECT_EQ(texts->GetText(12070), "Fenhaven");

    BeginLog();
    program.Exit();
    EndLog();
    EXPECT_EQ(display->FindFont("debug"), nullptr);
    EXPECT_EQ(display->GetStyle().font, nullptr);
    EXPECT_EQ(texts->GetRowCount(), 0);
}

TEST_F(TextSetUp, EveryStateStartsWithTheDefaultStyleAndReloadsTextOnCommand)
{
    display->GetStyle().scaleX = 4;
    display->SetHAlign(TextAlign::Right);
    program.SetGame("Second", StateParameters());
    BeginLog();
    Settle();
    EndLog();
    EXPECT_EQ(display->GetStyle().scaleX, 1.0f);
    EXPECT_EQ(display->GetHAlign(), TextAlign::Left);

    folder.Write("common/text_english.csv", "12070;Larkmoorstead\r");
    BeginLog();
    // The recording states answer commands themselves; the base class is
    // what every real state runs.
    static_cast<BaseState*>(program.GetCurrentState())->BaseState::SystemMessage("reload text", nullptr, 0);
    EXPECT_NE(EndLog().find("BaseState::SystemMessage <reload text>"), std::string::npos);
    EXPECT_EQ(texts->GetText(12070), "Larkmoorstead");
}

TEST_F(TextSetUp, TheFramesQuadsAreDrawnGroupedByMaterial)
{
    Material a, b;
    QuadGeometry quad = QuadGeometry::Quad();
    SpriteManager* batch = SpriteManager::Instance();
    ASSERT_TRUE(GraphicsManager::Instance()->BeginFrame());
    batch->Begin();
    EXPECT_EQ(batch->AddQuad(quad, &a), 6);
    EXPECT_EQ(batch->AddQuad(quad, &a), 12);
    EXPECT_EQ(batch->AddQuad(quad, &b), 6);
    const int before = CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive);
    batch->End();
    GraphicsManager::Instance()->EndFrame();
    ASSERT_EQ(CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive), before + 2);
    // Type, base vertex, min index, vertices, start index, triangles.
    const Gfx::DeviceCall last = LastDeviceCall(Gfx::CallKind::DrawIndexedPrimitive);
    EXPECT_EQ(last.args, (std::array<uint32_t, 6> { 0, 8, 0, 4, 12, 2 }));
    // Outside Begin and End quads are dropped.
    EXPECT_EQ(batch->AddQuad(quad, &a), 0);
}
