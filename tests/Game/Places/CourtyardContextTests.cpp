// The yard's context actions over a small level of trigger volumes (each
// a sphere of radius 2), with an avatar on a plain box, the HUD's context
// item, a small text table and a main program that only notes switches;
// horses are made from the yard's horse files where a test leads one.
#include "Game/Activities/Feeding.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/ExaminationController/ExaminationCase.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/CourtyardState.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Screens/FacilityActivitiesMessageBoxManager.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/MessageBoxState.h"
#include "Game/World/TerrainSign.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/QueuedSerializer.h"
#include "Support/ScopedEnvironment.h"
#include "tests/Game/Horses/YardHorseFiles.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a yard that is a plain member and not the program's current state. A test puts the avatar
// into a trigger with Arrive, reads the offered list, sends a choice with Choose and then looks at
// the message box, the pending switch or the avatar. Updating the triggers and then the context
// actions is all that runs of a frame.
class ContextTest : public TerrainTest
{
protected:
    // The shared managers are brought to a known state before the yard gets its avatar. The box
    // model has to be loaded before it is instantiated, and the triggers come last, once there is
    // an avatar to meet them.
    void SetUp() override
    {
        TerrainTest::SetUp();
        SaveBoxAndVolume();
        std::string texts = "ID;Text\r";
        // Each text is its own id behind a T, so 60050 reads "T60050" and an expectation shows
        // directly which entry was looked up.
        for (int id : { 60050, 60051, 60055, 60056, 31012, 80005, 400060 })
            texts += std::to_string(id) + ";T" + std::to_string(id) + "\r";
        folder.Write("common/texts.csv", texts);
        {
            ConsoleCapture quiet;
            TextManager::Instance()->LoadFile("<CP>/texts.csv");
            *MainProgram::Instance() = MainProgram();
            GameData::Instance()->ResetNewGame();
            SaveGameManager::Instance()->Init();
            Hud::Instance()->CreateItems();
            Bar().Hide();
        }
        EXPECT_NE(SinewTest::Load("<CP>/models/Box.sn2"), nullptr);
        avatar = std::make_unique<Avatar>(scene->FindModelTemplate("Box")->Instantiate());
        yard.SetAvatar(avatar.get());
        LoadTriggers();
    }
    // The yard merely borrows the avatar, so it is detached before the avatar is destroyed. Boxes,
    // horses, HUD items and texts live in shared managers and would otherwise reach into the next
    // test.
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            yard.SetAvatar(nullptr);
            avatar.reset();
            // The lookup gives one box at a time, so it is repeated until none is left.
            while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
                MainProgram::Instance()->RemoveOverlay(box);
            HorseManager::Instance()->DeleteAll();
            Hud::Instance()->Clear();
            SaveGameManager::Instance()->Exit();
            TextManager::Instance()->Clear();
            *MainProgram::Instance() = MainProgram();
        }
        TerrainTest::TearDown();
    }

    // The level: each trigger a volume of its own, ten units apart.
    void LoadTriggers()
    {
        Kit::LevelText level;
        // The place follows from the index: the bed, first in the list, stands at x = 10, and
        // TriggerInventoryStats, the twelfth, at x = 120. At uses the same sum, so the two have to
        // change together.
        for (size_t i = 0; i < std::size(TriggerNames); ++i)
            level.Add("TerrainTrigger", TriggerNames[i], "Volume", Vector3(10.0f * float(i + 1), 0.0f, 0.0f));
        // The oats' store reaches over the inventory statistics.
        level.Add("TerrainTrigger", "TriggerFoodStore|TriggerFoodStoreOats", "Volume", At("TriggerInventoryStats"));
        LoadLevel(level, "Trigger");
    }
    // Where the avatar stands inside the trigger of that name.
    static Vector3 At(const char* trigger)
    {
        for (size_t i = 0; i < std::size(TriggerNames); ++i)
            if (std::string(TriggerNames[i]) == trigger)
                return Vector3(10.0f * float(i + 1), 0.0f, 0.0f);
        // A misspelt name is reported as a failure without ending the test, since a function that
        // returns a value cannot use the ASSERT macros. The origin returned then lies in none of
        // the volumes.
        ADD_FAILURE() << trigger << " is not in the level";
        return Vector3();
    }
    // The order fixes each trigger's position; a new name goes at the end if the others are to
    // stay where they are.
    static constexpr const char* TriggerNames[]
        = { "TriggerBed", "TriggerGotoCity1", "TriggerGotoCity3", "TriggerGotoFields2", "TriggerGotoWoods1",
              "TriggerGotoBeach3", "TriggerWardrobe", "TriggerMiniGameGarden1", "TriggerMiniGameGarden2",
              "TriggerGateFields", "FacilityTriggerStable", "TriggerInventoryStats", "TriggerCatCage" };
    // The avatar stands there; one context step, with the HUD's fades run
    // to their end; what was printed.
    std::string StepAt(const Vector3& at)
    {
        // The triggers are told of the new place before the context actions run, or the yard would
        // still answer for the old one. The 50 updates of the bar make one second, enough for its
        // fades to end, so visibility can be checked straight away.
        avatar->SetTransform(Matrix4::Translation(at));
        ConsoleCapture capture;
        manager->UpdateTriggers(0.0f, avatar.get());
        yard.UpdateContextActions(0.02f);
        for (int i = 0; i < 50; ++i)
            Bar().Update(0.02f);
        return capture.Text();
    }
    // Walking into a place: the step that finds it closes what another
    // place showed, the next one shows its own list.
    void Arrive(const Vector3& at)
    {
        StepAt(at);
        StepAt(at);
    }
    // The player picks the action on the HUD; the next step carries it out.
    std::string Choose(int action, const Vector3& at)
    {
        // The message just stores the number, packed into the pointer's value; StepAt carries it
        // out. The HUD is not asked whether the entry exists or is enabled, so refusals by the
        // yard itself can be tested.
        yard.OnMessage(MessageServer::Instance()->GetMessageId("ContextActionSelected"),
            reinterpret_cast<void*>(intptr_t(action)));
        return StepAt(at);
    }
    static ContextActionItem& Bar() { return *Hud::Instance()->GetContextActionItem(); }
    // Keeps the order of the entries, so comparing with a list checks the order as well as the
    // actions.
    static std::vector<int> Offered()
    {
        std::vector<int> actions;
        for (const ContextActionItem::Entry& entry : Bar().GetEntries())
            actions.push_back(entry.actionId);
        return actions;
    }
    // The open box's name, "" without one.
    static std::string OpenBox()
    {
        // The cast of a null overlay is null again, so no box and a box of another type both end
        // in the empty name.
        const auto* box = dynamic_cast<const MessageBoxState*>(
            MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName));
        return box != nullptr ? box->GetMessageBoxName().CStr() : "";
    }
    static void CloseBoxes()
    {
        ConsoleCapture quiet;
        while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
            MainProgram::Instance()->RemoveOverlay(box);
    }
    // The horse of the slot, made from the yard's horse files, in hand.
    void LeadHorse(int slot)
    {
        // The general horse model and the record's body model are both written before the horse is
        // created from them. The stable is raised to level 2 and the record stored for the same
        // reason: CreateHorse gets nothing but the slot.
        const Kit::Rig rig = Kit::Rig::Horse(HorseData::GetSkeletonName());
        const HorseData record = YardHorseFiles::Record(slot);
        folder.Write("common/models/Horse_Generic_Model.sn2", YardHorseFiles::ModelBytes(rig, ""));
        folder.Write(YardHorseFiles::Common(record.GetBodyModelFile()),
            YardHorseFiles::ModelBytes(rig, record.GetBodyMeshName()));
        GameData* data = GameData::Instance();
        data->SetFacilityLevel(GameData::Stable, 2);
        data->GetHorseData(slot) = record;
        ConsoleCapture quiet;
        // An assertion in a helper leaves the helper alone. The calling test goes on and fails at
        // its own expectations.
        ASSERT_NE(HorseManager::Instance()->CreateHorse(slot), nullptr);
        avatar->TakeHorse(slot);
        ASSERT_TRUE(avatar->IsLeadingHorse());
    }

    CourtyardState yard;
    // Members are destroyed in reverse order, so the avatar would go before the yard; TearDown
    // detaches it first to leave no dangling pointer.
    std::unique_ptr<Avatar> avatar;
    // Sends the save files into the test's own folder, so that the player's real ones are neither
    // read nor changed. As a member it is in force before SetUp starts the SaveGameManager.
    ScopedEnvironment home { "XDG_DATA_HOME", (folder.Path() / "home").c_str() };
};

