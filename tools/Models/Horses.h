// Horses: the horse and its tack, from the game's horse tables (HorseData)
// over the sample's catalogue: the horse's skeleton files, the Hannoverian
// body and teeth, the long and braided manes and tails, the blanket and the
// saddle pieces, the tack model, every coat, mane, saddle and blanket
// texture the catalogue shows, the troughs' food textures, and the riding,
// yard, grazing and idle animations of horse, rider and tack.
#pragma once

class SampleWriter;

void WriteHorses(SampleWriter& sample);
