// The kit's model writing: a skeleton as the library's skeleton builder
// leaves it, and the model library's fuzz seed corpora exactly as
// ModelFileSeeds writes them.
#include "ModelFile/Api/Sinew.h"
#include "Support/TempFolder.h"
#include "tools/Kit/Models/Rig.h"
#include "tools/Kit/Models/SkeletonWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

bool RunProgram(const char* program, const fs::path& folder)
{
    return std::system(("'" + std::string(program) + "' '" + folder.string() + "' > /dev/null").c_str()) == 0;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

// The rig gives no errors of its own: each bone's is the reach of the bones
// below it (the head's half its parent's), stored by falling error, so a
// level-of-detail count keeps the bones whose error the allowance reaches.
TEST(ModelTools, SkeletonsCarryTheirLevelOfDetail)
{
    Kit::Rig rig("root");
    rig.Add("spine", "root", Vector3(0.0f, 1.0f, 0.0f));
    rig.Add("head", "spine", Vector3(0.0f, 2.0f, 0.0f));
    Kit::SkeletonWriter writer(rig);
    const SinewSkeleton* skeleton = writer.Skeleton();
    EXPECT_EQ(skeleton->LODType, 1);
    ASSERT_EQ(skeleton->Bones.Count, 3);
    const struct
    {
        const char* name;
        int32_t parent;
        float error;
        float inverseHeight;
    } expected[] = { { "root", -1, 3, 0 }, { "spine", 0, 2, -1 }, { "head", 1, 1, -3 } };
    for (int32_t b = 0; b < 3; ++b) {
        const SinewBone& bone = skeleton->Bones.Items[b];
        EXPECT_STREQ(bone.Name, expected[b].name);
        EXPECT_EQ(bone.ParentIndex, expected[b].parent) << b;
        EXPECT_FLOAT_EQ(bone.LODError, expected[b].error) << b;
        EXPECT_FLOAT_EQ(bone.InverseWorldTransform[13], expected[b].inverseHeight) << b;
    }
    // The default fading factor 0.8: an allowance of 2 keeps errors of 1.6 and more.
    EXPECT_EQ(SinewGetBoneCountForLOD(skeleton, 2.0f), 2);
    EXPECT_EQ(SinewGetBoneCountForLOD(skeleton, 0.0f), 3);
}

// The committed seeds are the tool's output byte for byte, so that a change
// to a writer or encoder they come from shows here until they are written
// again.
TEST(ModelTools, ModelFileSeedsWritesTheCommittedCorpora)
{
    TempFolder folder;
    ASSERT_TRUE(RunProgram(FENHAVEN_MODEL_FILE_SEEDS, folder.Path()));
    const fs::path committed = fs::path(FENHAVEN_SOURCE_DIR) / "fuzz";
    int written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), folder.Path());
        ++written;
        ASSERT_TRUE(fs::exists(committed / relative)) << relative << " is not committed";
        EXPECT_TRUE(Contents(entry.path()) == Contents(committed / relative))
            << relative << " differs from what ModelFileSeeds writes";
    }
    EXPECT_EQ(written, 84);
}
