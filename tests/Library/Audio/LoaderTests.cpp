/*
 * Checks the WAV and Ogg loaders on sound files built in memory and on files in the temporary
 * folder. The WAV damage cases start from one good file, change a byte, a header field or the
 * length, and expect a refusal with a console line and an empty record. For Ogg, a stream is taken
 * apart into packets and rebuilt with one sound packet repeated, which gives a small file that
 * decodes to a very long sound. Decoded data belongs to the caller, so the tests free it.
 */
#include "AudioFixture.h"
#include "SoundFiles.h"

#include "Library/Audio/OggLoader.h"
#include "Library/Audio/WavLoader.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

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
    // A refused decode leaves data null, which free accepts.
    ~Decoded() { std::free(record.data); }

    bool ok = false;
    SampleData record;
};

TEST(WavLoader, ReadsEveryPlayableFormatWhateverTheFmtChunkLength)
{
    for (const int bits : { 8, 16 }) {
        for (const int channels : { 1, 2 }) {
            // The chunk after fmt moves with its length, to offset 36, 38 or 60, so the decoder
            // has to step by the size given in the file.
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

// Takes the string by value, so the good file stays intact for the next case. The position must
// lie inside the string.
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
    // The byte positions hold for a 16-byte fmt chunk: the WAVE tag at 8, the fmt tag at 12, its
    // size at 16 to 19 and the data tag at 36. Byte 19 is the top byte of the little-endian size,
    // so 0x7F there claims about 2 GB. The cut at 30 leaves 10 of the 16 fmt bytes, and the cut at
    // 42 ends inside the data size field, before any sample.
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
    // A stereo 16-bit frame is 4 bytes, so the last 2 of the 42 are dropped.
    EXPECT_EQ(decoded.record.bytes, 40);
    EXPECT_EQ(decoded.record.frames, 10);
    EXPECT_TRUE(console.Contains("claims 2147483632 bytes"));
}

// The packets of an Ogg stream, in order.
std::vector<std::string> Packets(const std::string& file)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::memcpy(ogg_sync_buffer(&sync, long(file.size())), file.data(), file.size());
    ogg_sync_wrote(&sync, long(file.size()));
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0);
    std::vector<std::string> packets;
    ogg_page page;
    ogg_packet packet;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // A stream accepts pages of its own serial number, so it first adopts that of the page.
        // The reset also drops a half-read packet, so this suits streams whose packets end on the
        // page they began on.
        ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
        ogg_stream_pagein(&stream, &page);
        // The packet points into the stream's own memory, which later pages may overwrite, so its
        // bytes are copied.
        while (ogg_stream_packetout(&stream, &packet) == 1)
            packets.emplace_back(reinterpret_cast<const char*>(packet.packet), size_t(packet.bytes));
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

// Far more sound than bytes: the three header packets of a silent tune,
// then one of its sound packets over and over.
std::string EndlessSilence(int repeats)
{
    const std::vector<std::string> packets = Packets(SoundFiles::OggBytes(std::vector<int16_t>(8000), 1, 8000));
    std::string file;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    // Appends one packet and writes out the pages that are ready. Numbers 0 to 2 are the headers,
    // at position 0; sound packet 3 gets position 4096, packet 4 gets 8192 and so on, as each is
    // counted as 4096 frames.
    const auto add = [&](const std::string& bytes, int64_t number, bool last) {
        ogg_packet packet {};
        packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
        packet.bytes = long(bytes.size());
        packet.b_o_s = number == 0;
        packet.e_o_s = last;
        packet.granulepos = number < 3 ? 0 : (number - 2) * 4096;
        packet.packetno = number;
        ogg_stream_packetin(&stream, &packet);
        // Each header is flushed to a page of its own, since Vorbis sound has to start on a fresh
        // page. Sound packets wait until a page is full, which keeps the page headers few and the
        // file small.
        while ((number < 3 ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            file.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
            file.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
        }
    };
    for (int header = 0; header < 3; ++header)
        add(packets[size_t(header)], header, false);
    // The middle packet lies past the three headers if the list holds at least six. The last
    // repeat carries the end-of-stream mark.
    for (int repeat = 0; repeat < repeats; ++repeat)
        add(packets[packets.size() / 2], 3 + repeat, repeat == repeats - 1);
    // A part-filled page may still be waiting in the stream; without this flush the tail would be
    // lost.
    while (ogg_stream_flush(&stream, &page) != 0) {
        file.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        file.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
    ogg_stream_clear(&stream);
    return file;
}

} // namespace

TEST(OggLoader, ASoundLongerThanAnyLoadedWholeIsCutWithAWarning)
{
    const std::string file = EndlessSilence(40000);
    ASSERT_LT(file.size(), 1u << 20);
    ConsoleCapture console;
    SampleData sound;
    ASSERT_TRUE(
        OggLoader::Decode(reinterpret_cast<const uint8_t*>(file.data()), int(file.size()), "endless.ogg", sound));
    EXPECT_LE(sound.bytes, OggLoader::MaxDecodedBytes);
    // The cut may fall short of the limit, but by less than one read.
    EXPECT_GT(sound.bytes, OggLoader::MaxDecodedBytes - OggLoader::ReadBytes);
    EXPECT_EQ(sound.frames, sound.bytes / 2);
    EXPECT_TRUE(console.Contains("OggLoader: endless.ogg decodes to more than"));
    std::free(sound.data);
}

namespace {

using SoundLoaders = AudioFixture;

TEST_F(SoundLoaders, TakeFilesByExtensionInAnyCaseOrAddTheirOwn)
{
    WriteToneWav("click.wav", 10);
    WriteToneOgg("tune.ogg", 10);
    WavLoader wav;
    OggLoader ogg;
    EXPECT_TRUE(wav.CanLoad("<CP>\\click.wav"));
    EXPECT_TRUE(wav.CanLoad("<CP>\\CLICK.Wav"));
    // A name without an extension is tried with the loader's own: click finds click.wav here, and
    // the Ogg loader below finds no click.ogg.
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
    // A fixed start value gives the same noise on each run. The product wraps in 32 bits, which is
    // defined for unsigned values, and the upper half becomes the sample: the first new x is
    // 2745024, so the first sample is 41.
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
    // The record still held the pointer freed above, so this proves that a failed load clears it.
    EXPECT_EQ(record.data, nullptr);
}

} // namespace
