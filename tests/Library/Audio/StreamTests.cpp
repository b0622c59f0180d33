/*
 * Plays streams through the null audio device with hand-fired timers and reads back the raw sound
 * buffer to see what a refill wrote and where. The ring-buffer tests collect the bytes between
 * successive write positions and compare them with separately decoded PCM. Further tests cover
 * input that cannot be opened, volume, stopping and stale timer callbacks. The threaded tests hold
 * a GateStream refill open through the static heldLetter and release or replay the stream from
 * another thread; they must set it back to zero before joining, or the join would hang.
 */
#include "StreamFixture.h"

#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using StreamTest = StreamFixture;

// The bytes from one write position to the next, across the buffer's end.
void AppendWritten(std::vector<uint8_t>& log, const std::vector<uint8_t>& buffer, int from, int to)
{
    const int size = static_cast<int>(buffer.size());
    // The modulo step walks across the end: from 176390 to 10 in a 176400-byte buffer gives 20
    // bytes. Equal positions give nothing, so a refill of exactly one whole buffer would go
    // unseen.
    for (int i = from; i != to; i = (i + 1) % size)
        log.push_back(buffer[static_cast<size_t>(i)]);
}

TEST_F(StreamTest, ALoopingStreamFillsAheadKeepsTheQuarterBehindTheCursorAndStartsItsFileOver)
{
    AudioStream* stream = Music("stereo.ogg", StereoTune());
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(stream->GetBuffer(), nullptr);
    const int size = stream->GetBuffer()->GetSize();
    EXPECT_EQ(size, 44100 * 4) << "one second of 16-bit stereo";
    const std::vector<uint8_t> pcm = Decoded(StereoTune());

    stream->Play(true);
    EXPECT_EQ(stream->GetWritePosition(), AudioStream::FirstWriteOffset + AudioStream::MaxBytesPerRefill);
    std::vector<uint8_t> bytes = Bytes(*stream);
    // The first fill is 40000 bytes after an 8-byte lead of silence; the rest of the buffer stays
    // zero until a timer fires.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 8, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.begin() + 40008, pcm.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + 40008, bytes.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(stream->IsTimerRunning());

    // The log starts with the first fill, because the loop below adds just what the later ticks
    // write.
    std::vector<uint8_t> written(bytes.begin() + 8, bytes.begin() + 40008);
    const int quarter = size / 4;
    // At 17640 bytes per 100 ms, 45 ticks move the cursor 793800 bytes, well past the 529200 bytes
    // of the three-second tune, so the file has to start over within the loop.
    for (int tick = 0; tick < 45; ++tick) {
        const std::vector<uint8_t> before = Bytes(*stream);
        const int from = stream->GetWritePosition();
        Tick();
        const std::vector<uint8_t> after = Bytes(*stream);
        const int cursor = PlayCursor(*stream);
        AppendWritten(written, after, from, stream->GetWritePosition());
        // Adding size before the modulo keeps the distance positive after a wrap: from 170000 to
        // 10000 it is 16400 bytes.
        EXPECT_LE((stream->GetWritePosition() - from + size) % size, AudioStream::MaxBytesPerRefill);
        // Compares the quarter behind the cursor before and after the tick. Near the buffer's
        // start i is negative, and adding size moves it to the buffer's end.
        int touched = 0;
        for (int i = cursor - quarter; i < cursor; ++i)
            touched += before[static_cast<size_t>((i + size) % size)] != after[static_cast<size_t>((i + size) % size)];
        EXPECT_EQ(touched, 0) << "tick " << tick << ", cursor " << cursor;
    }
    // This has to be an ASSERT, since the two comparisons below read up to pcm.size() + 40000
    // bytes of the log.
    ASSERT_GT(written.size(), pcm.size() + 40000);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), written.begin())) << "the file, byte for byte";
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.begin() + 40000, written.begin() + static_cast<long>(pcm.size())))
        << "and its start right after its last byte";
    EXPECT_FALSE(stream->HasEnded());
    EXPECT_TRUE(stream->IsTimerRunning()) << "a looping stream never finishes";
}

TEST_F(StreamTest, AMonoStreamIsHeldByTheQuarterGapNotByTheCap)
{
    AudioStream* stream = Music("mono.ogg", MonoTune());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetBuffer()->GetSize(), 44100);
    stream->Play(false);
    // The room is 44100 - 8 - 11025 = 33067 bytes, less than the 40000-byte cap; cut to whole
    // 2-byte frames it is 33066, so writing stops at 33074.
    const int free = 44100 - AudioStream::FirstWriteOffset - 44100 / 4;
    EXPECT_EQ(stream->GetWritePosition(), AudioStream::FirstWriteOffset + free / 2 * 2) << "whole frames up to the gap";
}

