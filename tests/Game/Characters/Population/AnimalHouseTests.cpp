// The animal houses and their manager: which cages are open and free, where
// an animal goes when its saved cage is locked or taken, how the cage list
// follows its settings, lookups by a record's saved house and cage, and the
// camera that looks at one animal.
#include "tests/Game/Characters/Population/AnimalYardFixture.h"

#include "Game/Characters/Population/AnimalController.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"

#include <cmath>
#include <memory>
#include <type_traits>

namespace {

using AnimalHouseTest = AnimalYardTest;

// The compiler checks this, so giving the cage a copy constructor or copy assignment stops the
// build before a test can run.
static_assert(!std::is_copy_constructible_v<AnimalCage> && !std::is_copy_assignable_v<AnimalCage>,
    "a copied cage would delete its animal twice");

TEST_F(AnimalHouseTest, EachHouseTakesItsSpeciesAndNoHouseTakesANonAnimal)
{
    // The index is the species number and the value the house's index, so species 0 and 2 share
    // house 0 and the last four share house 3. If SpeciesCount grows without a new entry here, the
    // missing one is zero and the test expects house 0 for it.
    const int houseOf[AnimalData::SpeciesCount] = { 0, 1, 0, 2, 2, 3, 3, 3, 3 };
    for (int species = 0; species < AnimalData::SpeciesCount; ++species)
        EXPECT_EQ(manager->FindHouseForSpecies(species), manager->GetHouse(houseOf[species])) << species;
    EXPECT_EQ(manager->FindHouseForSpecies(AnimalData::NoSpecies), nullptr);
    EXPECT_FALSE(manager->HasRoomForSpecies(AnimalData::NoSpecies));
    EXPECT_TRUE(manager->HasRoomForSpecies(int(Species::Cat)));
    EXPECT_STREQ(manager->GetHouse(AnimalHouse::DogHouse)->GetName(), "DogHouse");
}

TEST_F(AnimalHouseTest, LockedCagesAreNeitherOpenNorFree)
{
    AnimalHouse* house = manager->GetHouse(AnimalHouse::CatHouse);
    // A cage is open when its required level is not above the house's. At level 1 the cages asking
    // for 2, 1 and 0 are locked, open and open, so two are available and the first free one is
    // index 1, not 0.
    house->SetLevel(1);
    SetCages(AnimalHouse::CatHouse, { { 2, {} }, { 1, {} }, { 0, {} } });
    EXPECT_EQ(house->CountAvailableCages(), 2);
    EXPECT_EQ(house->FindFreeCage(), 1);
    // Level 0 opens neither cage of the new list. The count of 0 also shows that the old third
    // cage, which required level 0, is gone, and -1 is the answer when no cage is free.
    house->SetLevel(0);
    SetCages(AnimalHouse::CatHouse, { { 2, {} }, { 1, {} } });
    EXPECT_EQ(house->CountAvailableCages(), 0);
    EXPECT_EQ(house->FindFreeCage(), -1);
    EXPECT_FALSE(manager->HasRoomForSpecies(int(Species::Cat)));
    EXPECT_EQ(manager->CountAvailableCages(AnimalHouse::CatHouse), 0);
}

TEST_F(AnimalHouseTest, AnAnimalWhoseSavedCageIsLockedMovesToTheFirstFreeOpenCageElseStaysOut)
{
    AnimalHouse* house = manager->GetHouse(AnimalHouse::CatHouse);
    // Cages 0 and 1 are open and cage 2 needs level 3. The cat in slot 2 takes cage 0 as saved, so
    // the cat saved in locked cage 2 has only cage 1 to go to.
    house->SetLevel(1);
    SetCages(AnimalHouse::CatHouse, { { 0, {} }, { 0, {} }, { 3, {} } });
    SaveRecord(2, Species::Cat, AnimalData::CatHouse, 0);
    SaveRecord(CatSlot, Species::Cat, AnimalData::CatHouse, 2);
    Animal* first = NewAnimal(2);
    ASSERT_TRUE(manager->AddAnimal(first));
    Animal* moved = NewAnimal(CatSlot);
    ASSERT_TRUE(manager->AddAnimal(moved));
    // The lookup goes by the record's saved house and cage, so it finds the new cage only because
    // AddAnimal wrote index 1 back into the record.
    EXPECT_EQ(manager->GetCageOf(moved), house->GetCage(1));
    EXPECT_EQ(GameData::Instance()->GetAnimalData(CatSlot).GetCageIndex(), 1);
    EXPECT_EQ(moved->GetMode(), Animal::InCageMode);
    EXPECT_EQ(manager->CountAnimals(), 2);
    EXPECT_FALSE(manager->HasRoomForSpecies(int(Species::Cat)));
    // No free cage is left for a third.
    SaveRecord(3, Species::Cat, AnimalData::CatHouse, 2);
    // A refused animal still belongs to the caller, hence the unique_ptr. The two accepted ones
    // are plain pointers because their cages delete them.
    std::unique_ptr<Animal> third(NewAnimal(3));
    EXPECT_FALSE(manager->AddAnimal(third.get()));
    EXPECT_EQ(house->CountAnimals(), 2);
    third.reset();
    // The fixture's TearDown clears only the cat and budgie slots, so records saved in other slots
    // have to be cleared here or later tests would find them.
    for (int slot : { 2, 3 })
        GameData::Instance()->GetAnimalData(slot).Clear();
}

TEST_F(AnimalHouseTest, ASavedHouseOrCageOutsideTheListsFindsNothing)
{
    SetCages(AnimalHouse::CatHouse, { { 0, {} } });
    // This animal is never put into a cage. The lookups below still succeed for a valid record,
    // because they follow the saved numbers and not the cage's content.
    std::unique_ptr<Animal> animal(NewAnimal(CatSlot));
    const struct
    {
        int location, cage;
        // With a single cage, index 1 is already one past the end. The last three rows keep the
        // valid cage 0, so only their location can make the lookup fail.
        bool found;
    } cases[]
        = { { 1, 0, true }, { 1, 1, false }, { 1, 99, false }, { 4, 0, false }, { 17, 0, false }, { -1, 0, false } };
    for (const auto& c : cases) {
        // The record is written anew for each row, since a successful RemoveAnimal sets its cage
        // index to -1.
        SaveRecord(CatSlot, Species::Cat, c.location, c.cage);
        EXPECT_EQ(manager->GetCageOf(animal.get()) != nullptr, c.found) << c.location << "/" << c.cage;
        EXPECT_EQ(manager->RemoveAnimal(animal.get()), c.found) << c.location << "/" << c.cage;
    }
}

TEST_F(AnimalHouseTest, RemovingAnAnimalEmptiesItsCageAndLeavesTheAnimalToItsNewHolder)
{
    Animal* animal = NewAnimal(CatSlot);
    ASSERT_TRUE(manager->AddAnimal(animal));
    AnimalHouse* house = manager->GetHouse(AnimalHouse::CatHouse);
    EXPECT_TRUE(house->HoldsAnimal(animal));
    EXPECT_TRUE(manager->RemoveAnimal(animal));
    // Ownership is taken only after the removal. Until then the cage would delete the animal, and
    // a second owner would delete it again.
    std::unique_ptr<Animal> held(animal);
    EXPECT_EQ(house->GetCage(0)->GetAnimal(), nullptr);
    EXPECT_EQ(animal->GetAnimalData().GetCageIndex(), -1);
    EXPECT_FALSE(house->HoldsAnimal(animal));
    // The second removal fails because the first left -1 as the saved cage, which leads to no
    // cage.
    EXPECT_FALSE(manager->RemoveAnimal(animal));
}

TEST_F(AnimalHouseTest, TheCageListGrowsAndShrinksWithItsSettingsButKeepsEveryCageInUse)
{
    AnimalHouse* house = manager->GetHouse(AnimalHouse::CatHouse);
    SetCages(AnimalHouse::CatHouse, { {}, {}, {} });
    SaveRecord(CatSlot, Species::Cat, AnimalData::CatHouse, 1);
    Animal* animal = NewAnimal(CatSlot);
    ASSERT_TRUE(manager->AddAnimal(animal));
    // The animal sits in cage 1, so 0, 1 and -5 may not shrink the list below two cages, while
    // 100000 must stop at MaxCages.
    for (int asked : { 0, 1, -5, 100000 }) {
        QueuedSerializer settings;
        settings.ints["Number of cages"] = { asked };
        Quiet([&] { house->Serialize(settings, "CatHouse"); });
        EXPECT_GE(house->GetCageCount(), 2) << asked;
        EXPECT_LE(house->GetCageCount(), AnimalHouse::MaxCages) << asked;
        EXPECT_EQ(house->GetCage(1)->GetAnimal(), animal) << asked;
    }
    // Unused cages can go, so the list lands on exactly four whatever length the loop left, and
    // cage 1 keeps its animal.
    SetCages(AnimalHouse::CatHouse, { {}, {}, {}, {} });
    EXPECT_EQ(house->GetCageCount(), 4);
    EXPECT_EQ(house->GetCage(1)->GetAnimal(), animal);
}

TEST_F(AnimalHouseTest, ACagePicksOnlyPathsOpenAtTheLevelAndOnlyPathsOfTheCast)
{
    QueuedSerializer settings;
    settings.ints["Number of paths"] = { 2 };
    settings.strings["Path name"] = { "CatPath", "NoSuchPath" };
    settings.ints["Path required level"] = { 1, 3 };
    AnimalCage cage;
    cage.Serialize(settings, "CatHouseCage0");
    // The two paths need levels 1 and 3. Level 0 opens none and gives null, and level 2 opens
    // CatPath alone, so each pick returns it.
    EXPECT_EQ(cage.PickPath(0), nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cage.PickPath(2), &catPath);
    // At level 3 both names can be picked, but NoSuchPath is not in the cast and yields null. Of
    // 40 picks some must therefore be CatPath and some not; the seed set in SetUp keeps the
    // outcome the same from run to run.
    int found = 0;
    for (int i = 0; i < 40; ++i)
        found += cage.PickPath(3) == &catPath ? 1 : 0;
    EXPECT_GT(found, 0);
    EXPECT_LT(found, 40);
}

TEST_F(AnimalHouseTest, TheYardCullsAndUpdatesOnlyCagedAnimals)
{
    Animal* animal = NewAnimal(CatSlot);
    ASSERT_TRUE(manager->AddAnimal(animal));
    LookAt(Vector3(10.0f, 0.0f, 0.0f));
    manager->Cull();
    EXPECT_TRUE(animal->IsVisible());
    LookAt(Vector3(10.0f, 0.0f, -200.0f));
    manager->Cull();
    EXPECT_FALSE(animal->IsVisible());
    // The cat is out of view by now, yet its state time still advances by the full 0.5, so culling
    // does not stop its clock.
    manager->Update(0.5f);
    EXPECT_FLOAT_EQ(animal->GetStateTime(), 0.5f);
}

TEST_F(AnimalHouseTest, AFadingAnimalIsTintedTowardsWhiteAndAnAnimalOutOfViewNotAtAll)
{
    Animal* animal = NewAnimal(CatSlot);
    ASSERT_TRUE(manager->AddAnimal(animal));
    GraphicsManager* graphics = GraphicsManager::Instance();
    const Color red(1.0f, 0.0f, 0.0f, 0.5f);
    const struct
    {
        bool visible;
        float fade;
        // Each colour channel runs from white at fade 0 to the tint at fade 1. For green at fade
        // 0.25 that is 1 + (0 - 1) * 0.25 = 0.75. Alpha comes out as 1 although the tint passed in
        // has 0.5.
        Color expected;
    } cases[] = {
        { true, 1.0f, Color(1.0f, 0.0f, 0.0f, 1.0f) }, { true, 0.25f, Color(1.0f, 0.75f, 0.75f, 1.0f) },
        { false, 0.25f, Color(0.0f, 0.0f, 1.0f, 1.0f) }, // left as it was
    };
    for (const auto& c : cases) {
        // Blue is set before every row, so the row out of view can show that nothing was written,
        // rather than repeat the previous row's tint.
        graphics->SetRenderState(RenderState(RenderStateId::StageConstant, Color(0.0f, 0.0f, 1.0f, 1.0f), 0));
        animal->SetVisible(c.visible);
        animal->SetFade(c.fade);
        manager->RenderTinted(red);
        EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::StageConstant, 0).value, PackArgb(c.expected))
            << c.visible << " " << c.fade;
    }
}

