// The kit's synthesiser and speech, with their files decoded by the game's
// own WAV and Ogg readers.
#include "Library/Audio/OggLoader.h"
#include "Library/Audio/SampleData.h"
#include "Library/Audio/WavLoader.h"
#include "tools/Kit/Speech.h"
#include "tools/Kit/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Releases the decoded samples with std::free when the test leaves, also when a failed ASSERT
// returns early. It must not be copied, since both copies would free the same pointer.
struct Decoded
{
    SampleData pcm;
    ~Decoded() { std::free(pcm.data); }
};

} // namespace

TEST(KitSynth, NoteNamesGiveEqualTemperedFrequencies)
{
    struct Case
    {
        const char* name;
        float hertz;
    };
    // A semitone is a factor of 2^(1/12) counted from A4: C4 lies nine below, 440 * 2^(-9/12) =
    // 261.63, and F#5 nine above, 739.99. A rest and every malformed name give 0.
    for (const Case c : { Case { "A4", 440.0f }, Case { "A5", 880.0f }, Case { "C4", 261.63f }, Case { "F#5", 739.99f },
             Case { "Bb3", 233.08f }, Case { "C#4", 277.18f }, Case { "-", 0.0f }, Case { "H4", 0.0f },
             Case { "A", 0.0f }, Case { "A45", 0.0f }, Case { "Ax4", 0.0f } })
        EXPECT_NEAR(Kit::NoteHertz(c.name), c.hertz, 0.01f) << c.name;
}

TEST(KitSynth, ATuneLastsItsNotesAndRestsAndStaysInRange)
{
    const Kit::Sound tune = Kit::Play(8000, { "C4 E4 - G4", 0.25f, 2, 3 });
    EXPECT_EQ(tune.samples.size(), size_t(8000 * 3)) << "4 steps of 0.25 s, three times: loops end on the beat";
    float loudest = 0.0f;
    for (const float sample : tune.samples)
        loudest = std::max(loudest, std::fabs(sample));
    // The lower bound keeps a silent tune from passing, since silence has the right length and
    // range too.
    EXPECT_GT(loudest, 0.1f);
    EXPECT_LE(loudest, 1.0f);
}

TEST(KitSynth, EnvelopesMixingAndNoiseShapeTheSound)
{
    Kit::Sound tone = Kit::Tone(1000, 1.0f, { { 250.0f, 1.0f } });
    Kit::Envelope(tone, 0.1f, 5.0f, 0.5f);
    EXPECT_EQ(tone.samples[0], 0.0f) << "the attack starts silent";
    // At 1000 samples a second a 250 Hz wave takes four samples, so index 101 = 25 * 4 + 1 is a
    // crest. The attack ends at sample 100, and one sample of decay leaves 0.5 * e^-0.005 =
    // 0.4975.
    EXPECT_NEAR(tone.samples[101], 0.5f, 0.01f) << "the peak after the attack (a crest of the 250 Hz wave)";
    // Sample 901 is 0.8 s after the attack and again a place where the wave crests, so the limit
    // of about 0.019 tests the decay and not a zero crossing.
    EXPECT_LT(std::fabs(tone.samples[901]), 0.5f * std::exp(-5.0f * 0.8f) + 0.01f);

    Kit::Sound burst = Kit::NoiseBurst(1000, 0.1f, 3);
    EXPECT_EQ(burst.samples, Kit::NoiseBurst(1000, 0.1f, 3).samples) << "seeded";
    EXPECT_NE(burst.samples, Kit::NoiseBurst(1000, 0.1f, 4).samples);

    Kit::Sound mixed { 1000, { 0.5f } };
    // An offset of 0.002 s at 1000 samples a second is index 2, so the target grows from one
    // sample to four and the gap at index 1 is filled with silence.
    Kit::Mix(mixed, Kit::Sound { 1000, { 0.25f, 0.25f } }, 0.002f);
    EXPECT_EQ(mixed.samples, (std::vector<float> { 0.5f, 0.0f, 0.25f, 0.25f }));
    Kit::Normalise(mixed, 1.0f);
    EXPECT_EQ(mixed.samples[0], 1.0f);
}

TEST(KitSynth, WavFilesDecodeInEveryLayoutTheGameTakes)
{
    const Kit::Sound chirp = Kit::Chirp(11025, 0.1f, 300.0f, 900.0f);
    for (const int bits : { 8, 16 }) {
        for (const int channels : { 1, 2 }) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " channels");
            const std::string file = Kit::WavFile(chirp, channels, bits, 18);
            Decoded decoded;
            ASSERT_TRUE(WavLoader::Decode(
                reinterpret_cast<const uint8_t*>(file.data()), int(file.size()), "kit.wav", decoded.pcm));
            EXPECT_EQ(decoded.pcm.rate, 11025);
            EXPECT_EQ(decoded.pcm.bits, bits);
            EXPECT_EQ(decoded.pcm.channels, channels);
            // A frame holds one sample for each channel, so stereo must give the same count as
            // mono.
            EXPECT_EQ(size_t(decoded.pcm.frames), chirp.samples.size());
        }
    }
}

TEST(KitSynth, OggFilesDecodeToTheirLengthAndAreTheSameEachTime)
{
    const Kit::Sound tune = Kit::Play(22050, { "C5 G4", 0.2f, 0, 1 });
    const std::string file = Kit::OggFile(tune, 2);
    EXPECT_EQ(file, Kit::OggFile(tune, 2));
    Decoded decoded;
    ASSERT_TRUE(
        OggLoader::Decode(reinterpret_cast<const uint8_t*>(file.data()), int(file.size()), "kit.ogg", decoded.pcm));
    EXPECT_EQ(decoded.pcm.rate, 22050);
    EXPECT_EQ(decoded.pcm.channels, 2);
    // Two steps of 0.2 s at 22050 make 8820 frames, and the count must match exactly, without
    // padding at the end.
    EXPECT_EQ(size_t(decoded.pcm.frames), tune.samples.size());
}

TEST(KitSpeech, ALineIsSpokenInItsVoiceAndTheSameEachTime)
{
    const auto spoken = Kit::Speak(Kit::Voice { "en-gb", 50, 160 }, "Good morning; the horse is waiting.");
    ASSERT_TRUE(spoken) << "espeak-ng is installed by scripts/install-deps.sh";
    EXPECT_GT(spoken->Seconds(), 1.0f);
    EXPECT_LT(spoken->Seconds(), 6.0f);
    const auto again = Kit::Speak(Kit::Voice { "en-gb", 50, 160 }, "Good morning; the horse is waiting.");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples, spoken->samples);
    const auto higher = Kit::Speak(Kit::Voice { "en-gb+f3", 70, 160 }, "Good morning; the horse is waiting.");
    ASSERT_TRUE(higher);
    EXPECT_NE(higher->samples, spoken->samples) << "another speaker sounds different";
    // An unknown voice gives an empty result and no speech in some other voice.
    EXPECT_FALSE(Kit::Speak(Kit::Voice { "no-such-voice", 50, 160 }, "Hello"));
}
