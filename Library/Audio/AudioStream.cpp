/*
 * Keeps a looping sound buffer supplied with data from a source. Play makes the first pass and
 * starts the timer; from then on OnTimer runs Refill, which moves data through the scratch array
 * into the buffer with WriteScratch and asks IsFinished whether the cursor has passed the end. The
 * write position, the end position and the ended flag are shared between both threads and belong
 * to whoever holds the busy flag. Close has to stop the timer first, then wait for the flag, and
 * only then free the buffer and the source.
 */
#include "Library/Audio/AudioStream.h"

#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Platform/Timer/TimerService.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

AudioStream::AudioStream(
    std::unique_ptr<StreamSource> streamSource, std::unique_ptr<Snd::SoundBuffer> buffer, float duration)
    : Sample(std::move(buffer), duration)
    , source(std::move(streamSource))
    , engine(SoundEngine::Instance())
{
}

AudioStream::~AudioStream()
{
    // Inside a destructor the virtual call runs this class's Close, not an override in a derived
    // class.
    Close();
}

void AudioStream::Play(bool loop)
{
    Snd::SoundBuffer* buffer = GetBuffer();
    if (buffer == nullptr)
        return;
    // The first refill runs here, and a callback of an earlier play may
    // still be running: it is taken like any refill.
    while (!TryTakeBusy())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopAtEnd = !loop;
    ended = false;
    bufferSize = buffer->GetSize();
    writePosition = FirstWriteOffset;
    buffer->SetCurrentPosition(0);
    Refill();
    buffer->Play(true);
    // Started under the flag, so that no callback finishes the stream
    // before the timer's id is known.
    StartTimer();
    busy.exchange(0);
}

void AudioStream::StartTimer()
{
    // A stream played again while its timer runs keeps that timer, so BeginPeriod and EndPeriod
    // stay paired.
    if (timerRunning)
        return;
    Tmr::TimerService& timers = Tmr::TimerService::Instance();
    if (timers.BeginPeriod(RefillMilliseconds) != Tmr::TimerResult::Ok) {
        Debug::Error("timeBeginPeriod failed\n");
        return;
    }
    // The timer holds this object's address as a plain number, so the stream must stay where it is
    // while the timer lives.
    const unsigned id = timers.SetEvent(
        RefillMilliseconds, TimerResolution, &AudioStream::OnTimer, reinterpret_cast<uintptr_t>(this));
    if (id == 0) {
        Debug::Error("timeSetEvent error\n");
        timers.EndPeriod(RefillMilliseconds);
        return;
    }
    timerId = id;
    timerRunning = true;
}

void AudioStream::StopTimer()
{
    // Whoever takes the id stops the timer; a second stop finds 0.
    const unsigned id = timerId.exchange(0);
    if (id == 0)
        return;
    Tmr::TimerService& timers = Tmr::TimerService::Instance();
    timers.KillEvent(id);
    timers.EndPeriod(RefillMilliseconds);
    timerRunning = false;
}

void AudioStream::Stop()
{
    if (IsPlaying())
        GetBuffer()->Stop();
    StopTimer();
}

void AudioStream::SetVolume(float newVolume)
{
    volume = newVolume;
    ApplyVolume();
}

float AudioStream::GetVolume()
{
    return volume;
}

void AudioStream::ApplyVolume()
{
    // An own volume of 0.6 in a group at 0.5 reaches the buffer as 0.3. The product is not stored,
    // so the next call starts from the unscaled volume again.
    ApplyVolumeToBuffer(volume * engine->GetGroupVolume(group));
}

void AudioStream::Rewind()
{
    if (source != nullptr)
        source->Rewind();
}

void AudioStream::Close()
{
    StopTimer();
    while (busy.load() != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(BusyWaitMilliseconds));
    ReleaseBuffer();
    source.reset();
}

bool AudioStream::TryTakeBusy()
{
    // The exchange returns the old value: 0 means the flag was free and now belongs to the caller,
    // 1 that someone else still holds it.
    return busy.exchange(1) == 0;
}

