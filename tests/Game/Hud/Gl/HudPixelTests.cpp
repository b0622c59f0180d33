// The display's items on the GL device, on a hidden 800 x 600 back buffer,
// with the sample's atlas, button icons, font and texts: what the player
// sees of the money and of an open context list, and of the whole display
// as a state shows it.
#include "Game/Data/GameData.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeItem.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Gl/GlRenderDevice.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Mesa's driver leaks at unload; only the leak checker minds, so it is off
// for this executable alone.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

namespace {

constexpr int Width = 800;
constexpr int Height = 600;

struct Rgb
{
    int r, g, b;
};

class HudPixels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConsoleCapture quiet;
        FileSystem* files = FileSystem::Instance();
        files->Shutdown();
        files->SetAlias("<CP>", "data\\common");
        files->SetAlias("<PP>", "data");
        files->SetAlias("<TP>", "Textures");
        graphics->SetScreenSize(Width, Height);
        graphics->Init(std::make_unique<Gfx::GlRenderDevice>(nullptr));
        SpriteManager::Instance()->Init();
        display->Init();
        display->SetQuadBatch(SpriteManager::Instance());
        font->Create("<CP>\\misc\\fonts\\<TP>\\normal.tga", Font::DefaultCharset);
        display->AddFont("normal", font.get());
        TextManager::Instance()->LoadFile("<CP>\\text_english.csv");
        GameData::Instance()->ResetNewGame();
    }

    void TearDown() override
    {
        ConsoleCapture quiet;
        display->Shutdown();
        font.reset();
        TextManager::Instance()->Clear();
        SpriteManager::Instance()->Exit();
        graphics->Exit();
        graphics->SetScreenSize(800, 600);
        FileSystem::Instance()->Shutdown();
    }

    // One frame on black, drawn as the display draws its items.
    void Frame(const std::vector<HudItem*>& items)
    {
        Frame([&items] {
            for (HudItem* item : items)
                item->Render();
        });
    }
    void Frame(const std::function<void()>& draw)
    {
        ASSERT_TRUE(graphics->BeginFrame());
        graphics->ClearRect(IntRect(0, 0, Width, Height), Color(0.0f, 0.0f, 0.0f, 1.0f));
        SpriteManager::Instance()->Begin();
        display->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
        display->SetFont("normal");
        draw();
        SpriteManager::Instance()->End();
        graphics->EndFrame();
        Gfx::PlatformRenderDevice& platform = graphics->GetDevice()->GetPlatform();
        ASSERT_EQ(platform.ReadSurface(*platform.GetBackBuffer(), pixels), Gfx::RenderResult::Ok);
    }

    Rgb Pixel(int x, int y) const
    {
        const uint32_t argb = pixels[size_t(y * Width + x)];
        return { int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF) };
    }
    // The brightest pixel's smallest channel in the rectangle.
    int Brightest(int left, int top, int right, int bottom) const
    {
        int best = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Rgb p = Pixel(x, y);
                best = std::max(best, std::min({ p.r, p.g, p.b }));
            }
        }
        return best;
    }
    static bool Brown(const Rgb& p) { return p.r > p.g && p.g > p.b && p.r > 40 && p.r < 160; }

    WorkingFolder source { FENHAVEN_SAMPLE_DIR };
    GraphicsManager* graphics = GraphicsManager::Instance();
    TextDisplay* display = TextDisplay::Instance();
    std::unique_ptr<Font> font = std::make_unique<Font>();
    std::vector<uint32_t> pixels;
};

} // namespace