TEST_F(StreamTest, AStreamThatStopsAtItsEndWritesSilenceAndStopsItselfOnceTheCursorPassedItsData)
{
    AudioStream* stream = Music("stereo.ogg", StereoTune());
    const std::vector<uint8_t> pcm = Decoded(StereoTune());
    stream->Play(false);
    const std::vector<uint8_t> firstFill = Bytes(*stream);
    // Leaves out the eight lead bytes, so that the log lines up with the PCM from index 0.
    std::vector<uint8_t> written(firstFill.begin() + 8, firstFill.begin() + stream->GetWritePosition());
    const int quarter = stream->GetBufferSize() / 4;
    int ticks = 0;
    for (; ticks < 60 && stream->IsTimerRunning(); ++ticks) {
        const int from = stream->GetWritePosition();
        // Read before the tick, because the refill inside the tick may set the flag itself; the
        // cursor rule below applies to ticks that began with the end already known.
        const bool endedBefore = stream->HasEnded();
        Tick();
        AppendWritten(written, Bytes(*stream), from, stream->GetWritePosition());
        if (!stream->IsTimerRunning())
            break;
        // While the timer still runs, the cursor must not lie in the quarter after the end, since
        // a tick that finds it there has to stop the stream.
        if (endedBefore) {
            const int cursor = PlayCursor(*stream);
            const int end = stream->GetEndPosition();
            EXPECT_FALSE(cursor >= end && cursor <= end + quarter) << "still playing at " << cursor;
        }
    }
    ASSERT_FALSE(stream->IsTimerRunning()) << "the stream stopped its own timer";
    EXPECT_TRUE(stream->HasEnded());
    EXPECT_FALSE(stream->IsPlaying());
    const int cursor = PlayCursor(*stream);
    const int end = stream->GetEndPosition();
    // The quarter after the end can wrap: with the end at 150000 and a quarter of 44100 it runs on
    // to 17700, which the second half tests as end - 3 * quarter.
    EXPECT_TRUE((cursor >= end && cursor <= end + quarter) || (end > 3 * quarter && cursor < end - 3 * quarter))
        << "cursor " << cursor << ", end " << end;
    // The break skips the increment, so the tick that stops the stream is not counted: a stop in
    // the thirtieth tick leaves 29.
    EXPECT_GE(ticks, 29) << "three seconds of sound";
    ASSERT_GT(written.size(), pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), written.begin()));
    EXPECT_TRUE(std::all_of(written.begin() + static_cast<long>(pcm.size()), written.end(), [](uint8_t b) {
        return b == 0;
    })) << "silence after the end";
    EXPECT_EQ(Timers().GetPeriodCount(), 0);
    SampleManager::Instance()->ReleaseStream(stream);
}

TEST_F(StreamTest, AFileThatIsNoOggStreamGivesASilentStreamAndAMissingOneNone)
{
    ConsoleCapture console;
    AudioStream* silent = Music("noise.ogg", "this is no Ogg Vorbis stream at all");
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(console.Contains("OggStream: Input does not appear to be an Ogg bitstream."));
    EXPECT_FALSE(console.Contains("CreateSoundBuffer")) << "no buffer is asked for 0 bytes";
    EXPECT_EQ(silent->GetBuffer(), nullptr);
    EXPECT_FLOAT_EQ(silent->GetDuration(), 0.0f);
    // Without a buffer, Play has to leave the timer off and a direct Refill has to report false.
    silent->Play(true);
    EXPECT_FALSE(silent->IsTimerRunning());
    EXPECT_FALSE(silent->Refill());
    SampleManager::Instance()->ReleaseStream(silent);

    EXPECT_EQ(SampleManager::Instance()->CreateMusicStream("<CP>\\none.ogg"), nullptr);
    EXPECT_TRUE(console.Contains("SampleManager::Load could not load filename <CP>\\none.ogg"));
}

