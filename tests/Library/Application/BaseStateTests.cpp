/*
 * Tests what a running state does for the game: opening the pause menu, owning audio groups, casts
 * and preloaded textures, and answering messages about elements. The tests start a small state,
 * change to another or leave the program, and check what was released and what stayed. A change of
 * state is only requested by SetGame, so Settle follows before anything is checked. A small
 * element that counts its living instances shows whether objects are deleted exactly once. The
 * frame rate counter is tested on its own at the top.
 */
#include "Support/StateFixture.h"

#include "Library/Application/FrameRateCounter.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/DebugDisplay.h"
#include "Library/Core/Objects/GameElementBase.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapperGameFHV.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

TEST(FrameRateCounter, CountsFramesOnceMoreThanASecondHasPassed)
{
    // Steps of 0.25 s add up without rounding. Four make exactly 1.0 and count nothing yet; the
    // fifth makes 1.25, reports 5 frames and keeps 0.25. Four more reach 1.25 again and report 4.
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

    // The press becomes visible with the Update, and program.Update then finds it. The release
    // comes after that Update, so it is taken in only by the next one; a caller must run one
    // before pressing again.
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
    // With the pause forbidden on the overlay itself, a second Escape must leave the count at 1
    // rather than stack another menu.
    pause->SetPauseAllowed(false);
    KeyboardInput::Instance()->Update(0.1f);
    PressEscape();
    program.Update(0.1f);
    EXPECT_EQ(program.GetOverlayCount(), 1);
}

TEST_F(BaseState, ExitKeepsOnlyTheFirstAudioGroup)
{
    // "Third" has no group file, so it loads no group and has none to pop.
    for (const char* group : { "Shared", "First", "Second", "Extra" })
        folder.Write(std::string("common/Sfx/") + group + ".txt", "\"click\" \"click.wav\"\n");
    AudioRegistry* audio = AudioRegistry::Instance();
    ConfigureStartState("Third");
    const char* common = "<Common><CommonPath name=\"common\"/></Common>";
    // Points the common path at the folder holding the group files written above. The parser is a
    // temporary that lives until the end of this statement, long enough for the node to be read.
    CommonSettings::Instance()->ParseConfigSection(*XmlParser().ParseText(common, std::strlen(common), "test"));
    program.Init();
    Settle();
    // Loaded for the whole run and before any state's group, so it lies at the bottom and survives
    // the changes of state.
    audio->LoadAudioGroup("Shared", "shared.txt", CastManager::WholeRun);
    program.SetGame("First", StateParameters());
    Settle();
    audio->LoadAudioGroup("Extra", "extra.txt", CastManager::CurrentState);
    // These are "Shared", the state's own "First" and "Extra", which was added while the state
    // ran.
    EXPECT_EQ(audio->GetGroupCount(), 3);
    program.SetGame("Second", StateParameters());
    Settle();
    // Leaving "First" took its own group and "Extra" along; "Second" then added one.
    ASSERT_EQ(audio->GetGroupCount(), 2);
    EXPECT_EQ(audio->GetGroupName(0).Compare("Shared"), 0);
    EXPECT_EQ(audio->GetGroupName(1).Compare("Second"), 0);
    program.SetGame("Third", StateParameters());
    Settle();
    ASSERT_EQ(audio->GetGroupCount(), 1);
    // The sound engine's event lists go together with their groups.
    EXPECT_EQ(SoundEngine::Instance()->GetEventListCount(), 1);
    // "Shared" is still loaded here and the registry is a singleton, so it is emptied for the next
    // test.
    audio->Shutdown();
}

// Counts its living instances in a static, so a test can see a deletion without touching the
// deleted object. A second deletion would also push the count below zero.
class CountedElement : public GameElementBase
{
public:
    CountedElement() { ++alive; }
    ~CountedElement() override { --alive; }
    const char* GetClassName() const override { return "CountedElement"; }
    void Render() override { }
    void Update(float dt) override { ++updates; }
    const Matrix4* GetTransform() const override { return &transform; }
    void SetTransform(const Matrix4& m) override { transform = m; }

    static inline int alive = 0;
    // This is not reset between tests, so it can only show that some update happened, not how
    // many.
    static inline int updates = 0;

private:
    Matrix4 transform;
};