void AudioStream::OnTimer(unsigned id, unsigned message, uintptr_t user, uintptr_t, uintptr_t)
{
    auto* stream = reinterpret_cast<AudioStream*>(user);
    // The address may belong to a stream that is already gone, so it is only handed over here and
    // not followed until the manager has accepted it.
    if (!SampleManager::Instance()->BeginRefill(stream))
        return;
    // A finished stream stops itself before the flag goes back: once it is
    // free, this call touches the stream no more, and Close may free it.
    if (stream->Refill())
        stream->Stop();
    stream->busy.exchange(0);
}

bool AudioStream::Refill()
{
    Snd::SoundBuffer* buffer = GetBuffer();
    if (buffer == nullptr)
        return false;
    ApplyVolume();
    int playCursor = 0;
    int writeCursor = 0;
    buffer->GetCurrentPosition(playCursor, writeCursor);
    // The distance from the write position forward to the play cursor, around the ring. In a
    // buffer of 176,400 bytes with the cursor at 0 and writing at 8, it is -8, then 176,392; less
    // the quarter of 44,100 that leaves 132,292, which is cut to 40,000. A result of zero or less
    // means the buffer is full enough and nothing is written.
    int free = playCursor - writePosition;
    if (free < 0)
        free += bufferSize;
    free = std::min(free - bufferSize / 4, MaxBytesPerRefill);
    // At least 1, because the frame size is a divisor below.
    const int frameBytes = std::max(buffer->GetFormat().BlockAlign(), 1);
    while (free > 0) {
        // Whole frames, and never past the free count: the quarter behind
        // the cursor stays untouched.
        const int wanted = std::min(ScratchBytes, free) / frameBytes * frameBytes;
        if (wanted == 0)
            break;
        const int n = std::min(source->Refill(scratch.data(), wanted), wanted);
        if (n <= 0) {
            // Only the first empty read marks the end, so later passes cannot move endPosition. A
            // looping stream just ends this pass and asks the source again at the next tick.
            if (stopAtEnd && !ended) {
                ended = true;
                endPosition = writePosition;
            }
            break;
        }
        if (!WriteScratch(*buffer, n))
            break;
        // Wraps at the buffer's end: 4,096 bytes written at 176,000 of 176,400 leave the position
        // at 3,696.
        writePosition = (writePosition + n) % bufferSize;
        free -= n;
    }
    return IsFinished(playCursor);
}

bool AudioStream::WriteScratch(Snd::SoundBuffer& buffer, int n)
{
    void* first = nullptr;
    void* second = nullptr;
    int firstBytes = 0;
    int secondBytes = 0;
    if (!Snd::Succeeded(buffer.Lock(writePosition, n, first, firstBytes, second, secondBytes)))
        return false;
    // Once ended, the scratch data counts only for its length. A source that starts over keeps
    // delivering, and zeros go in its place over the old sound.
    if (ended) {
        std::memset(first, 0, static_cast<size_t>(firstBytes));
        if (second != nullptr)
            std::memset(second, 0, static_cast<size_t>(secondBytes));
    } else {
        // A range that crosses the buffer's end is locked as two pieces, and the second continues
        // the scratch data where the first left off.
        std::memcpy(first, scratch.data(), static_cast<size_t>(firstBytes));
        if (second != nullptr)
            std::memcpy(second, scratch.data() + firstBytes, static_cast<size_t>(secondBytes));
    }
    buffer.Unlock(first, firstBytes, second, secondBytes);
    return true;
}

bool AudioStream::IsFinished(int playCursor) const
{
    if (!stopAtEnd || !ended)
        return false;
    // The cursor counts as past the end only within a quarter behind endPosition; anywhere else it
    // is still on its way there. With 176,400 bytes and an end at 100,000 that is 100,000 to
    // 144,100. With an end at 150,000 the window wraps, so cursors below 17,700 count as well. In
    // a one-second buffer the quarter lasts 250 ms, longer than the 100 ms between ticks.
    const int quarter = bufferSize / 4;
    if (playCursor >= endPosition && playCursor <= endPosition + quarter)
        return true;
    return endPosition > 3 * quarter && playCursor < endPosition - 3 * quarter;
}
