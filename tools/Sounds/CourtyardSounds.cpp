// The yard's footsteps on two grounds, the events the Settings program
// names: a hoof clops on hard ground and thuds on dirt, a boot taps and
// scuffs. Four hoof events share each ground's sound and two foot events
// theirs, told apart by pitch.
#include "tools/Sounds/CourtyardSounds.h"

#include "Library/Audio/AudioEventList.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Kit/Synth.h"
#include "tools/Sounds/ExaminationSounds.h"

#include <string>

namespace {

using Kit::Sound;

// A knock: a low tone over a burst of noise, both dying fast.
Sound Knock(float hertz, float decayPerSecond, uint32_t seed, float noiseShare)
{
    Sound sound = Kit::Tone(22050, 0.12f, { { hertz, 0.7f }, { hertz * 2.3f, 0.3f } });
    Kit::Envelope(sound, 0.002f, decayPerSecond, 1.0f - noiseShare);
    Sound noise = Kit::NoiseBurst(22050, 0.06f, seed);
    Kit::Envelope(noise, 0.001f, decayPerSecond * 1.5f, noiseShare);
    Kit::Mix(sound, noise, 0.0f);
    Kit::Normalise(sound, 0.6f);
    return sound;
}

struct Footstep
{
    const char* file;
    Sound (*make)();
    const char* events[4];
};

const Footstep Footsteps[] = {
    { "hoofHard", [] { return Knock(420.0f, 45.0f, 11, 0.4f); },
        { "horseHard1", "horseHard2", "horseHard3", "horseHard4" } },
    { "hoofSoft", [] { return Knock(150.0f, 30.0f, 12, 0.6f); },
        { "horseSoft1", "horseSoft2", "horseSoft3", "horseSoft4" } },
    { "stepHard", [] { return Knock(700.0f, 70.0f, 13, 0.5f); }, { "avatarHardRight", "avatarHardLeft" } },
    { "stepSoft", [] { return Knock(260.0f, 50.0f, 14, 0.8f); }, { "avatarSoftRight", "avatarSoftLeft" } },
};

std::string GroupList()
{
    std::string text = "# The yard's sounds: the event name, then its sound file.\n";
    for (const Footstep& step : Footsteps) {
        for (const char* event : step.events) {
            if (event != nullptr)
                text += std::string("\"") + event + "\" \"<CP>\\Sfx\\" + step.file + ".wav\"\n";
        }
    }
    return text + ExaminationSounds::GroupLines();
}

std::string EventSettings()
{
    AudioEventList list;
    for (const Footstep& step : Footsteps) {
        float pitch = 0.94f;
        for (const char* event : step.events) {
            if (event == nullptr)
                continue;
            AudioEvent* added = list.AddEvent(event);
            added->volume = 0.8f;
            added->pitch = pitch;
            added->pitchVariation = 0.03f;
            pitch += 0.04f;
        }
    }
    ExaminationSounds::AddEvents(list);
    Kit::SettingsText text;
    text.Add("SFX", list);
    return text.Text();
}

} // namespace

void WriteCourtyardSounds(Kit::OutputFolder& common)
{
    common.Write("Sfx/CourtyardState.txt", GroupList());
    for (const Footstep& step : Footsteps)
        common.Write(std::string("Sfx/") + step.file + ".wav", Kit::WavFile(step.make(), 1, 16, 16));
    ExaminationSounds::WriteFiles(common);
    common.Write("settings/CourtyardStateSfx.txt", EventSettings());
}
