/*
 * Tests the sound engine's voices from creation through playing and fading to their return to the
 * pool, and replaces the global new and delete to prove that playing a sound allocates nothing
 * once the pool is warm. Each test starts with a group of two events, the short "click" and the
 * looping "loop". Play and release only leave requests; Update carries them out, so the tests step
 * the engine by hand and check its state between steps. Frame also lets the device play, which is
 * how sounds come to their end.
 */
#include "AudioFixture.h"

#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/Sample.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Objects/CastManager.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts the general allocations of this thread while switched on.
thread_local bool countAllocations = false;
// Shared by all threads, while the flag above is per thread: only a thread that switched its own
// flag on adds to it.
std::atomic<int> allocations { 0 };

} // namespace

// Every unaligned form of new and delete goes through these, so that a
// sanitizer's own forms never meet ours on one block. The compiler sees our
// new's malloc and our delete's free meet and warns, rightly in general.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {

// Must not allocate through new itself, or it would call itself without end; the counter and
// malloc do not.
void* CountedAllocate(std::size_t size)
{
    if (countAllocations)
        ++allocations;
    // malloc may return null for a size of 0, which operator new would take for a lack of memory;
    // asking for one byte avoids that.
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* p = CountedAllocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    // Passes through the single-object form, so an array is counted once and a failure throws from
    // there.
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Failure reaches the caller as null instead of an exception.
    return CountedAllocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size);
}

void operator delete(void* p) noexcept
{
    // Every form of new above gets its block from malloc, so each delete can use free, which also
    // accepts null as delete must.
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    // The size is not needed, since malloc keeps track of its own blocks.
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    // The language calls this form when a constructor throws inside a nothrow new.
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

class SoundEngineTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        WriteToneWav("click.wav", 2205); // 0.1 s
        WriteToneWav("loop.wav", 22050);
        WriteGroup("Shared", "\"click\" \"<CP>\\click.wav\"\n\"loop\" \"<CP>\\loop.wav\"\n");
        ConsoleCapture quiet;
        AudioRegistry::Instance()->LoadAudioGroup("Shared", "<CP>\\settings\\shared.txt", 0);
        // The group text gives only a name and a path, so looping is set on the loaded event,
        // before any voice is made from it.
        Shared().FindEvent("loop")->isLooping = true;
    }

    static AudioEventList& Shared()
    {
        // Valid only after SetUp has loaded the group: neither lookup is checked and the cast
        // trusts the member's type.
        return *static_cast<AudioEventList*>(CastManager::Instance()->GetCast("SharedSFX")->FindNamed("SFX"));
    }

    // One frame: the engine updates, the device plays dt seconds.
    void Frame(float dt)
    {
        // Updating comes before mixing, so a sound that ends in this mix is noticed only by the
        // next Update. Tests that wait for an end therefore add one more step of 0 seconds.
        SoundEngine::Instance()->Update(dt);
        Device().Mix(static_cast<int>(dt * Rate));
    }

    // Bound when the fixture object is built, before SetUp runs, so Instance must already return
    // the engine that the test will use.
    SoundEngine& engine = *SoundEngine::Instance();
};

TEST_F(SoundEngineTest, AVoiceIsPlayingFromTheUpdateAfterPlay)
{
    SoundEngine::Voice* voice = SoundEngine::CreateVoice("click");
    ASSERT_NE(voice, nullptr);
    voice->Play();
    // Play has only noted the request; the next Update starts the sample.
    EXPECT_FALSE(voice->IsPlaying());
    engine.Update(0.0f);
    EXPECT_TRUE(voice->IsPlaying());
    engine.ReleaseVoice(voice);
    // ReleaseVoice takes the pointer by reference and clears it, so the owner cannot go on using a
    // pooled voice.
    EXPECT_EQ(voice, nullptr);
}

TEST_F(SoundEngineTest, AOneShotReturnsToThePoolOnceItHasStopped)
{
    engine.PlaySound("click");
    // PlaySound gives its voice back at once; it counts as released but stays active until its
    // sound ends.
    EXPECT_EQ(engine.GetReleasedVoiceCount(), 1);
    // Plays 1102 of the 2205 frames; the next frame's 1323 go past the end.
    Frame(0.05f);
    EXPECT_EQ(engine.GetActiveVoiceCount(), 1) << "still playing";
    Frame(0.06f); // the sound has run out
    Frame(0.0f);
    EXPECT_EQ(engine.GetActiveVoiceCount(), 0);
    EXPECT_EQ(engine.GetReleasedVoiceCount(), 0);
    EXPECT_EQ(engine.GetFreeVoiceCount(), 1);
}

