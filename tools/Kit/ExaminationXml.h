// ExaminationXml: the treatment room's files of the sample, written by
// code: one disease file per species with a disease or two, and the
// screen file whose sprites are cut from the icon atlas that Pictures
// draws (ExaminationAtlas). The fuzz seeds of the room's files start from
// these too.
#pragma once

#include "tools/Kit/ExaminationAtlas.h"

#include <string>
#include <vector>

namespace Kit {

// The menu buttons in the screen file's order, at (x, ButtonRow), each
// ButtonSide square; the menu bar behind them is meant for (0, MenuBarTop).
// The bars' places are the room's settings (tools/Levels/ExaminationBars).
struct ExaminationButton
{
    const char* name;
    const char* sprite;
    int x;
};
const std::vector<ExaminationButton>& ExaminationButtons();
constexpr int ButtonRow = 540;
constexpr int MenuBarTop = 528;

// The disease file of species 0..9 (9 the horse).
std::string DiseaseFile(int species);
// "Budgie" .. "RabbitEarsUp", "Horse".
std::string SpeciesKey(int species);
std::string ExaminationScreenFile();

// The texts the diseases name: each one's description (its name in words)
// and its three symptoms, as a customer tells them.
struct DiseaseText
{
    int id;
    std::string text;
};
std::vector<DiseaseText> DiseaseTexts();

} // namespace Kit
