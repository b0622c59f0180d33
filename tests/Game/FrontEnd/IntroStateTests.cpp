/*
 * Runs the intro state on action lists written to a settings file and checks what each command
 * does to the camera, picture, flash, overlay, voice and pending state switch. Start writes the
 * list, passes the parameters and calls Init; after that time moves only through Update. An
 * action's delay is the wait before it fires, so Update(0.0f) fires the leading actions of delay
 * zero. Many lists end in a 60 s action that does nothing, which keeps the intro from finishing
 * during the test. Terrain, casts, the model library and the file alias are shared, so Exit has to
 * run before the fixture goes.
 */
#include "FrontEndFixture.h"

#include "Game/FrontEnd/IntroAction.h"
#include "Game/FrontEnd/IntroState.h"
#include "Game/Services/LevelParameter.h"
#include "Game/World/SkyDome.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/CameraPathController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/World/TerrainManager.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

namespace {

// One action of the list, with the command given as an IntroAction constant. The parameter is put
// between quotes as it is, so it must not contain a quote itself.
struct Step
{
    float delay;
    int command;
    std::string parameter;
};

class IntroStateTest : public FrontEndFixture
{
protected:
    // The base fixture has already made the temporary working folder, so "common" means the folder
    // that the helpers below write into.
    IntroStateTest() { FileSystem::Instance()->SetAlias("<CP>", "common"); }
    ~IntroStateTest() override
    {
        // Exit comes first, while the alias still resolves and before the base fixture takes
        // graphics down. Tests that call Exit themselves clear started so that it does not run
        // twice.
        if (started)
            intro.Exit();
        FileSystem::Instance()->RemoveAlias("<CP>");
    }

    // Writes the action list and starts the intro on it.
    void Start(const std::vector<Step>& steps, const StateParameters& parameters = {})
    {
        std::string text;
        int n = 0;
        for (const Step& step : steps) {
            text += "DYNAMIC OBJECT START\nclass type: \"class IntroAction\"\n[IntroAction] \"step"
                + std::to_string(n++) + "\"\n{\n    \"Delay\" " + std::to_string(step.delay) + "\n    \"Command\" "
                + std::to_string(step.command) + "\n    \"Parameter\" \"" + step.parameter + "\"\n}\n\n";
        }
        folder.Write("common/settings/IntroAnimation.txt", text);
        // Called even with an empty set, because that changes the state: a new IntroState loops,
        // and an empty set turns it into a single pass.
        intro.SetParameters(parameters);
        ASSERT_TRUE(intro.Init());
        started = true;
    }

    // The sample dog's skeleton and trot as the flight's path model.
    void WriteCameraPath() const
    {
        // Call this before Start, since Init loads the path. The model and the animation are given
        // the same name.
        sample::Model model;
        model.model.Name = "DummyCameras";
        sample::Animation path;
        path.dog.Name = "DummyCameras";
        const std::vector<uint8_t> modelBytes = model.Write();
        const std::vector<uint8_t> pathBytes = path.Write();
        // Building the strings from iterators keeps zero bytes, which these binary files may
        // contain.
        folder.Write("common/camerapath/CameraPath_model.SN2", std::string(modelBytes.begin(), modelBytes.end()));
        folder.Write("common/camerapath/CameraPath_animations.SN2", std::string(pathBytes.begin(), pathBytes.end()));
    }

    IntroState intro;
    bool started = false;
};

TEST_F(IntroStateTest, CameraCommandsSteerThePathCamera)
{
    WriteCameraPath();
    Start({ { 0.0f, IntroAction::ChangeCamera, "head 1.5" }, { 1.0f, IntroAction::StopCamera, "" },
        { 60.0f, IntroAction::None, "" } });
    const CameraPathController* path = intro.GetPathController();
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->GetTracker(), nullptr);
    // A step of no length fires the first action, whose delay is zero. The second waits 1 s, so
    // the two updates of 0.5 s below reach it and stop the tracker.
    intro.Update(0.0f);
    EXPECT_EQ(path->GetBoneIdx(), 2);
    EXPECT_EQ(path->GetTracker()->GetLoopCount(), 0);
    EXPECT_TRUE(path->GetTracker()->IsActive());
    EXPECT_FLOAT_EQ(path->GetTracker()->GetSpeed(), 0.5f);
    intro.Update(0.5f);
    // The camera rides the head: its view carries the bone's inverse, and the
    // sky dome stands at the path's position.
    EXPECT_FALSE(intro.GetPathCamera()->GetViewMatrix().IsIdentity());
    EXPECT_EQ(intro.GetSkyDome()->GetPosition(), path->GetPosition());
    intro.Update(0.5f);
    EXPECT_FALSE(path->GetTracker()->IsActive());
}