TEST_F(SoundEngineTest, AFadeOutFallsLinearlyOverOneSecondThenTheVoiceIsPooled)
{
    SoundEngine::Voice* voice = SoundEngine::CreateVoice("loop");
    voice->Play();
    // The voice must really be playing, because one that is not gets released without a fade.
    engine.Update(0.0f);
    // Fetched now, since the voice is given away below and the test still needs to watch its
    // sample.
    Sample* sample = voice->GetSample();
    ASSERT_NE(sample, nullptr);
    engine.FadeOutAndRelease(voice);
    for (const float expected : { 0.75f, 0.5f, 0.25f }) {
        engine.Update(0.25f);
        EXPECT_NEAR(sample->GetVolume(), expected, 1e-5f);
    }
    // The fourth quarter ends the fade, and the same Update stops the sample and pools the voice.
    engine.Update(0.25f);
    EXPECT_FALSE(sample->IsPlaying()) << "stopped at the end of the fade";
    EXPECT_EQ(engine.GetFreeVoiceCount(), 1);
}

TEST_F(SoundEngineTest, FadeOutAndReleaseOfAVoiceNotPlayingReleasesItAtOnce)
{
    SoundEngine::Voice* voice = SoundEngine::CreateVoice("loop");
    engine.FadeOutAndRelease(voice);
    engine.Update(0.0f);
    EXPECT_EQ(engine.GetFreeVoiceCount(), 1);
    // Both ways of giving back a voice must accept a null pointer.
    SoundEngine::Voice* none = nullptr;
    engine.FadeOutAndRelease(none);
    engine.ReleaseVoice(none);
}

TEST_F(SoundEngineTest, AFadeInRisesFromSilence)
{
    SoundEngine::Voice* voice = SoundEngine::CreateVoiceFadeIn("loop");
    // No Play is needed: creating the voice with a fade already asks for it.
    engine.Update(0.25f);
    ASSERT_NE(voice->GetSample(), nullptr);
    EXPECT_NEAR(voice->GetSample()->GetVolume(), 0.25f, 1e-6f) << "attached and a quarter up in one update";
    engine.Update(0.5f);
    EXPECT_NEAR(voice->GetSample()->GetVolume(), 0.75f, 1e-6f);
    // 0.75 + 0.5 would pass full volume, so the fade has to stop at 1 and clear its state.
    engine.Update(0.5f);
    EXPECT_EQ(voice->GetFadeState(), SoundEngine::Voice::NoFade);
    EXPECT_NEAR(voice->GetSample()->GetVolume(), 1.0f, 1e-6f);
    engine.ReleaseVoice(voice);
}

TEST_F(SoundEngineTest, VolumeAndPanAreScaledByTheEventAndTheGroup)
{
    engine.SetGroupSettings(1, SoundEngine::GroupSettings(0.8f, 1.5f, 0.5f));
    SoundEngine::Voice* voice = SoundEngine::CreateVoice("loop");
    voice->Play();
    engine.Update(0.0f);
    voice->SetVolume(0.5f);
    voice->SetPan(0.8f);
    // The volume is 0.5 * 0.8 = 0.4. The pan fits 0.8 + 0.5 held at the limit of 1.0, and the
    // pitch of 1.5 turns 22050 Hz into 33075 Hz.
    EXPECT_NEAR(voice->GetSample()->GetVolume(), 0.4f, 1e-6f);
    EXPECT_EQ(voice->GetSample()->GetPan(), 1.0f);
    EXPECT_EQ(voice->GetSample()->GetPitch(), 1.5f);
    EXPECT_EQ(voice->GetSample()->GetBuffer()->GetFrequency(), 33075);

    // The options screen's change reaches a playing voice at once.
    engine.SetGroupSettings(1, SoundEngine::GroupSettings(0.2f, 1.0f, 0.0f));
    // 0.5 * 0.2 = 0.1, with no Update in between.
    EXPECT_NEAR(voice->GetSample()->GetVolume(), 0.1f, 1e-6f);
    engine.ReleaseVoice(voice);
}

TEST_F(SoundEngineTest, EachVoiceDrawsItsOwnVolumeAndPitchWithinTheVariation)
{
    AudioEvent* loop = Shared().FindEvent("loop");
    // 0.9 plus or minus 0.3 spans 0.6 to 1.2, cut to 1.0 at the top; a pitch of 0.2 plus or minus
    // 0.5 spans -0.3 to 0.7, cut to 0 at the bottom. With even draws about three pitches in ten
    // fall below 0, so 50 rounds without one are next to impossible.
    loop->volume = 0.9f;
    loop->volumeVariation = 0.3f;
    loop->pitch = 0.2f;
    loop->pitchVariation = 0.5f;
    bool clamped = false;
    for (int i = 0; i < 50; ++i) {
        SoundEngine::Voice* voice = SoundEngine::CreateVoice("loop");
        EXPECT_GE(voice->GetVolume(), 0.6f);
        EXPECT_LE(voice->GetVolume(), 1.0f);
        EXPECT_GE(voice->GetPitch(), 0.0f);
        EXPECT_LE(voice->GetPitch(), 0.7f);
        clamped = clamped || voice->GetPitch() == 0.0f;
        engine.ReleaseVoice(voice);
        // Returns the voice to the pool, so the next round can reuse it and must still draw new
        // values.
        engine.Update(0.0f);
    }
    EXPECT_TRUE(clamped) << "a pitch below 0 becomes 0";
}