// All volumes lie along z = 0 with radius 2, so 100 units to the side is outside every one of
// them.
const Vector3 Far(0.0f, 0.0f, 100.0f);

TEST_F(ContextTest, TheBedOffersSleepAndAsksWhetherToSleepWithOrWithoutSaving)
{
    const Vector3 bed = At("TriggerBed");
    Arrive(bed);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::BedContext);
    EXPECT_TRUE(Bar().IsVisible());
    EXPECT_STREQ(Bar().GetObjectText().CStr(), "T60050");
    ASSERT_EQ(Offered(), std::vector<int> { 130 });
    EXPECT_STREQ(Bar().GetEntries()[0].text.CStr(), "T60051");
    Choose(130, bed);
    EXPECT_EQ(OpenBox(), "SleepConfirm");
    // The choice is cleared once it has been carried out; left in place it would open the box anew
    // in every step.
    EXPECT_EQ(yard.GetContextAction(), -1);
    CloseBoxes();
    // A save that failed: sleeping will not save.
    {
        ConsoleCapture quiet;
        // The save folder is fresh and holds no profile 0, so loading fails and leaves the error
        // behind that changes the question.
        EXPECT_FALSE(SaveGameManager::Instance()->LoadProfile(0));
    }
    ASSERT_NE(SaveGameManager::Instance()->GetError(), 0);
    Choose(130, bed);
    EXPECT_EQ(OpenBox(), "SleepConfirmNoSave");
    // Walking away closes the list and forgets any choice.
    yard.OnMessage(MessageServer::Instance()->GetMessageId("ContextActionSelected"), reinterpret_cast<void*>(130));
    // A plain step in place of Choose: the choice was made while the list was open, and the avatar
    // is gone before it could be carried out.
    StepAt(Far);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::NoContext);
    EXPECT_FALSE(Bar().IsVisible());
    EXPECT_EQ(yard.GetContextAction(), -1);
}

