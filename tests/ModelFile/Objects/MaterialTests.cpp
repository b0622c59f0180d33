/*
 * Checks texture lookup through trees of materials, and the matrices built from transforms. The
 * lookup tests build a Surface, add maps to it, call Finish and compare the address that comes
 * back with the texture they planted, so the contents of a texture play no part. The transform
 * tests need no fixture: they compare matrices with values worked out by hand or with a plain
 * scalar product. Matrices are row-major and act on row vectors, so the translation sits in
 * elements 12 to 14.
 */
#include "ModelFile/Api/SinewObjects.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A material tree: the surface's maps, in order, lead to the given materials.
struct Surface
{
    // Slots 0 and 1 are for the materials a test hangs below the surface. Slot 2 belongs to the
    // surface itself, so a search that wrongly returned the surface's own texture would give an
    // address that no test expects.
    SinewTexture textures[3] = {};
    std::vector<SinewMaterialMap> maps;
    SinewMaterial material = {};

    void Add(const char* usage, SinewMaterial* target) { maps.push_back({ usage, target }); }
    // Call this after the last Add. The material keeps the count and the data pointer of the
    // vector as they are now, and a later push_back may move the storage and leave that pointer
    // dangling. The result points into this Surface and lives only as long as it does.
    const SinewMaterial* Finish()
    {
        material = { "surface", { int32_t(maps.size()), maps.data() }, &textures[2], {} };
        return &material;
    }
};

class ModelFileMaterial : public SinewLogCapture
{
};

} // namespace

TEST_F(ModelFileMaterial, ChannelTableDecidesWhichMapsServeAType)
{
    struct Case
    {
        const char* usage;
        SinewMaterialTextureType type;
        bool found;
    };
    // Each row is a map's usage, the type asked for and whether the map serves it. One usage may
    // serve several types, as "BaseColor" does for ambient and diffuse. The whole usage has to
    // match: "Diffuse Colour" finds nothing although it begins with "Diffuse".
    const Case cases[] = {
        { "DIFFUSE COLOR", SinewDiffuseColorTexture, true },
        { "Diffuse", SinewDiffuseColorTexture, true }, // the table's "diffuse" row
        { "BaseColor", SinewAmbientColorTexture, true },
        { "BaseColor", SinewDiffuseColorTexture, true },
        { "normalCamera", SinewBumpTexture, true },
        { "Bump", SinewDiffuseColorTexture, false },
        { "Diffuse Colour", SinewDiffuseColorTexture, false },
        { "Displacement", SinewDisplacementTexture, true },
    };
    for (const Case& c : cases) {
        // A new surface for each row keeps the maps of earlier rows from answering for this one.
        Surface surface;
        SinewMaterial textured = { "t", { 0, nullptr }, &surface.textures[0], {} };
        surface.Add(c.usage, &textured);
        const SinewMaterial* material = surface.Finish();
        EXPECT_EQ(SinewGetMaterialTextureByType(material, c.type), c.found ? &surface.textures[0] : nullptr)
            << c.usage << " for " << c.type;
    }
}

TEST_F(ModelFileMaterial, FirstMapWinsAndEachMapIsSearchedDepthFirst)
{
    // The tree is surface -> container -> middle -> deep (texture 0), with shallow (texture 1) as
    // the container's second branch and also as the surface's second map. Going depth first
    // reaches texture 0 three levels down before shallow at two; a breadth-first search would
    // return texture 1. The inner usages "x", "a" and "b" name no channel, so only the surface's
    // own maps are matched against the type.
    Surface surface;
    SinewMaterial deep = { "deep", { 0, nullptr }, &surface.textures[0], {} };
    SinewMaterialMap toDeep[1] = { { "x", &deep } };
    SinewMaterial middle = { "middle", { 1, toDeep }, nullptr, {} };
    SinewMaterial shallow = { "shallow", { 0, nullptr }, &surface.textures[1], {} };
    SinewMaterialMap branches[2] = { { "a", &middle }, { "b", &shallow } };
    SinewMaterial container = { "container", { 2, branches }, nullptr, {} };
    surface.Add("Diffuse Color", &container);
    surface.Add("diffuse", &shallow);
    const SinewMaterial* material = surface.Finish();
    EXPECT_EQ(SinewGetMaterialTextureByType(material, SinewDiffuseColorTexture), &surface.textures[0]);
    // "DIFFUSE" has to pass over the first map, whose usage "Diffuse Color" merely starts the same
    // way, and match the second one whole, ignoring case.
    EXPECT_EQ(SinewGetTexturedMaterialByChannelName(material, "DIFFUSE"), &shallow);
    EXPECT_EQ(SinewGetMaterialTextureByChannelName(material, "diffuse color"), &surface.textures[0]);
}

