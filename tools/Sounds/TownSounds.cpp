#include "tools/Sounds/TownSounds.h"

#include "tools/Kit/OutputFolder.h"
#include "tools/Sounds/StepEvents.h"

#include <string>

namespace {

// The avatar's steps in the town sound as in the yard.
const std::vector<StepSound> Steps = {
    { "stepHard", { "avatarHardRight", "avatarHardLeft" } },
    { "stepSoft", { "avatarSoftRight", "avatarSoftLeft" } },
};

} // namespace

void WriteTownSounds(Kit::OutputFolder& common)
{
    common.Write("Sfx/CityState.txt", StepGroupList("The town's sounds", Steps));
    common.Write("settings/CityStateSfx.txt", StepEventSettings(Steps));
}
