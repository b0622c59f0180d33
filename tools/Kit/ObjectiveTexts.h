// ObjectiveTexts: the text numbers of the objectives, shared by the program
// that writes their records (Settings, into "global.txt") and the one that
// writes the text tables (Menus): each objective's name, description and
// the message that begins it, numbered by the objective's index after the
// boxes' titles (202900 to 202905, which the objective manager names).
#pragma once

namespace Kit {

constexpr int ObjectiveNameText = 202910;
constexpr int ObjectiveDescriptionText = 202940;
constexpr int ObjectiveBeginText = 202970;

} // namespace Kit
