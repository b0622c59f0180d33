// A ridden horse's hooves, grouped as its hoof effects read them: four
// events per ground, one per hoof, told apart by pitch. Soft ground
// (grass, dirt, mud) thuds and hard ground (stone, wood, gravel) clops with
// the yard's hoof sounds; water splashes. The horse pants after a gallop,
// sniffs when urged on and neighs when it refuses a jump; the rider clicks
// her tongue; the fields have a bird's call. The new sounds are short and
// eight-bit: the sample's size is tight.
#include "tools/Sounds/RidingSounds.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Synth.h"
#include "tools/Sounds/StepEvents.h"

#include <string>
#include <vector>

namespace {

// A splash: a burst of noise that dies slower than a knock, over a low
// falling tone.
Kit::Sound Splash()
{
    Kit::Sound sound = Kit::Chirp(22050, 0.25f, 320.0f, 120.0f);
    Kit::Envelope(sound, 0.005f, 14.0f, 0.3f);
    Kit::Sound spray = Kit::NoiseBurst(22050, 0.3f, 21);
    Kit::Envelope(spray, 0.01f, 9.0f, 0.8f);
    Kit::Mix(sound, spray, 0.0f);
    Kit::Normalise(sound, 0.6f);
    return sound;
}

constexpr int SmallRate = 11025;

// A snort through the nose: a short breath of noise, quickly gone.
Kit::Sound Sniff()
{
    Kit::Sound sound = Kit::NoiseBurst(SmallRate, 0.3f, 33);
    Kit::Envelope(sound, 0.03f, 10.0f, 0.7f);
    return sound;
}

// A refusal's neigh: a wavering tone that falls, with breath under it.
Kit::Sound Neigh()
{
    Kit::Sound sound = Kit::Chirp(SmallRate, 0.25f, 900.0f, 700.0f);
    Kit::Append(sound, Kit::Chirp(SmallRate, 0.3f, 700.0f, 380.0f));
    Kit::Envelope(sound, 0.02f, 3.0f, 0.6f);
    Kit::Sound breath = Kit::NoiseBurst(SmallRate, 0.5f, 47);
    Kit::Envelope(breath, 0.02f, 5.0f, 0.2f);
    Kit::Mix(sound, breath, 0.0f);
    Kit::Normalise(sound, 0.6f);
    return sound;
}

// Two clicks of the tongue against the teeth.
Kit::Sound TongueClicks()
{
    Kit::Sound click = Kit::NoiseBurst(SmallRate, 0.04f, 59);
    Kit::Envelope(click, 0.001f, 80.0f, 0.7f);
    Kit::Sound sound = click;
    Kit::Mix(sound, click, 0.18f);
    return sound;
}

// A blackbird's call: three quick notes rising and falling.
Kit::Sound BirdCall()
{
    Kit::Sound sound = Kit::Chirp(SmallRate, 0.08f, 2200.0f, 3000.0f);
    Kit::Mix(sound, Kit::Chirp(SmallRate, 0.08f, 3000.0f, 2500.0f), 0.12f);
    Kit::Mix(sound, Kit::Chirp(SmallRate, 0.12f, 2600.0f, 1900.0f), 0.24f);
    Kit::Envelope(sound, 0.005f, 1.0f, 0.5f);
    return sound;
}

std::string SmallWav(const Kit::Sound& sound)
{
    return Kit::WavFile(sound, 1, 8, 16);
}

const std::vector<StepSound> RidingEvents = {
    { "hoofSoft", { "rideHoofSoft1", "rideHoofSoft2", "rideHoofSoft3", "rideHoofSoft4" } },
    { "hoofHard", { "rideHoofHard1", "rideHoofHard2", "rideHoofHard3", "rideHoofHard4" } },
    { "hoofSplash", { "rideSplash1", "rideSplash2", "rideSplash3", "rideSplash4" } },
    { "horsePant", { "horsePant01", "horsePant02", "horsePant03", "horsePant04", "horsePant05", "horsePant06" } },
    { "horseSniff", { "horseSniff02" } },
    { "horseJumpFail", { "horseJumpFail01", "horseJumpFail02", "horseJumpFail03" } },
};

const std::vector<StepSound> RiderVoice = {
    { "tutTut", { "tutTut", "tutTut_alt" } },
};

const std::vector<StepSound> Fields = {
    { "fieldsBirdCall", { "fieldsBirdCall" } },
};

} // namespace

void WriteRidingSounds(Kit::OutputFolder& common)
{
    common.Write("Sfx/RidingState.txt", StepGroupList("The riding state's sounds", RidingEvents));
    common.Write("Sfx/hoofSplash.wav", Kit::WavFile(Splash(), 1, 16, 16));
    common.Write("settings/RidingStateSfx.txt", StepEventSettings(RidingEvents));
    common.Write("Sfx/horseSniff.wav", SmallWav(Sniff()));
    common.Write("Sfx/horseJumpFail.wav", SmallWav(Neigh()));
    common.Write("Sfx/vo_english.txt", StepGroupList("The rider's English voice", RiderVoice));
    common.Write("settings/vo_english_sfx.txt", StepEventSettings(RiderVoice));
    common.Write("Sfx/tutTut.wav", SmallWav(TongueClicks()));
    common.Write("Sfx/fields.txt", StepGroupList("The fields' sounds", Fields));
    common.Write("levels/fields/sfx.txt", StepEventSettings(Fields));
    common.Write("Sfx/fieldsBirdCall.wav", SmallWav(BirdCall()));
}
