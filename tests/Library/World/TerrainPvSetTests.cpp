// Visibility sets: built over a level whose ground hides a buried crate,
// saved and loaded through the terrain manager, and damaged files refused
// without touching any element's bits.
#include "Library/Core/Files/ByteStream.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainPvSet.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A 64 x 64 meadow in four by four cells of 16; a crate buried under the
// first cell and one standing on the last.
class TerrainPvSetTest : public TerrainTest
{
protected:
    // Already a power of two, so the set doesn't round it up, and 64 / 4 gives cells of 16.
    // Building and loading must use the same value, as a file with another grid size is refused.
    static constexpr int GridSize = 4;

    void SetUp() override
    {
        TerrainTest::SetUp();
        SaveGround("Meadow", 64.0f);
        SaveBoxAndVolume();
        Kit::LevelText level;
        level.Add("TerrainSector", "Meadow1", "Meadow", Vector3(0.0f, 0.0f, 0.0f));
        // 8 / 16 puts Buried in cell (0, 0), ten units below the ground; 56 / 16 = 3.5 puts
        // Standing in cell (3, 3), above it.
        level.Add("TerrainElement", "Buried", "Box", Vector3(8.0f, -10.0f, 8.0f));
        level.Add("TerrainElement", "Standing", "Box", Vector3(56.0f, 1.0f, 56.0f));
        LoadLevel(level);
    }

    // Building gives the elements their bits as well as writing the file, so tests can look at
    // either afterwards. Returns the printed text, the only report of success or failure used
    // here.
    std::string BuildAndSave()
    {
        return Quiet([this] { manager->BuildAndSavePvs(GridSize, 2, 1.7f); });
    }