// Two volumes lie on top of each other at this place, so the order in which the yard looks
// decides. On foot the store wins; with a horse in hand it is skipped and the statistics, which
// share the spot, come up instead.
TEST_F(ContextTest, TheFoodStoreComesFirstOnFootAndIsPassedOverWithAHorse)
{
    const Vector3 store = At("TriggerInventoryStats");
    // The store offers its bucket because there is stock to fill it with.
    GameData::Instance()->SetItemCount(148, 2);
    Arrive(store);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::HayStoreContext + 1);
    ASSERT_EQ(Offered(), std::vector<int> { 42 });
    EXPECT_FALSE(Bar().IsEntryDisabled(42));
    Choose(42, store);
    EXPECT_TRUE(avatar->IsCarryingBucket());
    // The second of the store contexts, HayStoreContext + 1, goes with food type 2 in the bucket.
    EXPECT_EQ(avatar->GetBucketFoodType(), 2);
    avatar->DropBucket();
    LeadHorse(0);
    Arrive(store);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::InventoryStatsContext);
}

TEST_F(ContextTest, TheExitsSwitchToTheTownAndTheRidingAreasWithTheirBackFromFlags)
{
    struct Case
    {
        const char* trigger;
        const char* state;
        const char* level; // the "level" parameter, or null for none
        int backFrom;
    };
    const Case cases[] = { { "TriggerGotoCity1", "CityState", nullptr, CourtyardData::Town },
        { "TriggerGotoCity3", "CityState", nullptr, CourtyardData::Town },
        { "TriggerGotoFields2", "RidingState", "fields", CourtyardData::Fields },
        { "TriggerGotoWoods1", "RidingState", "forest", CourtyardData::Woods },
        { "TriggerGotoBeach3", "RidingState", "beach", CourtyardData::Beach } };
    for (const Case& c : cases) {
        *MainProgram::Instance() = MainProgram();
        GameData* data = GameData::Instance();
        data->GetCourtyardData().ClearGates();
        // A position that is plainly not the town's own. The exits to the town have to replace it
        // with the default arrival place, so the avatar does not start where it last stood.
        data->GetCityData().SetAvatarPosition(Vector3(1.0f, 2.0f, 3.0f));
        // A single step without a choice: an exit switches as soon as the avatar stands in it.
        const std::string log = StepAt(At(c.trigger));
        EXPECT_NE(log.find(std::string("SetGame: ") + c.state), std::string::npos) << c.trigger << "\n" << log;
        const StateParameters& parameters = MainProgram::Instance()->GetPendingParameters();
        const String* level = parameters.Find("level");
        if (c.level == nullptr) {
            EXPECT_TRUE(parameters.IsEmpty()) << c.trigger;
            EXPECT_EQ(data->GetCityData().GetAvatarPosition(), Vector3(40.97f, 0.0f, -25.86f));
        } else {
            // Asserted before the pointer is read; a riding area without its level would not know
            // which landscape to load.
            ASSERT_NE(level, nullptr) << c.trigger;
            EXPECT_STREQ(level->CStr(), c.level);
        }
        EXPECT_TRUE(data->GetCourtyardData().WentTo(c.backFrom)) << c.trigger;
    }
}

