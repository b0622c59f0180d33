/*
 * Checks what the file builder writes by loading it again and looking at both the objects and the
 * layout. The usual path is a tree in memory, its bytes from the builder, a load from memory, and
 * then a walk that compares the two trees. Other cases read the section entries and header
 * directly to check placement, alignment, CRC and compression. Cycles, repeated strings, damaged
 * streams and an unwritable path cover the edges. Loaded files are released with SinewFreeFile,
 * and objects taken from them are used before that.
 */
#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Format/Crc32.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "tests/ModelFile/Support/LogCapture.h"
#include "tests/ModelFile/Support/SampleModel.h"
#include "tests/ModelFile/Support/TreeCompare.h"
#include "tests/ModelFile/Support/WrittenTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Adds a loader for bytes in memory to the log capture. The caller owns the file it returns, which
// is null when the read fails.
class ModelFileWriter : public SinewLogCapture
{
protected:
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
    // A load could log an error and still give equal objects, so the log is checked as well.
    EXPECT_EQ(ErrorCount(), 0);

    // The file carries its own definitions, equal to the library's.
    SinewDataTree tree;
    // The tree's root type comes from the file itself, so this compares the written type
    // definitions, names included, with the library's.
    SinewGetDataTreeFromFile(file, &tree);
    EXPECT_TRUE(
        SinewDataTypesAreEqualWithNames(static_cast<const SinewDataTypeMember*>(tree.RootType), SinewFileInfoType));
    SinewFreeFile(file);
}

// Checks where objects are placed, how they are aligned within a section, and that an object
// reached by two paths is still one object after loading.
TEST_F(ModelFileWriter, ObjectsLandInTheirSectionsAndPartsAndStayShared)
{
    const sample::Model model;
    SinewLoadedFile* file = Load(model.Write());
    ASSERT_NE(file, nullptr);
    const SinewFileInfo* info = SinewGetFileInfo(file);
    SinewMesh* meshes[1];
    // Copies the pointer slot by bytes, which asks nothing of its alignment.
    std::memcpy(meshes, info->Meshes.Items, sizeof meshes);
    const SinewMesh* mesh = meshes[0];
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, mesh), 0);
    // 3 and 4 are the sections that the sample model's Write assigns to vertices and 16-bit
    // indices.
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, mesh->PrimaryVertexData->Vertices.Items), 3);
    EXPECT_EQ(SinewGetFileSectionOfLoadedObject(file, mesh->PrimaryTopology->Indices16.Items), 4);
    // Checks that each section's memory starts on an 8-byte boundary, as the native pointers in it
    // need.
    for (int32_t s = 0; s < file->SectionCount; ++s)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(file->SectionMemory[s]) % 8, 0u) << s;

    // Vertices mix bytes, half-words and words: they go to the byte part with
    // a marshalling fix-up; the 16-bit indices to the half-word part.
    const SinewSectionEntry* sections = SinewGetSNWSectionArray(file->Header);
    // Stop0 and Stop1 are the ends of a section's first two parts, and bytes follow after Stop1.
    // Stop1 at 0 therefore puts the whole vertex section in the byte part, while Stop0 at 0 with a
    // larger Stop1 gives the indices a half-word part that starts the section.
    EXPECT_EQ(sections[3].Stop1, 0u);
    EXPECT_EQ(sections[3].MarshallingFixupArrayCount, 1u);
    EXPECT_EQ(sections[4].Stop0, 0u);
    EXPECT_GT(sections[4].Stop1, 0u);
    EXPECT_EQ(sections[7].ExpandedSize, 0u);

    const SinewMaterial* coat = mesh->MaterialBindings.Items[0].Material;
    SinewMaterial* materials[2];
    std::memcpy(materials, info->Materials.Items, sizeof materials);
    // Addresses are compared, not contents: the coat found through the mesh must be the very
    // object in the file's material list, and its map must lead to the other one.
    EXPECT_EQ(coat, materials[0]);
    EXPECT_TRUE(coat->Maps.Items[1].Map == materials[1]);
    const SinewTexture* texture = materials[1]->Texture;
    // The coat has no texture and its first map is null, so the lookup has to pass both to reach
    // the fur texture.
    EXPECT_EQ(SinewGetMaterialTextureByType(coat, SinewDiffuseColorTexture), texture);
    // The last pixel byte was set to 15 * 16 = 240.
    EXPECT_EQ(materials[1]->Texture->Images.Items[0].MIPLevels.Items[0].PixelBytes.Items[15], 240);

    float placement[16];
    SinewModel* models[1];
    std::memcpy(models, info->Models.Items, sizeof models);
    // The model stands at (1, 2, 3), which must appear in elements 12 to 14, the translation of
    // the matrix.
    SinewGetModelInitialPlacement4x4(models[0], placement);
    EXPECT_EQ(placement[12], 1.0f);
    EXPECT_EQ(placement[13], 2.0f);
    EXPECT_EQ(placement[14], 3.0f);
    SinewFreeFile(file);
}

