// The avatar screen's casts: "AvatarMenuState.txt" (where the avatar stands
// in each mode, the three mode cameras, the avatar's look as the profile
// holds it and the state tuning) and "AvatarShopData.txt", the clothes
// shop's 57 articles with their names and prices.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes both files into the settings folder.
void WriteAvatarSettings(Kit::OutputFolder& settings);
