// The boxes of looking after the horses and the yard: the hints for the
// first horse on the lead and the first bucket of food, the questions
// before braiding and unbraiding and the news after them, the offer of a
// facility's sign, and the question the HUD's exit button asks before a
// task is left; with their texts in English and German.
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>

namespace YardCareBoxes {

// Hands each screen with its name to write.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen);
void AddEnglishTexts(Kit::TextTable& table);
void AddGermanTexts(Kit::TextTable& table);

} // namespace YardCareBoxes