TEST_F(IntroStateTest, ParametersDefaultToOnePassSkipableIntoTheAvatarMenu)
{
    IntroState fresh;
    // Before any parameters are set the state loops; an empty set then switches looping off.
    EXPECT_TRUE(fresh.IsLooping());
    fresh.SetParameters(StateParameters());
    EXPECT_FALSE(fresh.IsLooping());
    EXPECT_TRUE(fresh.IsSkipable());
    EXPECT_STREQ(fresh.GetFollowingState().CStr(), "AvatarMenuState");
    StateParameters given;
    // The key is found whatever its case: another test here writes it as doLoop. The value "no"
    // counts as false.
    given.Add("DOLOOP", "true");
    given.Add("skipable", "no");
    given.Add("followingState", "MainMenuState");
    fresh.SetParameters(given);
    EXPECT_TRUE(fresh.IsLooping());
    EXPECT_FALSE(fresh.IsSkipable());
    EXPECT_STREQ(fresh.GetFollowingState().CStr(), "MainMenuState");
}

TEST_F(IntroStateTest, ActionsWithDelayZeroFireWithTheOneBefore)
{
    Start({ { 1.0f, IntroAction::ShowOverlay, "" }, { 0.0f, IntroAction::ShowImage, "intro.tga" },
        { 0.0f, IntroAction::ChangeCamera, "Introcam02 2.5" }, { 5.0f, IntroAction::None, "" } });
    ASSERT_EQ(intro.GetActions()->GetCount(), 4);
    intro.Update(0.0f);
    // At 0.9 s the first action is still waiting. The next 0.1 s fires it, and the two actions of
    // delay zero follow in the same update. The walk then waits at index 3 for 5 s. No path files
    // are written here, so the camera command has to manage without a path.
    intro.Update(0.9f);
    EXPECT_EQ(intro.GetPicturePhase(), IntroState::FadePhase::None);
    intro.Update(0.1f);
    EXPECT_EQ(intro.GetOverlayPhase(), IntroState::FadePhase::Rising);
    EXPECT_EQ(intro.GetPicturePhase(), IntroState::FadePhase::Rising);
    ASSERT_NE(intro.GetPictureSprite(), nullptr);
    EXPECT_EQ(intro.GetActions()->GetIndex(), 3);
    EXPECT_EQ(PendingSwitch(), "");
}