// Lets the cast manager make the element from its class name, which the tests pass to
// CreateDynamicObject and the settings blocks carry in their second line.
GameElementFactory::Registrar<CountedElement> registerCountedElement("CountedElement");

// A count also reveals a cast left over from an earlier state, which a lookup by name would miss.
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
    // The two are the state's own cast and "Hud"; "misc" and "global" are not tied to the state.
    EXPECT_EQ(CastsWithKey(CastManager::CurrentState), 2);

    program.SetGame("Second", StateParameters());
    Settle();
    EXPECT_FALSE(casts->HasCast("First"));
    EXPECT_TRUE(casts->HasCast("Second"));
    // Still two, not four: the old state's casts went before or as the new ones came.
    EXPECT_EQ(CastsWithKey(CastManager::CurrentState), 2);
    program.Exit();
    // Leaving the program removes the casts of the whole run as well.
    EXPECT_EQ(casts->GetCastCount(), 0);
}

TEST_F(BaseState, TheModelLibraryIsSetUpForEachStateAndClockedByItsFrames)
{
    Anim::Sinew* sinew = Anim::Sinew::Instance();
    StartOn("First");
    EXPECT_TRUE(sinew->IsInitialised());
    program.Update(0.25f);
    program.Update(0.25f);
    EXPECT_GT(sinew->GetElapsed(), 0.0f);
    program.SetGame("Second", StateParameters());
    Settle();
    // The first state's exit shut it down; the second's start set it up anew.
    EXPECT_TRUE(sinew->IsInitialised());
    // The first state was given 0.5 s in two updates, so a smaller value shows that the clock
    // began again.
    EXPECT_LT(sinew->GetElapsed(), 0.5f);
    program.Exit();
    EXPECT_FALSE(sinew->IsInitialised());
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

    // The same element is queued through both routes, the system message and the message id.
    // Without a check for duplicates the next update would delete it twice.
    state->SystemMessage("delete object", element, 0);
    state->OnMessage(MessageServer::Instance()->GetMessageId("delete game element"), element);
    EXPECT_EQ(CountedElement::alive, 1) << "deleted only at the start of the next update";
    program.Update(0.1f);
    EXPECT_EQ(CountedElement::alive, 0);
    EXPECT_EQ(cast->FindNamed("Doomed"), nullptr);
}

// A dynamic block of a settings file that makes a CountedElement.
std::string DynamicBlock(const char* name)
{
    // The body is written by the element's own serialization, so it fits what the reader expects.
    // This element is gone again on return and does not disturb the count of living ones.
    CountedElement element;
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject(name, element);
    return std::string("DYNAMIC OBJECT START\n\"class CountedElement\"\n\"") + name + "\"\n" + text.Text();
}

TEST_F(BaseState, PreloadedTexturesStayUntilTheStateExits)
{
    StartOn("First");
    auto* state = static_cast<::BaseState*>(program.GetCurrentState());
    BeginLog(); // the file is missing: the default texture stands in
    state->PreloadTexture("<CP>/no_such.tga");
    EndLog();
    // This call hands out a reference of its own, which the Release at the end gives back.
    Texture* texture = TextureManager::Instance()->GetDefaultTexture();
    // The pointer draws from the default texture too while its own is missing.
    const int held = texture->GetReferenceCount();
    EXPECT_GE(held, 3) << "the manager's, the state's and ours";
    // The change of state must drop exactly one reference, the one taken by the preload.
    program.SetGame("Second", StateParameters());
    Settle();
    EXPECT_EQ(texture->GetReferenceCount(), held - 1) << "the state's is given back";
    texture->Release();
}

TEST_F(BaseState, FindGameElementAnswersTheElementItself)
{
    StartOn("First");
    GameState* state = program.GetCurrentState();
    GameElementBase* gate = CastManager::Instance()->CreateDynamicObject(
        CastManager::Instance()->GetCast("First"), "CountedElement", "Gate");
    const int find = MessageServer::Instance()->GetMessageId("find game element");
    // The message's result is an integer, so the element comes back as its address in an intptr_t.
    // No match and a null name both give 0.
    EXPECT_EQ(MessageServer::SendMessage(state, find, const_cast<char*>("Gate")), reinterpret_cast<intptr_t>(gate));
    EXPECT_EQ(state->OnMessage(find, const_cast<char*>("gate")), 0) << "names are compared exactly";
    EXPECT_EQ(state->OnMessage(find, nullptr), 0);
}