TEST_F(ModelFileMaterial, OwnTextureAndUntexturedMapsGiveNothing)
{
    // Both maps match the channel but lead to no texture: one target has none and the other target
    // is null. The surface does have a texture of its own, and the answer must still be null
    // rather than fall back to it.
    Surface surface;
    SinewMaterial plain = { "plain", { 0, nullptr }, nullptr, {} };
    surface.Add("Diffuse Color", &plain);
    surface.Add("Diffuse Color", nullptr);
    const SinewMaterial* material = surface.Finish();
    EXPECT_EQ(SinewGetMaterialTextureByType(material, SinewDiffuseColorTexture), nullptr);
    EXPECT_EQ(SinewGetMaterialTextureByChannelName(material, "Diffuse Color"), nullptr);
    EXPECT_EQ(SinewGetMaterialTextureByType(nullptr, SinewDiffuseColorTexture), nullptr);
}

TEST_F(ModelFileMaterial, SharedTexturedMaterialIsFoundUnderEveryMap)
{
    // The material hangs under "Bump" first, which does not serve opacity. Passing over that map
    // must not count the material as already searched, or the "Opacity" map would come up empty.
    Surface surface;
    SinewMaterial textured = { "t", { 0, nullptr }, &surface.textures[0], {} };
    surface.Add("Bump", &textured);
    surface.Add("Opacity", &textured);
    EXPECT_EQ(SinewGetMaterialTextureByType(surface.Finish(), SinewOpacityTexture), &surface.textures[0]);
}