TEST_F(IntroStateTest, EndOfTheListSwitchesToTheAvatarMenuForANewGame)
{
    Start({ { 0.5f, IntroAction::None, "" }, { 0.5f, IntroAction::StopCamera, "" } });
    intro.Update(0.0f);
    // The first action fires at 0.5 s and the 0.1 s left over counts towards the second. That is
    // why 0.4 s more, 1.0 s in all, ends the list; without the carry it would need 0.5 s.
    intro.Update(0.6f);
    EXPECT_EQ(PendingSwitch(), "");
    intro.Update(0.4f);
    EXPECT_TRUE(intro.GetActions()->IsFinished());
    EXPECT_EQ(PendingSwitch(), "AvatarMenuState");
    // The avatar menu is told to begin a new game through this parameter. A switch to
    // MainMenuState, as in the skip test, carries none.
    const String* mode = MainProgram::Instance()->GetPendingParameters().Find("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_STREQ(mode->CStr(), "new");
}

TEST_F(IntroStateTest, SkipEndsTheIntroOnlyWhenSkipable)
{
    StateParameters noSkip;
    noSkip.Add("skipable", "false");
    noSkip.Add("followingState", "MainMenuState");
    Start({ { 10.0f, IntroAction::None, "" } }, noSkip);
    skip.held = true;
    intro.Update(0.1f);
    EXPECT_EQ(PendingSwitch(), "");
    // An empty set brings skipable back to true but does not reset the following state, so the
    // switch still goes to MainMenuState.
    intro.SetParameters(StateParameters()); // skipable again; the following state stays
    intro.Update(0.1f);
    EXPECT_EQ(PendingSwitch(), "MainMenuState");
    EXPECT_TRUE(MainProgram::Instance()->GetPendingParameters().IsEmpty());
}

TEST_F(IntroStateTest, LoopingListOfZeroDelaysRunsEachActionOnceAFrame)
{
    StateParameters loop;
    loop.Add("doLoop", "true");
    Start({ { 0.0f, IntroAction::ShowOverlay, "" }, { 0.0f, IntroAction::HideImage, "" } }, loop);
    // Both actions run in each update, and the walk stops when it is back at index 0. Without that
    // stop a looping list with no delays would keep an update from returning.
    for (int frame = 0; frame < 3; ++frame) {
        intro.Update(0.1f);
        EXPECT_EQ(intro.GetActions()->GetIndex(), 0);
        EXPECT_FALSE(intro.GetActions()->IsFinished());
    }
    EXPECT_EQ(PendingSwitch(), "");
}

TEST_F(IntroStateTest, FlashRisesShowsThePictureAtItsPeakAndFalls)
{
    // The flash rises in 0.2 s and falls in 0.4 s, so it is at one half after 0.1 s of rising and
    // after 0.2 s of falling. The picture stays off until the peak hides the change, then appears
    // at full strength without a fade of its own.
    Start({ { 0.0f, IntroAction::ShowImage, "intro.tga flash" }, { 60.0f, IntroAction::None, "" } });
    intro.Update(0.0f);
    EXPECT_EQ(intro.GetFlashPhase(), IntroState::FadePhase::Rising);
    EXPECT_EQ(intro.GetPicturePhase(), IntroState::FadePhase::None);
    intro.Update(0.1f);
    EXPECT_NEAR(intro.GetFlashAlpha(), 0.5f, 1e-5f);
    intro.Update(0.1f);
    EXPECT_EQ(intro.GetFlashPhase(), IntroState::FadePhase::Falling);
    EXPECT_FLOAT_EQ(intro.GetPictureAlpha(), 1.0f);
    EXPECT_EQ(intro.GetPicturePhase(), IntroState::FadePhase::Shown);
    intro.Update(0.2f);
    EXPECT_NEAR(intro.GetFlashAlpha(), 0.5f, 1e-5f);
    intro.Update(0.2f);
    EXPECT_EQ(intro.GetFlashPhase(), IntroState::FadePhase::None);
    EXPECT_FLOAT_EQ(intro.GetFlashAlpha(), 0.0f);
}

TEST_F(IntroStateTest, OverlayFadesInFromBlackAndShowOverlayDarkensAndBrightens)
{
    Start({ { 1.5f, IntroAction::ShowOverlay, "" }, { 60.0f, IntroAction::None, "" } });
    // The overlay starts opaque and clears within 1 s. The action is due at 1.5 s, after that
    // first fade is over.
    EXPECT_FLOAT_EQ(intro.GetOverlayAlpha(), 1.0f);
    intro.Update(0.5f);
    EXPECT_NEAR(intro.GetOverlayAlpha(), 0.5f, 1e-5f);
    intro.Update(0.5f);
    EXPECT_EQ(intro.GetOverlayPhase(), IntroState::FadePhase::Shown);
    intro.Update(0.5f); // the action fires after the overlay's step
    EXPECT_EQ(intro.GetOverlayPhase(), IntroState::FadePhase::Rising);
    // One second takes the overlay to its darkest, where it turns round by itself; no second
    // action is needed to brighten it.
    intro.Update(1.0f);
    EXPECT_EQ(intro.GetOverlayPhase(), IntroState::FadePhase::Falling);
}

TEST_F(IntroStateTest, MissingVoiceLogsAndLeavesNoStream)
{
    // No sound file is written, so opening the voice fails. StopStream then runs with no stream to
    // stop.
    Start({ { 0.0f, IntroAction::PlayStream, "<lang>welcome 0.5" }, { 0.0f, IntroAction::StopStream, "" },
        { 60.0f, IntroAction::None, "" } });
    // Only this update is captured, so output from Init does not mix with the message searched
    // for.
    testing::internal::CaptureStdout();
    intro.Update(0.0f);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("IntroState::Play: Failed to create audio stream <"
                  + std::string(IntroState::VoiceFileName("<lang>welcome").CStr()) + ">!"),
        std::string::npos);
    EXPECT_EQ(intro.GetVoiceStream(), nullptr);
    // The failure does not hold up the list: both actions have fired and the walk waits on the
    // third.
    EXPECT_EQ(intro.GetActions()->GetIndex(), 2);
}

