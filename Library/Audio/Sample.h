// Sample: one sound buffer holding a whole decoded sound, with the volume,
// pitch and pan the game sets on it.
//
// The sample manager makes five per loaded sound name (the first buffer and
// four duplicates sharing its data), so one sound plays up to five times at
// once. A sample without a buffer is silent: it never plays, and its
// setters only store their values. Volumes are 0 to 1 and become
// attenuations of 2000 × log10(volume) hundredths of a decibel (-10000 at
// 0.00001 and below); pans are -1 (left) to 1 (right) and become ±5000;
// pitch multiplies the buffer's own frequency.
//
// Threads: main thread only; a stream (AudioStream) also sets its buffer's
// volume from the timer thread, through the buffer's own lock.
#pragma once

#include "Library/Platform/Sound/SoundBuffer.h"

#include <memory>

class Sample
{
public:
    // Takes the buffer (null: a silent sample); duration in seconds.
    Sample(std::unique_ptr<Snd::SoundBuffer> buffer, float duration);
    // Stops and releases the buffer.
    virtual ~Sample();
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    virtual bool IsPlaying();
    // From the start, once or looping; a playing buffer starts over.
    virtual void Play(bool loop);
    // Stops and rewinds.
    virtual void Stop();
    virtual void SetPitch(float pitch);
    virtual void SetVolume(float volume);
    virtual void SetPan(float pan);
    virtual float GetPitch();
    virtual float GetVolume();
    virtual float GetPan();
    virtual float GetDuration();

    // Null for a silent sample.
    Snd::SoundBuffer* GetBuffer() const { return buffer.get(); }

    // The attenuation of a volume, in hundredths of a decibel.
    static int VolumeToAttenuation(float volume);
    // The buffer pan of a pan from -1 to 1.
    static int PanToBufferPan(float pan);

protected:
    // Sets the buffer's attenuation for a volume without storing it (the
    // stream keeps its own volume and calls this from two threads).
    void ApplyVolumeToBuffer(float newVolume);
    // Stops and releases the buffer; the sample is silent from then on.
    void ReleaseBuffer();

private:
    std::unique_ptr<Snd::SoundBuffer> buffer;
    float baseFrequency;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float duration;
};
