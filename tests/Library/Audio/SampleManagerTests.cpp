/*
 * Checks how volume and pan turn into sound buffer units, how a sample without a buffer behaves,
 * and how the sample manager loads, shares, hands out and unloads samples by name. The fixture
 * tests write small sound files into the fixture's folder, load them through the manager's single
 * instance and ask for a sample by name. Where playback matters, a test moves it on itself by
 * calling Device().Mix with a number of frames. Console capture covers the cases whose only
 * outward sign is a printed line.
 */
#include "AudioFixture.h"

#include "Library/Audio/AudioStream.h"
#include "Library/Audio/Sample.h"
#include "Library/Audio/SampleManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

TEST(Sample, VolumesAndPansBecomeHundredthsOfADecibel)
{
    // Attenuation is 2000 times the base-10 logarithm of the volume: 0.5 gives -602.06, kept as
    // -602. A volume of 0.00001 lands exactly on the floor of -10000, and 0 or a negative volume,
    // which has no usable logarithm, must be given that floor too.
    const struct
    {
        float volume;
        int attenuation;
    } volumes[]
        = { { 1.0f, 0 }, { 0.5f, -602 }, { 0.25f, -1204 }, { 0.0f, -10000 }, { 0.00001f, -10000 }, { -1.0f, -10000 } };
    for (const auto& v : volumes)
        EXPECT_EQ(Sample::VolumeToAttenuation(v.volume), v.attenuation) << v.volume;
    // The factor is 5000, so a full pan reaches only half of DirectSound's range of 10000 to each
    // side.
    EXPECT_EQ(Sample::PanToBufferPan(-0.5f), -2500);
    EXPECT_EQ(Sample::PanToBufferPan(1.0f), 5000);
}

TEST(Sample, WithoutABufferItStoresItsValuesAndNeverPlays)
{
    Sample silent(nullptr, 0.0f);
    // The setters have no buffer to pass their values to, yet the getters must return them
    // unchanged. Exact comparison works because 0.5, -1 and 2 have exact float forms.
    silent.SetVolume(0.5f);
    silent.SetPan(-1.0f);
    silent.SetPitch(2.0f);
    silent.Play(true);
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_EQ(silent.GetVolume(), 0.5f);
    EXPECT_EQ(silent.GetPan(), -1.0f);
    EXPECT_EQ(silent.GetPitch(), 2.0f);
}

using SampleManagerTest = AudioFixture;
constexpr int AllControls = SampleManager::VolumeControl | SampleManager::FrequencyControl | SampleManager::PanControl;

TEST_F(SampleManagerTest, AToneAtHalfVolumeMixesToHalfItsSamples)
{
    WriteToneWav("tone.wav", 400, 0.8f);
    SampleManager* samples = SampleManager::Instance();
    ASSERT_TRUE(samples->Load("tone", "<CP>\\tone.wav", AllControls));
    Sample* sample = samples->GetSample("tone");
    ASSERT_NE(sample, nullptr);
    EXPECT_NEAR(sample->GetDuration(), 400.0f / Rate, 1e-6f);
    sample->SetVolume(0.5f);
    sample->Play(false);
    // The mix is interleaved stereo, so frame i of the mono tone appears at 2 * i and again at 2 *
    // i + 1.
    const std::vector<int16_t> mixed = Device().Mix(400);
    // Rebuilds the tone that the file holds, so its pitch, rate and amplitude must match what
    // WriteToneWav wrote.
    const std::vector<int16_t> tone = SoundFiles::Tone(400, 1, Rate, 440.0f, 0.8f);
    for (int i = 0; i < 400; ++i) {
        // The tolerance of 1 covers the rounded attenuation: -602 is a factor of about 0.500035,
        // so a peak of 26214 mixes to about 13107.9 instead of 13107.
        ASSERT_NEAR(mixed[2 * i], tone[i] / 2, 1) << i;
        ASSERT_NEAR(mixed[2 * i + 1], tone[i] / 2, 1) << i;
    }
    EXPECT_FALSE(sample->IsPlaying()) << "a one-shot ends with its sound";
}

