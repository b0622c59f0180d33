// The properties panel: the day's figures, or an animal's values as bars.
#include "HudHarness.h"

#include "Game/Data/AnimalProperties.h"
#include "Game/Data/GameData.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/TextBufferFile.h"

#include <gtest/gtest.h>

namespace {

// Width of a fill at the value 1.0, so a value of 0.3 has to draw a fill 60.3 wide.
constexpr float FullBar = 201.0f;

// Gives the tests a panel and a horse with known values. A test picks a mode, draws with Frame and
// compares what the harness recorded: texts for the labels, quads on the HUD texture for the panel
// and its bars. Expected positions are written as sums of the item position and the offsets, so a
// changed default shows which term to adjust.
class PropertiesPanel : public HudHarness
{
protected:
    void SetUp() override
    {
        HudHarness::SetUp();
        // Property i gets 0.1 * (i + 1): health (0) has 0.1, property 7 has 0.8. The values all
        // differ, so a bar that shows the wrong property also has the wrong width.
        for (int i = 0; i < AnimalProperties::Count; ++i)
            horse.SetValue(i, 0.1f * float(i + 1));
        panel = std::make_unique<AnimalPropertiesItem>();
    }
    void TearDown() override
    {
        // The panel goes before the harness it was made in, the reverse of SetUp.
        panel.reset();
        HudHarness::TearDown();
    }

    // The bars of the last frame: backgrounds and fills in drawing order.
    std::vector<Rect> Bars() const
    {
        // Row r has its background at index 2 * r and its fill at 2 * r + 1. With the panel alone,
        // or nothing at all, on the texture the list is empty.
        std::vector<Rect> bars;
        const std::vector<DrawnQuad> drawn = QuadsOn(HudTextureSide);
        for (size_t i = 1; i < drawn.size(); ++i) // the first is the panel
            bars.push_back(drawn[i].Placed());
        return bars;
    }

    // Puts the body into the item's [item] group. The body brings its own indentation and ends
    // with a line break, or the closing brace lands on its last line.
    static std::string Item(const std::string& body)
    {
        return SettingsBlock("AnimalPropertiesItem", "AnimalPropertiesItem", "AnimalPropertiesItem",
            "    [item] \"\"\n    {\n" + body + "    }\n");
    }

    // The panel keeps the address of the properties it shows, so the horse is declared first and
    // outlives it.
    AnimalProperties horse { true };
    std::unique_ptr<AnimalPropertiesItem> panel;
};

} // namespace

TEST_F(PropertiesPanel, TheDayModeListsTheDaysFiguresThroughTheTableTexts)
{
    // Has to be in the table before the item below is made. The amount replaces %d, while the
    // other percent signs must come out unchanged.
    AddTexts({ { 10551, "Money %d, 100% %n" } });
    AnimalPropertiesItem fresh; // reads its labels when made
    // Days count from 0, a Monday: 15 is two full weeks and one day, the Tuesday of week 3.
    GameData::Instance()->SetDay(15);
    // The expected 625 includes the starting balance: 600 + 40 - 15.
    GameData::Instance()->AddMoney(40);
    GameData::Instance()->SpendMoney(15);
    ReadSettings(fresh, Item("        \"regular item gap\" 0.0 30.0\n"));
    fresh.ShowDayInfo();
    Frame(fresh);
    EXPECT_EQ(
        TextStrings(), (std::vector<std::string> { "Tuesday week 3", "Money 625, 100% %n", "Income 40", "Costs 15" }));
    for (int row = 0; row < 4; ++row) {
        const DrawnText& text = texts[size_t(row)];
        EXPECT_TRUE(Near(text.bounds.x, 511.0f + 15.0f) && Near(text.bounds.y, 94.0f + 30.0f * float(row)))
            << text.text;
    }
    const std::vector<DrawnQuad> panelQuads = QuadsOn(HudTextureSide);
    ASSERT_EQ(panelQuads.size(), 1u) << "no bars in the day mode";
    EXPECT_EQ(panelQuads[0].Placed(), Rect(511, 94, 261, 404));
    EXPECT_TRUE(Near(panelQuads[0].Texels().x, 763.0f) && Near(panelQuads[0].Texels().y, 620.0f));

    // With the default gap the rows lie on one another.
    panel->ShowDayInfo();
    Frame(*panel);
    // With the gap of 30 used above, the fourth row would be at 94 + 90 = 184.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_TRUE(Near(texts[3].bounds.y, 94.0f));
}

