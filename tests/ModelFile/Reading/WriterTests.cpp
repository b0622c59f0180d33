/*
 * Writes small models to bytes in memory, loads those bytes again and checks what came back: the
 * objects themselves, the section and part each landed in, the header fields, and pointers that
 * are shared or run in a circle. A test gets a loaded file from the writer's bytes, reaches the
 * objects through the file info or the data tree, and releases the file at its end. Pointers into
 * the loaded objects must not be used after that release.
 */
#include "ModelFile/Format/Crc32.h"
#include "ModelFile/Objects/Material.h"
#include "ModelFile/Objects/Model.h"
#include "ModelFile/Reading/FileInfo.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "tests/ModelFile/Support/LogCapture.h"
#include "tests/ModelFile/Support/SampleModel.h"
#include "tests/ModelFile/Support/TreeCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ModelFileWriter : public SinewLogCapture
{
protected:
    // The caller owns the result and hands it to SinewFreeFile. The size is narrowed to int32_t,
    // so the bytes must stay below 2 GiB.
    static SinewLoadedFile* Load(const std::vector<uint8_t>& bytes)
    {
        return SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
    }
};

} // namespace

TEST_F(ModelFileWriter, WrittenModelReadsBackEqual)
{
    const sample::Model model;
    const std::vector<uint8_t> bytes = model.Write();
    ASSERT_FALSE(bytes.empty());
    SinewLoadedFile* file = Load(bytes);
    ASSERT_NE(file, nullptr);
    const SinewFileInfo* info = SinewGetFileInfo(file);
    ASSERT_NE(info, nullptr);
    std::string where;
    EXPECT_TRUE(treecompare::ObjectsEqual(SinewFileInfoType, &model.info, info, where)) << "differs at " << where;
    EXPECT_EQ(ErrorCount(), 0);

    // The file carries its own definitions, equal to the library's.
    SinewDataTree tree;
    SinewGetDataTreeFromFile(file, &tree);
    EXPECT_TRUE(
        SinewDataTypesAreEqualWithNames(static_cast<const SinewDataTypeMember*>(tree.RootType), SinewFileInfoType));
    SinewFreeFile(file);
}

TEST_F(ModelFileWriter, ObjectsLandInTheirSectionsAndPartsAndStayShared)
{
    const sample::Model model;
    // The written bytes are a temporary that dies with this statement, so the loaded file has to
    // stand without them.
    SinewLoadedFile* file = Load(model.Write());
    ASSERT_NE(file, nullptr);
    const SinewFileInfo* info = SinewGetFileInfo(file);
    SinewMesh* meshes[1];
    std::memcpy(meshes, info->Meshes.Items, sizeof meshes);
    const SinewMesh* mesh = meshes[0];
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, mesh), 0);
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, mesh->PrimaryVertexData->Vertices.Items), 3);
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, mesh->PrimaryTopology->Indices16.Items), 4);
    for (int32_t s = 0; s < file->SectionCount; ++s)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(file->SectionMemory[s]) % 8, 0u) << s;

    // Vertices mix bytes, half-words and words: they go to the byte part with
    // a marshalling fix-up; the 16-bit indices to the half-word part.
    const SinewSectionEntry* sections = SinewGetSNWSectionArray(file->Header);
    // The stops are running ends of the parts. Stop1 at 0 leaves the first two parts of section 3
    // empty, while section 4 has an empty first part and data in its second.
    EXPECT_EQ(sections[3].Stop1, 0u);
    EXPECT_EQ(sections[3].MarshallingFixupArrayCount, 1u);
    EXPECT_EQ(sections[4].Stop0, 0u);
    EXPECT_GT(sections[4].Stop1, 0u);
    EXPECT_EQ(sections[7].ExpandedSize, 0u);

    const SinewMaterial* coat = mesh->MaterialBindings.Items[0].Material;
    SinewMaterial* materials[2];
    std::memcpy(materials, info->Materials.Items, sizeof materials);
    // Addresses are compared, not contents: a material reached through the mesh and through the
    // list must load as one object.
    EXPECT_EQ(coat, materials[0]);
    EXPECT_TRUE(coat->Maps.Items[1].Map == materials[1]);
    const SinewTexture* texture = materials[1]->Texture;
    EXPECT_EQ(SinewGetMaterialTextureByType(coat, SinewDiffuseColorTexture), texture);
    EXPECT_EQ(materials[1]->Texture->Images.Items[0].MIPLevels.Items[0].PixelBytes.Items[15], 240);

    float placement[16];
    SinewModel* models[1];
    std::memcpy(models, info->Models.Items, sizeof models);
    SinewGetModelInitialPlacement4x4(models[0], placement);
    EXPECT_EQ(placement[12], 1.0f);
    EXPECT_EQ(placement[13], 2.0f);
    EXPECT_EQ(placement[14], 3.0f);
    SinewFreeFile(file);
}

TEST_F(ModelFileWriter, WrittenFileCarriesItsCrcAndTags)
{
    const std::vector<uint8_t> bytes = sample::Model().Write();
    SinewLoadedFile* file = Load(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Header->FileSize, bytes.size());
    // The sum starts at byte 104, so the bytes before it, header fields included, can change
    // without changing the CRC.
    EXPECT_EQ(file->Header->FileCRC, SinewComputeCRC32(bytes.data() + 104, bytes.size() - 104));
    EXPECT_EQ(file->Header->ExtraTags[0], 0xFE0Du);
    EXPECT_EQ(file->Header->FormatRevision, 7u);
    EXPECT_EQ(file->MagicCopy->HeaderSize, 104u + 44 * 8);
    SinewFreeFile(file);
}

TEST_F(ModelFileWriter, CyclicMaterialTreeWritesOnceAndLookupsEnd)
{
    SinewMaterial a = {}, b = {};
    // Taking the addresses of a and b before they are filled is what lets the two point at each
    // other.
    SinewMaterialMap aMaps[1] = { { "Bump", &b } };
    SinewMaterialMap bMaps[1] = { { "Diffuse", &a } };
    a = { "a", { 1, aMaps }, nullptr, {} };
    b = { "b", { 1, bMaps }, nullptr, {} };
    SinewFileBuilder builder(1, 0x1234);
    SinewBuiltFile built;
    ASSERT_TRUE(builder.WriteRootTree(SinewMaterialType, &a));
    ASSERT_TRUE(builder.End(&built));
    SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(built.Size), built.Bytes);
    // Freed before the first read, so the loaded file may not lean on the builder's buffer.
    SinewFree(built.Bytes);
    ASSERT_NE(file, nullptr);
    SinewDataTree tree;
    SinewGetDataTreeFromFile(file, &tree);
    const auto* loaded = static_cast<const SinewMaterial*>(tree.RootObject);
    // From a to b and back must end at the very object it started from, not at a second copy.
    EXPECT_TRUE(loaded->Maps.Items[0].Map->Maps.Items[0].Map == loaded);
    // Neither material has a texture, so a lookup follows a, b, a and must notice the circle to
    // end with null.
    EXPECT_EQ(SinewGetMaterialTextureByType(loaded, SinewBumpTexture), nullptr);
    EXPECT_EQ(SinewGetMaterialTextureByChannelName(loaded, "bump"), nullptr);
    SinewFreeFile(file);
}
