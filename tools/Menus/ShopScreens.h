// The town's loading screens, the town shops' and the academy's screens and
// texts: the shop's list and counter and its loan message; the academy's
// list, reading and exam views and its quit-reading question; the town's
// shop and academy entries, and the goods', books' and exams' texts. (The
// first-time hints are the yard's boxes'.)
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>

namespace ShopScreens {

// Hands each screen with its name to write; the loading screens into the
// town and back from it are the one given.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen, const Kit::XmlElement& loading);
// The texts; the sample has them in English only.
void AddTexts(Kit::TextTable& table);

} // namespace ShopScreens