// The bed's state and the seeds owned decide together. State 0 with one seed may be sown and state
// 2 watered; sowing at state 2 or watering at state 0 is answered with a message box and no
// switch.
TEST_F(ContextTest, TheWardrobeAndTheGardenSwitchStateWithTheirMode)
{
    struct Case
    {
        const char* trigger;
        int flowerBeds;
        int seeds;
        int action;
        const char* state; // null: no switch
        const char* mode;
        const char* box;
    };
    const Case cases[] = { { "TriggerWardrobe", 0, 0, 120, "AvatarMenuState", "wardrobe", "" },
        { "TriggerMiniGameGarden1", 0, 1, 2002, "GardenState", "seeding", "" },
        { "TriggerMiniGameGarden2", 2, 0, 2003, "GardenState", "watering", "" },
        // A planted bed is not sown again: the player is told so.
        { "TriggerMiniGameGarden1", 2, 1, 2002, nullptr, nullptr, "GenericMessageBox" },
        { "TriggerMiniGameGarden1", 0, 0, 2003, nullptr, nullptr, "GenericMessageBox" } };
    for (const Case& c : cases) {
        *MainProgram::Instance() = MainProgram();
        GameData* data = GameData::Instance();
        data->SetFlowerBedsState(c.flowerBeds);
        data->SetItemCount(161, c.seeds);
        // Cases in a row may share a trigger. Stepping out in between closes the old list, so that
        // each case opens its own.
        StepAt(Far);
        Arrive(At(c.trigger));
        const std::string log = Choose(c.action, At(c.trigger));
        if (c.state != nullptr) {
            EXPECT_NE(log.find(std::string("SetGame: ") + c.state), std::string::npos) << c.trigger << "\n" << log;
            const String* mode = MainProgram::Instance()->GetPendingParameters().Find("mode");
            ASSERT_NE(mode, nullptr) << c.trigger;
            EXPECT_STREQ(mode->CStr(), c.mode);
            // A choice that switches takes the list away with it.
            EXPECT_FALSE(Bar().IsVisible()) << c.trigger;
        } else {
            EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending()) << c.trigger << " " << c.action;
        }
        EXPECT_EQ(OpenBox(), c.box) << c.trigger << " " << c.action;
        CloseBoxes();
    }
}

TEST_F(ContextTest, TheGatesOfferNothingWhileAPatientsHorseIsInHand)
{
    const Vector3 here = At("TriggerGateFields");
    GameData* data = GameData::Instance();
    // On foot: the gate is offered, but opening it needs a saddled horse.
    data->UnlockFeature(GameData::FeatureFields);
    Arrive(here);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::GateContext);
    ASSERT_EQ(Offered(), std::vector<int> { 140 });
    // The entry is shown greyed so that the player learns about the gate; choosing it explains the
    // refusal in a box and leaves the gate shut.
    EXPECT_TRUE(Bar().IsEntryDisabled(140));
    Choose(140, here);
    EXPECT_FALSE(yard.IsGateOpen(0));
    EXPECT_EQ(OpenBox(), "GenericMessageBox");
    CloseBoxes();
    // A locked riding area has no gate.
    data->LockFeature(GameData::FeatureFields);
    // The avatar has not moved: taking the feature away is enough for the context to vanish in the
    // next step.
    StepAt(here);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::NoContext);
    data->UnlockFeature(GameData::FeatureFields);
    // Slot 2 stands for a patient's horse here. The feature is unlocked again just before, so the
    // horse in hand is the one reason left for the gate to stay silent.
    LeadHorse(2);
    StepAt(here);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::NoContext);
    EXPECT_FALSE(Bar().IsVisible());
}

