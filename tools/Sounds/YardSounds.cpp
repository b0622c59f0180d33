#include "tools/Sounds/YardSounds.h"

#include "Library/Audio/AudioEventList.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Kit/Speech.h"
#include "tools/Kit/Synth.h"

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

// The customers' greetings: the game draws one of three numbered events
// of each; all three say the same line. The voice manager puts the
// language's prefix before the name.
struct Greeting
{
    const char* event;
    Kit::Voice voice;
    const char* line;
};

const Greeting Greetings[] = {
    { "bes_m_hello", { "en-gb", 35, 150 }, "Hello, doctor!" },
    { "bes_w_hello", { "en-gb+f3", 60, 155 }, "Hello!" },
};
constexpr int GreetingNumbers = 3;
constexpr const char* VoicePrefix = "eng_";
constexpr const char* VoiceGroup = "vo_courtyard_english";

bool WriteVoices(Kit::OutputFolder& common)
{
    std::string list = "# The yard's English voices: the event name, then its sound file.\n";
    AudioEventList events;
    for (const Greeting& greeting : Greetings) {
        const auto spoken = Kit::Speak(greeting.voice, greeting.line);
        if (!spoken)
            return false;
        const std::string file = std::string(VoicePrefix) + greeting.event;
        common.Write("Sound/" + file + ".ogg", Kit::OggFile(*spoken, 1));
        for (int n = 1; n <= GreetingNumbers; ++n) {
            const std::string event = file + std::to_string(n);
            list += "\"" + event + "\" \"<CP>\\Sound\\" + file + ".ogg\"\n";
            events.AddEvent(event.c_str())->volume = 1.0f;
        }
    }
    common.Write(std::string("Sfx/") + VoiceGroup + ".txt", list);
    Kit::SettingsText settings;
    settings.Add("SFX", events);
    common.Write(std::string("settings/") + VoiceGroup + "_sfx.txt", settings.Text());
    return true;
}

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
    return WriteVoices(common);
}

} // namespace YardSounds
