// The treatment room's two bars in its cast: the menu bar behind the four
// menu buttons along the bottom of the screen ("MenuButton Background",
// 800 x 72 at (0, 528)) and the info bar at the top left ("Infobar",
// 600 x 40 at (40, 40), left of the help button). Their pictures are the
// room's own pictures, whole.
#pragma once

namespace Kit {
class SettingsText;
}

void AddExaminationBars(Kit::SettingsText& cast);
