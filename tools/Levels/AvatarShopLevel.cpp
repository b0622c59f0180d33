#include "tools/Levels/AvatarShopLevel.h"

#include "Game/Services/LevelParameter.h"
#include "Library/Core/Math/MathHelpers.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

#include <string>

namespace {

// The avatar stands at the room's origin, the rack and the house front
// behind it, seen from the camera in front (+z).
std::string Level()
{
    Kit::LevelText level;
    level.Add("TerrainElement", "ShopFloor", "Ground", Vector3(), 0.0f, Vector3(0.1f, 1.0f, 0.1f));
    level.Add("TerrainElement", "ShopRack", "Wardrobe", Vector3(-1.6f, 0.0f, -1.5f), 0.3f);
    level.Add("TerrainElement", "ShopWall", "House", Vector3(0.0f, 0.0f, -6.0f), Pi, Vector3(0.6f, 0.6f, 0.6f));
    return level.Text();
}

// Indoors: a warm, even light and a soft shadow under the avatar.
std::string General()
{
    LevelParameter room;
    room.levelMusic = "fenhavenDiscoMusic";
    room.ambientColor = Color(0.5f, 0.47f, 0.42f, 1.0f);
    room.diffuseOffset = Color(0.45f, 0.45f, 0.5f, 0.0f);
    room.shadowColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
    Kit::SettingsText general;
    general.Add("LevelParameter", room);
    return general.Text();
}

} // namespace

bool WriteAvatarShopLevel(Kit::OutputFolder& room)
{
    room.Write("shop_level.txt", Level());
    room.Write("shop_general.txt", General());
    return room.AllWritten();
}
