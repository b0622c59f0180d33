// The set-up of the stream and music tests: the audio set-up with the timers
// on manual ticks, the tunes the tests stream (made once), a source whose
// refills a test can hold inside, and steps that play 100 ms through the
// null device and then let the timers fire.
#pragma once

#include "AudioFixture.h"

#include "Library/Audio/AudioStream.h"
#include "Library/Audio/StreamSource.h"
#include "Library/Platform/Timer/TimerService.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A source for the threading tests, taking names ending ".gate": mono
// 22,050 Hz, every byte it gives is the first letter of its file name, and
// while its letter is held a refill fills its piece and then waits inside.
class GateStream : public StreamSource
{
public:
    static inline std::atomic<int> heldLetter { 0 };
    static inline std::atomic<int> inside { 0 };

    ~GateStream() override;
    bool CanOpen(const char* fileName) override;
    bool Open(const char* fileName, SampleData& format) override;
    bool Close() override { return true; }
    int Refill(void* buffer, int bytes) override;
    bool IsEof() override { return false; }

    // What the sources did, in order: "refill left" and "deleted".
    static std::vector<std::string> Events();
    static void ClearEvents();

private:
    static void Log(const char* event);
    static inline std::mutex mutex;
    static inline std::vector<std::string> events;
    uint8_t letter = 0;
};

class StreamFixture : public AudioFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static Tmr::TimerService& Timers() { return Tmr::TimerService::Instance(); }
    // Three seconds of a tune: 44.1 kHz stereo, 22.05 kHz mono.
    static const std::string& StereoTune();
    static const std::string& MonoTune();
    // The PCM the decoder makes of an Ogg file.
    static std::vector<uint8_t> Decoded(const std::string& ogg);
    // Writes the file below "<CP>" and makes a music stream of it.
    AudioStream* Music(const std::string& name, const std::string& bytes) const;
    static std::vector<uint8_t> Bytes(const AudioStream& stream);
    static int PlayCursor(const AudioStream& stream);
    // Plays 100 ms through the null device, then lets the timers fire.
    void Tick() const;
};

// Waits up to two seconds for the condition.
template <class Condition> bool WaitFor(Condition condition)
{
    for (int i = 0; i < 2000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}
