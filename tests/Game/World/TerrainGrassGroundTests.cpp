// The grass on a level's terrain: it grows where a walkable sector lies,
// at the ground's height, with the sector's decoration mesh.
#include "Game/World/Grass.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/World/TerrainSector.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TerrainGrassGroundTest : public TerrainTest
{
};

// The level's text with the sector's second decoration set: with a
// threshold of 0 it grows on every ground alpha above 0.
std::string WithDecoration(std::string text, const std::string& decoration)
{
    const std::string empty = "\"DistObj 2\" \"\"";
    const size_t at = text.find(empty);
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? text : text.replace(at, empty.size(), "\"DistObj 2\" \"" + decoration + "\"");
}

TEST_F(TerrainGrassGroundTest, GrassGrowsOnTheSectorWithItsDecoration)
{
    SaveGround("Meadow");
    ArchetypeModel tuft("TuftRig");
    tuft.Lod("Tuft");
    Save(tuft, "Tuft");
    Kit::LevelText level;
    level.Add("TerrainSector", "Field", "Meadow", Vector3(0.0f, 2.0f, 0.0f));
    LoadLevelText(WithDecoration(level.Text(), "Tuft,0,100"));
    const TerrainSector* field = Find<TerrainSector>("Field");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetDistObjMesh(0.5f), nullptr);

    // The disc (centre (8, 8), radius 7.5, scatter 2) lies over the 16 x 16
    // sector and runs a little past its edges.
    Grass grass;
    const Vector3 eye(8.0f, 3.0f, -2.0f);
    GraphicsManager::Instance()->SetMatrix(Matrix4::Translation(-eye), MatrixStack::View);
    grass.Track(eye, eye + Vector3(0.0f, 0.0f, 1.0f), true);
    int placed = 0;
    int claimed = 0;
    for (int i = 0; i < grass.GetPatchCount(); ++i) {
        const GrassPatch& patch = grass.GetPatch(i);
        const bool over = patch.position.x >= 0.0f && patch.position.x <= 16.0f && patch.position.z >= 0.0f
            && patch.position.z <= 16.0f;
        if (patch.state == GrassPatch::Placed) {
            ++placed;
            EXPECT_TRUE(over) << patch.position.x << " " << patch.position.z;
            EXPECT_FLOAT_EQ(patch.position.y, 2.0f);
            EXPECT_EQ(patch.mesh, field->GetDistObjMesh(0.5f));
        } else if (patch.state == GrassPatch::Claimed) {
            ++claimed;
            EXPECT_FALSE(over && patch.position.x > 0.1f && patch.position.x < 15.9f && patch.position.z > 0.1f
                && patch.position.z < 15.9f);
        }
    }
    EXPECT_GT(placed, 100);
    EXPECT_GT(claimed, 0);
}

} // namespace
