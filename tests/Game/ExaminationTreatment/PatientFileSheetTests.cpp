// The patient file over the null device, with a small font of one glyph
// size, the file's two pictures, a text table and the pointer, button,
// wheel and keys moved by hand.
#include "ExaminationFixture.h"

#include "Game/ExaminationTreatment/PatientFileSheet.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/MenuFixture.h"
#include "tests/Library/Text/GlyphStrip.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The strip is given one glyph for each character here, so a character added to this string gets
// its glyph without any other change. The capital V and the brackets are for the task list's tick
// boxes.
constexpr const char* Charset = "abcdefghijklmnopqrstuvwxyzV[]%0123456789";

// The sheet works through the shared text display, text manager and input controller, so the
// fixture fills all three before making the sheet and empties them again afterwards. Tests move
// the input with Set and let time pass with Update.
class SheetTest : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        // The font's path below contains <TP>, so the alias has to exist before the font is
        // created.
        FileSystem::Instance()->SetAlias("<TP>", "Textures");
        Picture("filessheet.tga", 16, 16);
        ImageFiles::TgaHeader header;
        header.width = 16;
        header.height = 16;
        // The 1024 bytes after the header are 16 * 16 pixels of four bytes each. A change of the
        // size needs a matching change here.
        folder.Write("common/menu/screens/Textures/hudElements.tga", ImageFiles::Tga(header) + std::string(1024, '\x7F'));
        folder.Write("common/fonts/Textures/sheet.tga",
            GlyphStrip::Tga(std::vector<GlyphStrip::Glyph>(std::string(Charset).size(), { "##", "##", "##", "##" }), 10));
        {
            // The capture keeps what the font prints while loading out of the test's output, and
            // ends with this block.
            ConsoleCapture quiet;
            font = std::make_unique<Font>();
            font->Create("<CP>\\fonts\\<TP>\\sheet.tga", Charset);
        }
        TextDisplay* display = TextDisplay::Instance();
        display->Init();
        // The display gets a bare pointer to the font, which the fixture owns, so the font has to
        // outlive the display's use of it.
        display->AddFont("normal", font.get());
        display->GetStyle().font = font.get();
        // Rows end with "\r" and the first one names the columns. The stray "%n" and "%s" in 70068
        // are deliberate: the report test expects them back unchanged.
        folder.Write("common/texts.csv",
            "ID;Text\r109002;tasks\r109004;treatment\r109006;pay\r109008;stays %d day\r109009;stays %d days\r"
            "95002;fetch later\r70068;paid %n%s %d euro\r109007;healed\r400027;gone\r500;listen\r501;feel\r");
        // The text manager is shared by the whole process, so texts left by another test are
        // dropped before this table is loaded.
        TextManager::Instance()->Clear();
        TextManager::Instance()->LoadFile("<CP>/texts.csv");
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
        made = std::make_unique<PatientFileSheet>();
    }
    // Taken down in the reverse order of use: the input mapper is unregistered while it still
    // exists, the sheet goes before the texts and the display, and the display is shut down before
    // the font it points to is freed.
    void TearDown() override
    {
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
        made.reset();
        TextManager::Instance()->Clear();
        TextDisplay::Instance()->Shutdown();
        font.reset();
        ExaminationFixture::TearDown();
    }

    // An open sheet on the examination page with that many tasks, the
    // first done.
    void OpenWith(int taskCount)
    {
        // The sheet is handed a pointer to this member and not to a local, so the list is still
        // there when a test updates or reopens the sheet after OpenWith has returned.
        tasks.assign(size_t(taskCount), Task());
        for (size_t i = 0; i < tasks.size(); ++i)
            tasks[i].textId = 500 + int(i % 2);
        // With a count of zero there is no first task to mark as done.
        if (!tasks.empty())
            tasks[0].state = Task::Done;
        made->SetSymptomText("coughs");
        made->SetTasks(&tasks);
        made->Open();
        // 0.3 s is enough to finish opening, so tests start with the sheet in its Shown state.
        made->Update(0.3f);
    }
    // A value stays until it is set again, so a wheel or key counts as held over all following
    // updates until it is put back to 0.
    void Set(int action, float value) { input.values[action] = value; }

    HandInput input;
    std::unique_ptr<Font> font;
    std::vector<Task> tasks;
    std::unique_ptr<PatientFileSheet> made;
};

TEST_F(SheetTest, AListThatFitsHasNoRangeAndTakesNoScrolling)
{
    OpenWith(2);
    EXPECT_EQ(made->GetState(), PatientFileSheet::Shown);
    // The tasks follow one leading line, so task i is line i + 1. The done task has a coloured V
    // in its box and the open one two spaces.
    ASSERT_EQ(made->GetLines().size(), 3u);
    EXPECT_EQ(made->GetLines()[1].text, "<scale 0.8>[<color 0 200 0>V</color>] listen</scale>");
    EXPECT_EQ(made->GetLines()[2].text, "<scale 0.8>[  ] feel</scale>");
    EXPECT_GT(made->GetLines()[2].position.y, made->GetLines()[1].position.y);
    EXPECT_EQ(made->GetRange(), 0.0f);
    Set(GameAction::WheelDown, 1.0f);
    made->Update(0.1f);
    EXPECT_EQ(made->GetScroll(), 0.0f);
    made->Render();
}

