#include "tools/Sounds/YardSounds.h"

#include "tools/Kit/Synth.h"
#include "tools/Sounds/YardVoices.h"

#include <string>

namespace YardSounds {

namespace {

using Kit::Sound;

constexpr int Rate = 22050;

// Straw brushed over stone: noise swelling and dying twice.
Sound Sweep()
{
    Sound sound { Rate, {} };
    for (int stroke = 0; stroke < 2; ++stroke) {
        Sound brush = Kit::NoiseBurst(Rate, 0.25f, uint32_t(31 + stroke));
        Kit::Envelope(brush, 0.08f, 12.0f, 0.5f);
        Kit::Mix(sound, brush, 0.22f * float(stroke));
    }
    Kit::Normalise(sound, 0.6f);
    return sound;
}

// How a layer swells and dies: Kit::Envelope's attack, decay and peak.
struct Shape
{
    float attack;
    float decay;
    float peak;
};

// A tone with a burst of noise laid over it from the given second, each
// shaped on its own, the whole brought to one loudness.
Sound Layered(Sound tone, const Shape& toneShape, Sound noise, const Shape& noiseShape, float noiseAt)
{
    Kit::Envelope(tone, toneShape.attack, toneShape.decay, toneShape.peak);
    Kit::Envelope(noise, noiseShape.attack, noiseShape.decay, noiseShape.peak);
    Kit::Mix(tone, noise, noiseAt);
    Kit::Normalise(tone, 0.6f);
    return tone;
}

// A wooden gate on an iron hinge: a creak sliding up, then the knock.
Sound Gate()
{
    return Layered(Kit::Chirp(Rate, 0.35f, 310.0f, 520.0f), { 0.03f, 6.0f, 0.4f }, Kit::NoiseBurst(Rate, 0.05f, 41),
        { 0.001f, 60.0f, 0.5f }, 0.3f);
}

// A tin bucket's handle and rim: a bright clank.
Sound Bucket()
{
    return Layered(Kit::Tone(Rate, 0.25f, { { 1250.0f, 0.5f }, { 2710.0f, 0.3f }, { 3930.0f, 0.2f } }),
        { 0.001f, 18.0f, 0.6f }, Kit::NoiseBurst(Rate, 0.04f, 51), { 0.001f, 80.0f, 0.4f }, 0.0f);
}

// A tired horse's low snort: a falling hum under breath.
Sound SickHorse()
{
    return Layered(Kit::Chirp(Rate, 0.45f, 160.0f, 95.0f), { 0.05f, 4.0f, 0.5f }, Kit::NoiseBurst(Rate, 0.4f, 61),
        { 0.1f, 5.0f, 0.3f }, 0.05f);
}

struct Work
{
    StepSound sound;
    Sound (*make)();
};

const Work WorkSounds[] = {
    { { "broomSweep", { "broomSweep" }, ".ogg" }, Sweep },
    { { "gateStallOpen", { "gateStallOpen" }, ".ogg" }, Gate },
    { { "bucket", { "bucket_pickup", "bucket_drop" }, ".ogg" }, Bucket },
    { { "horseSick", { "horseIll", "horseStillSick" }, ".ogg" }, SickHorse },
};

} // namespace

std::vector<StepSound> Sounds()
{
    std::vector<StepSound> sounds;
    for (const Work& work : WorkSounds)
        sounds.push_back(work.sound);
    return sounds;
}

bool WriteFiles(Kit::OutputFolder& common)
{
    for (const Work& work : WorkSounds)
        common.Write(std::string("Sfx/") + work.sound.file + ".ogg", Kit::OggFile(work.make(), 1));
    return YardVoices::WriteFiles(common);
}

} // namespace YardSounds
