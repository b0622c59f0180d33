/*
 * Drives the music player in fixed time steps and checks which cue and stream it holds, how loud
 * it is and where its fade stands. The tests start from a cue list that SetUp writes and loads.
 * Play starts a cue directly, while ChangeMusic fades out what is playing, keeps the new cue
 * pending meanwhile and then fades it in. The player is a singleton, so TearDown shuts it down
 * between tests.
 */
#include "StreamFixture.h"

#include "Library/Audio/MusicPlayer.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MusicPlayerTest : public StreamFixture
{
protected:
    void SetUp() override
    {
        StreamFixture::SetUp();
        // Static, so that the tune is encoded once and reused by later tests. The three files hold
        // the same bytes, which is why the tests tell cues apart by name or stream.
        static const std::string tune
            = SoundFiles::OggBytes(SoundFiles::Tune(0.5f, 1, 22050, { 440.0f, 660.0f }, 0.1f), 1, 22050);
        for (const char* name : { "a.ogg", "b.ogg", "c.ogg" })
            folder.Write(std::string("Music/") + name, tune);
        // A is listed twice and keeps its first file, B has no extension, Broken names a file that
        // does not exist, and half has one quote too few; four cues remain.
        folder.Write("Sfx/music.txt",
            "# cue, then file\n"
            "\"A\" \"<CP>\\Music\\a.ogg\"\n"
            "\"B\" \"<CP>\\Music\\b\" anything after the fourth quote\n"
            "\"C\" \"<CP>\\Music\\c.ogg\"\n"
            "\"A\" \"<CP>\\Music\\c.ogg\"\n"
            "\"Broken\" \"<CP>\\Music\\none.ogg\"\n"
            "\"half\" \"line\n"
            "x\n");
        Player()->LoadMusicList("<CP>\\Sfx\\music.txt");
    }
    void TearDown() override
    {
        Player()->Shutdown();
        StreamFixture::TearDown();
    }
    static MusicPlayer* Player() { return MusicPlayer::Instance(); }
    // Updates the player for seconds in steps of a tenth.
    static void Run(float seconds)
    {
        // The half step of margin absorbs rounding in t: for 1.0 the limit is 0.95, which gives
        // ten updates.
        for (float t = 0.0f; t < seconds - 0.05f; t += 0.1f)
            Player()->Update(0.1f);
    }
};

TEST_F(MusicPlayerTest, TheMusicListKeepsTheFirstFileOfACueAndSkipsWhatNamesNone)
{
    EXPECT_EQ(Player()->GetCueCount(), 4);
    for (const char* cue : { "A", "B", "C", "Broken" })
        EXPECT_TRUE(Player()->HasCue(cue)) << cue;
    EXPECT_FALSE(Player()->HasCue("half"));
    EXPECT_FALSE(Player()->HasCue("a")) << "cues are matched exactly";
    Player()->Play("A", true);
    ASSERT_NE(Player()->GetStream(), nullptr);
    EXPECT_EQ(Player()->GetCurrentCue(), "A");
}

TEST_F(MusicPlayerTest, AMissingListLeavesNoCuesAndA65thCueIsLeftOutWithAWarning)
{
    std::string list;
    for (int i = 0; i < 65; ++i)
        list += "\"cue" + std::to_string(i) + "\" \"<CP>\\Music\\a.ogg\"\n";
    folder.Write("Sfx/many.txt", list);
    ConsoleCapture console;
    Player()->LoadMusicList("<CP>\\Sfx\\many.txt");
    EXPECT_EQ(Player()->GetCueCount(), MusicPlayer::CueSlots);
    EXPECT_FALSE(Player()->HasCue("cue64"));
    EXPECT_TRUE(console.Contains("more than 64 cues")) << console.Text();
    EXPECT_FALSE(console.Contains("HashMap::Insert")) << "refused before the table is asked";

    // A failed load still empties the table, so the 64 cues are gone.
    Player()->LoadMusicList("<CP>\\Sfx\\nothing.txt");
    EXPECT_EQ(Player()->GetCueCount(), 0);
    EXPECT_TRUE(console.Contains("no music list <<CP>\\Sfx\\nothing.txt>")) << console.Text();
}

TEST_F(MusicPlayerTest, ThePlayingCueIsNotRestarted)
{
    Player()->ChangeMusic("A", true);
    AudioStream* stream = Player()->GetStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::NoFade) << "without music a cue starts at once";
    Run(1.0f);
    Player()->ChangeMusic("A", true);
    Run(1.0f);
    EXPECT_EQ(Player()->GetStream(), stream);
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::NoFade);
    EXPECT_FLOAT_EQ(Player()->GetLevel(), 1.0f);
}

