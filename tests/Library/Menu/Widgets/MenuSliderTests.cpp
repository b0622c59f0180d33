/*
 * Checks sliders: how values snap, wrap and stop, which commands a change runs, and how the mouse
 * and the keys step or drag them. Open shows one slider through the menu manager beside a
 * recording logic, and tests drive it by direct calls, by messages or by setting input values and
 * calling Update. Since Update sees just the current input, the order of value changes and updates
 * decides what counts as a press, a hold or a drag. The labelled sliders and their group reuse the
 * same set-up further down.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuLabeledSlider.h"
#include "Library/Menu/Widgets/MenuLabeledSliderGroup.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class MenuSliderTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
    }
    void TearDown() override
    {
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // The three commands are given to the slider in the screen, so Messages() shows whether a
    // change ran and in which direction. The reset at the top drops the menu of an earlier Open;
    // its slider must not be used after that.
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

// With steps of 0.1 the value 0.35 goes down to 0.3, and the difference of -0.05 is kept as the
// last change.
TEST_F(MenuSliderTest, AValueBetweenStepsSnapsDownAtCreationWithItsCommands)
{
    MenuSlider* s = Open(R"(value="0.35")");
    EXPECT_NEAR(s->value, 0.3f, 1e-6f);
    EXPECT_NEAR(s->lastChange, -0.05f, 1e-6f) << "snapping counts as a decrease";
}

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
    // Clears what was recorded while the menu opened, so the list below holds the commands of this
    // one step.
    Logic().received.clear();
    s->Increase();
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    // Wrapping takes the value from 1 to 0 but still counts as an increase, so the command for up
    // runs. At a bound without wrapping nothing changes and no command runs.
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Change()", "Up()" }));
    MenuSlider* stop = Open(R"(value="1")");
    Logic().received.clear();
    stop->Increase();
    EXPECT_FLOAT_EQ(stop->value, 1.0f);
    EXPECT_TRUE(Messages().empty());
}

// The scrolled screens step the bar and move their pages by its last change.
TEST_F(MenuSliderTest, StepsUpAndDownRunTheCommandsAndKeepTheLastChange)
{
    MenuSlider* s = Open(R"(value="0.5")");
    Logic().received.clear();
    s->Decrease();
    EXPECT_NEAR(s->value, 0.4f, 1e-6f);
    EXPECT_NEAR(s->lastChange, -0.1f, 1e-6f);
    s->Increase();
    EXPECT_NEAR(s->lastChange, 0.1f, 1e-6f);
    // A step runs the general change command first and the one for its direction second.
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Change()", "Down()", "Change()", "Up()" }));
}

// The cases are a step of zero, an empty range and a range the wrong way round. Snapping divides
// by the step and placing by the range, so a zero in either could turn the value into infinity or
// not a number.
TEST_F(MenuSliderTest, AStepOfZeroOrAnEmptyRangeIsMadeSafeAndLogged)
{
    struct Case
    {
        const char* attributes;
        const char* logged;
    } cases[] = { { R"(stepValue="0")", "stepValue" }, { R"(minValue="2" maxValue="2")", "maxValue" },
        { R"(minValue="3" maxValue="1")", "maxValue" } };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the message of an earlier one from satisfying the
        // check.
        ConsoleCapture console;
        MenuSlider* s = Open(c.attributes);
        EXPECT_TRUE(console.Contains(c.logged)) << c.attributes;
        EXPECT_GT(s->GetStepValue(), 0.0f);
        EXPECT_GT(s->GetMaxValue(), s->GetMinValue());
        s->Increase();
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
    // One update with the pointer over the button and nothing pressed comes first, so the press
    // that follows starts there.
    s->Update(0.01f);
    input.values[GameAction::MenuButton] = 1.0f;
    s->Update(0.01f);
    EXPECT_NEAR(s->value, 0.1f, 1e-6f);
    // Held for 0.2 s the button is still short of the repeat rate of 0.3 s. The next 0.2 s make
    // 0.4 and bring the second step.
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
    // The slider covers x from 100 to 300, so 299 and 101 lie inside it but beyond what the thumb
    // can reach. The value must stop at 10 and 0.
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
    // The first update with the key held leaves the value alone and the second one steps it.
    s->Update(0.01f);
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    s->Update(0.01f);
    EXPECT_NEAR(s->value, 0.1f, 1e-6f);
    EXPECT_EQ(Send(s, "menu left"), 0) << "along a lying slider";
    MenuSlider* upright = Open(R"(vertical="true")");
    upright->Select();
    // For an upright slider the axes swap: up is handled with 0, and left returns 1, which leaves
    // it to others.
    EXPECT_EQ(Send(upright, "menu up"), 0);
    EXPECT_EQ(Send(upright, "menu left"), 1);
}

} // namespace

namespace {

class MenuLabeledSliderTest : public MenuSliderTest
{
protected:
    // Takes whole elements where Open takes attributes, because these tests need several sliders
    // or a group in one menu.
    Menu* OpenMenu(const std::string& items)
    {
        MenuManager::Instance()->Reset();
        Settle();
        Screen("Labeled", R"(<S><Logic name="RecordingLogic"/>)" + items + "</S>");
        Menu* open = MenuManager::Instance()->ShowMenu("Labeled");
        Settle();
        return open;
    }
    MenuLabeledSlider* Find(Menu* open, const char* sliderName)
    {
        return static_cast<MenuLabeledSlider*>(open->FindItem(sliderName, 0));
    }
};

// Unlike the plain slider this one wraps unless told otherwise, and "yes" does not count as true.
// A fourth colour number is the alpha, 40/255 here; without it alpha is 1. SetValue wraps as well:
// 1 + 0.1 passes the maximum and gives 0.
TEST_F(MenuLabeledSliderTest, ANewLabeledSliderWrapsAndReadsThreeOrFourColourNumbers)
{
    Menu* open = OpenMenu(R"(<LabeledSlider name="a" textColor="10,20,30,40" value="1"/>)"
                          R"(<LabeledSlider name="b" textColor="10,20,30" wrap="yes"/>)");
    MenuLabeledSlider* a = Find(open, "a");
    EXPECT_TRUE(a->IsWrapping());
    EXPECT_NEAR(a->GetTextColor().a, 40.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(Find(open, "b")->GetTextColor().a, 1.0f, 1e-6f);
    EXPECT_FALSE(Find(open, "b")->IsWrapping());
    a->SetValue(a->value + 0.1f);
    EXPECT_FLOAT_EQ(a->value, 0.0f);
}

// The group counts its four nested sliders, even the one that names no group. Down passes the
// disabled second slider and lands on the third, and from then on the right key must change that
// one alone.
TEST_F(MenuLabeledSliderTest, TheGroupSkipsADisabledSliderAndKeysStepOnlyTheCurrentOne)
{
    Menu* open = OpenMenu(R"(<LabeledSliderGroup name="g"><LabeledSlider name="a" group="g"/>)"
                          R"(<LabeledSlider name="b" group="g"/><LabeledSlider name="c" group="g"/>)"
                          R"(<LabeledSlider name="ghost"/></LabeledSliderGroup>)");
    auto* g = static_cast<MenuLabeledSliderGroup*>(open->FindItem("g", 0));
    EXPECT_EQ(g->GetSliderCount(), 4);
    Find(open, "b")->Disable();
    input.values[GameAction::MenuDown] = 1.0f;
    g->Update(0.01f);
    EXPECT_EQ(g->GetCurrent(), Find(open, "c"));
    input.values.clear();
    input.values[GameAction::MenuRight] = 1.0f;
    Find(open, "a")->Update(0.01f);
    Find(open, "c")->Update(0.01f);
    EXPECT_FLOAT_EQ(Find(open, "a")->value, 0.0f);
    EXPECT_NEAR(Find(open, "c")->value, 0.1f, 1e-6f);
}

// Naming a group isn't enough: the first slider lies outside the group element and the second
// names one that doesn't exist, so both have no group. They must still take input by themselves.
TEST_F(MenuLabeledSliderTest, ASliderWhoseGroupIsMissingOrDoesNotListItActsUngrouped)
{
    Menu* open = OpenMenu(R"(<LabeledSliderGroup name="g"/><LabeledSlider name="lost" group="g")"
                          R"( position="0,0" width="220" height="33" buttonScreenSize="20,20"/>)"
                          R"(<LabeledSlider name="none" group="nowhere"/>)");
    MenuLabeledSlider* lost = Find(open, "lost");
    EXPECT_EQ(lost->GetGroup(), nullptr);
    EXPECT_EQ(Find(open, "none")->GetGroup(), nullptr);
    // The point 5, 16 lies on the left button, 20 wide and half way down the 33 high slider.
    input.values[GameAction::PointerX] = 5.0f;
    input.values[GameAction::PointerY] = 16.0f;
    input.values[GameAction::MenuButton] = 1.0f;
    lost->Update(0.01f);
    EXPECT_FLOAT_EQ(lost->value, 1.0f) << "a click on the left button below the minimum wraps";
    lost->Update(0.2f);
    EXPECT_NEAR(lost->value, 0.9f, 1e-6f) << "held past the repeat rate";
    lost->Render();
    auto* g = static_cast<MenuLabeledSliderGroup*>(open->FindItem("g", 0));
    // Selecting a slider the group doesn't hold leaves it without a current one, and the update
    // after it has to cope with that.
    g->Select(lost);
    EXPECT_EQ(g->GetCurrent(), nullptr);
    g->Update(0.01f);
}

} // namespace
