#include "StateFixture.h"

#include "Library/Application/FrameRateCounter.h"
#include "Library/Application/InputController.h"
#include "Library/Application/InputMapperGameFHV.h"
#include "Library/Application/KeyboardInput.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Core/CastManager.h"
#include "Library/Core/DebugDisplay.h"
#include "Library/Core/GameElementBase.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/MessageServer.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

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

// Named after the class under test, written ::BaseState in this file.
class BaseState : public StateFixture
{
protected:
    BaseState()
    {
        *KeyboardInput::Instance() = KeyboardInput();
        InputController::Instance()->RegisterInputMapper(&mapper);
    }
    ~BaseState() override { InputController::Instance()->Exit(); }

    static void PressEscape()
    {
        KeyboardInput::Instance()->KeyDown(VirtualKey::Escape);
        KeyboardInput::Instance()->Update(0.1f);
        KeyboardInput::Instance()->KeyUp(VirtualKey::Escape);
    }

    InputMapperGameFHV mapper;
};

TEST_F(BaseState, ThePauseActionOpensThePauseMenuOnlyWhereAllowed)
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

TEST_F(BaseState, ExitKeepsOnlyTheFirstAudioGroup)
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

class CountedElement : public GameElementBase
{
public:
    CountedElement() { ++alive; }
    ~CountedElement() override { --alive; }
    void Render() override { }
    void Update(float dt) override { ++updates; }
    const Matrix4* GetTransform() const override { return &transform; }
    void SetTransform(const Matrix4& m) override { transform = m; }

    static inline int alive = 0;
    static inline int updates = 0;

private:
    Matrix4 transform;
};

GameElementFactory::Registrar<CountedElement> registerCountedElement("CountedElement");

int CastsWithKey(int key)
{
    int count = 0;
    for (int i = 0; i < CastManager::Instance()->GetCastCount(); ++i)
        count += CastManager::Instance()->GetCastAt(i)->GetLifetimeKey() == key ? 1 : 0;
    return count;
}

TEST_F(BaseState, AStateHasItsOwnCastsForAsLongAsItRuns)
{
    StartOn("First");
    CastManager* casts = CastManager::Instance();
    ASSERT_TRUE(casts->HasCast("misc"));
    EXPECT_EQ(casts->GetCast("misc")->FindNamed("Debug Display"), DebugDisplay::Instance());
    EXPECT_NE(casts->GetCast("global")->FindNamed("Common Settings"), nullptr);
    ASSERT_TRUE(casts->HasCast("First"));
    EXPECT_EQ(casts->GetCast("First")->GetSettingsPath().Compare("<CP>\\settings\\First.txt"), 0);
    EXPECT_TRUE(casts->HasCast("Hud"));
    EXPECT_EQ(CastsWithKey(CastManager::CurrentState), 2);

    program.SetGame("Second", StateParameters());
    Settle();
    EXPECT_FALSE(casts->HasCast("First"));
    EXPECT_TRUE(casts->HasCast("Second"));
    EXPECT_EQ(CastsWithKey(CastManager::CurrentState), 2);
    program.Exit();
    EXPECT_EQ(casts->GetCastCount(), 0);
}

TEST_F(BaseState, AnObjectQueuedTwiceIsDeletedOnceAtTheNextUpdate)
{
    StartOn("First");
    GameState* state = program.GetCurrentState();
    Cast* cast = CastManager::Instance()->GetCast("First");
    GameElementBase* element = CastManager::Instance()->CreateDynamicObject(cast, "CountedElement", "Doomed");
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(CountedElement::alive, 1);
    program.Update(0.1f);
    EXPECT_GT(CountedElement::updates, 0) << "the state updates its scene elements";

    state->SystemMessage("delete object", element, 0);
    state->OnMessage(MessageServer::Instance()->GetMessageId("delete game element"), element);
    EXPECT_EQ(CountedElement::alive, 1) << "deleted only at the start of the next update";
    program.Update(0.1f);
    EXPECT_EQ(CountedElement::alive, 0);
    EXPECT_EQ(cast->FindNamed("Doomed"), nullptr);
}

} // namespace
