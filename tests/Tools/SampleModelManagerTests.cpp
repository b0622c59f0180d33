// The sample's skies, horses, tack, avatar, arrow, ball and bird as the
// model manager builds them, on the null device and the sample's loose
// files in the build folder: every file loads once and every texture it lays is
// there.
#include "tests/Tools/SampleDataFixture.h"

#include "Game/Characters/GameModel.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/Data/Records/ModelDescription.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Services/GameSettings.h"
#include "Game/World/SkyDome.h"
#include "Game/World/WaypointArrow.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Models/Model.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewMaterial.h"
#include "Library/Graphics/Sinew/SinewMesh.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"
#include "tools/Kit/SampleHorses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Fixture for the model manager tests. The horse catalogue is filled before each test and emptied
// after it. The static helpers reduce a built model to texture names, so that a test compares
// plain strings with the paths its data record gives.
class SampleModelManager : public SampleDataTest
{
protected:
    void SetUp() override
    {
        SampleDataTest::SetUp();
        Kit::FillSampleHorses(HorseCatalog::Instance()->GetProxy());
    }

    void TearDown() override
    {
        SampleDataTest::TearDown();
        // Catalogue and settings are singletons that outlive a test, so both go back to a plain
        // state here. GoogleTest runs TearDown after a failed ASSERT too, which keeps the
        // low-detail switch of the horse test from leaking into the next one.
        HorseCatalog::Instance()->GetProxy() = HorseCatalogItemProxy();
        GameSettings::Instance()->SetLowDetailTextures(false);
    }

    // The name of the texture in stage 0 of the mesh's first material.
    static std::string TextureOn(const Anim::SinewModel& model, const char* mesh)
    {
        const int entry = model.FindMesh(mesh);
        // A missing mesh or texture comes back as words instead of a path, so the comparison in
        // the test fails with the reason in its message.
        if (entry < 0)
            return "no mesh " + std::string(mesh);
        const Texture* texture = model.GetMesh(entry)->GetMaterial(0)->GetTexture(0);
        return texture != nullptr ? texture->GetName().CStr() : "no texture";
    }

    // Whether some material of the mesh beginning with the prefix holds the
    // texture of the file.
    static bool Wears(const Anim::SinewMesh& mesh, const String& prefix, const String& file)
    {
        // Two indices are at work: the mesh holds its materials by group, while the template holds
        // them by slot and a group names its slot. The texture is taken from the first, the
        // material's name from the second.
        const Anim::SinewMeshTemplate& source = *mesh.GetTemplate();
        for (int group = 0; group < mesh.GetGroupCount(); ++group) {
            const Material* material = mesh.GetMaterial(group);
            const std::string name = source.GetMaterial(source.GetGroup(group).materialSlot)->GetName();
            // rfind with position 0 can match only at the start, so this is a "begins with" test;
            // an empty prefix accepts any name.
            if (material != nullptr && name.rfind(prefix.CStr(), 0) == 0 && material->GetTexture(0) != nullptr
                && Resolved(file) == material->GetTexture(0)->GetName().CStr())
                return true;
        }
        return false;
    }

    // Loaded textures carry the resolved path as their name, so an expected path from a record has
    // to go through the same resolver before the two can be equal.
    static std::string Resolved(const String& path)
    {
        return ImageReader::Instance()->ResolveProjectPath(path.CStr()).CStr();
    }

    static HorseData SampleHorse(bool braided)
    {
        HorseData horse(String("Star"), HorseCatalogItemProxy::FixedCount);
        horse.SetBraided(braided);
        return horse;
    }

    // The manager is shared and not owned here. What its Create methods return belongs to the
    // caller, hence the unique_ptr around the results in the tests.
    ModelManager* models = ModelManager::Instance();
};

TEST_F(SampleModelManager, EverySkyVariantStandsWithItsSkyAndLandTextured)
{
    for (int variant = 0; variant < ModelManager::SkyCount; ++variant) {
        SCOPED_TRACE(variant);
        // The dome dies at the end of each pass, yet the file count checked after the loop covers
        // all passes together: with 3 variants it would have to be 4, one shared sky and one more
        // file per variant.
        std::unique_ptr<SkyDome> dome(models->CreateSkyDome(variant));
        ASSERT_NE(dome->GetOuterModel(), nullptr);
        ASSERT_NE(dome->GetInnerModel(), nullptr);
        EXPECT_GT(dome->GetMeasuredSize(), 0.0f);
        const ModelManager::SkyVariant& names = ModelManager::GetSkyVariant(variant);
        const Texture* land = dome->GetInnerModel()->GetMesh(0)->GetMaterial(0)->GetTexture(0);
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(std::string(land->GetName().CStr()), Resolved(names.land.texture));
        dome->Update(1.0f);
    }
    // The one sky model serves every variant: its file loaded once.
    EXPECT_EQ(scene->GetFileCount(), 1 + ModelManager::SkyCount);
}