TEST_F(IntroStateTest, LevelTerrainIsHeldFromInitToExitAndPausingIsOff)
{
    Start({ { 60.0f, IntroAction::None, "" } });
    EXPECT_FALSE(intro.IsPauseAllowed());
    EXPECT_EQ(TerrainManager::Instance()->GetInitCount(), 1);
    EXPECT_FALSE(TerrainManager::Instance()->IsDeferredLoading());
    const std::string path = TerrainManager::Instance()->GetTerrainPath().CStr();
    // The last nine characters are compared because the folder before them is not fixed. A path
    // shorter than nine would make substr throw.
    EXPECT_EQ(path.substr(path.size() - 9), "courtyard");
    EXPECT_NE(intro.GetRenderStates(), nullptr);
    ASSERT_NE(intro.GetSkyDome(), nullptr);
    // The sky dome and the level parameters are found by name in the "General" cast, so other code
    // can reach them without the state.
    EXPECT_EQ(CastManager::Instance()->GetCast("General")->FindNamed("SkyDome"), intro.GetSkyDome());
    EXPECT_NE(CastManager::Instance()->GetCast("General")->FindNamed("LevelParameter"), nullptr);
    // Exit is called here so that its effect can be checked. The terrain count has to return to 0,
    // or the terrain would stay held after the intro.
    intro.Exit();
    started = false;
    EXPECT_EQ(TerrainManager::Instance()->GetInitCount(), 0);
    EXPECT_EQ(intro.GetRenderStates(), nullptr);
    EXPECT_EQ(intro.GetSkyDome(), nullptr);
    EXPECT_EQ(intro.GetActions(), nullptr);
}

TEST_F(IntroStateTest, PathCameraIsCurrentAndTheToggleSwapsToTheFreeCamera)
{
    Start({ { 60.0f, IntroAction::None, "" } });
    ASSERT_NE(intro.GetPathCamera(), nullptr);
    EXPECT_EQ(intro.GetCurrentCamera(), intro.GetPathCamera());
    // The cast to Object gives both sides of the comparison the same pointer type.
    EXPECT_EQ(CastManager::Instance()->GetCast("IntroState")->FindNamed("FreeCamera"),
        static_cast<const Object*>(intro.GetFreeCamera()));
    intro.ToggleCamera();
    EXPECT_EQ(intro.GetCameraMode(), 1);
    EXPECT_EQ(intro.GetCurrentCamera(), intro.GetFreeCamera());
    // The toggle itself only changes the camera; the sky dome gets its new place in the next
    // update. With the free camera it is expected at a height of 3 instead of at the path's
    // position.
    intro.Update(0.1f);
    EXPECT_FLOAT_EQ(intro.GetSkyDome()->GetPosition().y, 3.0f);
    intro.ToggleCamera();
    EXPECT_EQ(intro.GetCurrentCamera(), intro.GetPathCamera());
    intro.Exit();
    started = false;
    EXPECT_EQ(intro.GetCurrentCamera(), nullptr);
}

