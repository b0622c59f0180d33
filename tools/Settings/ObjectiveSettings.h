// The objectives' records of the global settings: each names its texts
// (tools/Kit/ObjectiveTexts.h) and begins with a message, and every one
// but the first and the last is shown in the objective screen.
#pragma once

#include "tools/Kit/SettingsText.h"

void AddObjectiveSettings(Kit::SettingsText& global);
