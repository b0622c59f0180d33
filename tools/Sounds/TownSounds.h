// The town's own sound group "CityState": the avatar's steps, on the
// yard's step sounds; and the shopkeepers' English voice group
// "vo_city_english": each keeper's hello, bye and question, spoken by
// espeak-ng in a voice of the keeper's own.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes Sfx/CityState.txt with settings/CityStateSfx.txt, and
// Sfx/vo_city_english.txt with settings/vo_city_english_sfx.txt and the
// lines below Sound/, into the common folder; false when a line could not
// be spoken.
bool WriteTownSounds(Kit::OutputFolder& common);
