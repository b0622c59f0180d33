// ExaminationXml: the treatment room's files of the sample, written by
// code: one disease file per species with a disease or two, and the
// screen file whose sprites are cut from the icon atlas that Pictures
// draws (ExaminationIcons: 64 x 64 cells, eight to a row). The fuzz seeds
// of the room's files start from these too.
#pragma once

#include "tools/Kit/Picture.h"

#include <string>
#include <vector>

namespace Kit {

// One cell of the icon atlas: the sprite's name, a short label, its colour.
struct ExaminationIcon
{
    const char* name;
    const char* label;
    Rgba color;
};

constexpr int IconCell = 64;
constexpr int IconsPerRow = 8;
// The atlas's file below the room's texture folder.
constexpr const char* IconAtlas = "icons.tga";

const std::vector<ExaminationIcon>& ExaminationIcons();
// The disease file of species 0..9 (9 the horse).
std::string DiseaseFile(int species);
// "Budgie" .. "RabbitEarsUp", "Horse".
std::string SpeciesKey(int species);
std::string ExaminationScreenFile();

} // namespace Kit