TEST_F(PropertiesPanel, RidingAndCareModesShowTheirRowsAsBarsInTheirOrder)
{
    // Labels and properties run in parallel: the bar beside labels[row] shows properties[row]. In
    // the riding mode the first row is strength, property 5 with the value 0.6, so its fill is
    // 120.6 wide.
    const struct
    {
        bool riding;
        std::vector<std::string> labels;
        std::vector<int> properties;
    } modes[] = {
        { true, { "Strength", "Stamina", "Skill", "Health", "Active", "Feeding" }, { 5, 6, 7, 0, 3, 4 } },
        { false, { "Health", "Clean", "Happy", "Active", "Feeding" }, { 0, 1, 2, 3, 4 } },
    };
    for (const auto& mode : modes) {
        if (mode.riding)
            panel->ShowRidingProperties(horse);
        else
            panel->ShowCareProperties(horse);
        Frame(*panel);
        EXPECT_EQ(TextStrings(), mode.labels);
        const std::vector<Rect> bars = Bars();
        // Stops here on a wrong count, since the loop below indexes two bars a row.
        ASSERT_EQ(bars.size(), 2 * mode.properties.size());
        for (size_t row = 0; row < mode.properties.size(); ++row) {
            // Row at the item position plus 50 a row, the bar 20, 90 and the
            // text offset 15, 0 from it.
            const Vector2 corner(511.0f + 15.0f + 20.0f, 94.0f + 90.0f + 50.0f * float(row));
            EXPECT_EQ(bars[2 * row], Rect(corner.x, corner.y, 207, 16)) << mode.labels[row];
            const float value = horse.GetValue(mode.properties[row]);
            EXPECT_TRUE(Near(bars[2 * row + 1], Rect(corner.x, corner.y, FullBar * value, 10))) << mode.labels[row];
        }
    }
}

TEST_F(PropertiesPanel, ValuesAreRefreshedOnlyWhileThePanelIsVisible)
{
    panel->ShowCareProperties(horse);
    panel->Hide();
    AnimalProperties other(false);
    other.SetValue(AnimalProperties::Health, 0.9f);
    // On a hidden panel this changes mode and properties at once, but the bars keep the values
    // they had.
    panel->ShowCareProperties(other);
    EXPECT_EQ(panel->GetMode(), AnimalPropertiesItem::CareMode);
    EXPECT_EQ(panel->GetProperties(), &other);
    panel->Show();
    Frame(*panel);
    ASSERT_GE(Bars().size(), 2u);
    // The first frame after Show still has the old 0.1, a fill 20.1 wide; the next Update fetches
    // 0.9, which makes it 180.9.
    EXPECT_TRUE(Near(Bars()[1].width, FullBar * 0.1f)) << "still the first horse's health";
    panel->Update(0.01f);
    Frame(*panel);
    EXPECT_TRUE(Near(Bars()[1].width, FullBar * 0.9f));

    // The day mode lets go of the animal, so the panel no longer points at the local "other" when
    // the test ends.
    panel->ShowDayInfo();
    EXPECT_EQ(panel->GetProperties(), nullptr);
}

TEST_F(PropertiesPanel, ThePanelFadesWithAFlagAndAFadeTimeOfZeroTakesHalfASecond)
{
    // The zero is reported in a message box and replaced by 0.5 s, which is why 0.25 s below is
    // half a fade.
    ReadSettings(*panel, Item("        \"fade time\" 0.0\n        \"percentage bar inner offset\" 3.0 3.0\n"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> { "Fade time has to be greater than 0!" });
    panel->ShowCareProperties(horse);
    panel->Show();
    panel->FadeOut();
    panel->Update(0.25f);
    Frame(*panel);
    for (const DrawnQuad& quad : QuadsOn(HudTextureSide))
        EXPECT_TRUE(Near(quad.Alpha(), 0.5f, 0.01f));
    EXPECT_TRUE(Near(Text("Health").Alpha(), 0.5f));
    EXPECT_EQ(Bars()[1].x, Bars()[0].x + 3.0f) << "the fill sits inside its background";
    panel->FadeIn(); // ignored while a fade runs
    // Completes the 0.5 s of the fade-out. Had the FadeIn above been obeyed, the panel would still
    // be visible.
    panel->Update(0.25f);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(panel->IsIdle());
    Frame(*panel);
    EXPECT_TRUE(quads.empty());
    // With no fade running the call counts: the panel is visible at once, but idle only after the
    // full 0.5 s.
    panel->FadeIn();
    EXPECT_TRUE(panel->IsVisible());
    panel->Update(0.5f);
    EXPECT_TRUE(panel->IsIdle());
}

TEST_F(PropertiesPanel, TheStarAndHoofGroupsAreWrittenAndReadBack)
{
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject("AnimalPropertiesItem", *panel);
    // The quotes belong to the searched text, so "Star position 4" can't be found inside a longer
    // key.
    for (const char* line :
        { "[Stars] \"\"", "\"Star position 4\"", "\"Star BG offset\"", "[Hoofs] \"\"", "\"Star position 3\"",
            "\"Hoof scale\"", "\"Bonus Display Position\"", "\"Bonus Display Hoof pos\"", "[HudText] \"texts\"" })
        EXPECT_NE(text.Text().find(line), std::string::npos) << line;
    // Star positions are numbered up to 4.
    EXPECT_EQ(text.Text().find("\"Star position 5\""), std::string::npos);
}
