// The screens and texts of the stable: the horse-naming screen with its
// on-screen keyboard and the hint that a name has one to nine letters, and
// the texts of the stall's actions, their refusals and the box's tooltip.
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>
#include <string>

namespace StableScreens {

// The on-screen keyboard of the naming screens at its place: three rows of
// letters, then space, back-space and clear; each key runs "EditName" with
// its label.
Kit::XmlElement NameKeyboard(const std::string& position);
// Hands each screen with its name to write.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen);
// The texts of the stable; the sample has them in English only.
void AddTexts(Kit::TextTable& table);

} // namespace StableScreens