TEST_F(SampleModelManager, AHorseWearsItsPiecesAndTexturesAndABraidedOneItsBraids)
{
    for (const bool braided : { false, true }) {
        SCOPED_TRACE(braided);
        HorseData record = SampleHorse(braided);
        // The saddle brings the fifth mesh counted below, beside body, teeth, mane and tail.
        record.SetSaddle(1);
        std::unique_ptr<Horse> horse(models->CreateHorse(&record, braided));
        ASSERT_NE(horse, nullptr);
        const Anim::SinewModel& model = *horse->GetModel();
        EXPECT_EQ(model.GetMeshCount(), 5);
        EXPECT_EQ(TextureOn(model, record.GetBodyMeshName()), Resolved(record.GetCoatTexture(false)));
        EXPECT_EQ(TextureOn(model, record.GetTeethMeshName()), Resolved(record.GetCoatTexture(false)));
        const std::string mane = TextureOn(model, braided ? "Mane_braidedShape" : "Mane_longShape");
        // Both sides are booleans, so the unbraided horse must lack the braid texture just as the
        // braided one must have it. If the unbraided mane were missing, its "no mesh" text would
        // pass here but fail on the next line, because the tail's text differs.
        EXPECT_EQ(mane.find("_braid.") != std::string::npos, braided) << mane;
        EXPECT_EQ(TextureOn(model, braided ? "Tail_braidedShape" : "Tail_longShape"), mane);
        EXPECT_EQ(TextureOn(model, HorseData::GetSaddleMeshName()), Resolved(record.GetSaddleTexture()));
    }
    // In the yard the coat is the low-detail one.
    GameSettings::Instance()->SetLowDetailTextures(true);
    HorseData record = SampleHorse(false);
    std::unique_ptr<Horse> horse(models->CreateHorse(&record, false));
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(TextureOn(*horse->GetModel(), record.GetBodyMeshName()), Resolved(record.GetCoatTexture(true)));
}

TEST_F(SampleModelManager, TheHorseManagerKeepsOneHorseASlot)
{
    HorseManager* horses = HorseManager::Instance();
    Horse* first = horses->CreateHorse(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSlotIndex(), 0);
    EXPECT_TRUE(first->GetModel()->GetDeformationDisabled());
    // Slot 0 is filled a second time; from here on the test leaves first alone, since the slot now
    // answers with second.
    Horse* second = horses->CreateHorse(0);
    EXPECT_EQ(horses->GetHorse(0), second);
    EXPECT_EQ(horses->GetHorse(1), nullptr);
    EXPECT_EQ(horses->CreateHorse(4), nullptr);
    // The manager owns these horses and outlives the test, so they are removed through it and not
    // by a unique_ptr.
    horses->DeleteAll();
    EXPECT_EQ(horses->GetHorse(0), nullptr);
}

