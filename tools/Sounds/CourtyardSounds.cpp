// The yard's footsteps on two grounds, the events the Settings program
// names: a hoof clops on hard ground and thuds on dirt, a boot taps and
// scuffs. Four hoof events share each ground's sound and two foot events
// theirs, told apart by pitch.
#include "tools/Sounds/CourtyardSounds.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Synth.h"
#include "tools/Sounds/AnimalSounds.h"
#include "tools/Sounds/ExaminationSounds.h"
#include "tools/Sounds/StepEvents.h"
#include "tools/Sounds/YardSounds.h"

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
    StepSound sound;
    Sound (*make)();
};

const Footstep Footsteps[] = {
    { { "hoofHard", { "horseHard1", "horseHard2", "horseHard3", "horseHard4" } },
        [] { return Knock(420.0f, 45.0f, 11, 0.4f); } },
    { { "hoofSoft", { "horseSoft1", "horseSoft2", "horseSoft3", "horseSoft4" } },
        [] { return Knock(150.0f, 30.0f, 12, 0.6f); } },
    { { "stepHard", { "avatarHardRight", "avatarHardLeft" } }, [] { return Knock(700.0f, 70.0f, 13, 0.5f); } },
    { { "stepSoft", { "avatarSoftRight", "avatarSoftLeft" } }, [] { return Knock(260.0f, 50.0f, 14, 0.8f); } },
};

std::vector<StepSound> Sounds()
{
    std::vector<StepSound> sounds;
    for (const Footstep& step : Footsteps)
        sounds.push_back(step.sound);
    for (const StepSound& room : ExaminationSounds::Sounds())
        sounds.push_back(room);
    for (const StepSound& work : YardSounds::Sounds())
        sounds.push_back(work);
    for (const StepSound& animal : AnimalSounds::Sounds())
        sounds.push_back(animal);
    return sounds;
}

} // namespace

bool WriteCourtyardSounds(Kit::OutputFolder& common)
{
    common.Write("Sfx/CourtyardState.txt", StepGroupList("The yard's sounds", Sounds()));
    for (const Footstep& step : Footsteps)
        common.Write(std::string("Sfx/") + step.sound.file + ".wav", Kit::WavFile(step.make(), 1, 16, 16));
    ExaminationSounds::WriteFiles(common);
    AnimalSounds::WriteFiles(common);
    common.Write("settings/CourtyardStateSfx.txt", StepEventSettings(Sounds()));
    return YardSounds::WriteFiles(common);
}
