#include "tools/Sounds/AnimalSounds.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Synth.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace AnimalSounds {

namespace {

using Kit::Sound;

constexpr int Rate = 11025;

// Pecks or bites: short clicks of noise at even steps, each over a low
// knock of the jaw when the animal is big enough to have one.
Sound Nibbles(int count, float step, float decayPerSecond, uint32_t seed, float jawHertz)
{
    Sound sound { Rate, {} };
    for (int n = 0; n < count; ++n) {
        Sound bite = Kit::NoiseBurst(Rate, 0.06f, seed + uint32_t(n));
        Kit::Envelope(bite, 0.001f, decayPerSecond, 0.6f);
        if (jawHertz > 0.0f) {
            Sound jaw = Kit::Tone(Rate, 0.06f, { { jawHertz, 1.0f } });
            Kit::Envelope(jaw, 0.002f, decayPerSecond, 0.4f);
            Kit::Mix(bite, jaw, 0.0f);
        }
        Kit::Mix(sound, bite, step * float(n));
    }
    Kit::Normalise(sound, 0.6f);
    return sound;
}

// One stretch of a call: the pitch slides from one frequency to the other;
// a slide of 0 Hz is a pause.
struct Slide
{
    float from;
    float to;
    float seconds;
};

// A call from the throat: its slides one after the other, each with its
// octave a third as strong where the rate can hold it, and with breath
// (noise) of the given share, dying away towards the slide's end.
Sound Call(std::initializer_list<Slide> slides, float breath, uint32_t seed)
{
    Sound sound { Rate, {} };
    for (const Slide& slide : slides) {
        Sound voice = Kit::Chirp(Rate, slide.seconds, slide.from, slide.to);
        if (2.0f * std::max(slide.from, slide.to) < 0.5f * float(Rate)) {
            Sound octave = Kit::Chirp(Rate, slide.seconds, 2.0f * slide.from, 2.0f * slide.to);
            Kit::Envelope(octave, 0.0f, 0.0f, 0.33f);
            Kit::Mix(voice, octave, 0.0f);
        }
        Kit::Envelope(voice, 0.01f, 1.5f / slide.seconds, 1.0f - breath);
        if (slide.from > 0.0f && breath > 0.0f) {
            Sound air = Kit::NoiseBurst(Rate, slide.seconds, seed++);
            Kit::Envelope(air, 0.005f, 3.0f / slide.seconds, breath);
            Kit::Mix(voice, air, 0.0f);
        }
        Kit::Append(sound, voice);
    }
    Kit::Normalise(sound, 0.6f);
    return sound;
}

struct AnimalSound
{
    const char* event; // also the file's name below Sfx/
    Sound (*make)();
};

const AnimalSound Table[] = {
    { "fenhavenBirdEating", [] { return Nibbles(3, 0.11f, 90.0f, 71, 0.0f); } },
    { "fenhavenBudgieChirping",
        [] {
            return Call({ { 2800.0f, 3600.0f, 0.06f }, { 0.0f, 0.0f, 0.03f }, { 3400.0f, 2600.0f, 0.07f },
                            { 0.0f, 0.0f, 0.03f }, { 3000.0f, 3800.0f, 0.05f } },
                0.05f, 81);
        } },
    { "fenhavenCatEating", [] { return Nibbles(4, 0.14f, 45.0f, 91, 180.0f); } },
    { "fenhavenCatMeowing",
        [] {
            return Call({ { 420.0f, 700.0f, 0.15f }, { 700.0f, 480.0f, 0.3f } }, 0.1f, 101);
        } },
    { "fenhavenDogBarking",
        [] {
            return Call({ { 520.0f, 330.0f, 0.12f }, { 0.0f, 0.0f, 0.1f }, { 540.0f, 340.0f, 0.12f } }, 0.5f, 111);
        } },
    { "fenhavenDogEating", [] { return Nibbles(5, 0.12f, 35.0f, 121, 110.0f); } },
    { "fenhavenDogYowling",
        [] {
            return Call({ { 500.0f, 820.0f, 0.3f }, { 820.0f, 560.0f, 0.45f } }, 0.15f, 131);
        } },
    { "fenhavenGuineapigSqueaking",
        [] {
            return Call({ { 1300.0f, 2300.0f, 0.14f }, { 0.0f, 0.0f, 0.06f }, { 1400.0f, 2500.0f, 0.16f } }, 0.1f, 141);
        } },
    { "fenhavenRodentEating", [] { return Nibbles(6, 0.06f, 120.0f, 151, 0.0f); } },
    { "bfDogBarkAlt",
        [] {
            return Call({ { 380.0f, 240.0f, 0.18f } }, 0.6f, 161);
        } },
    { "hamster1",
        [] {
            return Call({ { 2400.0f, 3100.0f, 0.08f } }, 0.1f, 171);
        } },
    { "kakadu1",
        [] {
            return Call({ { 1600.0f, 1150.0f, 0.35f } }, 0.7f, 181);
        } },
};

} // namespace

std::vector<StepSound> Sounds()
{
    std::vector<StepSound> sounds;
    for (const AnimalSound& sound : Table)
        sounds.push_back({ sound.event, { sound.event } });
    return sounds;
}

void WriteFiles(Kit::OutputFolder& common)
{
    for (const AnimalSound& sound : Table)
        common.Write(std::string("Sfx/") + sound.event + ".wav", Kit::WavFile(sound.make(), 1, 8, 16));
}

} // namespace AnimalSounds
