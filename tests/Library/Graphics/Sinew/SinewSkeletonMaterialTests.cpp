/*
 * Checks how a Sinew file's skeleton, vertex types and materials come out of the loader. Most
 * model tests fill a sample::Model in memory, save its bytes under common/models/dog, load them
 * back through the <CP> path and query the scene. Others pass Sinew structures straight to the
 * static helpers, without a file. The skeleton tests share a fixture whose bones carry typed
 * attribute blocks. Quiet returns what was printed during a call, so expected warnings can be
 * compared word for word.
 */
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Sinew/SinewMaterial.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include <cstring>

namespace {

#pragma pack(push, 1)
// Packed to one byte because the members are found by walking kAttributeType in order, with no
// padding between them. With 8-byte pointers the fields lie at 0, 4, 8 and 16. Field order and
// widths must match that table.
struct Attributes
{
    int32_t legs;
    float height;
    const char* kind;
    int16_t tail;
};
// One level of indirection: the block holds a pointer to the attributes instead of the attributes
// themselves, which is the second layout the lookups must follow.
struct Standard
{
    Attributes* standard;
};
#pragma pack(pop)

// Describes Attributes member by member, in the same order as the struct. The empty last entry
// ends the list, so a new member goes before it and into the struct at the same place.
const SinewDataTypeMember kAttributeType[] = {
    { SinewInt32Member, "Legs", nullptr, 0, { 0, 0, 0 }, nullptr },
    { SinewReal32Member, "Height", nullptr, 0, { 0, 0, 0 }, nullptr },
    { SinewStringMember, "Kind", nullptr, 0, { 0, 0, 0 }, nullptr },
    { SinewInt16Member, "Tail", nullptr, 0, { 0, 0, 0 }, nullptr },
    {},
};
// ET_STANDARD is a reference, so its entry names kAttributeType as the type of what it points to.
const SinewDataTypeMember kStandardType[] = {
    { SinewReferenceMember, "ET_STANDARD", kAttributeType, 0, { 0, 0, 0 }, nullptr },
    {},
};

} // namespace

// Loads a three-bone dog whose bones 1 and 2 reach the same attribute values by different routes,
// while bone 0 is given none here.
class SinewSkeletonTest : public SinewTest
{
protected:
    void SetUp() override
    {
        SinewTest::SetUp();
        sample::Model model;
        // These locals must live until model.Write() has run, because the bones hold plain
        // pointers to them.
        Attributes attributes = { 4, 0.75f, "terrier", -3 };
        Standard standard = { &attributes };
        // Bone 1 goes through the ET_STANDARD reference and bone 2 holds the attributes directly,
        // so one set of expectations can cover both layouts.
        model.bones[1].ExtendedData = { kStandardType, &standard };
        model.bones[2].ExtendedData = { kAttributeType, &attributes };
        Save("common/models/dog/dog.sn2", model.Write());
        // A failed load is fatal here, which makes gtest skip the test body, so no test runs with
        // a null skeleton.
        ASSERT_NE(Load("<CP>/models/dog/dog.sn2"), nullptr);
        skeleton = scene->FindModelTemplate("dog")->GetSkeleton();
    }

    Anim::SinewSkeleton* skeleton = nullptr;
};

// Without a length the whole name must match, case included, so "Spine" and "spi" give -1. With a
// length just that many characters count: 3 turns "hea_whatever" into "hea", which matches "head",
// bone 2.
TEST_F(SinewSkeletonTest, BonesAreFoundByWholeNameOrByPrefix)
{
    ASSERT_EQ(skeleton->GetBoneCount(), 3);
    EXPECT_STREQ(skeleton->GetBoneName(2), "head");
    EXPECT_EQ(skeleton->GetBoneParent(0), -1);
    EXPECT_EQ(skeleton->FindBone("spine"), 1);
    EXPECT_EQ(skeleton->FindBone("Spine"), -1);
    EXPECT_EQ(skeleton->FindBone("spi"), -1);
    EXPECT_EQ(skeleton->FindBone("hea_whatever", 3), 2);
    Matrix4 rest;
    skeleton->GetRestPoseMatrix(2, rest);
    // The rest pose includes the parents and the local matrix does not: of the 3 found here, 2
    // belongs to the bone itself and 1 comes from the bones above it.
    EXPECT_FLOAT_EQ(rest.m[13], 3.0f);
    skeleton->GetLocalMatrix(2, rest);
    EXPECT_FLOAT_EQ(rest.m[13], 2.0f);
}

