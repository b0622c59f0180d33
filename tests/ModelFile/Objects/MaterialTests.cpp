#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Objects/Material.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A material tree: the surface's maps, in order, lead to the given materials.
struct Surface
{
    SinewTexture textures[3] = {};
    std::vector<SinewMaterialMap> maps;
    SinewMaterial material = {};

    void Add(const char* usage, SinewMaterial* target) { maps.push_back({ usage, target }); }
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
        int32_t type;
        bool found;
    };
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
    EXPECT_EQ(SinewGetTexturedMaterialByChannelName(material, "DIFFUSE"), &shallow);
    EXPECT_EQ(SinewGetMaterialTextureByChannelName(material, "diffuse color"), &surface.textures[0]);
}

TEST_F(ModelFileMaterial, OwnTextureAndUntexturedMapsGiveNothing)
{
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
    Surface surface;
    SinewMaterial textured = { "t", { 0, nullptr }, &surface.textures[0], {} };
    surface.Add("Bump", &textured);
    surface.Add("Opacity", &textured);
    EXPECT_EQ(SinewGetMaterialTextureByType(surface.Finish(), SinewOpacityTexture), &surface.textures[0]);
}

TEST_F(ModelFileMaterial, HugeMaterialTreesAreCutOffWithAnError)
{
    std::vector<SinewMaterial> chain(sinew::MaximumMaterialSearch + 10);
    std::vector<SinewMaterialMap> links(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        links[i] = { "next", i + 1 < chain.size() ? &chain[i + 1] : nullptr };
        chain[i] = { "link", { 1, &links[i] }, nullptr, {} };
    }
    SinewTexture far = {};
    chain.back().Texture = &far;
    Surface surface;
    surface.Add("Bump", &chain[0]);
    EXPECT_EQ(SinewGetMaterialTextureByType(surface.Finish(), SinewBumpTexture), nullptr);
    EXPECT_TRUE(Logged("Material tree holds more than 256 materials"));
}

TEST(ModelFileTransform, CompositeAppliesScaleShearThenRotationThenPosition)
{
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

    SinewTransform flagsClear = transform;
    flagsClear.Flags = 0;
    SinewBuildCompositeTransform4x4(&flagsClear, m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}
