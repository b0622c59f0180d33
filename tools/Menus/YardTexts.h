// The practice yard's texts: the species' and animals' names, the captions
// and refusals of the yard's places, the mini-games' and the day's hints,
// the diseases' words, and the objectives. Only the rows the table does
// not hold yet are added; the sample has them in English only.
#pragma once

#include "tools/Kit/TextTable.h"

namespace YardTexts {

void AddTexts(Kit::TextTable& table);

} // namespace YardTexts