TEST_F(ModelFileWriter, WrittenFileCarriesItsCrcAndTags)
{
    // The temporary model is gone after this line; the bytes are a copy and don't depend on it.
    const std::vector<uint8_t> bytes = sample::Model().Write();
    SinewLoadedFile* file = Load(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Header->FileSize, bytes.size());
    // The checksum covers what follows the first 104 bytes, so the header that stores it is not
    // part of its own sum.
    EXPECT_EQ(file->Header->FileCRC, SinewComputeCRC32(bytes.data() + 104, bytes.size() - 104));
    EXPECT_EQ(file->Header->ExtraTags[0], 0xFE0Du);
    EXPECT_EQ(file->Header->FormatRevision, 7u);
    // 104 bytes and then eight section entries of 44 bytes each, 456 in all.
    EXPECT_EQ(file->MagicCopy->HeaderSize, 104u + 44 * 8);
    SinewFreeFile(file);
}

// Two materials refer to each other. Writing must end, the loaded pair must form the same loop,
// and a texture search in it must end too.
TEST_F(ModelFileWriter, CyclicMaterialTreeWritesOnceAndLookupsEnd)
{
    SinewMaterial a = {}, b = {};
    // The maps take the addresses of a and b before those are filled in; that works because the
    // assignments below change the contents and not the addresses.
    SinewMaterialMap aMaps[1] = { { "Bump", &b } };
    SinewMaterialMap bMaps[1] = { { "Diffuse", &a } };
    a = { "a", { 1, aMaps }, nullptr, {} };
    b = { "b", { 1, bMaps }, nullptr, {} };
    sinew::FileBuilder builder(1, 0x1234);
    sinew::BuiltFile built;
    ASSERT_TRUE(builder.WriteRootTree(SinewMaterialType, &a));
    ASSERT_TRUE(builder.End(&built));
    SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(built.Size), built.Bytes);
    // The built bytes are released before the loaded objects are used, so the loaded file must not
    // depend on them.
    sinew::Free(built.Bytes);
    ASSERT_NE(file, nullptr);
    // The root is a material and not a file info, so it is fetched through the data tree.
    SinewDataTree tree;
    SinewGetDataTreeFromFile(file, &tree);
    const auto* loaded = static_cast<const SinewMaterial*>(tree.RootObject);
    // Following a to b and on to a must arrive at the same address, not at a second copy of a.
    EXPECT_TRUE(loaded->Maps.Items[0].Map->Maps.Items[0].Map == loaded);
    // Both materials match on the way but hold no texture, so the search returns null after going
    // round the loop.
    EXPECT_EQ(SinewGetMaterialTextureByType(loaded, SinewBumpTexture), nullptr);
    EXPECT_EQ(SinewGetMaterialTextureByChannelName(loaded, "bump"), nullptr);
    SinewFreeFile(file);
}

// Equal strings are merged by their text: a tree whose equal names share one
// address and a tree whose equal names are separate copies give the same
// bytes, so a file never depends on whether the linker merged literals.
TEST_F(ModelFileWriter, EqualStringsAreMergedByTextWhateverTheirAddresses)
{
    static const char shared[] = "Oak";
    // Each std::string keeps its own characters, so the four equal names have four different
    // addresses.
    const std::string copies[4] = { "Oak", "Oak", "Oak", "Oak" };
    // Builds the same small tree from whichever four pointers it gets, so the two results can
    // differ by the names' addresses alone.
    const auto write = [](const char* names[4]) {
        SinewMaterial leaf = { names[0], { 0, nullptr }, nullptr, {} };
        SinewMaterialMap maps[2] = { { names[1], &leaf }, { names[2], &leaf } };
        SinewMaterial root = { names[3], { 2, maps }, nullptr, {} };
        sinew::FileBuilder builder(1, 0x1234);
        return WriteTree(builder, SinewMaterialType, &root);
    };
    const char* sharedNames[4] = { shared, shared, shared, shared };
    const char* copiedNames[4] = { copies[0].c_str(), copies[1].c_str(), copies[2].c_str(), copies[3].c_str() };
    const std::vector<uint8_t> fromShared = write(sharedNames);
    // WriteTree returns nothing on failure, and two failures would compare as equal below.
    ASSERT_FALSE(fromShared.empty());
    EXPECT_EQ(write(copiedNames), fromShared);
}

