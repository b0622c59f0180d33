// Animals: the nine species of the practice, from the game's species
// table: "Animal_<key>.sn2" with the model "<key>_SinewRootBone" on a
// four-legged or a bird's body plan (a species whose table has a flutter
// is a bird), one mesh with a material per body part; every animation of
// the species' table; and its coats "Animal_<key>_<letter>.tga".
#pragma once

class SampleWriter;

void WriteAnimals(SampleWriter& sample);
