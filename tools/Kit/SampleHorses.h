// SampleHorses: the horses of the sample's catalogue: after the ten fixed
// entries, one horse for each coat of the game's coat table, all on body
// model 0 (the only body the game has model pieces for). The kit program
// Settings writes them into the global settings; the Models program reads
// the catalogue's textures and model files from the game for them.
#pragma once

class HorseCatalogItemProxy;

namespace Kit {

void FillSampleHorses(HorseCatalogItemProxy& catalog);

} // namespace Kit
