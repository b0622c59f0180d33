/*
 * Checks two scroll logics on a screen with a clip window, a picture longer than the window
 * reaches, and a scroll bar. InitSlider measures the overhang and sets the bar's range; the bar
 * stands at its maximum when the content is at its top, so scrolling down lowers the value. The
 * plain logic steps on messages, while the easing logic reads the input in Update. In both, a
 * change of the bar moves the picture by the same amount.
 */
#include "ScreensFixture.h"

#include "Game/Screens/EasingSliderMenuLogic.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Support/MenuFixture.h"

#include <string>

namespace {

// A window from y 100 to 300 and a scrollable picture whose bottom lies at
// 300 + overhang.
std::string ScrolledScreen(const char* logic, int overhang, const char* clipExtra = "")
{
    // The recording logic comes after the tested one and so sees only what that one lets through.
    // The bar's range of 0 to 1 is a start value that InitSlider replaces, and its OnIncrease and
    // OnDecrease commands are what moves the picture.
    return std::string(R"(<S><Logic name=")") + logic + R"("/><Logic name="RecordingLogic"/>)"
        + R"(<ClipArea name="clipAreaStart" position="0,100" size="800,200" )" + clipExtra + "/>"
        + R"(<Image name="picture" scrollable="true" position="0,)" + std::to_string(100 + overhang)
        + R"(" size="10,200"/>)"
        + R"(<Slider name="scrollBar" vertical="true" position="780,100" width="20" height="200" )"
        + R"(minValue="0" maxValue="1" stepValue="1" OnIncrease="OnUp" OnDecrease="OnDown"/></S>)";
}

class SliderLogics : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        // The registered mapper is a member of the test, so the controller is shut down while that
        // object still exists.
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        ScreensFixture::TearDown();
    }

    // Writes the screen anew each time under the same name, then waits until it is open, so items
    // can be looked up right away.
    void Open(const std::string& xml)
    {
        Screen("Scrolled", xml);
        MenuManager::Instance()->ShowMenu("Scrolled");
        Settle();
    }
    static intptr_t Send(const char* name) { return MenuManager::Instance()->OnMessage(Id(name), nullptr); }
    static MenuSlider& Bar() { return *static_cast<MenuSlider*>(Top()->FindItem("scrollBar", 0)); }
    static float PictureY() { return static_cast<MenuImage*>(Top()->FindItem("picture", 0))->GetImageRect().y; }
    static RecordingLogic& Recorder()
    {
        return *static_cast<RecordingLogic*>(MenuManager::Instance()->FindLogic("RecordingLogic"));
    }
    static EasingSliderMenuLogic& Easing()
    {
        return *static_cast<EasingSliderMenuLogic*>(MenuManager::Instance()->FindLogic("EasingSliderMenuLogic"));
    }

    HandInput input;
};

TEST_F(SliderLogics, TheBarSpansTheOverhangWithTheContentAtItsTopAndStepsMoveIt)
{
    // The picture starts at 100 + 300 = 400. Two steps down take the bar from 300 to 298 and the
    // picture from 400 to 398.
    Open(ScrolledScreen("SliderMenuLogic", 300));
    EXPECT_EQ(Send("InitSlider"), MessageAnswer::Handled);
    ASSERT_TRUE(Bar().IsVisible());
    EXPECT_FLOAT_EQ(Bar().GetMaxValue(), 300.0f);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 300.0f);
    EXPECT_FLOAT_EQ(PictureY(), 400.0f) << "measuring moves nothing";

    Send("OnScrollUp");
    EXPECT_FLOAT_EQ(Bar().GetValue(), 300.0f) << "the top is the end";
    EXPECT_FLOAT_EQ(PictureY(), 400.0f);
    Send("OnScrollDown");
    Send("OnScrollDown");
    EXPECT_FLOAT_EQ(Bar().GetValue(), 298.0f);
    EXPECT_FLOAT_EQ(PictureY(), 398.0f) << "each step's change moves the content through the bar's commands";
}

