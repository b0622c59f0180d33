#include "tools/Levels/YardGround.h"

#include "tools/Kit/LevelText.h"
#include "tools/Levels/YardLayout.h"

namespace {

using namespace YardLayout;

constexpr int Tiles = 4;
constexpr float TileSize = 2.0f * HalfSize / float(Tiles);

// The sand runs where people and horses walk most: the row of tiles in
// front of the practice and the column from the stable to the town road.
bool IsSand(int column, int row)
{
    return row == 2 || column == 3;
}

} // namespace

std::string YardSectors()
{
    Kit::LevelText sectors;
    for (int column = 0; column < Tiles; ++column) {
        for (int row = 0; row < Tiles; ++row) {
            const bool sand = IsSand(column, row);
            const std::string name
                = std::string(sand ? "Sand_" : "Grass_") + std::to_string(column) + std::to_string(row);
            const Vector3 centre(
                -HalfSize + TileSize * (float(column) + 0.5f), 0.0f, -HalfSize + TileSize * (float(row) + 0.5f));
            sectors.Add("TerrainSector", name, sand ? "Sector_Sand" : "Sector_Grass", centre);
        }
    }
    for (int box = 0; box < 4; ++box) {
        const std::string straw = "Sector_Stable_StrawDirty0" + std::to_string(box);
        sectors.Add("TerrainSector", straw, straw.c_str(), Vector3(FirstBoxX + BoxSpacing * float(box), 0.0f, BoxZ));
    }
    return sectors.Text();
}
