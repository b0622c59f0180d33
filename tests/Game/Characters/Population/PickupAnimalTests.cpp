// The animals whose stay is over wait for their owners: the animal houses
// hand them to the NPC manager, a collecting customer takes one, and the
// yard's exit deletes the customers before the animal houses go.
#include "tests/Game/Characters/Population/AnimalYardFixture.h"
#include "tests/Game/Characters/Population/PeopleFixture.h"

namespace {

class PickupAnimals : public AnimalYardTest
{
protected:
    void SetUp() override
    {
        AnimalYardTest::SetUp();
        WritePersonModel(folder);
        WritePeopleTextures(folder);
        WriteAnimalModels(folder);
        Quiet([] { NPCManager::Instance()->Init(); });
        GameData::Instance()->GetAnimalData(CatSlot).SetInpatientDaysRemaining(0);
        GameData::Instance()->GetAnimalData(BudgieSlot).SetInpatientDaysRemaining(2);
    }

    void TearDown() override
    {
        Quiet([] { NPCManager::Instance()->Clear(); });
        AnimalYardTest::TearDown();
    }

    NPCManager& npcs = *NPCManager::Instance();
};

TEST_F(PickupAnimals, OnlyAnAnimalWithNoDaysLeftWaitsForItsOwner)
{
    ASSERT_EQ(Quiet([&] { manager->CreateCagedAnimals(); }).find("Error"), std::string::npos);
    EXPECT_EQ(npcs.GetPickupAnimalCount(), 1);
    EXPECT_TRUE(npcs.HasPickupAnimal(int(Species::Cat)));
    EXPECT_FALSE(npcs.HasPickupAnimal(int(Species::Budgie)));
}

TEST_F(PickupAnimals, TheYardClearsItsCustomersBeforeItsAnimalHouses)
{
    Quiet([&] { manager->CreateCagedAnimals(); });
    NPCManager::CustomerScheduleEntry owner;
    owner.pickup = true;
    owner.species = int(Species::Cat);
    Quiet([&] { npcs.SpawnCustomer(owner, false); });
    ASSERT_EQ(npcs.GetNPCCount(), 1);
    NPC& customer = *npcs.GetNPCs().front();
    ASSERT_TRUE(customer.IsPickup());
    ASSERT_NE(customer.GetAnimal(), nullptr);
    EXPECT_EQ(npcs.GetPickupAnimalCount(), 0) << "taken from the list";
    customer.GetAnimal()->SetMode(Animal::HeldMode); // handed over in the examination
    EXPECT_TRUE(customer.IsAnimalWithCustomer());

    // The customer reads the caged cat's record as it goes, so it goes first.
    Quiet([&] { npcs.Clear(); });
    EXPECT_EQ(npcs.GetNPCCount(), 0);
    EXPECT_EQ(npcs.GetPickupAnimalCount(), 0);
    EXPECT_TRUE(GameData::Instance()->GetAnimalData(CatSlot).HasSpecies()) << "a caged animal keeps its record";
    Quiet([&] { manager->Shutdown(); });
}

} // namespace