TEST_F(HudPixels, TheMoneyShowsInItsBoxAndAnOpenContextListAboveItsBar)
{
    ConsoleCapture quiet;
    MoneyItem money;
    money.Update(0.01f);
    ContextActionItem actions;
    actions.Show();
    actions.SetObjectText("Stall");
    actions.AddEntry("Feed", 1);
    actions.AddEntry("Brush", 2);
    actions.AddEntry("Ride out", 3);
    actions.OpenList();
    for (int i = 0; i < 50; ++i)
        actions.Update(0.01f);
    ASSERT_TRUE(actions.IsListOpen());
    Frame({ &money, &actions });

    // The money box (660, 56, 120 x 60) with "600" in white at its right.
    EXPECT_TRUE(Brown(Pixel(670, 108)));
    EXPECT_GT(Brightest(720, 60, 770, 110), 200) << "the money";
    EXPECT_LT(Brightest(662, 60, 700, 110), 200) << "left of the number";

    // The bar (24, 503, 289 x 81), the list's entries above it from
    // 503 - 3 x 29 on, the side bar's strip at 24 + 17 + 26, and the open
    // icon's yellow face around the item position.
    EXPECT_TRUE(Brown(Pixel(250, 570)));
    EXPECT_GT(Brightest(94, 416, 200, 500), 200) << "the entries";
    EXPECT_LT(Brightest(250, 380, 400, 500), 30) << "nothing right of the entries";
    EXPECT_TRUE(Brown(Pixel(72, 400))) << "the side bar";
    const Rgb face = Pixel(16, 495);
    EXPECT_TRUE(face.r > 200 && face.g > 180 && face.b < 120) << face.r << " " << face.g << " " << face.b;
    EXPECT_GT(Brightest(94, 505, 250, 560), 200) << "the list's title on the bar";
}

// The display as a world state makes it, with the sample's settings: the
// clock and the money below the quick menu's disc, and the context list
// open above its bar.
TEST_F(HudPixels, TheClockTheMoneyTheQuickMenuAndAnOpenContextListShowThroughTheDisplay)
{
    auto quiet = std::make_unique<ConsoleCapture>();
    CastManager* casts = CastManager::Instance();
    Cast* cast = casts->CreateCast("Hud", "<CP>\\settings\\Hud.txt", CastManager::CurrentState);
    Hud& hud = *Hud::Instance();
    hud.CreateItems();
    casts->LoadSettings(cast, "<CP>\\settings\\Hud.txt");
    hud.GetTimeItem()->Show();
    hud.GetMoneyItem()->Show();
    hud.GetQuickMenuItem()->Show();
    ContextActionItem& actions = *hud.GetContextActionItem();
    actions.Show();
    actions.SetObjectText("Stall");
    actions.AddEntry("Feed", 1);
    actions.AddEntry("Brush", 2);
    actions.AddEntry("Ride out", 3);
    actions.OpenList();
    for (int i = 0; i < 50; ++i)
        hud.Update(0.01f);
    quiet.reset();
    ASSERT_TRUE(actions.IsListOpen());
    Frame([&hud] { hud.Render(); });
    EXPECT_EQ(Brightest(0, 0, Width, Height), 0) << "the first frame is skipped";
    Frame([&hud] { hud.Render(); });

    // The money box (660, 170) and the clock's (660, 235), each 120 x 60,
    // with their numbers in white at the right.
    for (const int top : { 170, 235 }) {
        EXPECT_TRUE(Brown(Pixel(670, top + 52))) << top;
        EXPECT_GT(Brightest(720, top + 4, 775, top + 56), 200) << top;
    }
    // The disc (652, 25; centre 709, 82): its quarters brown, its hub and
    // rim dark, nothing beyond the rim.
    for (const auto& [x, y] : { std::pair(709, 45), std::pair(745, 82), std::pair(709, 120), std::pair(672, 82) })
        EXPECT_TRUE(Brown(Pixel(x, y))) << x << ", " << y;
    EXPECT_LT(Pixel(709, 82).r, 60) << "the hub";
    EXPECT_LT(Brightest(600, 60, 648, 140), 30) << "left of the disc, below the objectives' notice";
    // The list's entries above the bar and the bar itself, as drawn alone.
    EXPECT_TRUE(Brown(Pixel(250, 570)));
    EXPECT_GT(Brightest(94, 416, 200, 500), 200) << "the entries";
    hud.Clear();
    casts->RemoveCasts(CastManager::CurrentState);
}
