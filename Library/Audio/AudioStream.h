// AudioStream: a sample whose buffer holds one second of sound and is
// refilled from a StreamSource while it plays (music, long voice-overs).
//
// Play fills the buffer ahead from offset 8 (its first eight bytes keep
// their zeros), plays it looping and starts a periodic timer that refills
// it every 100 ms; the stream, not the buffer, decides where the sound
// ends. A refill writes at most 40,000 bytes, in pieces of at most 4,096,
// and never into the quarter of the buffer just behind the play cursor. A
// looping stream goes on with the start of its source when the source runs
// out; one that stops at its end writes silence from there on and stops
// itself (buffer and timer) once the cursor has played the last data. Each
// refill applies the volume again, so a change of its group's volume
// reaches a playing stream within one tick. A stream without a buffer (its
// source did not open) is silent and never refills.
//
// Threads: the main thread makes, plays, sets the volume of, stops and
// deletes a stream; the timer thread refills it. The busy flag, taken and
// given back with atomic exchanges, makes a refill exclusive: a callback
// that finds it taken skips its tick, and Play takes it for its own first
// refill. The timer state is atomic, so a stop from the main thread and
// one from the finishing callback stop the timer once. Close (run by the
// destructor) kills the timer, which waits for a running callback, and
// then waits until the busy flag is free before anything is freed. Each
// stream has its own scratch buffer. Only the sample manager's live list
// decides whether a callback may touch the stream (SampleManager::BeginRefill).
#pragma once

#include "Library/Audio/Sample.h"
#include "Library/Audio/StreamSource.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class SoundEngine;

class AudioStream : public Sample
{
public:
    static constexpr int ScratchBytes = 4096;
    static constexpr int MaxBytesPerRefill = 40000;
    // The buffer's first bytes keep the zeros they were made with.
    static constexpr int FirstWriteOffset = 8;
    static constexpr unsigned RefillMilliseconds = 100;
    static constexpr unsigned TimerResolution = 10;
    static constexpr int BusyWaitMilliseconds = 100;

    // Takes the source and the buffer (null: a silent stream).
    AudioStream(std::unique_ptr<StreamSource> source, std::unique_ptr<Snd::SoundBuffer> buffer, float duration);
    ~AudioStream() override;

    // From where the source is now (callers that restart call Rewind first).
    void Play(bool loop) override;
    // Stops the buffer where it is and the timer; safe from either thread.
    void Stop() override;
    // The stream's own volume; the buffer plays it times its group's volume.
    void SetVolume(float volume) override;
    float GetVolume() override;
    virtual void Close();
    virtual void Rewind();

    // One pass of the refill; true once a stream that stops at its end has
    // played all its data. The caller holds the busy flag.
    bool Refill();
    // The timer's callback; user is the stream.
    static void OnTimer(unsigned id, unsigned message, uintptr_t user, uintptr_t, uintptr_t);
    // Takes the busy flag when it is free; true when taken.
    bool TryTakeBusy();

    int GetWritePosition() const { return writePosition; }
    int GetBufferSize() const { return bufferSize; }
    int GetEndPosition() const { return endPosition; }
    bool HasEnded() const { return ended; }
    bool StopsAtEnd() const { return stopAtEnd; }
    bool IsTimerRunning() const { return timerRunning; }
    bool IsBusy() const { return busy.load() != 0; }
    int GetGroup() const { return group; }
    // The sound group whose volume scales the stream's; set before Play.
    void SetGroup(int index) { group = index; }

private:
    void ApplyVolume();
    void StartTimer();
    void StopTimer();
    // Writes n scratch bytes (zeros once ended) at the write position;
    // false, with nothing written, when the buffer cannot be locked.
    bool WriteScratch(Snd::SoundBuffer& buffer, int n);
    bool IsFinished(int playCursor) const;

    std::unique_ptr<StreamSource> source;
    bool stopAtEnd = true;
    bool ended = true;
    std::atomic<float> volume { 1.0f };
    int group = 0;
    std::atomic<int32_t> busy { 0 };
    std::atomic<bool> timerRunning { false };
    std::atomic<unsigned> timerId { 0 };
    int writePosition = 0;
    int bufferSize = 0;
    int endPosition = 0;
    SoundEngine* engine;
    std::array<uint8_t, ScratchBytes> scratch {};
};
