// The treatment room's boxes and texts: the two quit questions (a new
// patient's examination, an inpatient's daily treatment), whose yes sends
// "ExitExaminationTreatment" to the room through the running state; the
// findings the instruments report, the titles of their boxes, the box of a
// stationary patient without room and of missing medicines, the names the
// pointer shows for a bird's legs and beak, and the species' names on the
// patient file.
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>

namespace ExaminationMessages {

// Hands each screen with its name to write.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen);
// The texts; the sample has them in English only.
void AddTexts(Kit::TextTable& table);

} // namespace ExaminationMessages