// The sky is drawn unlit and without fog; the level's fog (on whatever its
// "Fog Enabled" says) covers the terrain passes, ends, and lighting ends
// after it.
TEST_F(IntroStateTest, TheLevelsFogCoversTheTerrainPassesAfterTheSky)
{
    Start({ { 60.0f, IntroAction::None, "" } });
    auto* level
        = dynamic_cast<LevelParameter*>(CastManager::Instance()->GetCast("General")->FindNamed("LevelParameter"));
    ASSERT_NE(level, nullptr);
    // Switched off on purpose, as the fog must be drawn regardless. The values below are set after
    // Init and still take effect, so Render reads them from the level each time.
    level->fogEnabled = false;
    level->fogStart = 20.0f;
    level->fogEnd = 300.0f;
    level->fogColor = Color(0.5f, 0.25f, 1.0f);
    // The device is handed out as const, but clearing its record needs write access. The downcast
    // holds because the base fixture started graphics on a NullRenderDevice.
    auto& device = const_cast<Gfx::NullRenderDevice&>(
        static_cast<const Gfx::NullRenderDevice&>(GraphicsManager::Instance()->GetDevice()->GetPlatform()));
    // Drops the calls made during Init, so the record holds a single Render.
    device.ClearCalls();
    intro.Render();

    // Keeps just the state changes, as state and value in the order they were made; an index in
    // this list then stands for a point in time.
    std::vector<std::pair<Gfx::RenderState, uint32_t>> states;
    for (const Gfx::DeviceCall& call : device.Calls()) {
        if (call.kind == Gfx::CallKind::SetRenderState)
            states.emplace_back(Gfx::RenderState(call.args[0]), call.args[1]);
    }
    // Gives the index of the first time a state was set to a value. If that did not happen, the
    // test fails with the state named but runs on, and the index is the list's size.
    const auto at = [&](Gfx::RenderState state, uint32_t value) {
        const auto found = std::find(states.begin(), states.end(), std::make_pair(state, value));
        EXPECT_NE(found, states.end()) << "state " << int(state) << " = " << value;
        return found - states.begin();
    };
    // Render states carry 32-bit integers, so a float is passed as its bit pattern: 20.0f becomes
    // 0x41A00000.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    using Gfx::RenderState;
    const auto ambientWhite = at(RenderState::Ambient, 0xFFFFFFFFu);
    // The sky pass is recognised by depth writing going off and then on again. Only the first
    // change to each value counts.
    const auto skyStart = at(RenderState::ZWriteEnable, 0);
    const auto skyEnd = at(RenderState::ZWriteEnable, 1);
    const auto fogOn = at(RenderState::FogEnable, 1);
    const auto fogOff = at(RenderState::FogEnable, 0);
    EXPECT_LT(ambientWhite, skyStart);
    EXPECT_LT(skyStart, skyEnd);
    EXPECT_LT(skyEnd, fogOn) << "the sky pass has ended before the fog starts";
    EXPECT_LT(fogOn, fogOff);
    for (const auto& [state, value] : { std::pair { RenderState::FogStart, bits(20.0f) },
             { RenderState::FogEnd, bits(300.0f) }, { RenderState::FogColor, PackArgb(level->fogColor) } }) {
        // Each fog value must be set after the sky and before fog is switched off; whether it
        // comes before or after switching fog on is left open.
        const auto set = at(state, value);
        EXPECT_GT(set, skyEnd);
        EXPECT_LT(set, fogOff);
    }
    EXPECT_GT(at(RenderState::Ambient, 0), fogOff) << "lighting ends after the fog";
}

// The flight's cameras and models are made from the model library's files:
// Exit lets them go while the library runs and shuts the library down last
// (the sanitizers catch a model freed after it).
TEST_F(IntroStateTest, ExitShutsTheModelLibraryDownLast)
{
    // The path files are needed here: the tracker asserted below shows that Exit really has loaded
    // animation data to release.
    WriteCameraPath();
    Start({ { 60.0f, IntroAction::None, "" } });
    ASSERT_TRUE(Anim::Sinew::Instance()->IsInitialised());
    ASSERT_NE(intro.GetPathController()->GetTracker(), nullptr);
    intro.Exit();
    started = false;
    EXPECT_EQ(intro.GetPathController(), nullptr);
    EXPECT_EQ(intro.GetSkyDome(), nullptr);
    EXPECT_FALSE(Anim::Sinew::Instance()->IsInitialised());
}

TEST(IntroVoice, FileNameTakesTheLanguagePrefix)
{
    // The language is a setting shared by the whole program, so it is put back at the end. The
    // check between does not leave the test on failure, which means the restore is still reached.
    const int before = CommonSettings::Instance()->GetLanguage();
    CommonSettings::Instance()->SetLanguage(1);
    // Language 1 turns "<lang>" into "fre_". The "<CP>" alias stays in the name unresolved, so no
    // alias has to be set for this test.
    EXPECT_STREQ(IntroState::VoiceFileName("<lang>intro01").CStr(), "<CP>/Sound/fre_intro01.ogg");
    CommonSettings::Instance()->SetLanguage(before);
}

} // namespace
