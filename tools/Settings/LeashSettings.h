// The lead rope's settings in the yard's own cast: the default rope, as the
// yard creates it under the name "Leash".
#pragma once

namespace Kit {
class SettingsText;
}

void AddLeashSettings(Kit::SettingsText& cast);