TEST_F(MusicPlayerTest, ACueChangeFadesOutAndInTwoAndAHalfSecondsEach)
{
    Player()->Play("A", true);
    Player()->ChangeMusic("B", false);
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::FadingOut);
    Run(1.0f);
    // Each step takes 0.1 / 2.5 = 0.04 off the level, so ten steps leave 0.6.
    EXPECT_NEAR(Player()->GetStream()->GetVolume(), 0.6f * 0.6f, 1e-4f) << "level 0.6 at 0.6 of the volume";
    // Starts at 10 for the steps Run has made. Rounding may cost a 26th step, and the bound of 40
    // ends the loop if the cue never changes.
    int outSteps = 10;
    for (; outSteps < 40 && Player()->GetCurrentCue() == "A"; ++outSteps)
        Player()->Update(0.1f);
    EXPECT_GE(outSteps, 25);
    EXPECT_LE(outSteps, 26);
    EXPECT_EQ(Player()->GetCurrentCue(), "B");
    EXPECT_TRUE(Player()->GetStream()->StopsAtEnd()) << "B was asked for without looping";
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::FadingIn);
    int inSteps = 0;
    for (; inSteps < 40 && Player()->GetLevel() < 1.0f; ++inSteps)
        Player()->Update(0.1f);
    EXPECT_GE(inSteps, 25);
    EXPECT_LE(inSteps, 26);
    EXPECT_FLOAT_EQ(Player()->GetStream()->GetVolume(), 0.6f);
}

TEST_F(MusicPlayerTest, AskingForTheRunningCueDuringItsFadeOutBringsItBack)
{
    Player()->Play("A", true);
    AudioStream* stream = Player()->GetStream();
    Player()->ChangeMusic("B", true);
    Run(1.0f);
    Player()->ChangeMusic("A", true);
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::FadingIn);
    EXPECT_EQ(Player()->GetPendingCue(), "");
    // Five seconds outlast a fade out and a fade in together with no step to spare, so a B still
    // pending would have started by now.
    Run(5.0f);
    EXPECT_EQ(Player()->GetStream(), stream) << "B never started";
    EXPECT_EQ(Player()->GetCurrentCue(), "A");
    EXPECT_FLOAT_EQ(Player()->GetLevel(), 1.0f);
}

TEST_F(MusicPlayerTest, TheLastCueAskedForDuringAFadeOutStarts)
{
    Player()->Play("A", true);
    Player()->ChangeMusic("B", true);
    Run(1.0f);
    Player()->ChangeMusic("C", true);
    // The 1.0 + 1.6 seconds just pass the 2.5 of the fade. C replaces B as the pending cue without
    // starting the fade over, or A would still be playing.
    Run(1.6f);
    EXPECT_EQ(Player()->GetCurrentCue(), "C");
}

TEST_F(MusicPlayerTest, TheMusicPlaysAtSixTenthsOfTheMusicVolume)
{
    SoundEngine::Instance()->SetGroupSettings(SoundEngine::MusicGroup, SoundEngine::GroupSettings(0.5f, 1.0f, 0.0f));
    Player()->Play("A", true);
    Player()->Update(0.1f);
    EXPECT_FLOAT_EQ(Player()->GetStream()->GetVolume(), 0.6f);
    // The group volume comes in at the buffer, as 0.6 * 0.5 = 0.3, while the stream's own volume
    // stays at 0.6.
    EXPECT_NEAR(Player()->GetStream()->GetBuffer()->GetVolume(), Sample::VolumeToAttenuation(0.3f), 1);
}

TEST_F(MusicPlayerTest, ACueThatDidNotLoopAndHasEndedIsReplacedAtOnce)
{
    Player()->Play("A", false);
    AudioStream* stream = Player()->GetStream();
    for (int tick = 0; tick < 30 && stream->IsPlaying(); ++tick)
        Tick();
    ASSERT_FALSE(stream->IsPlaying());
    // The ended stream has nothing left to fade out, so B starts within this call.
    Player()->ChangeMusic("B", true);
    EXPECT_EQ(Player()->GetCurrentCue(), "B");
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::NoFade);
}

TEST_F(MusicPlayerTest, UnknownAndBrokenCuesLeaveTheMusicAsItWas)
{
    Player()->Play("A", true);
    AudioStream* stream = Player()->GetStream();
    ConsoleCapture console;
    Player()->Play("Nowhere", true);
    EXPECT_TRUE(console.Contains("Error: music could not be found to start play Nowhere"));
    EXPECT_EQ(Player()->GetStream(), stream);

    Player()->ChangeMusic("Nowhere", true);
    // Three seconds cover the fade out of 2.5 and the failed start of the unknown cue, and end
    // early in the fade back in.
    Run(3.0f);
    EXPECT_EQ(Player()->GetStream(), stream) << "the running music fades back in";
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::FadingIn);

    Player()->Play("Broken", true);
    EXPECT_TRUE(console.Contains("MusicPlayer::Play: Failed to create audio stream <<CP>\\Music\\none.ogg>!"));
    // Unlike an unknown cue, a known one whose file fails to open costs the old stream. The fade
    // state stays as it was, which the last check relies on.
    EXPECT_EQ(Player()->GetStream(), nullptr);
    Player()->Update(0.1f);
    Player()->FadeOut(1.0f);
    EXPECT_EQ(Player()->GetFadeState(), MusicPlayer::FadingIn) << "fades need a stream";
}

} // namespace