TEST_F(AnimalHouseTest, AVisitWithMissingCoatsHoldsNoStandInTextureAfterwards)
{
    TextureManager* textures = TextureManager::Instance();
    Texture* standIn = textures->GetDefaultTexture();
    // The count is read while the test holds its own reference, released at the end. A load that
    // fell back on the default texture and did not give it back would leave the count higher than
    // this.
    const int held = standIn->GetReferenceCount();
    Quiet([] {
        AnimalData::LoadSpeciesTextures(int(Species::Cat));
        AnimalData::ReleaseSpeciesTextures(int(Species::Cat));
    });
    EXPECT_EQ(standIn->GetReferenceCount(), held);
    standIn->Release();
}

TEST(AnimalController, ZoomPlacesTheCameraBetweenItsDistancesLookingDownAtFortyFiveDegrees)
{
    AnimalController controller;
    controller.targetPosition = Vector3(1.0f, 2.0f, 3.0f);
    Camera camera;
    for (float zoom : { 0.0f, 1.0f }) {
        controller.zoomFactor = zoom;
        controller.Update(0.0f, camera);
        const Vector3 eye = controller.GetEye();
        const Vector3 toTarget = controller.targetPosition - eye;
        // Zoom 0 puts the eye 2 units from the target and zoom 1 puts it 20 units away.
        EXPECT_NEAR(toTarget.Length(), zoom == 0.0f ? 2.0f : 20.0f, 1e-4f);
        // The eye is above the target, so toTarget.y is negative and is negated before the
        // arcsine. At distance 2 the eye stands about 1.41 higher.
        EXPECT_NEAR(std::asin(-toTarget.y / toTarget.Length()), Pi / 4.0f, 1e-5f);
        // The view puts the target straight ahead at its distance.
        Vector3 seen;
        camera.GetViewMatrix().TransformPoint(seen, controller.targetPosition);
        EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
        EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
        EXPECT_NEAR(seen.z, toTarget.Length(), 1e-4f);
    }
}

} // namespace