TEST_F(SliderLogics, ContentThatFitsLeavesTheBarHiddenAndTheWheelAndKeysIdle)
{
    for (const char* logic : { "SliderMenuLogic", "EasingSliderMenuLogic" }) {
        // With no overhang the picture ends exactly at the window's lower edge, so there is
        // nothing to scroll and it must stay at 100.
        Open(ScrolledScreen(logic, 0));
        Send("InitSlider");
        EXPECT_FALSE(Bar().IsVisible()) << logic;
        input.values[GameAction::WheelDown] = 1.0f;
        input.values[GameAction::MenuScrollDown] = 1.0f;
        Send("OnScrollDown");
        Easing().Update(0.1f);
        EXPECT_FLOAT_EQ(PictureY(), 100.0f) << logic;
        input.values.clear();
        MenuManager::Instance()->CloseAllImmediately();
        MenuManager::Instance()->Update(0.0f);
    }
}

TEST_F(SliderLogics, TheEasingLogicKeepsEveryMessageAndIgnoresTheBarsOwnSteps)
{
    Open(ScrolledScreen("EasingSliderMenuLogic", 300));
    EXPECT_EQ(Send("InitSlider"), MessageAnswer::Handled);
    EXPECT_FALSE(Bar().IsSelectable()) << "navigation skips the bar";
    EXPECT_EQ(Send("OnScrollDown"), MessageAnswer::Handled);
    // Even an unknown message is answered as handled, which keeps it from the recorder.
    // OnScrollDown leaves the value at 300 because this logic moves the bar in Update.
    EXPECT_EQ(Send("SomethingElse"), MessageAnswer::Handled);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 300.0f);
    EXPECT_TRUE(Recorder().received.empty()) << "nothing passes the easing logic";
}

TEST_F(SliderLogics, TheWheelStepsOnlyOverTheClipAreaUnlessItScrollsEverywhere)
{
    Open(ScrolledScreen("EasingSliderMenuLogic", 300, R"(scrollEverywhere="false")"));
    Send("InitSlider");
    // The wheel stays turned for both updates, so only the pointer's move into the window, from y
    // 100 to 300, makes the second one step.
    input.values[GameAction::WheelDown] = 1.0f;
    Easing().Update(0.01f);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 300.0f) << "the pointer is above the window";
    input.values[GameAction::PointerX] = 400.0f;
    input.values[GameAction::PointerY] = 200.0f;
    Easing().Update(0.01f);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 299.0f);
    EXPECT_FLOAT_EQ(PictureY(), 399.0f);
}

TEST_F(SliderLogics, AReleasedArrowKeyScrollsOnSlowerToAStop)
{
    // The long overhang leaves room for the whole run: at an end of the bar the steps would drop
    // to zero early and look like slowing down.
    Open(ScrolledScreen("EasingSliderMenuLogic", 3000));
    Send("InitSlider");
    input.values[GameAction::MenuScrollDown] = 1.0f;
    float before = Bar().GetValue();
    float lastStep = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Easing().Update(0.02f);
        // Scrolling down lowers the value, so old minus new gives a positive step.
        const float step = before - Bar().GetValue();
        EXPECT_GE(step, lastStep) << "held, it speeds up; frame " << frame;
        lastStep = step;
        before = Bar().GetValue();
    }
    // By the last held frame the speed has levelled out near the full amplitude per frame.
    EXPECT_NEAR(lastStep, EasingSliderMenuLogic::ScrollAmplitude, 1.0f);

    // An empty map means that the key is released; from here on only the remaining speed moves the
    // bar.
    input.values.clear();
    int movingFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Easing().Update(0.02f);
        const float step = before - Bar().GetValue();
        EXPECT_LE(step, lastStep) << "released, it slows down; frame " << frame;
        movingFrames += step > 0.0f ? 1 : 0;
        lastStep = step;
        before = Bar().GetValue();
    }
    EXPECT_GT(movingFrames, 3) << "it scrolls on for a while";
    EXPECT_EQ(lastStep, 0.0f) << "and stops";
    // The picture started at 100 + 3000 and must have moved exactly as far as the bar: at a value
    // of 2900 it would stand at 3000.
    EXPECT_FLOAT_EQ(PictureY(), 3100.0f - (3000.0f - Bar().GetValue()));
}

} // namespace
