// ExaminationXml: the treatment room's files of the sample, written by
// code: one disease file per species with a disease or two, and the
// screen file whose sprites are cut from the icon atlas that Pictures
// draws (ExaminationAtlas). The fuzz seeds of the room's files start from
// these too.
#pragma once

#include "tools/Kit/ExaminationAtlas.h"

#include <string>

namespace Kit {

// The disease file of species 0..9 (9 the horse).
std::string DiseaseFile(int species);
// "Budgie" .. "RabbitEarsUp", "Horse".
std::string SpeciesKey(int species);
std::string ExaminationScreenFile();

} // namespace Kit