TEST_F(ContextTest, TheOwnHorseMayTakeTheGate)
{
    const Vector3 here = At("TriggerGateFields");
    GameData::Instance()->UnlockFeature(GameData::FeatureFields);
    // The same gate and the same feature as in the test above, with slot 0, the own horse, in
    // place of slot 2.
    LeadHorse(0);
    Arrive(here);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::GateContext);
    EXPECT_EQ(Offered(), std::vector<int> { 140 });
}

TEST_F(ContextTest, ALedHorseIsMountedOnlyWhenSaddledAndStrokedAlways)
{
    LeadHorse(0);
    // Brings the horse up to date after it was taken, so that its collision box, which serves as
    // the place to stand in, lies where the horse now is.
    yard.UpdateHorses(0.02f);
    const Vector3 inBox = avatar->GetHorse()->GetCollisionBox().GetCenter();
    Arrive(inBox);
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::HorseContext);
    ASSERT_EQ(Offered(), (std::vector<int> { 1, 2 }));
    // Mounting is listed for the unsaddled horse as well, but greyed, and choosing it leaves the
    // avatar leading. Stroking has no such condition.
    EXPECT_TRUE(Bar().IsEntryDisabled(1));
    Choose(1, inBox);
    EXPECT_EQ(OpenBox(), "GenericMessageBox");
    EXPECT_TRUE(avatar->IsLeadingHorse());
    CloseBoxes();
    Choose(2, inBox);
    EXPECT_EQ(avatar->GetMode(), Avatar::StrokingHorse);
    // Outside the box the horse offers nothing.
    avatar->ResumeWalking();
    // Five units off along z leaves the collision box. The avatar has to be walking again first,
    // so that the empty context is due to the distance and not to the stroking.
    StepAt(inBox + Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(yard.GetContextIndex(), CourtyardState::NoContext);
}

TEST_F(ContextTest, AFacilitySignOffersItsStepOnlyForALevelItHoldsAnOfferFor)
{
    const Vector3 here = At("FacilityTriggerStable");
    TerrainSign sign;
    // One offer for each level from 0 up to LevelCount - 1. Levels outside that range, such as -1,
    // have no offer and must not be looked up.
    for (int level = 0; level < FacilitySign::LevelCount; ++level)
        sign.SetUpgrade(level, FacilitySign::Upgrade, 700, 7200.0f);
    Cast* signs = nullptr;
    {
        ConsoleCapture quiet;
        signs = CastManager::Instance()->CreateCast(FacilitySign::CastName, "", LevelCasts);
    }
    ASSERT_NE(signs, nullptr);
    // The sign is a local variable and the cast is told of its address, hence the removal at the
    // end of the test before the sign goes out of scope.
    signs->Add(&sign, "Stable", false);
    GameData* data = GameData::Instance();
    // Less than the offer's cost of 700: the box opens even so, and having too little money does
    // not hide the offer.
    data->SetMoney(100);
    struct Case
    {
        int level;
        bool offered;
    };
    for (const Case& c : { Case { 1, true }, Case { 6, false }, Case { -1, false }, Case { 5, true } }) {
        data->SetFacilityLevel(GameData::Stable, c.level);
        StepAt(Far);
        Arrive(here);
        EXPECT_EQ(Bar().IsVisible(), c.offered) << c.level;
        // The action is sent in every case, also where nothing was offered. With level 6 or -1 it
        // has to pass without a box.
        Choose(100, here);
        EXPECT_EQ(OpenBox(), c.offered ? FacilityActivitiesMessageBoxManager::BoxName : "") << c.level;
        if (c.offered) {
            const FacilityActivitiesMessageBoxManager* box = FacilityActivitiesMessageBoxManager::Instance();
            EXPECT_EQ(box->GetType(), FacilitySign::Upgrade);
            EXPECT_EQ(box->GetFacility(), GameData::Stable);
            EXPECT_EQ(box->GetOfferTextId(), 31040);
            // The description follows the level: level 1 gives text 31042 and level 5 gives 31046,
            // while the offer's own text stays the same.
            EXPECT_EQ(box->GetDescriptionTextId(), 31041 + c.level);
            EXPECT_EQ(box->GetCost(), 700);
        }
        CloseBoxes();
    }
    signs->Remove(&sign);
}