TEST_F(BaseState, ACastIsReadAgainByNameAndAStatesSettingsByItsName)
{
    StartOn("First");
    // The alias is removed first and then set to the folder that receives the files below, where
    // the cast looks for its settings.
    FileSystem::Instance()->RemoveAlias("<CP>");
    FileSystem::Instance()->SetAlias("<CP>", "common");
    folder.Write("common/settings/First.txt", DynamicBlock("Post"));
    folder.Write("common/settings/First_Objects.txt", DynamicBlock("Bench"));
    CastManager* casts = CastManager::Instance();
    // Made by code and not named in the file, so a reload must delete it.
    casts->CreateDynamicObject(casts->GetCast("First"), "CountedElement", "Gate");
    auto* state = static_cast<::BaseState*>(program.GetCurrentState());

    BeginLog();
    EXPECT_TRUE(state->ReloadCast("First"));
    // Reading twice shows that a reload replaces: if the first "Post" stayed, two elements would
    // be alive below.
    EXPECT_TRUE(state->ReloadCast("First"));
    EXPECT_FALSE(state->ReloadCast("Nowhere"));
    EndLog();
    EXPECT_EQ(casts->GetCast("First")->FindNamed("Gate"), nullptr) << "what the cast made goes";
    EXPECT_NE(casts->GetCast("First")->FindNamed("Post"), nullptr) << "what the file makes comes";
    EXPECT_EQ(CountedElement::alive, 1);

    BeginLog();
    // Reads the file named after the state with "_Objects" added, into a cast of that same name.
    state->LoadStateSettings();
    EndLog();
    ASSERT_TRUE(casts->HasCast("First_Objects"));
    EXPECT_NE(casts->GetCast("First_Objects")->FindNamed("Bench"), nullptr);
    program.SetGame("Second", StateParameters());
    Settle();
    EXPECT_EQ(CountedElement::alive, 0) << "both casts end with the state";
}

TEST_F(BaseState, DuplicatesTakeTheFirstFreeNumberInTheOriginalsCast)
{
    StartOn("First");
    CastManager* casts = CastManager::Instance();
    Cast* cast = casts->GetCast("First");
    GameElementBase* gate = casts->CreateDynamicObject(cast, "CountedElement", "Gate");
    auto* state = static_cast<::BaseState*>(program.GetCurrentState());
    BeginLog();
    // "Gate0" is free for the first copy. The second finds it taken and becomes "Gate1".
    Object* first = state->DuplicateObject(gate, "Gate");
    Object* second = state->DuplicateObject(gate, "Gate");
    const std::string log = EndLog();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->GetName(), "Gate0");
    EXPECT_STREQ(second->GetName(), "Gate1");
    EXPECT_EQ(casts->FindCastOf(second), cast);
    EXPECT_NE(log.find("type name: CountedElement\n"), std::string::npos);
    // A valid element is passed, but the name matches nothing, so no copy is made and a message
    // box tells the user.
    EXPECT_EQ(state->DuplicateObject(gate, "Nothing"), nullptr);
    EXPECT_EQ(boxes.Texts().back(), "no object selected");
}

TEST_F(BaseState, TheToolsForwardersDeleteAndRegisterThroughTheCastManager)
{
    StartOn("First");
    CastManager* casts = CastManager::Instance();
    GameElementBase* gate = casts->CreateDynamicObject(casts->GetCast("First"), "CountedElement", "Gate");
    GameElementBase* post = casts->CreateDynamicObject(casts->GetCast("First"), "CountedElement", "Post");
    // Both forwarders delete the object as well as taking it out of its cast, so neither pointer
    // may be used afterwards.
    DeleteGameElement(gate);
    EXPECT_EQ(casts->FindElement("Gate"), nullptr);
    DeleteCastObject(post);
    EXPECT_EQ(CountedElement::alive, 0);

    CountedElement loose;
    loose.SetName("Loose");
    AddGameElement(&loose);
    EXPECT_EQ(casts->FindElement("Loose"), &loose);
    // The element lives on the stack, so it must leave the cast before the test returns, or the
    // cast would keep a dangling pointer.
    casts->RemoveElement(&loose);
}

} // namespace
