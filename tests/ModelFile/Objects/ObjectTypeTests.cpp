/*
 * Checks that the type definitions describing the model file's records agree with the C++ structs
 * and with the table that lists them. Each definition is an array of SinewDataTypeMember entries
 * closed by an end entry. The tests add up its size, find it through SinewDefinedTypes and follow
 * its references. A member missing on one side would shift the fields after it.
 */
#include "ModelFile/Api/SinewObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(ModelFileObjectTypes, DefinitionsDescribeTheRecordsByteForByte)
{
    struct Row
    {
        const char* name;
        const SinewDataTypeMember* type;
        int32_t size;
    };
    const Row rows[] = {
        { "file info", SinewFileInfoType, sizeof(SinewFileInfo) },
        { "art tool", SinewArtToolInfoType, sizeof(SinewArtToolInfo) },
        { "exporter", SinewExporterInfoType, sizeof(SinewExporterInfo) },
        { "model", SinewModelType, sizeof(SinewModel) },
        { "model mesh binding", SinewModelMeshBindingType, sizeof(SinewModelMeshBinding) },
        { "skeleton", SinewSkeletonType, sizeof(SinewSkeleton) },
        { "bone", SinewBoneType, sizeof(SinewBone) },
        { "mesh", SinewMeshType, sizeof(SinewMesh) },
        { "morph target", SinewMorphTargetType, sizeof(SinewMorphTarget) },
        { "material binding", SinewMaterialBindingType, sizeof(SinewMaterialBinding) },
        { "bone binding", SinewBoneBindingType, sizeof(SinewBoneBinding) },
        { "vertex data", SinewVertexDataType, sizeof(SinewVertexData) },
        { "vertex annotation set", SinewVertexAnnotationSetType, sizeof(SinewVertexAnnotationSet) },
        { "tri topology", SinewTriTopologyType, sizeof(SinewTriTopology) },
        { "tri material group", SinewTriMaterialGroupType, sizeof(SinewTriMaterialGroup) },
        { "tri annotation set", SinewTriAnnotationSetType, sizeof(SinewTriAnnotationSet) },
        { "material", SinewMaterialType, sizeof(SinewMaterial) },
        { "material map", SinewMaterialMapType, sizeof(SinewMaterialMap) },
        { "texture", SinewTextureType, sizeof(SinewTexture) },
        { "pixel layout", SinewPixelLayoutType, sizeof(SinewPixelLayout) },
        { "texture image", SinewTextureImageType, sizeof(SinewTextureImage) },
        { "texture mip level", SinewTextureMIPLevelType, sizeof(SinewTextureMIPLevel) },
        { "string database", SinewStringDatabaseType, sizeof(SinewStringDatabase) },
        { "transform", SinewTransformType, sizeof(SinewTransform) },
    };
    // The members' sizes are summed and compared with sizeof, so padding that the compiler put
    // into a struct would show up here as a difference.
    for (const Row& row : rows)
        EXPECT_EQ(SinewGetTotalObjectSize(row.type), row.size) << row.name;
    // The 64-bit sizes of the records the game reads most.
    EXPECT_EQ(sizeof(SinewFileInfo), 148u);
    EXPECT_EQ(sizeof(SinewBone), 164u);
    EXPECT_EQ(sizeof(SinewMesh), 76u);
    EXPECT_EQ(sizeof(SinewModel), 96u);
    // A struct with naturally aligned 8-byte pointers has a size divisible by 8. 148 and 92 are
    // not, so SinewFileInfo and SinewTexture, which hold pointers, must stay packed.
    EXPECT_EQ(sizeof(SinewTexture), 92u);
}

TEST(ModelFileObjectTypes, DefinedTypesTableListsThirtyNamedTypesInOrder)
{
    // This has to be an ASSERT: entry 29 is read below, and a shorter table would be read past its
    // end.
    ASSERT_EQ(SinewGetDefinedTypeCount(), 30);
    EXPECT_EQ(SinewDefinedTypes[0].Identifier, 0x10001u);
    EXPECT_STREQ(SinewDefinedTypes[0].Name, "animation");
    EXPECT_EQ(SinewDefinedTypes[13].Identifier, 0x1000Eu);
    // The identifiers are not a plain run. Entry 13 is 0x10001 + 13 = 0x1000E, but entry 14 is
    // 0x10011, so 0x1000F and 0x10010 are skipped and an index cannot be turned into an identifier
    // by adding.
    EXPECT_EQ(SinewDefinedTypes[14].Identifier, 0x10011u);
    EXPECT_STREQ(SinewDefinedTypes[29].Name, "vertex_data");
    EXPECT_EQ(SinewDefinedTypes[29].Type, SinewVertexDataType);
    // The upper 16 bits of each identifier must be 1, as in 0x10011 & 0xFFFF0000 = 0x10000.
    for (int32_t i = 0; i < SinewGetDefinedTypeCount(); ++i)
        EXPECT_EQ(SinewDefinedTypes[i].Identifier & 0xFFFF0000u, 0x10000u) << SinewDefinedTypes[i].Name;
}

// Whatever else a program links of the library, the file info reaches the
// animation definitions, so every file written carries them.
TEST(ModelFileObjectTypes, EveryDefinedTypeHasItsDefinition)
{
    for (int32_t i = 0; i < SinewGetDefinedTypeCount(); ++i) {
        const SinewDataTypeMember* type = SinewDefinedTypes[i].Type;
        const std::string name = SinewDefinedTypes[i].Name;
        EXPECT_NE(type, nullptr) << name;
    }
    // A definition carries no length, so the walk relies on the end entry to stop.
    for (const SinewDataTypeMember* member = SinewFileInfoType; member->Type != SinewEndMember; ++member) {
        const SinewDataTypeMember* reference = member->ReferenceType;
        const std::string name = member->Name;
        // A null reference is normal for plain members such as numbers, so only these two, which
        // lead to other records, are required to have one.
        if (name == "TrackGroups" || name == "Animations") {
            EXPECT_NE(reference, nullptr) << name;
        }
    }
}
