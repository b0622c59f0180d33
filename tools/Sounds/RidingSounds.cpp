// A ridden horse's hooves, grouped as its hoof effects read them: four
// events per ground, one per hoof, told apart by pitch. Soft ground
// (grass, dirt, mud) thuds and hard ground (stone, wood, gravel) clops with
// the yard's hoof sounds; water splashes.
#include "tools/Sounds/RidingSounds.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Synth.h"
#include "tools/Sounds/StepEvents.h"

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

const std::vector<StepSound> Hooves = {
    { "hoofSoft", { "rideHoofSoft1", "rideHoofSoft2", "rideHoofSoft3", "rideHoofSoft4" } },
    { "hoofHard", { "rideHoofHard1", "rideHoofHard2", "rideHoofHard3", "rideHoofHard4" } },
    { "hoofSplash", { "rideSplash1", "rideSplash2", "rideSplash3", "rideSplash4" } },
};

} // namespace

void WriteRidingSounds(Kit::OutputFolder& common)
{
    common.Write("Sfx/RidingState.txt", StepGroupList("The riding state's sounds", Hooves));
    common.Write("Sfx/hoofSplash.wav", Kit::WavFile(Splash(), 1, 16, 16));
    common.Write("settings/RidingStateSfx.txt", StepEventSettings(Hooves));
}