TEST_F(SampleManagerTest, ANameLoadedTwicePlaysItsFirstFileAndNeedsTwoUnloads)
{
    // The two lengths differ so that the duration tells which file a sample came from.
    WriteToneWav("first.wav", 100);
    WriteToneWav("second.wav", 300);
    SampleManager* samples = SampleManager::Instance();
    ASSERT_TRUE(samples->Load("click", "<CP>\\first.wav", AllControls));
    // The second load of a name succeeds without looking at its new path; it only raises the use
    // count.
    ASSERT_TRUE(samples->Load("click", "<CP>\\second.wav", AllControls));
    EXPECT_EQ(samples->GetUseCount("click"), 2);
    EXPECT_EQ(samples->GetSampleCount("click"), SampleManager::CopiesPerName);
    EXPECT_NEAR(samples->GetSample("click")->GetDuration(), 100.0f / Rate, 1e-6f);
    // Takes the count from 2 to 1, so the samples must survive; the next call takes it to 0 and
    // removes them.
    samples->Unload("click");
    EXPECT_NE(samples->GetSample("click"), nullptr);
    samples->Unload("click");
    EXPECT_EQ(samples->GetSample("click"), nullptr);
    samples->Unload("click"); // nothing left: nothing happens
}

TEST_F(SampleManagerTest, TwoNamesOfOneFileShareTheDecodedSoundAndShutdownCountsIt)
{
    WriteToneWav("shared.wav", 1000);
    SampleManager* samples = SampleManager::Instance();
    ASSERT_TRUE(samples->Load("a", "<CP>\\shared.wav", AllControls));
    folder.Write("shared.wav", "now broken"); // decoded once per run: not read again
    ASSERT_TRUE(samples->Load("b", "<CP>\\shared.wav", AllControls));
    EXPECT_EQ(samples->GetSampleCount("b"), SampleManager::CopiesPerName);
    EXPECT_NE(samples->GetSample("a")->GetBuffer()->GetData(), samples->GetSample("b")->GetBuffer()->GetData())
        << "each name has buffers of its own";
    // Had the second load read the overwritten file, it would have got a silent sample with a
    // duration of 0.
    EXPECT_GT(samples->GetSample("b")->GetDuration(), 0.0f);
    ConsoleCapture console;
    samples->Shutdown();
    // 1000 mono frames of 2 bytes make 2000. Counting the sound once for each name would print
    // 4000.
    EXPECT_TRUE(console.Contains("SOUND: Total cached memory: 2000\n")) << console.Text();
}

TEST_F(SampleManagerTest, AFileLargerThanTheFileSystemKeepsWholeLoadsWhole)
{
    WriteToneWav("long.wav", 200000); // 400,000 bytes
    SampleManager* samples = SampleManager::Instance();
    ASSERT_TRUE(samples->Load("long", "<CP>\\long.wav", AllControls));
    ASSERT_NE(samples->GetSample("long")->GetBuffer(), nullptr);
    EXPECT_EQ(samples->GetSample("long")->GetBuffer()->GetSize(), 400000);
}

TEST_F(SampleManagerTest, ANameWithoutExtensionPrefersOgg)
{
    // The files named "both" differ in channel count, so the buffer's format shows which one was
    // opened. The third file covers the fallback when there is no Ogg file.
    WriteToneWav("both.wav", 100);
    WriteToneOgg("both.ogg", 3000);
    WriteToneWav("wavonly.wav", 100);
    SampleManager* samples = SampleManager::Instance();
    ASSERT_TRUE(samples->Load("both", "<CP>\\both", AllControls));
    ASSERT_TRUE(samples->Load("wavonly", "<CP>\\wavonly", AllControls));
    EXPECT_EQ(samples->GetSample("both")->GetBuffer()->GetFormat().channels, 2) << "the Ogg file is stereo";
    EXPECT_EQ(samples->GetSample("wavonly")->GetBuffer()->GetFormat().channels, 1);
}

TEST_F(SampleManagerTest, WithAllCopiesPlayingTheFurthestStartsOver)
{
    // The sound must outlast CopiesPerName mixes of 100 frames; otherwise the first copies would
    // end during the loop and count as free again.
    WriteToneWav("long.wav", 10000);
    SampleManager* samples = SampleManager::Instance();
    ASSERT_TRUE(samples->Load("long", "<CP>\\long.wav", AllControls));
    std::vector<Sample*> playing;
    for (int i = 0; i < SampleManager::CopiesPerName; ++i) {
        Sample* sample = samples->GetSample("long");
        ASSERT_EQ(std::find(playing.begin(), playing.end(), sample), playing.end()) << "a free copy each time";
        sample->Play(false);
        playing.push_back(sample);
        Device().Mix(100); // each earlier copy runs further
    }
    // With no copy free, GetSample changes a playing one: it picks the one furthest along, here
    // the first, which has run through every mix. A caller still holding that pointer shares it
    // with the new user from now on.
    Sample* restarted = samples->GetSample("long");
    EXPECT_EQ(restarted, playing.front());
    EXPECT_FALSE(restarted->IsPlaying()) << "stopped and rewound for its new voice";

    // No cursor past 0 at all: the first copy.
    for (Sample* sample : playing)
        sample->Play(false);
    EXPECT_EQ(samples->GetSample("long"), playing.front());
}

