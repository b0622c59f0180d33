// The riding state's sound groups: "RidingState" (the hooves of a ridden
// horse, its panting, sniffing and refusals), the rider's voice group
// "vo_english" (the tongue clicks that urge the horse on) and the fields'
// level group "fields".
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes into the common folder: Sfx/RidingState.txt with
// settings/RidingStateSfx.txt, Sfx/vo_english.txt with
// settings/vo_english_sfx.txt, Sfx/fields.txt with levels/fields/sfx.txt,
// and the sounds they name below Sfx/. The hooves on soft and hard ground
// play the yard's hoof sounds, the panting the yard's panting.
void WriteRidingSounds(Kit::OutputFolder& common);