TEST_F(SampleModelManager, TackSaddleBallBirdAndArrowLoadOnceEach)
{
    const struct
    {
        const char* name;
        // Returning void* lets all rows share one function type. The loop casts straight back to
        // Anim::SinewModel*, so a row added here must convert from exactly that pointer type.
        std::function<void*()> make;
    } cases[] = {
        { "tack", [this] { return static_cast<void*>(models->CreateTackModel()); } },
        { "saddle", [this] { return static_cast<void*>(models->CreateSaddleModel(2)); } },
        { "ball", [this] { return static_cast<void*>(models->CreateBallModel()); } },
        { "bird", [this] { return static_cast<void*>(models->CreateBirdModel()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = scene->GetFileCount();
        std::unique_ptr<Anim::SinewModel> first(static_cast<Anim::SinewModel*>(c.make()));
        ASSERT_NE(first, nullptr);
        const int loaded = scene->GetFileCount();
        // The first build must load something new, so a row may not share all its files with an
        // earlier one. The second must add nothing: if the count goes from 3 to 4, it has to stay
        // at 4.
        EXPECT_GT(loaded, before);
        std::unique_ptr<Anim::SinewModel> second(static_cast<Anim::SinewModel*>(c.make()));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(scene->GetFileCount(), loaded);
    }
    EXPECT_EQ(models->CreateSaddleModel(0), nullptr);
    std::unique_ptr<Anim::SinewModel> bird(models->CreateBirdModel());
    EXPECT_NE(bird->FindTracker(ModelManager::BirdAnimationName), nullptr);
    std::unique_ptr<WaypointArrow> arrow(models->CreateWaypointArrow());
    ASSERT_NE(arrow, nullptr);
    // No result is compared for the arrow; the test only asks that an update and a drawing on the
    // null device run through.
    arrow->Update(0.1f);
    arrow->Render();
}

TEST_F(SampleModelManager, TheAvatarIsDressedInItsRecordsParts)
{
    std::unique_ptr<GameModel> avatar(models->CreateAvatar());
    ASSERT_NE(avatar, nullptr);
    EXPECT_STREQ(avatar->GetClassName(), "Avatar");
    // Head, hair, body, legs and shoes.
    EXPECT_EQ(avatar->GetModel()->GetMeshCount(), 5);
    EXPECT_GT(avatar->GetLocalBounds().radius, 0.0f);
}

TEST_F(SampleModelManager, LowDetailTakesTheLoadedTextureOrElseTheLowFileAlone)
{
    HorseData record = SampleHorse(false);
    const char* full = record.GetCoatTexture(false);
    TextureManager* textures = TextureManager::Instance();
    // Low detail is asked for first, while the full texture is not loaded yet. Loading the full
    // one earlier would take the other branch and give that one back.
    Texture* low = models->LoadPartTexture(full, true);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(std::string(low->GetName().CStr()), Resolved(record.GetCoatTexture(true)));
    // The low request must not have pulled in the full file on the way.
    EXPECT_EQ(textures->Find(Resolved(full).c_str()), nullptr);
    Texture* loaded = models->LoadPartTexture(full, false);
    // Now that the full texture is loaded, a low request returns that same object, even though the
    // low one is loaded as well.
    Texture* again = models->LoadPartTexture(full, true);
    EXPECT_EQ(again, loaded);
    // Each of the three loads is matched by one release, so the full texture, held as both loaded
    // and again, is released twice.
    for (Texture* texture : { low, loaded, again })
        texture->Release();
}

TEST_F(SampleModelManager, TheSkinPrefixDressesOnlyTheMaterialsThatBeginWithIt)
{
    std::unique_ptr<GameModel> avatar(models->CreateAvatar());
    ASSERT_NE(avatar, nullptr);
    // Meshes stand in the order head, hair, body, legs, shoes, so index 2 is the body.
    Anim::SinewMesh* body = avatar->GetModel()->GetSinewMesh(2);
    Texture* marker = models->LoadPartTexture(SampleHorse(false).GetCoatTexture(false), false);
    ASSERT_NE(marker, nullptr);
    const int count = ModelManager::SetMaterialTexture(body, "Skin", marker);
    // The return value is the number of materials in the template, not the number that received
    // the texture; the loop below counts those itself.
    EXPECT_EQ(count, body->GetTemplate()->GetMaterialCount());
    int dressed = 0;
    for (int group = 0; group < body->GetGroupCount(); ++group) {
        const Material* material = body->GetMaterial(group);
        if (material == nullptr)
            continue;
        const std::string name
            = body->GetTemplate()->GetMaterial(body->GetTemplate()->GetGroup(group).materialSlot)->GetName();
        // Checked in both directions: a material whose name begins with "Skin" must hold the
        // marker, and one with another name must not.
        EXPECT_EQ(material->GetTexture(0) == marker, name.rfind("Skin", 0) == 0) << name;
        dressed += material->GetTexture(0) == marker ? 1 : 0;
    }
    // Without this, a body with no matching material would pass the loop unnoticed.
    EXPECT_GT(dressed, 0);
    marker->Release();
}

TEST_F(SampleModelManager, EveryPeopleRowIsAssembledFromItsDescriptionWithItsTextures)
{
    for (int row = 0; row < ModelDescription::RowCount; ++row) {
        SCOPED_TRACE(row);
        ModelData person;
        // The parts are drawn at random, so the expectations below are read back from this person
        // and not from fixed names.
        person.Randomize(row);
        std::unique_ptr<Anim::SinewModel> model(models->CreateModelFromDescription(&person));
        ASSERT_NE(model, nullptr);
        int named = 0;
        for (int i = 0; i < person.GetSelectionCount(); ++i) {
            const String mesh = person.GetMeshName(i);
            // A selection with an empty mesh name adds no part and stays out of the count.
            if (mesh.Length() == 0)
                continue;
            ++named;
            const int entry = model->FindMesh(mesh.CStr());
            ASSERT_GE(entry, 0) << mesh.CStr();
            for (int slot = 0; slot < person.GetSlotCount(i); ++slot) {
                const String file = person.GetTextureFile(i, slot);
                if (file.Length() > 0) {
                    EXPECT_TRUE(Wears(*model->GetSinewMesh(entry), person.GetSlotShaderName(i, slot), file))
                        << mesh.CStr() << " " << file.CStr();
                }
            }
        }
        // Shopkeepers are one model of their own meshes; the others are
        // their chosen parts.
        if (named > 0) {
            // With five selections, one of them empty, named is 4 and the model must have exactly
            // 4 meshes, so nothing unasked for was attached.
            EXPECT_EQ(model->GetMeshCount(), named);
        }
    }
}

} // namespace