TEST_F(SampleManagerTest, MissingAndBrokenFilesGiveSilentSamples)
{
    // The RIFF and WAVE tags are in place around a four-byte size, so the decoder accepts the
    // header and fails only when it looks for the fmt chunk.
    folder.Write("broken.wav", "RIFF....WAVEjunk");
    SampleManager* samples = SampleManager::Instance();
    // A file that cannot be read does not fail an ordinary load. The name gets a single sample
    // without a buffer, so callers can play it without a check.
    ASSERT_TRUE(samples->Load("missing", "<CP>\\missing.wav", AllControls));
    ConsoleCapture console;
    ASSERT_TRUE(samples->Load("broken", "<CP>\\broken.wav", AllControls));
    EXPECT_TRUE(console.Contains("could not find fmt chunk"));
    EXPECT_TRUE(console.Contains("SampleManager::CreateSoundBuffer: "));
    for (const char* name : { "missing", "broken" }) {
        EXPECT_EQ(samples->GetSampleCount(name), 1) << name;
        Sample* sample = samples->GetSample(name);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->GetBuffer(), nullptr);
        EXPECT_EQ(sample->GetDuration(), 0.0f) << name << ": no 0/0 from an empty record";
    }
}

TEST_F(SampleManagerTest, AStreamedSampleIsAStreamOfTheFile)
{
    WriteToneOgg("music.ogg", 100);
    SampleManager* samples = SampleManager::Instance();
    // CreateSample hands the sample to the caller and enters no name in the table, so the test has
    // to delete it.
    std::unique_ptr<Sample> sample(
        samples->CreateSample("music", "<CP>\\music.ogg", SampleManager::Streamed | SampleManager::VolumeControl));
    const auto* stream = dynamic_cast<AudioStream*>(sample.get());
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(stream->GetBuffer(), nullptr);
    // The file holds only 100 frames, so the size comes from the format: Rate frames of two
    // channels with 2 bytes each.
    EXPECT_EQ(stream->GetBuffer()->GetSize(), Rate * 2 * 2) << "one second of the file's sound";
    EXPECT_EQ(samples->GetLiveStreamCount(), 0) << "only music streams are live";
    ConsoleCapture console;
    // Unlike an ordinary load, a streamed load of a missing file returns false.
    EXPECT_FALSE(samples->Load("missing", "<CP>\\none.ogg", SampleManager::Streamed | SampleManager::VolumeControl));
    EXPECT_TRUE(console.Contains("SampleManager::Load could not load filename <CP>\\none.ogg"));
    EXPECT_EQ(samples->GetSample("missing"), nullptr) << "an empty set gives no sample";
}

TEST_F(SampleManagerTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce)
{
    SampleManager* samples = SampleManager::Instance();
    // The fixture has already started the manager, so it must be shut down before Init can meet
    // the unusable driver.
    samples->Shutdown();
    {
        // SDL reads this variable when its audio starts, so Init has to run inside this block.
        const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
        ConsoleCapture console;
        EXPECT_TRUE(samples->Init(nullptr));
        EXPECT_TRUE(console.Contains("SampleManager: no sound device; the game runs silent\n")) << console.Text();
        EXPECT_FALSE(console.Contains("DirectSoundCreate")) << "no error: nothing is wrong with the game";
    }
    WriteToneWav("tone.wav", 100);
    // Loading, playing and shutting down must all go through without a device, just as they do
    // with one.
    EXPECT_TRUE(samples->Load("tone", "<CP>\\tone.wav", AllControls));
    ASSERT_NE(samples->GetSample("tone"), nullptr);
    samples->GetSample("tone")->Play(false);
    samples->Shutdown();
}

TEST_F(SampleManagerTest, AFullNameTableRefusesWithALine)
{
    WriteToneWav("tone.wav", 10);
    SampleManager* samples = SampleManager::Instance();
    // Fills every slot with the names "0", "1" and so on. The last check below relies on "7" being
    // among them: a full table refuses new names but still finds old ones.
    for (int i = 0; i < SampleManager::TableSlots; ++i)
        ASSERT_TRUE(samples->Load(std::to_string(i).c_str(), "<CP>\\tone.wav", AllControls)) << i;
    ConsoleCapture console;
    EXPECT_FALSE(samples->Load("one too many", "<CP>\\tone.wav", AllControls));
    EXPECT_TRUE(console.Contains("not inserted"));
    EXPECT_TRUE(samples->Load("7", "<CP>\\tone.wav", AllControls)) << "a loaded name still counts up";
}

} // namespace