TEST_F(SheetTest, TheWheelScrollsANewPageStartsAtTheTopAndTheSamePageKeepsItsPlace)
{
    // A hundred tasks make the list far longer than the page. The range has to exceed 100 so that
    // the 10 pixels of one wheel step are not cut off at the end.
    OpenWith(100);
    ASSERT_GT(made->GetRange(), 100.0f);
    Set(GameAction::WheelDown, 1.0f);
    made->Update(0.1f);
    EXPECT_FLOAT_EQ(made->GetScroll(), 10.0f);
    // The wheel is released so that the later update, which only closes the sheet, cannot scroll
    // as well.
    Set(GameAction::WheelDown, 0.0f);
    made->SetPage(PatientFileSheet::ExaminationPage);
    EXPECT_FLOAT_EQ(made->GetScroll(), 10.0f);
    made->SetPage(PatientFileSheet::TreatmentPage);
    EXPECT_EQ(made->GetScroll(), 0.0f);
    EXPECT_EQ(made->GetSprite(PatientFileSheet::KnobSprite)->GetPosition().y, PatientFileSheet::KnobTop);
    made->Close();
    made->Update(0.3f);
    EXPECT_TRUE(made->IsClosed());
    made->Open();
    // The sheet reopens on the page it was closed on, so the first line is the treatment page's
    // heading and not the symptoms.
    EXPECT_EQ(made->GetLines()[0].text.CStr(), std::string("<scale 0.8><br><br></scale><scale 1>treatment</scale><scale 0.8><br></scale>"));
}

TEST_F(SheetTest, HeldKeysAccelerateTheScrollSmoothly)
{
    OpenWith(100);
    Set(GameAction::MenuScrollDown, 1.0f);
    float last = 0.0f;
    float lastStep = 0.0f;
    // Each update lasts 0.1 s and its step may never be shorter than the one before. After ten of
    // them the key has been held for one second and the speed is 100 pixels a second, so the last
    // step is 10 pixels.
    for (int i = 0; i < 10; ++i) {
        made->Update(0.1f);
        const float step = made->GetScroll() - last;
        EXPECT_GE(step, lastStep) << i;
        last = made->GetScroll();
        lastStep = step;
    }
    EXPECT_NEAR(lastStep, 10.0f, 0.01f) << "100 pixels a second after a second";
}

TEST_F(SheetTest, TheKnobMapsItsTravelOntoTheWholeRange)
{
    OpenWith(100);
    // The button goes down with the pointer on the knob at the top of its travel and stays down
    // for the rest of the test, so each later move of the pointer is a drag.
    Set(GameAction::PointerX, 721.5f);
    Set(GameAction::PointerY, 279.5f);
    Set(GameAction::MenuButton, 1.0f);
    made->Update(0.01f);
    EXPECT_EQ(made->GetHovered(), PatientFileSheet::Knob);
    // The travel is 419.5 - 279.5 = 140 pixels and stands for the whole range, however long the
    // list is. At 349.5 the knob is 70 pixels down, which gives half the range.
    Set(GameAction::PointerY, 419.5f);
    made->Update(0.01f);
    EXPECT_FLOAT_EQ(made->GetScroll(), made->GetRange());
    Set(GameAction::PointerY, 349.5f);
    made->Update(0.01f);
    EXPECT_FLOAT_EQ(made->GetScroll(), made->GetRange() / 2.0f);
    EXPECT_FLOAT_EQ(made->GetSprite(PatientFileSheet::KnobSprite)->GetPosition().y, 349.5f);
    // A pointer above the travel stops the scroll at 0 and does not make it negative.
    Set(GameAction::PointerY, 250.0f);
    made->Update(0.01f);
    EXPECT_EQ(made->GetScroll(), 0.0f);
}

// The report's texts come from the table with the number put in by our own
// formatter: a translation's stray "%n" or "%s" stays text.
TEST_F(SheetTest, TheReportPutsItsNumbersIntoTheTablesTexts)
{
    // Kind 1 names the days and no pay, with a text of its own for exactly one day. Kind 0 shows
    // the pay it was given. Kind 2 shows 0 euro although 120 was passed in.
    const struct {
        int kind;
        int days;
        int pay;
        const char* text;
    } cases[] = {
        { 1, 1, 50, "<scale 0.8>stays 1 day<br><br>fetch later<br><br></scale>" },
        { 1, 3, 50, "<scale 0.8>stays 3 days<br><br>fetch later<br><br></scale>" },
        { 0, 0, 120,
            "<scale 0.8>healed<br><br></scale><scale 1>pay</scale><scale 0.8><br></scale><scale 0.8>paid %n%s 120 "
            "euro</scale>" },
        { 2, 0, 120,
            "<scale 0.8>gone<br><br></scale><scale 1>pay</scale><scale 0.8><br></scale><scale 0.8>paid %n%s 0 "
            "euro</scale>" },
    };
    for (const auto& c : cases) {
        made->SetReport(c.kind, c.days, c.pay);
        EXPECT_EQ(std::string(made->ReportText().CStr()), c.text);
    }
    made->SetPage(PatientFileSheet::ReportPage);
    made->Open();
    ASSERT_EQ(made->GetLines().size(), 1u);
}

} // namespace