TEST_F(SinewSkeletonTest, AttributesAreReadByTheirOwnTypeThroughTheStandardBlock)
{
    for (int bone : { 1, 2 }) {
        EXPECT_EQ(skeleton->FindBoneAttributeInt(bone, "Legs", 0), 4) << bone;
        EXPECT_FLOAT_EQ(skeleton->FindBoneAttributeFloat(bone, "Height", 0.0f), 0.75f);
        EXPECT_STREQ(skeleton->FindBoneAttributeString(bone, "Kind", "none"), "terrier");
        // A short integer is converted, never read as the bits of a float.
        EXPECT_FLOAT_EQ(skeleton->FindBoneAttributeFloat(bone, "Tail", 9.0f), -3.0f);
        // Integers convert to float on request, so 4 reads as 4.0 and the default 9 is not used.
        EXPECT_FLOAT_EQ(skeleton->FindBoneAttributeFloat(bone, "Legs", 9.0f), 4.0f);
    }
    // A bone without the attribute gives back the caller's default, and so does "Kind2" below,
    // which merely begins like an existing name.
    EXPECT_EQ(skeleton->FindBoneAttributeInt(0, "Legs", 7), 7);
    EXPECT_STREQ(skeleton->FindBoneAttributeString(1, "Kind2", "none"), "none");
    // The conversion does not go the other way: asking for a float member as an integer prints a
    // warning and returns the default 5, not a truncated 0.
    const std::string printed = Quiet([&] { EXPECT_EQ(skeleton->FindBoneAttributeInt(1, "Height", 5), 5); });
    EXPECT_EQ(printed, "!!Warning!! FindBoneAttributeInt(1, 'Height', 5): Wrong DataType!\n");
}

// Covers three steps: a Sinew member list becomes a VertexFormat, StripVertexFormat drops what is
// not drawn, and BuildVertexType turns a format back into a member list.
TEST_F(SinewTest, VertexTypesBecomeFormatsAndBack)
{
    VertexFormat source;
    scene->BuildVertexFormat(sample::kVertexType, source);
    const int usages[]
        = { VertexUsage::Position, VertexUsage::Other, VertexUsage::Other, VertexUsage::Normal, VertexUsage::TexCoord };
    ASSERT_EQ(source.GetElementCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(source.GetElement(i).usage, usages[i]) << i;
    EXPECT_EQ(source.GetElement(4).elementType, ElementType::UInt16);
    VertexFormat render;
    // The two elements of usage Other are dropped, 5 - 2 = 3, and the rest keep their order, so
    // the texture coordinate moves from index 4 to 2.
    Anim::StripVertexFormat(source, render, false);
    ASSERT_EQ(render.GetElementCount(), 3);
    EXPECT_EQ(render.GetElement(2).usage, VertexUsage::TexCoord);

    // A "~f" suffix followed by a number gives the fixed-point shift: "~f8" means 8. "~fx" has no
    // number, which costs a warning but does not stop the conversion.
    const SinewDataTypeMember shifted[] = {
        { SinewInt16Member, "Position~f8", nullptr, 3, { 0, 0, 0 }, nullptr },
        { SinewUInt8Member, "DiffuseColor0", nullptr, 4, { 0, 0, 0 }, nullptr },
        { SinewReal32Member, "Tangent~fx", nullptr, 3, { 0, 0, 0 }, nullptr },
        {},
    };
    VertexFormat format;
    const std::string printed = Quiet([&] { scene->BuildVertexFormat(shifted, format); });
    EXPECT_EQ(printed, "!!Warning!! Error parsing fraction info from 'Tangent~fx'!\n");
    EXPECT_EQ(format.GetElement(0).fixedPointShift, 8);
    EXPECT_EQ(format.GetElement(0).usage, VertexUsage::Other);
    EXPECT_EQ(format.GetElement(1).usage, VertexUsage::Color);
    // Source and destination are the same object, so stripping must also work in place. Just the
    // colour survives, its four bytes folded into one 32-bit integer.
    Anim::StripVertexFormat(format, format, false);
    ASSERT_EQ(format.GetElementCount(), 1);
    EXPECT_EQ(format.GetElement(0).elementType, ElementType::UInt32);
    EXPECT_EQ(format.GetElement(0).componentCount, 1);

    VertexFormat two;
    two.AddElement(VertexUsage::Position, ElementType::Float32, 3, 0);
    two.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2, 0);
    // The last argument is the fixed-point shift. It comes back as 5 in Reserved[0] of the built
    // member.
    two.AddElement(VertexUsage::TexCoord, ElementType::Int16, 2, 5);
    two.AddElement(VertexUsage::Color, ElementType::UInt32, 1, 0);
    // The array belongs to the caller and goes back through FreeVertexType. Repeated texture
    // coordinates are numbered in order of appearance, and an end marker follows the four members
    // at index 4.
    SinewDataTypeMember* type = scene->BuildVertexType(two);
    EXPECT_STREQ(type[1].Name, "TextureCoordinates0");
    EXPECT_STREQ(type[2].Name, "TextureCoordinates1");
    EXPECT_EQ(type[2].Type, uint32_t(SinewInt16Member));
    EXPECT_EQ(type[2].Reserved[0], 5u);
    EXPECT_STREQ(type[3].Name, "DiffuseColor0");
    EXPECT_EQ(type[4].Type, uint32_t(SinewEndMember));
    Anim::Sinew::FreeVertexType(type);
}

