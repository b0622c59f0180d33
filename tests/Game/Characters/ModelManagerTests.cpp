/*
 * Checks what ModelManager does when files are missing and when the scene already holds what is
 * asked for. Failed loads give null or leave things as they were, and a known name is answered
 * from the scene without reading a file. The critter files loaded by the base fixture supply the
 * known names.
 */
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/HorseData.h"
#include "Game/World/SkyDome.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Sinew/SinewMesh.h"

#include <memory>

namespace {

class ModelManagerTest : public CritterTest
{
protected:
    ModelManager* models = ModelManager::Instance();
};

TEST_F(ModelManagerTest, AMissingFileGivesNullAndAMissingTextureLeavesTheMaterials)
{
    Quiet([&] {
        EXPECT_EQ(ModelManager::InstantiateModel("Nothing", "<CP>/models/nothing.sn2", 0), nullptr);
        EXPECT_EQ(ModelManager::CreatePartMesh("NothingShape", "<CP>/models/nothing.sn2", 1), nullptr);
        HorseData horse;
        EXPECT_EQ(models->CreateHorse(&horse, false), nullptr);
        EXPECT_EQ(models->CreateWaypointArrow(), nullptr);
        EXPECT_EQ(ModelManager::LoadTextureFile("<CP>/models_textures/nothing.tga"), nullptr);
        EXPECT_EQ(models->LoadPartTexture("<CP>/models_textures/nothing.tga", true), nullptr);
    });
    std::unique_ptr<Anim::SinewModel> critter(
        ModelManager::InstantiateModel("Critter", "<CP>/models/critter/critter.sn2", 0));
    ASSERT_NE(critter, nullptr);
    Anim::SinewMesh* torso = critter->GetSinewMesh(0);
    // A material may have no texture, so the count is checked before the first one is read; null
    // then stands for none on both sides of the comparison.
    const Texture* before
        = torso->GetMaterial(0)->GetTextureCount() > 0 ? torso->GetMaterial(0)->GetTexture(0) : nullptr;
    Quiet([&] { ModelManager::ApplyTextureFile(torso, "", "<CP>/models_textures/nothing.tga"); });
    const Texture* after
        = torso->GetMaterial(0)->GetTextureCount() > 0 ? torso->GetMaterial(0)->GetTexture(0) : nullptr;
    EXPECT_EQ(after, before);
}

// The path leads to no file, so a result can only come from the lookup by name. The unchanged file
// count confirms it for the model and the animation.
TEST_F(ModelManagerTest, ATemplateTheSceneHoldsLoadsNothing)
{
    const int files = scene->GetFileCount();
    std::unique_ptr<Anim::SinewModel> first(ModelManager::InstantiateModel("Critter", "<CP>/models/nothing.sn2", 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene->GetFileCount(), files);
    EXPECT_NE(ModelManager::EnsureAnimation("critter_walk", "<CP>/models/nothing.sn2", 0), nullptr);
    EXPECT_EQ(scene->GetFileCount(), files);
}

TEST_F(ModelManagerTest, WithoutItsFilesTheSkyDomeStillStandsAndDrawsNothing)
{
    std::unique_ptr<SkyDome> dome;
    Quiet([&] { dome.reset(models->CreateSkyDome(9)); });
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(dome->GetOuterModel(), nullptr);
    EXPECT_EQ(dome->GetInnerModel(), nullptr);
    // Both inner and outer model are null here, and Update and Render must cope with that.
    dome->Update(1.0f);
    dome->Render();
}

} // namespace
