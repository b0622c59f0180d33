// The town's own sound group "CityState": the avatar's steps, on the
// yard's step sounds.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes Sfx/CityState.txt with settings/CityStateSfx.txt into the common
// folder.
void WriteTownSounds(Kit::OutputFolder& common);
