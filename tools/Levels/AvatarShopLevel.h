// The clothes shop's room, "levels/avatarMenu": the few pieces around the
// avatar ("shop_level.txt") and its light and shadow ("shop_general.txt").
// The wardrobe and the character's creation stand in the yard and load the
// yard's own files, so the folder holds nothing else.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes both files into the folder; false when one could not be written.
bool WriteAvatarShopLevel(Kit::OutputFolder& room);
