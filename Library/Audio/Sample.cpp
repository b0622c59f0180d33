/*
 * Keeps a sample's volume, pitch and pan and passes each on, converted, to the one sound buffer it
 * owns. The setters store the value first and touch the buffer only when there is one, so the
 * getters answer with what was asked for even on a silent sample. Playing begins at position 0 and
 * stopping goes back there.
 */
#include "Library/Audio/Sample.h"

#include <algorithm>
#include <cmath>

Sample::Sample(std::unique_ptr<Snd::SoundBuffer> soundBuffer, float seconds)
    : buffer(std::move(soundBuffer))
    , baseFrequency(buffer != nullptr ? static_cast<float>(buffer->GetFrequency()) : 0.0f)
    , duration(seconds)
{
}

Sample::~Sample()
{
    ReleaseBuffer();
}

void Sample::ReleaseBuffer()
{
    if (buffer != nullptr)
        buffer->Stop();
    buffer.reset();
}

bool Sample::IsPlaying()
{
    return buffer != nullptr && (buffer->GetStatus() & Snd::BufferStatus::Playing) != 0;
}

void Sample::Play(bool loop)
{
    if (buffer == nullptr)
        return;
    if (IsPlaying())
        buffer->Stop();
    buffer->SetCurrentPosition(0);
    buffer->Play(loop);
}

void Sample::Stop()
{
    if (buffer == nullptr)
        return;
    buffer->Stop();
    buffer->SetCurrentPosition(0);
}

int Sample::VolumeToAttenuation(float volume)
{
    // The floor of 1 keeps the logarithm defined at volume 0, which gives -10000. Volume 1 gives
    // log10(100000) = 5 and so 0; 0.5 gives about 4.699 and, cut towards zero, -602.
    const double x = std::max(static_cast<double>(volume) * 100000.0, 1.0);
    return static_cast<int>(std::log10(x) * 20.0 * 100.0 - 10000.0);
}

int Sample::PanToBufferPan(float pan)
{
    return static_cast<int>(pan * 5000.0f);
}

void Sample::SetVolume(float newVolume)
{
    volume = newVolume;
    ApplyVolumeToBuffer(newVolume);
}

void Sample::ApplyVolumeToBuffer(float newVolume)
{
    if (buffer == nullptr)
        return;
    int attenuation = VolumeToAttenuation(newVolume);
    // Setting the attenuation the buffer already has is nudged by one, so
    // the buffer always sees a change (0, full volume, is set as it is).
    if (attenuation == buffer->GetVolume() && attenuation != 0)
        ++attenuation;
    buffer->SetVolume(attenuation);
}

void Sample::SetPan(float newPan)
{
    pan = newPan;
    if (buffer != nullptr)
        buffer->SetPan(PanToBufferPan(newPan));
}

void Sample::SetPitch(float newPitch)
{
    pitch = newPitch;
    // Worked out from the frequency the buffer had at construction, so repeated calls do not add
    // up: 22050 at pitch 2 is 44100 each time.
    if (buffer != nullptr)
        buffer->SetFrequency(static_cast<int>(newPitch * baseFrequency));
}

float Sample::GetPitch()
{
    return pitch;
}

float Sample::GetVolume()
{
    return volume;
}

float Sample::GetPan()
{
    return pan;
}

float Sample::GetDuration()
{
    return duration;
}
