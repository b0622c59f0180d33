/*
 * Builds three short mono waves from tones, chirps and noise, and lists the events that play them.
 * The list and the written files meet only by name: each file name in Sounds must match a path in
 * WriteFiles, with the default .wav extension.
 */
#include "tools/Sounds/ExaminationSounds.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Synth.h"

namespace ExaminationSounds {

namespace {

using Kit::Sound;

constexpr int Rate = 22050;

// Three rising bell tones: a task done.
Sound Success()
{
    // The bells start at 0, 0.09 and 0.18 seconds and each lasts 0.35, so they overlap and the
    // last ends at 0.53. Normalising waits until all three are summed.
    Sound sound { Rate, {} };
    float at = 0.0f;
    for (const float hertz : { 880.0f, 1108.7f, 1318.5f }) {
        Sound bell = Kit::Tone(Rate, 0.35f, { { hertz, 0.7f }, { hertz * 2.0f, 0.2f }, { hertz * 3.0f, 0.1f } });
        Kit::Envelope(bell, 0.003f, 9.0f, 0.5f);
        Kit::Mix(sound, bell, at);
        at += 0.09f;
    }
    Kit::Normalise(sound, 0.7f);
    return sound;
}

// A low falling buzz: a mistake.
Sound Failure()
{
    Sound sound = Kit::Chirp(Rate, 0.4f, 220.0f, 130.0f);
    Kit::Envelope(sound, 0.01f, 5.0f, 0.6f);
    Sound rough = Kit::Tone(Rate, 0.4f, { { 110.0f, 0.5f }, { 165.0f, 0.3f } });
    Kit::Envelope(rough, 0.01f, 5.0f, 0.4f);
    Kit::Mix(sound, rough, 0.0f);
    Kit::Normalise(sound, 0.7f);
    return sound;
}

// A horse's breath out through the nose: soft noise swelling and fading.
Sound Pant()
{
    Sound sound = Kit::NoiseBurst(Rate, 0.7f, 21);
    Kit::Envelope(sound, 0.2f, 4.0f, 0.35f);
    return sound;
}

} // namespace

std::vector<StepSound> Sounds()
{
    // Order matters here: StepEventSettings raises the pitch along each list, from 0.94 for
    // horsePant01 to 1.14 for horsePant06.
    return { { "markerSuccess", { "markerSuccess" } }, { "markerFailure", { "markerFailure" } },
        { "horsePant",
            { "horsePant01", "horsePant02", "horsePant03", "horsePant04", "horsePant05", "horsePant06" } } };
}

void WriteFiles(Kit::OutputFolder& common)
{
    common.Write("Sfx/markerSuccess.wav", Kit::WavFile(Success(), 1, 16, 16));
    common.Write("Sfx/markerFailure.wav", Kit::WavFile(Failure(), 1, 16, 16));
    common.Write("Sfx/horsePant.wav", Kit::WavFile(Pant(), 1, 16, 16));
}

} // namespace ExaminationSounds