    std::string ReadSaved() const
    {
        // Binary mode keeps the bytes exactly as written, which the tests that patch fixed offsets
        // depend on. A file that can't be opened gives an empty string.
        std::ifstream in(folder.Path() / "levels/visibility.pvs", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Loads the bytes as the saved file; what loading printed.
    std::string LoadBytes(const std::string& bytes)
    {
        folder.Write("levels/visibility.pvs", bytes);
        return Quiet([this] { manager->LoadPvs(GridSize); });
    }

    // Needs an existing set and an existing element, as both are dereferenced. An element without
    // bits counts as visible from any cell.
    bool Visible(const char* name, int cellX, int cellZ) const
    {
        return manager->GetPvSet()->IsVisible(*Find(name), cellX, cellZ);
    }
};

// The requested size is rounded up to a power of two, 10 to 16 and 0 to 1. Bits are rounded up to
// whole bytes: 2 x 2 cells are 4 bits in one byte, 16 x 16 are 256 bits in 32 bytes.
TEST(TerrainPvSetSize, TheGridIsAPowerOfTwoWithOneBitPerCell)
{
    const std::pair<int, int> cases[] = { { 10, 16 }, { 16, 16 }, { 4, 4 }, { 2, 2 }, { 0, 1 } };
    for (const auto& [requested, size] : cases) {
        const TerrainPvSet set(requested);
        EXPECT_EQ(set.GetGridSize(), size) << requested;
        EXPECT_EQ(set.GetBitBytes(), (size * size + 7) / 8) << requested;
    }
    EXPECT_EQ(TerrainPvSet(10).GetBitBytes(), 32);
}

TEST_F(TerrainPvSetTest, TheGroundHidesTheBuriedCrateFromEveryOtherCell)
{
    const std::string printed = BuildAndSave();
    // All three elements are tested for visibility, but only the ground sector hides others; the
    // crates don't count as occluders.
    EXPECT_NE(printed.find("BuildPvs: Elements: 3 Occluders: 1\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Pvs successfully saved to "), std::string::npos) << printed;
    const TerrainPvSet* set = manager->GetPvSet();
    ASSERT_NE(set, nullptr);
    EXPECT_FLOAT_EQ(set->GetCellSizeX(), 16.0f);
    for (int x = 0; x < GridSize; ++x) {
        for (int z = 0; z < GridSize; ++z) {
            // Only the cell right above the crate keeps it visible; the other fifteen must have it
            // hidden behind the ground.
            EXPECT_EQ(Visible("Buried", x, z), x == 0 && z == 0) << x << " " << z;
            EXPECT_TRUE(Visible("Standing", x, z)) << x << " " << z;
            EXPECT_TRUE(Visible("Meadow1", x, z)) << x << " " << z;
        }
    }
    // Cameras off the grid take its nearest edge cell.
    EXPECT_EQ(set->GetCellX(-100.0f), 0);
    // 1e30 / 16 is far too large for an int, so the cell has to be limited to the grid before it
    // is converted.
    EXPECT_EQ(set->GetCellX(1e30f), GridSize - 1);
    // 40 / 16 = 2.5, and the fraction is dropped.
    EXPECT_EQ(set->GetCellZ(40.0f), 2);
}

TEST_F(TerrainPvSetTest, ASavedSetLoadsBackEqual)
{
    BuildAndSave();
    const std::string saved = ReadSaved();
    ASSERT_GE(saved.size(), size_t(TerrainPvSet::HeaderBytes));
    uint32_t magic = 0;
    // Copied out because the string's bytes needn't be aligned for an integer; the size was
    // asserted first so that the copy stays inside them.
    std::memcpy(&magic, saved.data(), 4);
    EXPECT_EQ(magic, 0xBAADBEEFu);
    std::vector<uint8_t> before(size_t(manager->GetPvSet()->GetBitBytes()));
    std::memcpy(before.data(), Find("Buried")->GetPvsBits(), before.size());
    // Drops the bits that building left behind; otherwise the comparison below could succeed
    // without anything having been loaded.
    Find("Buried")->SetPvsBits(nullptr);
    const std::string printed = LoadBytes(saved);
    EXPECT_NE(printed.find("Pvs successfully loaded from "), std::string::npos) << printed;
    ASSERT_NE(Find("Buried")->GetPvsBits(), nullptr);
    EXPECT_EQ(std::memcmp(before.data(), Find("Buried")->GetPvsBits(), before.size()), 0);
}

TEST_F(TerrainPvSetTest, RecordsOfUnknownOrMovedElementsLeaveThemVisible)
{
    BuildAndSave();
    const std::string saved = ReadSaved();
    // One unit along x is enough for the bounds to differ from those in the record.
    // UpdateTransform must follow, so that the bounds are those of the new place when the file is
    // read.
    Find("Buried")->SetTransform(Matrix4::Translation(9.0f, -10.0f, 8.0f));
    Find("Buried")->UpdateTransform(0.0f);
    std::string renamed = saved;
    const size_t at = renamed.find("Standing");
    ASSERT_NE(at, std::string::npos);
    // The new name has the same eight letters' length, so the stored name length and the position
    // of whatever follows stay valid and only the lookup fails.
    renamed.replace(at, 8, "Stunding");
    const std::string printed = LoadBytes(renamed);
    EXPECT_NE(printed.find("Pvs Load: Element Buried aabb does not match!\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Pvs Load: Element Stunding not found!\n"), std::string::npos) << printed;
    EXPECT_EQ(Find("Buried")->GetPvsBits(), nullptr);
    // Cell (3, 3) had the crate hidden in the saved set. With its record rejected the crate has no
    // bits and must count as visible, since a wrong "hidden" would make it vanish.
    EXPECT_TRUE(Visible("Buried", 3, 3));
}

TEST_F(TerrainPvSetTest, ADamagedFileIsRefusedAndEveryElementKeepsItsBits)
{
    BuildAndSave();
    const std::string saved = ReadSaved();
    // Each helper patches four bytes in a fresh copy of the good file, so a case carries exactly
    // one fault. The offsets follow the header: magic at 0, grid size at 4, cell sizes at 8 and
    // 12, record count at 24, and then the first record, which begins with its name's length.
    const auto withInt = [&saved](size_t offset, int32_t value) {
        std::string bytes = saved;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const auto withFloat = [&saved](size_t offset, float value) {
        std::string bytes = saved;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const size_t firstRecord = TerrainPvSet::HeaderBytes;
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* log;
    };
    // Some values are chosen for their edges: grid size 8 is a valid power of two but not the 4
    // asked for, and a name length of 0x7fffffff overflows an int as soon as an offset is added.
    // The ten bytes of the last case still hold the right magic, yet a header cut short is
    // reported with the same message.
    const Case cases[] = {
        { "magic", withInt(0, 0x12345678), "!!Warning !! Pvs loading failed: Invalid magic number!\n" },
        { "grid size", withInt(4, 8), "!!Warning !! Pvs loading failed: Invalid grid size!\n" },
        { "cell size 0", withFloat(8, 0.0f), "has no cell size" },
        { "negative cell size", withFloat(12, -16.0f), "has no cell size" },
        { "record count", withInt(24, 1000000), "cannot hold" },
        { "negative count", withInt(24, -1), "cannot hold" },
        { "long name", withInt(firstRecord, 300), "has a bad name" },
        { "name past the end", withInt(firstRecord, 0x7fffffff), "has a bad name" },
        { "cut short", saved.substr(0, saved.size() - 1), "ends inside record" },
        { "trailing bytes", saved + "x", "bytes after its records" },
        { "header only", saved.substr(0, 10), "Invalid magic number" },
    };
    const uint8_t* bits = Find("Buried")->GetPvsBits();
    for (const Case& c : cases) {
        const std::string printed = LoadBytes(c.bytes);
        EXPECT_NE(printed.find(c.log), std::string::npos) << c.what << ": " << printed;
        EXPECT_NE(printed.find("Failed to load Pvs from "), std::string::npos) << c.what;
        // Compares the pointer, not the contents, so even replacing the bits with equal ones would
        // fail. Each case therefore starts from the same untouched state.
        EXPECT_EQ(Find("Buried")->GetPvsBits(), bits) << c.what;
    }
}

// With the only sector deleted there is nothing to hide behind. The build reports no occluders,
// gives no bits and writes no file, which is why the load afterwards finds none.
TEST_F(TerrainPvSetTest, WithoutGroundNothingIsBuilt)
{
    Quiet([] { CastManager::Instance()->DeleteObject(FindTerrainElement("Meadow1")); });
    const std::string printed = BuildAndSave();
    EXPECT_NE(printed.find("BuildPvs: Elements: 2 Occluders: 0\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Pvs successfully saved"), std::string::npos) << printed;
    EXPECT_EQ(Find("Buried")->GetPvsBits(), nullptr);
    const std::string missing = Quiet([this] { manager->LoadPvs(GridSize); });
    EXPECT_NE(missing.find("visibility.pvs does not exist.\n"), std::string::npos) << missing;
}

} // namespace