TEST_F(SinewTest, EmbeddedTexturesAreCopiedAndRepeatedUsagesEndTheWalk)
{
    sample::Model model;
    // A third map with the usage of the second, and a fourth one after it.
    SinewMaterial other = { "other", { 0, nullptr }, &model.texture, {} };
    // maps[2] repeats the usage "Diffuse Color", which ends the material's walk before it reaches
    // maps[3]. That is why "Specular" is missing below although its map holds a texture.
    SinewMaterialMap maps[4]
        = { model.surfaceMaps[0], model.surfaceMaps[1], { "Diffuse Color", &other }, { "Specular", &other } };
    model.surface.Maps = { 4, maps };
    Save("common/models/dog/dog.sn2", model.Write());
    ASSERT_NE(Load("<CP>/models/dog/dog.sn2"), nullptr);
    const Anim::SinewMaterial* material = scene->FindMeshTemplate("body")->GetMaterial(0);
    EXPECT_STREQ(material->GetName(), "coat");
    ASSERT_EQ(material->GetTextureCount(), 1);
    EXPECT_TRUE(material->HasTexture("Diffuse Color"));
    EXPECT_FALSE(material->HasTexture("Specular"));
    const Texture* texture = material->GetTextureBinding(0).second;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_TRUE(texture->HasAlpha());
    std::vector<const SinewTexture*> reached;
    // CollectTextures does not stop at a repeated usage and does not merge duplicates: other is
    // reached through two maps and counts twice, which with the texture of the first two maps
    // makes 3.
    Anim::SinewMaterial::CollectTextures(&model.surface, reached);
    EXPECT_EQ(reached.size(), 3u);
    EXPECT_TRUE(Anim::SinewMaterial::HasAnyTexture(&model.surface));
    EXPECT_FALSE(Anim::SinewMaterial::HasAnyTexture(&model.textureMaterial));
}