TEST_F(SoundEngineTest, AnUnknownEventIsMissing)
{
    ConsoleCapture console;
    EXPECT_EQ(SoundEngine::CreateVoice("x"), nullptr);
    EXPECT_EQ(SoundEngine::CreateVoiceFadeIn("Click"), nullptr) << "names keep their letter case";
    engine.PlaySound("x");
    EXPECT_TRUE(console.Contains("voice is missing: x\n"));
    EXPECT_EQ(engine.GetActiveVoiceCount(), 0);
}

TEST_F(SoundEngineTest, PoppingAGroupStopsEveryVoiceAlsoTheSharedOnes)
{
    WriteGroup("Yard", "\"moo\" \"<CP>\\loop.wav\"\n");
    ConsoleCapture quiet;
    AudioRegistry::Instance()->LoadAudioGroup("Yard", "<CP>\\settings\\YardSfx.txt", 1);
    SoundEngine::Voice* ambient = SoundEngine::CreateVoice("loop");
    SoundEngine::Voice* moo = SoundEngine::CreateVoice("moo");
    ambient->Play();
    moo->Play();
    engine.Update(0.0f);
    ASSERT_TRUE(ambient->IsPlaying());
    // Removes the group loaded last, yet the voice of the shared group has to stop as well.
    AudioRegistry::Instance()->PopGroup();
    EXPECT_FALSE(ambient->IsPlaying());
    EXPECT_FALSE(moo->IsPlaying());
    EXPECT_EQ(engine.GetActiveVoiceCount(), 0);
    EXPECT_EQ(SampleManager::Instance()->GetSample("moo"), nullptr) << "the group's samples are unloaded";
    EXPECT_EQ(CastManager::Instance()->GetCast("YardSFX")->GetMemberCount(), 0) << "its cast lets go of the list";
    // The owners keep their voices, silent, until they give them back.
    ambient->Play();
    engine.Update(0.0f);
    EXPECT_FALSE(ambient->IsPlaying());
    engine.ReleaseVoice(ambient);
    engine.ReleaseVoice(moo);
    // Released voices reach the pool only in an Update.
    engine.Update(0.0f);
    EXPECT_EQ(engine.GetFreeVoiceCount(), 2);
}

TEST_F(SoundEngineTest, PlayWhileAOneShotPlaysPlaysItOnceMoreAfterwards)
{
    SoundEngine::Voice* voice = SoundEngine::CreateVoice("click");
    voice->Play();
    engine.Update(0.0f);
    // The sample is still running, so this request waits instead of restarting it.
    voice->Play();
    Frame(0.12f); // the first play ends during this frame
    // This Update finds the first play over but leaves the request standing; the one after it
    // starts the second play.
    engine.Update(0.0f);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->IsPlayRequested());
    engine.Update(0.0f);
    EXPECT_TRUE(voice->IsPlaying());
    engine.ReleaseVoice(voice);
}

TEST_F(SoundEngineTest, AVoiceOfASilentSampleNeverPlaysAndIsPooledAfterRelease)
{
    WriteGroup("Broken", "\"gone\" \"<CP>\\nowhere.wav\"\n");
    ConsoleCapture quiet;
    AudioRegistry::Instance()->LoadAudioGroup("Broken", "<CP>\\settings\\BrokenSfx.txt", 1);
    engine.PlaySound("gone");
    // The sample never reports that it plays, so the voice must not wait for a sound to end before
    // it is pooled.
    engine.Update(0.0f);
    engine.Update(0.0f);
    EXPECT_EQ(engine.GetFreeVoiceCount(), 1);
}

TEST_F(SoundEngineTest, PlayingASoundAllocatesNothingOnceWarm)
{
    // Four at once, so that the pool holds as many voices as the measured part needs; played one
    // by one they could share a single voice.
    for (int i = 0; i < 4; ++i)
        engine.PlaySound("click");
    Frame(0.2f);
    Frame(0.0f);
    ASSERT_EQ(engine.GetFreeVoiceCount(), 4);
    countAllocations = true;
    allocations = 0;
    for (int i = 0; i < 4; ++i)
        engine.PlaySound("click");
    // Counted too, because this is where the voices get their samples and start.
    engine.Update(0.05f);
    // Switched off before the check, as the test framework may allocate.
    countAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
}

} // namespace