// However long a chain of maps or however many maps a material holds, the
// search finds the texture at its far end (and never recurses that deep); a
// cycle without a texture ends with nothing.
TEST_F(ModelFileMaterial, LargeAcyclicTreesAreSearchedWholeAndCyclesEnd)
{
    // Both vectors get their full size here and are not resized, because the loop stores addresses
    // of their elements. Each material has one map leading to the next; the last map has a null
    // target, and the last material gets the texture.
    std::vector<SinewMaterial> chain(100000);
    std::vector<SinewMaterialMap> links(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        links[i] = { "next", i + 1 < chain.size() ? &chain[i + 1] : nullptr };
        chain[i] = { "link", { 1, &links[i] }, nullptr, {} };
    }
    SinewTexture far = {};
    chain.back().Texture = &far;

    std::vector<SinewMaterial> leaves(3000, SinewMaterial { "leaf", { 0, nullptr }, nullptr, {} });
    SinewTexture last = {};
    leaves.back().Texture = &last;
    std::vector<SinewMaterialMap> fan;
    // The loop variable has to be a reference: the maps keep the address of the leaf in the
    // vector, not of a copy.
    for (SinewMaterial& leaf : leaves)
        fan.push_back({ "leaf", &leaf });
    SinewMaterial wide = { "wide", { int32_t(fan.size()), fan.data() }, nullptr, {} };

    // The two materials refer to each other, so they start without maps and are joined once both
    // exist.
    SinewMaterial a = { "a", {}, nullptr, {} }, b = { "b", {}, nullptr, {} };
    SinewMaterialMap toB[1] = { { "b", &b } }, toA[1] = { { "a", &a } };
    a.Maps = { 1, toB };
    b.Maps = { 1, toA };

    Surface surface;
    surface.Add("Bump", &chain[0]);
    surface.Add("Opacity", &wide);
    surface.Add("Diffuse Color", &a);
    const SinewMaterial* material = surface.Finish();
    EXPECT_EQ(SinewGetMaterialTextureByType(material, SinewBumpTexture), &far);
    EXPECT_EQ(SinewGetMaterialTextureByType(material, SinewOpacityTexture), &last);
    EXPECT_EQ(SinewGetMaterialTextureByType(material, SinewDiffuseColorTexture), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST(ModelFileTransform, CompositeAppliesScaleShearThenRotationThenPosition)
{
    // The sine and cosine of 45 degrees. As z and w of the quaternion they give the turn by twice
    // that angle, 90 degrees.
    const float half = std::sqrt(0.5f);
    // Scale x by 2, turn 90 degrees about z, move by (1, 2, 3).
    const SinewTransform transform = { SinewHasPosition | SinewHasOrientation | SinewHasScaleShear, { 1, 2, 3 },
        { 0, 0, half, half }, { { 2, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
    float m[16];
    SinewBuildCompositeTransform4x4(&transform, m);
    // The row vector (1, 0, 0, 1) goes to (2, 0, 0), turned to (0, 2, 0), moved to (1, 4, 3).
    const float x = m[0] + m[12], y = m[1] + m[13], z = m[2] + m[14];
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    EXPECT_NEAR(y, 4.0f, 1e-5f);
    EXPECT_NEAR(z, 3.0f, 1e-5f);
    EXPECT_EQ(m[15], 1.0f);

    // The position, orientation and scale stay filled in, so an identity result shows that the
    // flags alone decide which parts count. Elements 0, 5, 10 and 15 form the diagonal, hence the
    // test on i % 5.
    SinewTransform flagsClear = transform;
    flagsClear.Flags = 0;
    SinewBuildCompositeTransform4x4(&flagsClear, m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

// The world and skinning matrices are products computed four columns at a
// time; each element must still be the sum of its four terms added left to
// right, to the bit, and an output may be one of the inputs.
TEST(ModelFileTransform, WorldAndSkinningMatricesAreTheRowByColumnProducts)
{
    // The reference product. Floating-point addition is not associative, so regrouping these four
    // terms could change the last bit and break the memcmp checks below.
    const auto product = [](const float* a, const float* b, float* out) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                out[row * 4 + column] = a[row * 4] * b[column] + a[row * 4 + 1] * b[4 + column]
                    + a[row * 4 + 2] * b[8 + column] + a[row * 4 + 3] * b[12 + column];
    };
    const float parent[16] = { 0.8f, 0.6f, 0, 0, -0.6f, 0.8f, 0, 0, 0, 0, 1, 0, 10.5f, -3.25f, 7, 1 };
    const float inverseRest[16] = { 1, 0, 0, 0, 0, 0.9f, 0.1f, 0, 0, -0.1f, 0.9f, 0, -1.5f, 2, -0.3f, 1 };
    // The quaternion has unit length: 0.01 + 0.49 + 0.09 + 0.41 = 1.
    const SinewTransform local = { SinewHasPosition | SinewHasOrientation | SinewHasScaleShear, { 0.3f, -1.7f, 2.9f },
        { 0.1f, 0.7f, -0.3f, 0.640312f }, { { 1.1f, 0.2f, 0 }, { 0, 0.9f, 0.05f }, { 0.3f, 0, 1.3f } } };
    float composite[16], world[16], skinning[16];
    SinewBuildCompositeTransform4x4(&local, composite);
    float expectedWorld[16], expectedSkinning[16];
    // The order matters with row vectors: the local transform comes first and then the parent,
    // while skinning first undoes the rest pose and then applies the world matrix.
    product(composite, parent, expectedWorld);
    product(inverseRest, expectedWorld, expectedSkinning);
    SinewBuildWorldMatrix4x4(&local, inverseRest, parent, world, skinning);
    EXPECT_EQ(std::memcmp(world, expectedWorld, sizeof world), 0);
    EXPECT_EQ(std::memcmp(skinning, expectedSkinning, sizeof skinning), 0);

    // One array is both the parent and the world output. Writing the first row of the result too
    // early would destroy the parent's first row, which the later rows still need. The null last
    // argument leaves out the skinning matrix.
    float shared[16];
    std::memcpy(shared, parent, sizeof shared);
    SinewBuildWorldMatrix4x4(&local, inverseRest, shared, shared, nullptr);
    EXPECT_EQ(std::memcmp(shared, expectedWorld, sizeof shared), 0) << "the parent's matrix replaced by the world";
}