TEST_F(SinewTest, NestedMaterialsAreWalkedToTheirTexturesAndACycleEnds)
{
    sample::Model model;
    SinewMaterial middle = { "middle", { 1, &model.surfaceMaps[1] }, nullptr, {} };
    SinewMaterialMap outerMap = { "Layer", &middle };
    SinewMaterial outer = { "outer", { 1, &outerMap }, nullptr, {} };
    // The binding takes its name from the map that leads directly to the texture, so "Diffuse
    // Color" is reported and not the outer "Layer". With true as the last argument the binding is
    // listed but its texture stays null.
    Anim::SinewMaterial nested("<CP>/models/dog/dog.sn2", &outer, true);
    ASSERT_EQ(nested.GetTextureCount(), 1);
    EXPECT_STREQ(nested.GetTextureBinding(0).first, "Diffuse Color");
    EXPECT_EQ(nested.GetTextureBinding(0).second, nullptr);

    // The map and the material point at each other, so the map starts with null and the loop is
    // closed once both exist. A walk that did not notice the cycle would never return.
    SinewMaterialMap loopMap = { "Loop", nullptr };
    SinewMaterial loop = { "loop", { 1, &loopMap }, nullptr, {} };
    loopMap.Map = &loop;
    Anim::SinewMaterial cyclic("<CP>/models/dog/dog.sn2", &loop, false);
    EXPECT_EQ(cyclic.GetTextureCount(), 0);
    EXPECT_FALSE(Anim::SinewMaterial::HasAnyTexture(&loop));
}

TEST_F(SinewTest, ExternalTexturesComeFromTheTexturesFolderBesideTheModel)
{
    sample::Model model;
    // With no embedded images the texture has to come from disk. The stored path is reduced to its
    // file name, in lower case and with the extension tga, so Fur.PSD is written here as
    // dog_textures/fur.tga.
    model.texture.Images = { 0, nullptr };
    model.texture.FromFileName = "C:\\Art\\Fur.PSD";
    Save("common/models/dog/dog.sn2", model.Write());
    folder.Write("common/models/dog_textures/fur.tga", "not a picture");
    Texture* loaded = nullptr;
    // The file's content cannot be read as an image, so messages are kept quiet. A texture still
    // comes back, and the caller has to release it.
    Quiet([&] { loaded = Anim::SinewMaterial::LoadTexture("<CP>/models/dog/dog.sn2", &model.texture); });
    ASSERT_NE(loaded, nullptr);
    loaded->Release();
}

TEST_F(SinewTest, EveryMipLevelOfAnEmbeddedTextureIsAtLeastOnePixel)
{
    // 4 x 1 pixels: levels of 4 x 1, 2 x 1 and 1 x 1, opaque.
    uint8_t level0[16] = {}, level1[8] = {}, level2[4] = { 10, 20, 30, 0 };
    // At 4 bytes per pixel the levels take 16, 8 and 4 bytes. Halving the height of 1 must stay at
    // 1; rounding down to 0 would make the last two levels empty.
    SinewTextureMIPLevel levels[3] = { { 16, { 16, level0 } }, { 8, { 8, level1 } }, { 4, { 4, level2 } } };
    SinewTextureImage image = { { 3, levels } };
    SinewTexture texture = {};
    texture.FromFileName = "strip.tga";
    texture.Width = 4;
    texture.Height = 1;
    texture.Encoding = SinewRawTextureEncoding;
    // The fourth component has no bits, so the texture counts as opaque even though the last byte
    // of level2 is 0.
    texture.Layout = { 4, { 16, 8, 0, 24 }, { 8, 8, 8, 0 } };
    texture.Images = { 1, &image };
    Texture* loaded = nullptr;
    const std::string printed
        = Quiet([&] { loaded = Anim::SinewMaterial::LoadTexture("<CP>/models/dog/dog.sn2", &texture); });
    EXPECT_EQ(printed.find("Sinew: "), std::string::npos) << printed;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetLevelCount(), 3);
    EXPECT_FALSE(loaded->HasAlpha());
    EXPECT_STREQ(loaded->GetName().CStr(), "strip.tga");
    loaded->Release();
    // A texture with more than one image is refused with null, so there is nothing to release.
    SinewTextureImage two[2] = { image, image };
    texture.Images = { 2, two };
    EXPECT_EQ(Anim::SinewMaterial::LoadTexture("<CP>/models/dog/dog.sn2", &texture), nullptr);
}
