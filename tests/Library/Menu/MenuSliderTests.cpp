/*
 * Checks the slider's arithmetic and its handling of mouse and arrow keys. Open builds a screen
 * around one slider from extra XML attributes, and the tests then call the slider directly or
 * write pointer and button values and update it by hand with chosen time steps. The defaults that
 * show through are a range from 0 to 1 and a step of 0.1. Float results are mostly compared with a
 * tolerance, since 0.1 has no exact binary form.
 */
#include "MenuFixture.h"

#include "Library/Application/GameActions.h"
#include "Library/Application/NullGraphics.h"
#include "Library/Core/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuSlider.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

class MenuSliderTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
    }
    // The reverse of SetUp: the fixture is torn down while the graphics still exist, and they exit
    // last.
    void TearDown() override
    {
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // Resets the manager first, because ShowMenu returns null while other menus are open. A slider
    // from an earlier call belongs to the menu that was reset, so don't use it after calling this
    // again.
    MenuSlider* Open(const std::string& attributes)
    {
        MenuManager::Instance()->Reset();
        Settle();
        Screen("Slider",
            R"(<S><Logic name="RecordingLogic"/><Slider name="s" OnChange="Change" OnIncrease="Up")"
            R"( OnDecrease="Down" )"
                + attributes + "/></S>");
        Menu* open = MenuManager::Instance()->ShowMenu("Slider");
        auto* slider = static_cast<MenuSlider*>(open->FindItem("s", 0));
        Settle();
        return slider;
    }
    static int Send(MenuItem* item, const char* message)
    {
        return static_cast<int>(item->OnMessage(MessageServer::Instance()->GetMessageId(message), nullptr));
    }
};

// At creation the value is cut to whole steps: 0.35 holds three steps of 0.1, giving 0.3 and a
// last change of -0.05.
TEST_F(MenuSliderTest, AValueBetweenStepsSnapsDownAtCreationWithItsCommands)
{
    MenuSlider* s = Open(R"(value="0.35")");
    EXPECT_NEAR(s->value, 0.3f, 1e-6f);
    EXPECT_NEAR(s->lastChange, -0.05f, 1e-6f) << "snapping counts as a decrease";
}

// Unlike creation, GetValue goes to the nearest step: 0.349 reads as 0.3 and 0.351 as 0.4. With
// smooth dragging the stored value may lie between steps; had SetValue cut it down, 0.351 would
// read as 0.3.
TEST_F(MenuSliderTest, GetValueRoundsToTheNearestStep)
{
    MenuSlider* s = Open(R"(smoothDragging="true")");
    s->SetValue(0.349f);
    EXPECT_NEAR(s->GetValue(), 0.3f, 1e-6f);
    s->SetValue(0.351f);
    EXPECT_NEAR(s->GetValue(), 0.4f, 1e-6f);
}

TEST_F(MenuSliderTest, WrapJumpsToTheOtherEndAndWithoutItTheValueStops)
{
    MenuSlider* s = Open(R"(wrap="true" value="1")");
    // Creating the slider can send commands too, so the record is emptied before the step under
    // test.
    Logic().received.clear();
    // Going from 1 to 0 by wrapping still counts as an increase, so "Up" follows "Change". Without
    // wrap the value doesn't change and no command is sent.
    s->Increase();
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Change()", "Up()" }));
    MenuSlider* stop = Open(R"(value="1")");
    Logic().received.clear();
    stop->Increase();
    EXPECT_FLOAT_EQ(stop->value, 1.0f);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MenuSliderTest, AStepOfZeroOrAnEmptyRangeIsMadeSafeAndLogged)
{
    struct Case
    {
        const char* attributes;
        const char* logged;
    } cases[] = { { R"(stepValue="0")", "stepValue" }, { R"(minValue="2" maxValue="2")", "maxValue" },
        { R"(minValue="3" maxValue="1")", "maxValue" } };
    for (const Case& c : cases) {
        // The faulty attribute is reported during creation, so the capture has to start before
        // Open.
        ConsoleCapture console;
        MenuSlider* s = Open(c.attributes);
        EXPECT_TRUE(console.Contains(c.logged)) << c.attributes;
        EXPECT_GT(s->GetStepValue(), 0.0f);
        EXPECT_GT(s->GetMaxValue(), s->GetMinValue());
        s->Increase();
        // For the ranges starting at 2 and 3, 0.5 lies outside. A zero step or an empty range left
        // as it was could lead to a division by zero here.
        s->SetValueQuietly(0.5f);
        EXPECT_TRUE(std::isfinite(s->value)) << c.attributes;
        EXPECT_TRUE(std::isfinite(s->GetValue())) << c.attributes;
    }
}

TEST_F(MenuSliderTest, HoldingTheIncreaseButtonStepsAtOnceThenEveryRepeat)
{
    MenuSlider* s = Open(R"(position="100,100" width="200" height="33" repeatRate="0.3")");
    const Rect inc = s->GetIncreaseRect();
    input.values[GameAction::PointerX] = inc.x + 2.0f;
    input.values[GameAction::PointerY] = inc.y + 2.0f;
    // One update with the button up lets the slider see the pointer over the arrow before the
    // press.
    s->Update(0.01f);
    input.values[GameAction::MenuButton] = 1.0f;
    s->Update(0.01f);
    EXPECT_NEAR(s->value, 0.1f, 1e-6f);
    // The hold adds up to 0.2, short of the 0.3 repeat rate; the next update makes it 0.4 and
    // gives one more step.
    s->Update(0.2f);
    EXPECT_NEAR(s->value, 0.1f, 1e-6f);
    s->Update(0.2f);
    EXPECT_NEAR(s->value, 0.2f, 1e-6f);
}

TEST_F(MenuSliderTest, DraggingPastTheEndGivesTheBound)
{
    MenuSlider* s
        = Open(R"(position="100,100" width="200" height="33" minValue="0" maxValue="10" stepValue="1" value="5")");
    const Rect thumb = s->GetThumbRect();
    input.values[GameAction::PointerX] = thumb.x + 2.0f;
    input.values[GameAction::PointerY] = thumb.y + 2.0f;
    s->Update(0.01f);
    input.values[GameAction::MenuButton] = 1.0f;
    s->Update(0.01f);
    EXPECT_TRUE(s->IsDragging());
    // The slider spans x 100 to 300, so 299 and later 101 are just inside its ends. They still
    // give exactly 10 and 0, since the value can't pass its bounds.
    input.values[GameAction::PointerX] = 299.0f;
    s->Update(0.01f);
    EXPECT_FLOAT_EQ(s->value, 10.0f);
    input.values[GameAction::PointerX] = 101.0f;
    s->Update(0.01f);
    EXPECT_FLOAT_EQ(s->value, 0.0f);
}

TEST_F(MenuSliderTest, HoldingAnArrowKeyStepsOneUpdateLaterAndAcrossArrowsLeaveTheSlider)
{
    MenuSlider* s = Open("");
    s->Select();
    input.values[GameAction::MenuRightHeld] = 1.0f;
    // The first update with the key held changes nothing; the step comes with the second. An arrow
    // along the slider is answered with 0, one across it with 1, and which is which turns with the
    // vertical attribute.
    s->Update(0.01f);
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    s->Update(0.01f);
    EXPECT_NEAR(s->value, 0.1f, 1e-6f);
    EXPECT_EQ(Send(s, "menu left"), 0) << "along a lying slider";
    MenuSlider* upright = Open(R"(vertical="true")");
    upright->Select();
    EXPECT_EQ(Send(upright, "menu up"), 0);
    EXPECT_EQ(Send(upright, "menu left"), 1);
}

} // namespace