TEST_F(ContextTest, ACagedAnimalOffersTheFoodsOwnedForItsSpeciesOnlyWhileHungry)
{
    AnimalManager* animals = AnimalManager::Instance();
    Cast* houses = nullptr;
    {
        ConsoleCapture quiet;
        // The houses' cast has to exist before BuildHouses can fill it.
        houses = CastManager::Instance()->CreateCast(Animal::HousesCast, "", LevelCasts);
        animals->BuildHouses(houses);
    }
    // Feeds the cat house its settings from memory instead of a file: one cage, open from level 0,
    // tied to the trigger TriggerCatCage, and no paths to walk.
    QueuedSerializer cage;
    cage.ints["Number of cages"] = { 1 };
    cage.ints["Required level"] = { 0 };
    cage.strings["Trigger name"] = { "TriggerCatCage" };
    cage.ints["Number of paths"] = { 0 };
    animals->GetHouse(AnimalHouse::CatHouse)->Serialize(cage, AnimalManager::GetHouseName(AnimalHouse::CatHouse));
    GameData* data = GameData::Instance();
    AnimalData& record = data->GetAnimalData(0);
    // Species, house and cage index are entered in the record before the animal is made for slot
    // 0, because they are what ties it to the cage set up above.
    record.StoreSpecies(int(Species::Cat));
    record.SetLocation(AnimalHouse::CatHouse);
    record.SetCageIndex(0);
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(animals->AddAnimal(new Animal(scene->FindModelTemplate("Box")->Instantiate(), 0)));
    }
    // All three foods are emptied before one premium portion is added, so the list below can hold
    // no other food.
    for (int type = 0; type < 3; ++type)
        data->SetItemCount(Feeding::FoodItem(int(Species::Cat), type), 0);
    data->SetItemCount(Feeding::PremiumFoodItem(int(Species::Cat)), 1);
    // Read from the settings, not written as a number, so the two cases stay just below and just
    // above the limit if it changes.
    const float threshold = BehaviourParameter::Instance()->hungerThreshold;
    struct Case
    {
        float feeding;
        std::vector<int> offered;
    };
    // Premium food is action 2052, supreme 2051; treating waits for an
    // inpatient, so it stays offered but greyed.
    for (const Case& c :
        { Case { threshold - 0.1f, { 2052, 2056, 2055 } }, Case { threshold + 0.1f, { 2053, 2056, 2055 } } }) {
        // Below the threshold the animal is hungry and the premium food, 2052, heads the list.
        // Above it 2053 takes that place, although the food is still owned; the other two entries
        // stay the same.
        record.GetProperties().SetValue(AnimalProperties::Feeding, c.feeding);
        StepAt(Far);
        Arrive(At("TriggerCatCage"));
        EXPECT_EQ(yard.GetContextIndex(), CourtyardState::CagedAnimalContext);
        EXPECT_EQ(Offered(), c.offered) << c.feeding;
        EXPECT_TRUE(Bar().IsEntryDisabled(2056));
    }
    // The animal is still above the threshold from the last case, so this choice ends in a message
    // box and feeds nothing.
    Choose(2053, At("TriggerCatCage"));
    EXPECT_EQ(OpenBox(), "GenericMessageBox");
    ConsoleCapture quiet;
    // The manager and the record are shared and would carry the cat into later tests, so both are
    // emptied here.
    animals->Shutdown();
    record.Clear();
}

TEST_F(ContextTest, ANewHorsePatientGoesToTheFreeStallOrToNone)
{
    GameData* data = GameData::Instance();
    data->SetFacilityLevel(GameData::Stable, 2);
    // Slots 1 to 3 are filled from the horse files, which leaves no stall for a patient at this
    // stable level.
    for (int slot = 1; slot < 4; ++slot)
        data->GetHorseData(slot) = YardHorseFiles::Record(slot);
    ASSERT_FALSE(data->HasFreeHorseSlot());
    // A full stable is reported as slot -1, so a caller has to check the slot before using it as
    // an index.
    EXPECT_EQ(yard.NewHorseCase(nullptr, nullptr).horseSlot, -1);
    // The middle slot is freed, neither the first nor the last, so the 2 expected below shows that
    // the free slot was really searched for.
    data->ClearHorseSlot(2);
    EXPECT_EQ(yard.NewHorseCase(nullptr, nullptr).horseSlot, 2);
}

} // namespace
