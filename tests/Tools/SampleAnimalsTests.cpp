// The sample's animals as the yard makes them: every species through the
// model manager, in its coat and with its animations, and the animal
// houses' cast with cages, positions and walks that the houses find.
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/World/CastLookup.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The literals join at compile time, so FENHAVEN_SOURCE_DIR must itself be a string literal.
const char* const Sample = FENHAVEN_SOURCE_DIR "/sample";

// The managers used here are singletons that outlive a test, while the fixture is built anew for
// each one; whatever a test leaves in them has to be undone in TearDown.
class SampleAnimals : public testing::Test
{
protected:
    void SetUp() override
    {
        // What the device prints on starting is dropped. gtest allows one stdout capture at a
        // time, so each CaptureStdout here is closed before the next begins.
        testing::internal::CaptureStdout();
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        testing::internal::GetCapturedStdout();
        FileSystem* files = FileSystem::Instance();
        files->RemoveAlias("<CP>");
        files->SetAlias("<CP>", "data/common");
        files->RemoveAlias("<LP>");
        files->SetAlias("<LP>", "data/common/levels/courtyard");
        scene->Init();
        // Recording starts once the scene is up, so TearDown judges what the test body and its own
        // first steps printed, not the start-up.
        console = std::make_unique<ConsoleCapture>();
    }

    void TearDown() override
    {
        // The manager was built from the houses' cast, so it shuts down before casts are removed.
        // Both steps run while the console still records.
        AnimalManager::Instance()->Shutdown();
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        for (int slot = 0; slot < GameData::AnimalCount; ++slot)
            GameData::Instance()->GetAnimalData(slot).Clear();
        // The text is copied out before the reset destroys the capture, and checked after it, so
        // that a failure's own message is not swallowed.
        const std::string printed = console->Text();
        console.reset();
        EXPECT_EQ(printed.find("Failed to load"), std::string::npos) << printed;
        testing::internal::CaptureStdout();
        // The reverse of SetUp: the scene goes down before the device it was started on.
        scene->Shutdown();
        GraphicsManager::Instance()->Exit();
        testing::internal::GetCapturedStdout();
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->RemoveAlias("<LP>");
    }

    // Takes the last coat, not the first: with 3 variants the index is 2. A species that wrongly
    // kept its first coat is then noticed, unless it has just one. The species needs at least one
    // variant, or the index would be -1.
    static void SaveRecord(int slot, int species, int house = AnimalData::NoHouse, int cage = -1)
    {
        AnimalData& record = GameData::Instance()->GetAnimalData(slot);
        record.StoreSpecies(species);
        record.SetTextureVariant(AnimalData::GetTextureVariantCount(species) - 1);
        record.SetLocation(house);
        record.SetCageIndex(cage);
    }

    // Declared first, so it is built before SetUp sets the relative aliases and destroyed after
    // the other members.
    WorkingFolder working { Sample };
    Anim::Sinew* scene = Anim::Sinew::Instance();
    std::unique_ptr<ConsoleCapture> console;
};

TEST_F(SampleAnimals, EverySpeciesComesAliveInItsCoatAndASecondOfItsKindLoadsNothing)
{
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        SCOPED_TRACE(AnimalData::GetSpeciesKey(species));
        // The species number doubles as the slot, so the coat's file name read back below comes
        // from the record saved here.
        SaveRecord(species, species);
        // The yard loads the animations for its visit first.
        AnimalData::LoadSpeciesAnimations(species);
        std::unique_ptr<Animal> first(ModelManager::Instance()->CreateAnimal(species));
        ASSERT_NE(first, nullptr);
        // Counted between the two animals: the first may load files, the second must leave the
        // number unchanged.
        const int files = scene->GetFileCount();
        std::unique_ptr<Animal> second(ModelManager::Instance()->CreateAnimal(species));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(scene->GetFileCount(), files);
        EXPECT_NE(first->FindAnimation("Idle"), nullptr);
        EXPECT_NE(first->FindAnimation("DrinkEat"), nullptr);
        const Texture* coat = first->GetModel()->GetMesh(0)->GetMaterial(0)->GetTexture(0);
        ASSERT_NE(coat, nullptr);
        const std::string expected = GameData::Instance()->GetAnimalData(species).GetTextureFileName().CStr();
        // Compares the bare file name, since the two paths may differ in their folders:
        // "a/b/cat.tga" gives "cat.tga". Without a slash, npos + 1 wraps to 0 and the whole name
        // is kept.
        EXPECT_NE(std::string(coat->GetName().CStr()).find(expected.substr(expected.rfind('/') + 1)), std::string::npos)
            << coat->GetName().CStr();
    }
}

