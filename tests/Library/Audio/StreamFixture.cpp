/*
 * Gives the stream tests a controllable source and a clock they move by hand. GateStream fills
 * buffers with one known byte and can be held inside a refill, logging when it leaves and when it
 * is deleted, so tests can check the order of the two. StreamFixture switches the timers to manual
 * ticks, supplies encoded tunes and looks into a stream's buffer.
 */
#include "StreamFixture.h"

#include "Library/Audio/OggLoader.h"
#include "Library/Audio/SampleManager.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

StreamSourceFactory::Registrar<GateStream> registerGateStream("GateStream");

// Eight notes of 0.25 s last 2 s, so the tunes of 3 s below start over and end after the fourth
// note.
const std::vector<float> Notes { 392.0f, 440.0f, 494.0f, 523.0f, 587.0f, 523.0f, 494.0f, 440.0f };

} // namespace

GateStream::~GateStream()
{
    Log("deleted");
}

bool GateStream::CanOpen(const char* fileName)
{
    const std::string name = fileName;
    // The length check keeps size() - 5 from wrapping below 0 and asks for at least one character
    // before the extension.
    return name.size() > 5 && name.substr(name.size() - 5) == ".gate";
}

bool GateStream::Open(const char* fileName, SampleData& format)
{
    letter = static_cast<uint8_t>(fileName[0]);
    format = { 22050, 16, 1, 0, nullptr, 0 };
    return true;
}

int GateStream::Refill(void* buffer, int bytes)
{
    std::memset(buffer, letter, static_cast<size_t>(bytes));
    // Only the stream with the held letter waits, after its buffer is filled. There is no time
    // limit: it leaves once heldLetter changes, and inside tells a test that it has arrived.
    if (heldLetter == letter) {
        ++inside;
        while (heldLetter == letter)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --inside;
        Log("refill left");
    }
    return bytes;
}

void GateStream::Log(const char* event)
{
    const std::lock_guard<std::mutex> guard(mutex);
    events.emplace_back(event);
}

std::vector<std::string> GateStream::Events()
{
    // Returns a copy made under the lock, so the caller can read it while streams go on logging.
    const std::lock_guard<std::mutex> guard(mutex);
    return events;
}

void GateStream::ClearEvents()
{
    const std::lock_guard<std::mutex> guard(mutex);
    events.clear();
}

void StreamFixture::SetUp()
{
    AudioFixture::SetUp();
    Timers().SetManualTicks(true);
    GateStream::heldLetter = 0;
    GateStream::ClearEvents();
}

void StreamFixture::TearDown()
{
    // Opens the gate first, since a refill still held could block the base teardown.
    GateStream::heldLetter = 0;
    AudioFixture::TearDown();
    EXPECT_EQ(Timers().GetTimerCount(), 0) << "every stream's timer is gone";
    EXPECT_EQ(Timers().GetPeriodCount(), 0) << "every period begun was ended once";
    Timers().SetManualTicks(false);
}

const std::string& StreamFixture::StereoTune()
{
    static const std::string bytes = SoundFiles::OggBytes(SoundFiles::Tune(3.0f, 2, 44100, Notes, 0.25f), 2, 44100);
    return bytes;
}

const std::string& StreamFixture::MonoTune()
{
    static const std::string bytes = SoundFiles::OggBytes(SoundFiles::Tune(3.0f, 1, 22050, Notes, 0.25f), 1, 22050);
    return bytes;
}

std::vector<uint8_t> StreamFixture::Decoded(const std::string& ogg)
{
    SampleData pcm;
    OggLoader::Decode(reinterpret_cast<const uint8_t*>(ogg.data()), static_cast<int>(ogg.size()), "test.ogg", pcm);
    std::vector<uint8_t> bytes(pcm.data, pcm.data + pcm.bytes);
    std::free(pcm.data);
    return bytes;
}

AudioStream* StreamFixture::Music(const std::string& name, const std::string& bytes) const
{
    folder.Write(name, bytes);
    return SampleManager::Instance()->CreateMusicStream(("<CP>\\" + name).c_str());
}

std::vector<uint8_t> StreamFixture::Bytes(const AudioStream& stream)
{
    return stream.GetBuffer()->GetData()->bytes;
}

int StreamFixture::PlayCursor(const AudioStream& stream)
{
    int play = 0;
    int write = 0;
    stream.GetBuffer()->GetCurrentPosition(play, write);
    return play;
}

void StreamFixture::Tick() const
{
    // Plays a tenth of a second before the timers advance by the same 100 ms, so a timer callback
    // sees the play cursor already moved.
    Device().Mix(Rate / 10);
    Timers().Advance(100);
}