// Uses 400 vertices, 14400 bytes of vertex data, so that compression has enough repetition to make
// the file smaller.
TEST_F(ModelFileWriter, CompressedModelLoadsEqualToItsPlainTwin)
{
    const sample::Model model(400);
    const std::vector<uint8_t> plainBytes = model.Write();
    const std::vector<uint8_t> squashedBytes = model.Write(SinewSquash1Compression);
    EXPECT_LT(squashedBytes.size(), plainBytes.size());
    SinewLoadedFile* plain = Load(plainBytes);
    SinewLoadedFile* squashed = Load(squashedBytes);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(squashed, nullptr);

    const SinewSectionEntry* sections = SinewGetSNWSectionArray(squashed->Header);
    for (int32_t s = 0; s < squashed->SectionCount; ++s) {
        // Sections without data are left out of the check, as no compression is expected of them.
        if (sections[s].ExpandedSize > 0) {
            EXPECT_EQ(sections[s].Compression, uint32_t(SinewSquash1Compression)) << s;
        }
    }
    EXPECT_LT(sections[3].DataSize, sections[3].ExpandedSize);
    // Vertices, indices and pixels hold no pointers: their bytes match exactly.
    for (int32_t s = 3; s <= 5; ++s)
        EXPECT_EQ(std::memcmp(plain->SectionMemory[s], squashed->SectionMemory[s], sections[s].ExpandedSize), 0) << s;
    std::string where;
    // Sections with pointers can't be compared by bytes, as each load has its own addresses; the
    // tree walk compares what they point to.
    EXPECT_TRUE(
        treecompare::ObjectsEqual(SinewFileInfoType, SinewGetFileInfo(plain), SinewGetFileInfo(squashed), where))
        << "differs at " << where;
    EXPECT_EQ(ErrorCount(), 0);
    SinewFreeFile(plain);
    SinewFreeFile(squashed);
}

// The vertex section's stored stream, damaged in its middle or cut short: the
// read fails before any fix-up runs over what was decoded.
TEST_F(ModelFileWriter, DamagedCompressedSectionFailsTheRead)
{
    const std::vector<uint8_t> good = sample::Model(400).Write(SinewSquash1Compression);
    SinewSectionEntry vertices;
    // The entries start at byte 104 and take 44 bytes each, so the entry of section 3 is at 104 +
    // 3 * 44 = 236.
    std::memcpy(&vertices, good.data() + 104 + 3 * sizeof vertices, sizeof vertices);
    ASSERT_EQ(vertices.Compression, uint32_t(SinewSquash1Compression));
    std::vector<uint8_t> damaged = good;
    // Flips bits in 16 bytes from the middle on. XOR with a value other than zero changes each of
    // them, whatever it held.
    for (uint32_t i = vertices.DataSize / 2; i < vertices.DataSize / 2 + 16; ++i)
        damaged[vertices.DataOffset + i] ^= 0xA5;
    std::vector<uint8_t> cut = good;
    // Just the size in the section entry is halved; the stream's bytes stay in the file, but the
    // decoder is told of half of them.
    const uint32_t halfSize = vertices.DataSize / 2;
    std::memcpy(cut.data() + 104 + 3 * sizeof vertices + offsetof(SinewSectionEntry, DataSize), &halfSize, 4);
    for (const std::vector<uint8_t>* bytes : { &damaged, &cut }) {
        // Cleared each round, so the message from the first file can't satisfy the check for the
        // second.
        Messages().clear();
        EXPECT_EQ(Load(*bytes), nullptr);
        EXPECT_TRUE(Logged("Unable to read section 3"));
    }
}

// Covers the builder's own path to disk, first with a round trip and then with a folder that
// doesn't exist.
TEST_F(ModelFileWriter, BuiltFileWrittenToDiskReadsBackThroughThePlatformReader)
{
    const sample::Model model;
    const std::string path = ::testing::TempDir() + "sinew_writer_test.sn2";
    sinew::FileBuilder builder(8, sinew::FileInfoTypeTag);
    builder.SetSectionCompression(3, SinewSquash1Compression);
    ASSERT_TRUE(builder.WriteRootTree(SinewFileInfoType, &model.info));
    ASSERT_TRUE(builder.EndToFile(path.c_str()));
    SinewLoadedFile* file = SinewReadEntireFile(path.c_str());
    ASSERT_NE(file, nullptr);
    std::string where;
    EXPECT_TRUE(treecompare::ObjectsEqual(SinewFileInfoType, &model.info, SinewGetFileInfo(file), where)) << where;
    SinewFreeFile(file);
    std::remove(path.c_str());

    sinew::FileBuilder unwritable(1, sinew::FileInfoTypeTag);
    // Writing the tree must still succeed here, so that the failure below comes from the output
    // path and not from the objects.
    ASSERT_TRUE(unwritable.WriteRootTree(SinewFileInfoType, &model.info));
    EXPECT_FALSE(unwritable.EndToFile("/nonexistent-folder/model.sn2"));
    EXPECT_TRUE(Logged("Unable to write /nonexistent-folder/model.sn2"));
}