TEST_F(StreamTest, AChangeOfTheMusicVolumeReachesAPlayingStreamAtTheNextTick)
{
    AudioStream* stream = Music("mono.ogg", MonoTune());
    stream->SetVolume(1.0f);
    stream->Play(true);
    EXPECT_EQ(stream->GetBuffer()->GetVolume(), 0);
    SoundEngine::Instance()->SetGroupSettings(SoundEngine::MusicGroup, SoundEngine::GroupSettings(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(stream->GetBuffer()->GetVolume(), 0) << "nobody told the stream";
    // Advance fires the timer without playing through the device, so the new attenuation comes
    // from the timer callback.
    Timers().Advance(100);
    EXPECT_EQ(stream->GetBuffer()->GetVolume(), Sample::VolumeToAttenuation(0.5f));
    EXPECT_FLOAT_EQ(stream->GetVolume(), 1.0f) << "the stream's own volume";
}

TEST_F(StreamTest, StoppingTwiceStopsTheTimerOnceAndShutdownReleasesLiveStreams)
{
    AudioStream* first = Music("mono.ogg", MonoTune());
    AudioStream* second = Music("stereo.ogg", StereoTune());
    first->Play(true);
    second->Play(true);
    EXPECT_EQ(Timers().GetTimerCount(), 2);
    first->Stop();
    // The second Stop must not end another period, because the one still open belongs to the other
    // stream.
    first->Stop();
    EXPECT_FALSE(first->IsTimerRunning());
    EXPECT_EQ(Timers().GetTimerCount(), 1);
    EXPECT_EQ(Timers().GetPeriodCount(), 1) << "one period ended, not two";
    SampleManager::Instance()->Shutdown();
    EXPECT_EQ(SampleManager::Instance()->GetLiveStreamCount(), 0);
    EXPECT_EQ(Timers().GetTimerCount(), 0);
}

TEST_F(StreamTest, ACallbackAfterTheReleaseOnlyPrintsTheValidityLine)
{
    AudioStream* stream = Music("mono.ogg", MonoTune());
    stream->Play(true);
    // The callback receives its stream as an integer. After the release this value may be looked
    // up but not dereferenced.
    const auto stale = reinterpret_cast<uintptr_t>(stream);
    SampleManager::Instance()->ReleaseStream(stream);
    EXPECT_EQ(Timers().GetTimerCount(), 0);
    ConsoleCapture console;
    AudioStream::OnTimer(1, 0, stale, 0, 0);
    char expected[80];
    std::snprintf(
        expected, sizeof expected, "SampleManager::IsStreamValid stream %x not valid\n", static_cast<unsigned>(stale));
    EXPECT_EQ(console.Text(), expected);
}

// The parameter picks the timer: true uses the real timer thread, false has a thread started by
// the test call Advance.
class StreamThreadTest : public StreamFixture, public testing::WithParamInterface<bool>
{
protected:
    // Moves the stream's cursor half a buffer on, so that the next tick has
    // room to fill, and lets the timer fire: the real thread, or a ticking
    // thread.
    static std::thread StartTicking(AudioStream& stream)
    {
        stream.GetBuffer()->SetCurrentPosition(stream.GetBufferSize() / 2);
        // The empty thread is not joinable, which is why the callers test joinable() before they
        // join.
        if (GetParam())
            return std::thread();
        // Advance needs a thread of its own: the refill it runs waits at a gate that the test
        // thread opens later.
        return std::thread([] { Tmr::TimerService::Instance().Advance(100); });
    }
    void SetUp() override
    {
        // The base set-up puts the timers on manual ticks, so it has to run before the next line
        // chooses the mode.
        StreamFixture::SetUp();
        Timers().SetManualTicks(!GetParam());
    }
};

TEST_P(StreamThreadTest, AReleaseDuringARefillWaitsForIt)
{
    AudioStream* stream = SampleManager::Instance()->CreateMusicStream("a.gate");
    ASSERT_NE(stream, nullptr);
    // Play comes before the gate closes, since its first fill would otherwise wait in this thread;
    // ClearEvents then drops what that fill logged.
    stream->Play(true);
    GateStream::ClearEvents();
    GateStream::heldLetter = 'a';
    std::thread ticker = StartTicking(*stream);
    ASSERT_TRUE(WaitFor([] { return GateStream::inside.load() == 1; }));
    std::atomic<bool> released { false };
    std::thread releaser([&] {
        SampleManager::Instance()->ReleaseStream(stream);
        released = true;
    });
    // Gives a release that does not wait enough time to finish and set the flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(released) << "the release waits";
    GateStream::heldLetter = 0;
    releaser.join();
    if (ticker.joinable())
        ticker.join();
    const std::vector<std::string> order { "refill left", "deleted" };
    EXPECT_EQ(GateStream::Events(), order);
}

TEST_P(StreamThreadTest, EachStreamRefillsFromItsOwnScratchAndPlayWaitsForARunningRefill)
{
    AudioStream* held = SampleManager::Instance()->CreateMusicStream("a.gate");
    held->Play(true);
    const int firstFill = held->GetWritePosition();
    GateStream::heldLetter = 'a';
    std::thread ticker = StartTicking(*held);
    ASSERT_TRUE(WaitFor([] { return GateStream::inside.load() == 1; }));

    AudioStream* other = SampleManager::Instance()->CreateMusicStream("b.gate");
    // Letter b is not held, so this Play fills at once while the first stream's refill waits with
    // its piece already filled. In a shared scratch, 'b' would now replace those bytes.
    other->Play(true);
    std::atomic<bool> replayed { false };
    std::thread player([&] {
        held->Play(true);
        replayed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(replayed) << "Play waits for the refill of its stream";
    GateStream::heldLetter = 0;
    player.join();
    if (ticker.joinable())
        ticker.join();
    // Both streams stop before the buffer is read, so that the real timer thread cannot write to
    // it meanwhile.
    held->Stop();
    other->Stop();
    // With the real timer another tick may follow Play, so the exact position is checked for
    // manual ticks alone.
    if (!GetParam()) {
        EXPECT_EQ(held->GetWritePosition(), firstFill) << "Play filled again from offset 8";
    }
    const std::vector<uint8_t> bytes = Bytes(*held);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'b'), 0) << "nothing of the other stream";
    EXPECT_GT(std::count(bytes.begin(), bytes.end(), 'a'), 0);
}

INSTANTIATE_TEST_SUITE_P(ManualAndRealTimer, StreamThreadTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "RealThread" : "ManualTicks"; });

} // namespace
