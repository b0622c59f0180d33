// The treatment room's screen signs through the GL device on a hidden
// 200 x 150 back buffer (a quarter of the virtual screen): a tick, two
// crosses of three on the mistake bar, and a bar filled halfway, drawn
// from pictures of flat colours.
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/Marker.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"
#include "Game/ExaminationTreatment/PatientFileSheet.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Support/MenuFixture.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Support/TempFolder.h"
#include "tests/Library/Graphics/GlFixture.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Mesa's driver leaks at unload; only the leak checker minds, so it is off
// for this executable alone.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

namespace {

constexpr int Width = 200;
constexpr int Height = 150;

constexpr uint32_t Green = 0xFF20C020;
constexpr uint32_t Red = 0xFFC02020;
constexpr uint32_t Blue = 0xFF2040A0;
constexpr uint32_t Yellow = 0xFFF0E020;
constexpr uint32_t Grey = 0xFF404040;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Orange = 0xFFFFA600;
constexpr uint32_t Paper = 0xFFF0E8D0;

// A TGA of the size whose texels take the colour (0xAARRGGBB) the painter
// gives for them.
std::string Painted(int width, int height, const std::function<uint32_t(int x, int y)>& painter)
{
    ImageFiles::TgaHeader header;
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    std::string file = ImageFiles::Tga(header);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            ImageFiles::PutWord(file, painter(x, y), 4); // B, G, R, A
    }
    return file;
}

class ExaminationPixels : public GlTest
{
protected:
    ExaminationPixels()
        : GlTest(Width, Height)
    {
    }

    void SetUp() override
    {
        const std::string textures = "common/Levels/ExaminationTreatment/Textures/";
        folder.Write(textures + "markers_ani.tga", Painted(512, 128, [](int, int y) { return y < 64 ? Green : Red; }));
        folder.Write(
            textures + "mistake_indicators.tga", Painted(256, 32, [](int x, int) { return x < 128 ? Blue : Yellow; }));
        // The frame grey, the track white, so the fill shows its colour.
        folder.Write(textures + "ProgressBar.tga", Painted(256, 64, [](int, int y) { return y < 32 ? White : Grey; }));
        // Icons of three frames: deselected green, selected red, inactive blue.
        folder.Write(textures + "icons.tga",
            Painted(192, 64, [](int x, int) { return x < 64 ? Green : (x < 128 ? Red : Blue); }));
        folder.Write(textures + "filessheet.tga", Painted(512, 512, [](int, int) { return Paper; }));
        FileSystem::Instance()->Shutdown();
        FileSystem::Instance()->SetAlias("<CP>", "common");
        GlTest::SetUp();
        sprites->Init();
    }

    void TearDown() override
    {
        sprites->Exit();
        GlTest::TearDown();
        FileSystem::Instance()->Shutdown();
    }

    // The pixel under a point of the virtual screen.
    uint32_t At(float x, float y) const { return Pixel(int(x / 4.0f), int(y / 4.0f)); }

    TempFolder folder;
    WorkingFolder here { folder.Path() };
    SpriteManager* sprites = SpriteManager::Instance();
};

TEST_F(ExaminationPixels, ATickTwoCrossesAndAHalfFullBar)
{
    Marker marker;
    marker.Show(false);
    marker.Update(0.5f);
    MistakeIndicator mistakes;
    mistakes.AddMistake();
    mistakes.AddMistake();
    mistakes.Update(1.0f);
    ProgressBar bar;
    bar.SetPosition(100.0f, 450.0f);
    bar.SetProgress(0.5f);
    bar.Update(0.0f);
    Frame([&] {
        sprites->Begin();
        marker.Render();
        mistakes.Render();
        bar.Render();
        sprites->End();
    });

    EXPECT_TRUE(Near(At(400.0f, 300.0f), Green)) << "the tick in the middle";
    EXPECT_TRUE(Near(At(330.0f, 300.0f), 0xFF000000)) << "outside the tick, 128 wide";
    EXPECT_TRUE(Near(At(374.0f, 105.0f), Yellow)) << "the first cross";
    EXPECT_TRUE(Near(At(401.0f, 105.0f), Yellow)) << "the second cross";
    EXPECT_TRUE(Near(At(428.0f, 105.0f), Blue)) << "the third is not lit";
    EXPECT_TRUE(Near(At(345.0f, 112.0f), Blue)) << "the bar's background";
    EXPECT_TRUE(Near(At(104.0f, 470.0f), Grey)) << "the frame left of the track";
    EXPECT_TRUE(Near(At(160.0f, 470.0f), Orange)) << "the fill up to x 199";
    EXPECT_TRUE(Near(At(240.0f, 470.0f), White)) << "the remainder after it";
    EXPECT_TRUE(Near(At(296.0f, 470.0f), Grey)) << "the frame right of the track";
}

// The screen as a case shows it: the patient file open, an instruments
// drawer faded in over it with one item selected, and the tool cursor at
// the pointer above them.
TEST_F(ExaminationPixels, AnOpenDrawerTheToolCursorAndTheFile)
{
    HandInput input;
    InputController::Instance()->RegisterInputMapper(&input);
    InputController::Instance()->SetEnabled(true);
    Texture* icons = TextureManager::Instance()->LoadTexture("<CP>/Levels/ExaminationTreatment/Textures/icons.tga", 1);
    std::vector<std::unique_ptr<SizeableFrameSprite>> icon;
    Drawer drawer(nullptr, true);
    for (const char* name : { "EStethoscope", "EGlove" }) {
        icon.push_back(std::make_unique<SizeableFrameSprite>(icons, 0.0f, 0.0f, 64.0f, 64.0f, 3));
        icon.back()->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
        auto* item = new ClickableItem;
        item->SetSprite(icon.back().get());
        item->SetName(name);
        item->SetState(ClickableItem::DeSelected);
        drawer.AddItem(item);
    }
    drawer.Layout();
    drawer.SetItemState("EGlove", ClickableItem::Selected);
    drawer.FadeIn();
    icon.push_back(std::make_unique<SizeableFrameSprite>(icons, 128.0f, 0.0f, 64.0f, 64.0f, 1));
    ToolCursor cursor;
    for (int i = 0; i < 26; ++i)
        cursor.AddEntry("hand", icon.back().get(), 0);
    // The pointer in back-buffer pixels: (700, 50) on the virtual screen.
    input.values[GameAction::PointerX] = 175.0f;
    input.values[GameAction::PointerY] = 12.5f;
    PatientFileSheet sheet;
    sheet.Open();
    for (int i = 0; i < 3; ++i) {
        sheet.Update(0.1f);
        drawer.Update(0.1f);
        cursor.Update(0.1f);
    }
    Frame([&] {
        sheet.Render();
        drawer.Render();
        cursor.Render();
    });

    EXPECT_TRUE(Near(At(400.0f, 120.0f), Paper)) << "the file above the drawer's band";
    EXPECT_TRUE(Near(At(112.0f, 240.0f), Green)) << "the first item";
    EXPECT_TRUE(Near(At(208.0f, 240.0f), Red)) << "the selected item";
    EXPECT_TRUE(Near(At(400.0f, 400.0f), 0xFFB4AEA0, 8)) << "the file under the half-grey band";
    EXPECT_TRUE(Near(At(730.0f, 80.0f), Blue)) << "the cursor, its corner at the pointer";
    EXPECT_TRUE(Near(At(4.0f, 4.0f), 0xFF000000)) << "nothing beside them";
    icons->Release();
    InputController::Instance()->UnregisterInputMapper(&input);
    InputController::Instance()->SetEnabled(false);
}

} // namespace
