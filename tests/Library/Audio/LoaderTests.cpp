#include "AudioFixture.h"
#include "SoundFiles.h"

#include "Library/Audio/OggLoader.h"
#include "Library/Audio/WavLoader.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Decodes bytes held in a string; the record's data is freed at the end.
struct Decoded
{
    explicit Decoded(const std::string& bytes)
    {
        ok = WavLoader::Decode(
            reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), "test.wav", record);
    }
    ~Decoded() { std::free(record.data); }

    bool ok = false;
    SampleData record;
};

TEST(WavLoader, ReadsEveryPlayableFormatWhateverTheFmtChunkLength)
{
    for (const int bits : { 8, 16 }) {
        for (const int channels : { 1, 2 }) {
            for (const int fmtBytes : { 16, 18, 40 }) {
                SoundFiles::Wav wav;
                wav.bits = bits;
                wav.channels = channels;
                wav.rate = 11025;
                wav.fmtBytes = fmtBytes;
                wav.data = SoundFiles::PcmBytes(SoundFiles::Tone(100, channels, wav.rate, 300.0f, 0.5f), bits);
                const Decoded decoded(SoundFiles::WavBytes(wav));
                SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " channels, fmt " << fmtBytes);
                ASSERT_TRUE(decoded.ok);
                EXPECT_EQ(decoded.record.rate, 11025);
                EXPECT_EQ(decoded.record.bits, bits);
                EXPECT_EQ(decoded.record.channels, channels);
                EXPECT_EQ(decoded.record.frames, 100);
                ASSERT_EQ(decoded.record.bytes, static_cast<int>(wav.data.size()));
                EXPECT_EQ(std::memcmp(decoded.record.data, wav.data.data(), wav.data.size()), 0);
            }
        }
    }
}

std::string WithByte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

TEST(WavLoader, RefusesDamagedFilesWithALineAndNoData)
{
    SoundFiles::Wav wav;
    wav.data = std::string(64, '\x10');
    const std::string good = SoundFiles::WavBytes(wav);
    SoundFiles::Wav shortFmt = wav;
    shortFmt.fmtBytes = 12;
    SoundFiles::Wav threeChannels = wav;
    threeChannels.channels = 3;
    SoundFiles::Wav bits24 = wav;
    bits24.bits = 24;
    SoundFiles::Wav noRate = wav;
    noRate.rate = 0;
    SoundFiles::Wav empty = wav;
    empty.data.clear();
    const struct
    {
        const char* what;
        std::string bytes;
        const char* line;
    } cases[] = {
        { "no WAVE tag", WithByte(good, 8, 'X'), "could not find WAVE chunk" },
        { "no fmt tag", WithByte(good, 12, 'X'), "could not find fmt chunk" },
        { "no data tag", WithByte(good, 36, 'X'), "could not find data chunk" },
        { "fmt under 16 bytes", SoundFiles::WavBytes(shortFmt), "fmt chunk of test.wav holds 12" },
        { "fmt cut off", good.substr(0, 30), "fmt chunk of test.wav holds" },
        { "fmt size past the end", WithByte(good, 19, '\x7F'), "could not find data chunk" },
        { "three channels", SoundFiles::WavBytes(threeChannels), "only 8 or 16 bits" },
        { "24 bits", SoundFiles::WavBytes(bits24), "only 8 or 16 bits" },
        { "rate 0", SoundFiles::WavBytes(noRate), "only 8 or 16 bits" },
        { "no data", SoundFiles::WavBytes(empty), "Zero length wav sample" },
        { "data size without data", good.substr(0, 42), "Zero length wav sample" },
        { "nothing", std::string(), "could not find WAVE chunk" },
    };
    for (const auto& c : cases) {
        ConsoleCapture console;
        const Decoded decoded(c.bytes);
        EXPECT_FALSE(decoded.ok) << c.what;
        EXPECT_EQ(decoded.record.data, nullptr) << c.what;
        EXPECT_EQ(decoded.record.bytes, 0) << c.what;
        EXPECT_TRUE(console.Contains(c.line)) << c.what << ": " << console.Text();
    }
}

TEST(WavLoader, KeepsTheWholeFramesOfADataChunkThatRunsPastTheEnd)
{
    SoundFiles::Wav wav;
    wav.channels = 2;
    wav.data = std::string(42, '\x01'); // 10.5 frames
    wav.claimedDataBytes = 0x7FFFFFF0;
    ConsoleCapture console;
    const Decoded decoded(SoundFiles::WavBytes(wav));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.record.bytes, 40);
    EXPECT_EQ(decoded.record.frames, 10);
    EXPECT_TRUE(console.Contains("claims 2147483632 bytes"));
}

using SoundLoaders = AudioFixture;

TEST_F(SoundLoaders, TakeFilesByExtensionInAnyCaseOrAddTheirOwn)
{
    WriteToneWav("click.wav", 10);
    WriteToneOgg("tune.ogg", 10);
    WavLoader wav;
    OggLoader ogg;
    EXPECT_TRUE(wav.CanLoad("<CP>\\click.wav"));
    EXPECT_TRUE(wav.CanLoad("<CP>\\CLICK.Wav"));
    EXPECT_TRUE(wav.CanLoad("<CP>\\click"));
    EXPECT_FALSE(ogg.CanLoad("<CP>\\click"));
    EXPECT_FALSE(ogg.CanLoad("<CP>\\click.wav"));
    EXPECT_TRUE(ogg.CanLoad("<CP>\\tune"));
    EXPECT_FALSE(wav.CanLoad("<CP>\\missing.wav"));
}

TEST_F(SoundLoaders, OggDecodesWholeTo16Bits)
{
    WriteToneOgg("tune.ogg", 5000);
    SampleData record;
    ASSERT_TRUE(OggLoader().Load("<CP>\\tune", record));
    EXPECT_EQ(record.rate, Rate);
    EXPECT_EQ(record.bits, 16);
    EXPECT_EQ(record.channels, 2);
    EXPECT_EQ(record.frames, 5000);
    EXPECT_EQ(record.bytes, 5000 * 4);
    std::free(record.data);
}

TEST_F(SoundLoaders, AnOggFileCutShortKeepsWhatDecodedAndGarbageFails)
{
    // Noise, so that the file spans many pages.
    std::vector<int16_t> noise(60000);
    uint32_t x = 1;
    for (int16_t& value : noise)
        value = static_cast<int16_t>((x = x * 214013 + 2531011) >> 16);
    const std::string whole = SoundFiles::OggBytes(noise, 1, Rate);
    folder.Write("cut.ogg", whole.substr(0, whole.size() * 3 / 4));
    folder.Write("noise.ogg", std::string(3000, 'x'));
    SampleData record;
    ASSERT_TRUE(OggLoader().Load("<CP>\\cut.ogg", record));
    EXPECT_GT(record.frames, 0);
    EXPECT_LT(record.frames, 60000);
    std::free(record.data);
    EXPECT_FALSE(OggLoader().Load("<CP>\\noise.ogg", record));
    EXPECT_EQ(record.data, nullptr);
}

} // namespace