TEST_F(SampleAnimals, TheHousesCastGivesEveryHouseCagesWithPositionsAndWalksAndCagesTheProfilesAnimals)
{
    Cast* cast = CastManager::Instance()->CreateCast(Animal::HousesCast, "<LP>\\AnimalHouses.txt", 1);
    AnimalManager* manager = AnimalManager::Instance();
    // Settings fill the objects of a cast by name, so the houses are built before the file is
    // read; the second pass below keeps the same order.
    manager->BuildHouses(cast);
    CastManager::Instance()->LoadSettings(cast, cast->GetSettingsPath().CStr());
    for (int index = 0; index < AnimalHouse::Count; ++index) {
        const AnimalHouse* house = manager->GetHouse(index);
        ASSERT_GE(house->GetCageCount(), 2) << index;
        for (int c = 0; c < house->GetCageCount(); ++c) {
            const AnimalCage* cage = house->GetCage(c);
            for (const String* name :
                { &cage->GetIdlePositionName(), &cage->GetEatPositionName(), &cage->GetDrinkPositionName() })
                EXPECT_NE(FindPositionElementInCast(Animal::HousesCast, name->CStr()), nullptr) << name->CStr();
            // Asked at the very level the cage requires, so a walk must exist as soon as the cage
            // opens and not just at higher levels.
            EXPECT_NE(cage->PickPath(cage->GetRequiredLevel()), nullptr) << index << "/" << c;
        }
    }
    GameData* data = GameData::Instance();
    // TearDown does not restore the levels, so they are kept here and put back at the end. The
    // checks in between are EXPECTs because a failing ASSERT would return before that.
    const int levels[]
        = { data->GetFacilityLevel(GameData::CatHouse), data->GetFacilityLevel(GameData::SmallAnimalHouse) };
    data->SetFacilityLevel(GameData::CatHouse, 1);
    data->SetFacilityLevel(GameData::SmallAnimalHouse, 1);
    SaveRecord(0, int(Species::Cat), AnimalData::CatHouse, 0);
    SaveRecord(1, int(Species::Hamster), AnimalData::SmallAnimalHouse, 0);
    // The third record has a cage index but no house, so it must not be caged: three records give
    // two animals.
    SaveRecord(2, int(Species::Cat), AnimalData::NoHouse, 0);
    manager->Shutdown();
    manager->BuildHouses(cast);
    CastManager::Instance()->LoadSettings(cast, cast->GetSettingsPath().CStr());
    EXPECT_EQ(manager->CreateCagedAnimals(), 2);
    EXPECT_EQ(manager->CountAnimals(), 2);
    // One cage of the cat house is open at level 1, and it is taken.
    EXPECT_FALSE(manager->HasRoomForSpecies(int(Species::Cat)));
    // One step with the caged animals in place; nothing is compared, but a "Failed to load" it
    // prints still fails the test in TearDown.
    manager->Update(0.1f);
    data->SetFacilityLevel(GameData::CatHouse, levels[0]);
    data->SetFacilityLevel(GameData::SmallAnimalHouse, levels[1]);
}

} // namespace
