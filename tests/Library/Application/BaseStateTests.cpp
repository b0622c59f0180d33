#include "StateFixture.h"

#include "Library/Application/FrameRateCounter.h"
#include "Library/Application/InputController.h"
#include "Library/Application/InputMapperGameFHV.h"
#include "Library/Application/KeyboardInput.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Platform/Input/VirtualKeys.h"

TEST(FrameRateCounter, CountsFramesOnceMoreThanASecondHasPassed)
{
    FrameRateCounter counter;
    for (int i = 0; i < 4; ++i)
        counter.Step(0.25f);
    EXPECT_EQ(counter.GetFramesPerSecond(), 0) << "exactly one second changes nothing";
    counter.Step(0.25f);
    EXPECT_EQ(counter.GetFramesPerSecond(), 5);
    for (int i = 0; i < 3; ++i)
        counter.Step(0.25f);
    EXPECT_EQ(counter.GetFramesPerSecond(), 5) << "0.25 s were kept from the first second";
    counter.Step(0.25f);
    EXPECT_EQ(counter.GetFramesPerSecond(), 4);
}

namespace {

class BaseStateTest : public StateFixture
{
protected:
    BaseStateTest()
    {
        *KeyboardInput::Instance() = KeyboardInput();
        InputController::Instance()->RegisterInputMapper(&mapper);
    }
    ~BaseStateTest() override { InputController::Instance()->Exit(); }

    static void PressEscape()
    {
        KeyboardInput::Instance()->KeyDown(VirtualKey::Escape);
        KeyboardInput::Instance()->Update(0.1f);
        KeyboardInput::Instance()->KeyUp(VirtualKey::Escape);
    }

    InputMapperGameFHV mapper;
};

} // namespace

TEST_F(BaseStateTest, ThePauseActionOpensThePauseMenuOnlyWhereAllowed)
{
    StartOn("First");
    PressEscape();
    program.Update(0.1f);
    ASSERT_EQ(program.GetOverlayCount(), 1);
    EXPECT_NE(program.FindOverlay("PauseMenuState"), nullptr);

    // The state below is not updated, so only the overlay can ask again.
    auto* pause = static_cast<OverlayState*>(program.FindOverlay("PauseMenuState"));
    pause->SetPauseAllowed(false);
    KeyboardInput::Instance()->Update(0.1f);
    PressEscape();
    program.Update(0.1f);
    EXPECT_EQ(program.GetOverlayCount(), 1);
}

TEST_F(BaseStateTest, ExitKeepsOnlyTheFirstAudioGroup)
{
    AudioRegistry::Instance()->Exit();
    AudioRegistry::Instance()->LoadAudioGroup("Shared", "shared.txt", 0);
    StartOn("First");
    AudioRegistry::Instance()->LoadAudioGroup("Extra", "extra.txt", 1);
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupCount(), 3);
    program.SetGame("Second", StateParameters());
    Settle();
    ASSERT_EQ(AudioRegistry::Instance()->GetGroupCount(), 2);
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupName(0).Compare("Shared"), 0);
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupName(1).Compare("Second"), 0);
    AudioRegistry::Instance()->Exit();
}
