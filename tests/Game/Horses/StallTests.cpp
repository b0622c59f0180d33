// The stalls on a running main program whose state records what the stalls
// tell it, with the head-up display's items, a small text table, the
// message-box and naming screens, and scripts that only note how they were
// started (the scripts themselves are tested with the yard's).
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/HorseScript.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/QueuedSerializer.h"
#include "Support/StateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Held in a static because the program makes the receiving state itself by name, and a test has no
// object to ask.
std::vector<Stall::StallActionRecord>& ReceivedActions()
{
    static std::vector<Stall::StallActionRecord> received;
    return received;
}

class StallReceiver : public GameState
{
public:
    intptr_t OnMessage(int id, void* param) override
    {
        // The id is compared before the cast, since param points to a StallActionRecord only for
        // this message. The record is copied into the list, so it can be read after the sender's
        // own is gone.
        if (id == MessageServer::Instance()->GetMessageId("StallAction"))
            ReceivedActions().push_back(*static_cast<Stall::StallActionRecord*>(param));
        return MessageAnswer::Handled;
    }
    bool Init() override
    {
        initialized = true;
        return true;
    }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2D() override { return true; }
    const char* GetName() const override { return "StallReceiver"; }
};

// Registers the state under the name that the configuration in SetUp asks for; the two strings
// have to agree.
const GameStateFactory::Registrar<StallReceiver> registerReceiver("StallReceiver");

// A script that only runs for a few frames.
class NotedScript : public HorseScript
{
public:
    void Update(float) override { ++frames; }
    // lifeFrames is shared and read at each call, so a change also reaches scripts that are
    // already running. A test that changes it has to set it back to 3.
    bool IsFinished() const override { return frames >= lifeFrames; }
    ScriptParameters& GetParameters() override { return parameters; }
    static inline int lifeFrames = 3;

private:
    int frames = 0;
    ScriptParameters parameters;
};

struct StartedScript
{
    std::string name;
    ScriptParameters parameters; // as the stall handed them over
};

std::vector<StartedScript>& Started()
{
    static std::vector<StartedScript> started;
    return started;
}

// Keeps the handed-over parameters in the list and not in the script, whose own set stays empty.
// The record therefore outlives the script, which the stall destroys when it is done.
std::unique_ptr<HorseScript> NoteScript(const char* name, const ScriptParameters& parameters)
{
    Started().push_back({ name, parameters });
    return std::make_unique<NotedScript>();
}

class StallTest : public StateFixture
{
protected:
    void SetUp() override
    {
        // Names the first state and the common folder. <CP> in the text file's path below stands
        // for that folder, so "common" here and in the written files must be the same.
        const std::string config
            = "<Common><GameState name=\"StallReceiver\"/><CommonPath name=\"common\"/></Common>";
        const std::unique_ptr<XmlNode> root = XmlParser().ParseText(config.c_str(), int(config.size()), "test");
        CommonSettings::Instance()->Clear();
        CommonSettings::Instance()->ParseConfigSection(*root);
        // Lines end in \r and fields are split by a semicolon. The entries with %s are the
        // tooltip's texts, which carry a place for the horse's name.
        std::string texts = "ID;Text\r103501;%s grazes\r103504;%s (%d) walks with you\r201500;Hay\r";
        // These ids read as T and their own number, so a box's text shows at once which ids were
        // used: 60120 and 60127 give "T60120/T60127".
        for (int id : { 60000, 60004, 60005, 60006, 60009, 60040, 60041, 60120, 60127, 60240, 60241 })
            texts += std::to_string(id) + ";T" + std::to_string(id) + "\r";
        folder.Write("common/text_english.csv", texts);
        for (const char* box : { "GenericMessageBox", "BraidConfirm", "UnbraidConfirm" })
            folder.Write(std::string("common/Menu/Screens/") + box + ".xml",
                "<Screen><MessageBox name=\"MessageBox\"/></Screen>");
        folder.Write("common/Menu/Screens/HorseNamingMenu.xml", "<S><StaticText name=\"name\"/></S>");
        // Capture begins before the program starts, so that its messages at start-up are held back
        // as well. The screens and texts are already on disk by then.
        quiet = std::make_unique<ConsoleCapture>();
        program.Init();
        Settle();
        TextManager::Instance()->LoadFile("<CP>\\text_english.csv");
        GameData* data = GameData::Instance();
        data->ResetNewGame();
        data->SetFacilityLevel(GameData::Stable, 2);
        // Every stall starts with a horse at home; a test changes only what its case needs.
        for (int slot = 0; slot < Stall::StallCount; ++slot)
            Home(slot, "Horse" + std::to_string(slot));
        Hud::Instance()->CreateItems();
        // The lists are static and still hold what the previous test left.
        ReceivedActions().clear();
        Started().clear();
        realMaker = HorseScript::GetMaker();
        HorseScript::SetMaker(&NoteScript);
        // Both values belong to the class and not to a stall, so a pick or a door from an earlier
        // test would act on this one.
        Stall::SetContextAction(Stall::NoAction);
        Stall::SetTriggeredStall(Stall::NoStall);
    }
    void TearDown() override
    {
        HorseScript::SetMaker(realMaker);
        Hud::Instance()->Clear();
        // The naming test leaves the display hidden with a skipped frame, and the idle test lowers
        // the limit below; both are put back for the tests that follow.
        Hud::Instance()->shown = true;
        Hud::Instance()->renderSkip = 0;
        MenuManager::Instance()->CloseAllImmediately();
        BehaviourParameter::Instance()->maxStableIdleAnims = 3;
        // The text is taken before the capture ends and printed after it, and only for a failed
        // test. Printed earlier, it would be captured again.
        const std::string printed = quiet->Text();
        quiet.reset();
        if (HasFailure())
            std::fputs(printed.c_str(), stdout);
    }

    static HorseData& Home(int slot, const std::string& name)
    {
        HorseData& horse = GameData::Instance()->GetHorseData(slot);
        // The whole record is replaced, which also clears an illness, a meal or a location set by
        // an earlier case.
        horse = HorseData(name.c_str(), 0);
        horse.SetUniqueId(slot + 1);
        horse.SetLocation(HorseData::InStall);
        // Hungry enough to be fed: 0.2 lies below the hunger threshold, at which a horse counts as
        // fed.
        horse.GetProperties().SetValue(AnimalProperties::Feeding, 0.2f);
        return horse;
    }
    static std::unique_ptr<Stall> MakeStall(int id)
    {
        // Goes through Serialize as loaded settings would, with only the id and the outer way
        // point given.
        auto stall = std::make_unique<Stall>();
        QueuedSerializer settings;
        settings.ints["Stall id"] = { id };
        settings.vectors["Outer waypoint"] = { Vector3(5.0f, 0.0f, 1.0f) };
        stall->Serialize(settings, "Stall");
        return stall;
    }
    static ContextActionItem& Bar() { return *Hud::Instance()->GetContextActionItem(); }
    // The texts of the open box, "title/body", or "" without one.
    std::string Box() const
    {
        const auto* box = dynamic_cast<const MessageBoxState*>(program.FindOverlay("MessageBoxState"));
        if (box == nullptr)
            return "";
        std::string title;
        std::string body;
        for (const auto& [key, value] : box->GetPlaceholders()) {
            if (key == "%MessageBoxTitle%")
                title = value.CStr();
            if (key == "%MessageBoxBody%")
                body = value.CStr();
        }
        return title + "/" + body;
    }
    void CloseBoxes()
    {
        // Menus are closed first, then the overlays are removed until none is found, since more
        // than one box may be open.
        MenuManager::Instance()->CloseAllImmediately();
        while (OverlayState* box = program.FindOverlay("MessageBoxState"))
            program.RemoveOverlay(box);
    }
    // The avatar picks the action at the door.
    static void Pick(Stall& stall, int action)
    {
        // AtDoor acts on the class's context action, so it has to be set before the call.
        Stall::SetContextAction(action);
        stall.AtDoor(0.0f, nullptr, nullptr);
    }

    std::unique_ptr<ConsoleCapture> quiet;
    HorseScript::Maker realMaker = nullptr;
};

TEST_F(StallTest, EachPickIsRefusedWithTheMessageOfItsCase)
{
    using Refusal = Stall::Refusal;
    enum Setup
    {
        Fine,
        NoHorse,
        InPaddock,
        WithAvatar,
        Sick,
        Eating,
        Filling,
        Fed,
        NoStock,
    };
    struct Case
    {
        int action;
        Setup setup;
        std::optional<Refusal> refusal;
    };
    // For a horse that is not in its box the answer is the same whatever the reason or the action.
    // For one that is eating the title stays 60120 and the second id tells the action: 60127 for
    // taking out, 60125 and 60126 for braiding and unbraiding. Food without stock counts up with
    // the food: FeedHay + 2 gives 60203.
    const Case cases[] = {
        { Stall::TakeOut, Fine, std::nullopt },
        { Stall::TakeOut, NoHorse, Refusal { 60240, 60241 } },
        { Stall::TakeOut, InPaddock, Refusal { 60240, 60241 } },
        { Stall::FeedHay, WithAvatar, Refusal { 60240, 60241 } },
        { Stall::Braid, WithAvatar, Refusal { 60240, 60241 } },
        { Stall::TakeOut, Sick, Refusal { 60100, 60107 } },
        { Stall::TakeOut, Eating, Refusal { 60120, 60127 } },
        { Stall::SaddleAndTakeOut, Sick, Refusal { 60570, 60571 } },
        { Stall::SaddleAndTakeOut, Fine, Refusal { 60230, 60231 } }, // no saddle carried
        { Stall::Braid, Fine, std::nullopt },
        { Stall::Braid, Eating, Refusal { 60120, 60125 } },
        { Stall::Unbraid, Eating, Refusal { 60120, 60126 } },
        { Stall::FeedHay, Fine, std::nullopt },
        { Stall::FeedHay + 1, Eating, Refusal { 60207, 60208 } },
        { Stall::FeedHay + 2, Filling, Refusal { 60207, 60208 } },
        { Stall::FeedHay + 2, Fed, Refusal { 70100, 400032 } },
        { Stall::FeedHay, NoStock, Refusal { 60200, 60201 } },
        { Stall::FeedHay + 1, NoStock, Refusal { 60200, 60202 } },
        { Stall::FeedHay + 2, NoStock, Refusal { 60200, 60203 } },
        { Stall::NameHorse, Fine, std::nullopt },
    };
    GameData* data = GameData::Instance();
    for (const Case& c : cases) {
        HorseData& horse = Home(1, "Storm");
        // Sets the stock to exactly two whatever the last case left: with none it adds 2, with one
        // it adds 1, with two nothing.
        for (int item : Stall::FoodItems)
            data->AddItems(item, 2 - data->GetItemCount(item));
        auto stall = MakeStall(1);
        switch (c.setup) {
        case NoHorse:
            // A negative id marks the slot as having no horse, although the name is still there.
            horse.SetUniqueId(-1);
            break;
        case InPaddock:
            horse.SetLocation(HorseData::InPaddock);
            break;
        case WithAvatar:
            horse.SetLocation(HorseData::TakenOut);
            break;
        case Sick:
            horse.SetDiseaseIndex(0);
            break;
        case Eating:
            horse.StartEating(0);
            break;
        case Filling:
            // The trough is filled with food 0 while the pick asks for food 2: a filling trough
            // refuses other foods as well.
            stall->FillTrough(0);
            break;
        case Fed:
            // Exactly at the threshold, the lowest value that already counts as fed.
            horse.GetProperties().SetValue(AnimalProperties::Feeding, BehaviourParameter::Instance()->hungerThreshold);
            break;
        case NoStock:
            // Removed twice, since the stock was set to two above. The index is the action's
            // distance from FeedHay, and max keeps it at 0 or more for an action that comes before
            // the foods.
            data->RemoveItem(Stall::FoodItems[std::max(c.action - Stall::FeedHay, 0)]);
            data->RemoveItem(Stall::FoodItems[std::max(c.action - Stall::FeedHay, 0)]);
            break;
        case Fine:
            break;
        }
        EXPECT_EQ(stall->RefusalFor(c.action), c.refusal) << "action " << c.action << ", case " << int(c.setup);
    }
}

TEST_F(StallTest, FillingTheTroughTakesOneOfThatFoodFromTheStore)
{
    struct Case
    {
        int food;
        int item; // -1: nothing is filled
    };
    // Foods 0 to 2 have an item in the store. 3 and -1 lie just outside on either side and must
    // neither fill the trough nor take anything.
    const Case cases[] = { { 0, 142 }, { 1, 148 }, { 2, 154 }, { 3, -1 }, { -1, -1 } };
    for (const Case& c : cases) {
        GameData* data = GameData::Instance();
        for (int item : Stall::FoodItems)
            data->AddItems(item, 2 - data->GetItemCount(item));
        // No id is set: filling depends on the store alone, not on a horse.
        Stall stall;
        stall.FillTrough(c.food);
        EXPECT_EQ(stall.IsTroughFilling(), c.item != -1) << "food " << c.food;
        for (int item : Stall::FoodItems)
            EXPECT_EQ(data->GetItemCount(item), item == c.item ? 1 : 2) << "food " << c.food << ", item " << item;
        EXPECT_EQ(stall.GetPendingFoodType(), c.item != -1 ? c.food : Stall::NoFood);
    }
}

TEST_F(StallTest, TakingOutAnEatingHorseShowsItsRefusalAndLeavesItInItsBox)
{
    auto stall = MakeStall(2);
    GameData::Instance()->GetHorseData(2).StartEating(1);
    // The pick is refused, and the checks below see to it that nothing else happened: no script,
    // no message, no change of place. The action is used up all the same.
    Pick(*stall, Stall::TakeOut);
    EXPECT_EQ(Box(), "T60120/T60127");
    EXPECT_EQ(GameData::Instance()->GetHorseData(2).GetLocation(), HorseData::InStall);
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(ReceivedActions().empty());
    EXPECT_EQ(Stall::GetContextAction(), Stall::NoAction);
    EXPECT_TRUE(stall->IsDirtEnabled());
}

TEST_F(StallTest, TakingOutStartsTheScriptFromTheBoxAndTellsTheState)
{
    auto stall = MakeStall(3);
    Pick(*stall, Stall::TakeOut);
    EXPECT_EQ(Box(), "");
    ASSERT_EQ(Started().size(), 1u);
    StartedScript& script = Started()[0];
    EXPECT_EQ(script.name, "ScriptCourtyardTakeHorseOut");
    EXPECT_EQ(script.parameters.ints["horseId"], 3);
    EXPECT_EQ(script.parameters.GetObject<Stall>("stall"), stall.get());
    EXPECT_EQ(script.parameters.positions["wayPoint3"], Vector3(5.0f, 0.0f, 1.0f));
    // The target lies 2 further along x than the outer way point: 5 + 2 = 7.
    EXPECT_EQ(script.parameters.positions["target"], Vector3(7.0f, 0.0f, 1.0f));
    ASSERT_EQ(ReceivedActions().size(), 1u);
    EXPECT_EQ(ReceivedActions()[0].action, Stall::HorseTakenOut);
    EXPECT_EQ(ReceivedActions()[0].stallId, 3);
    EXPECT_FALSE(stall->IsDirtEnabled()) << "no dirt while the horse is out";
    EXPECT_EQ(GameData::Instance()->GetHorseData(3).GetProperties().GetCareCount(0), 1);
    // While the script runs the bar takes no choice; it does again after.
    stall->Update(0.02f, false);
    EXPECT_FALSE(Bar().enabled);
    for (int frame = 0; frame < NotedScript::lifeFrames; ++frame)
        stall->Update(0.02f, false);
    EXPECT_TRUE(Bar().enabled);
    EXPECT_FALSE(stall->HasMainScript());
}

TEST_F(StallTest, FeedingStartsTheTipAndTheMealAndTellsTheState)
{
    auto stall = MakeStall(1);
    // Item 148 is food 1 in the store, the food that FeedHay + 1 asks for.
    GameData::Instance()->AddItems(148, 1);
    Pick(*stall, Stall::FeedHay + 1);
    EXPECT_EQ(Box(), "");
    ASSERT_EQ(Started().size(), 2u);
    EXPECT_EQ(Started()[0].name, "ScriptCourtyardUseFoodAndWater");
    // The script is given the food's index, 1, and not the store's item number, 148.
    EXPECT_EQ(Started()[0].parameters.ints["itemId"], 1);
    EXPECT_EQ(Started()[0].parameters.GetObject<Stall>("stall"), stall.get());
    EXPECT_EQ(Started()[0].parameters.strings["bucketAnimLoop"], "Bucket_tip_hold");
    EXPECT_EQ(Started()[1].name, "ScriptCourtyardPlayHorseStableEat");
    EXPECT_FLOAT_EQ(Started()[1].parameters.floats["eatTime"], HorseData::GetEatTime() - 1.0f);
    ASSERT_EQ(ReceivedActions().size(), 1u);
    EXPECT_EQ(ReceivedActions()[0].action, Stall::FeedingStarted);
    EXPECT_TRUE(stall->IsEatingActive());
    // The outer parentheses are needed: a macro splits its arguments at commas, and braces do not
    // shield them.
    EXPECT_EQ(stall->RefusalFor(Stall::FeedHay), (Stall::Refusal { 60207, 60208 })) << "one meal at a time";
}

TEST_F(StallTest, ALedHorseGoesBackInAlongTheWayPointsTheOtherWayRound)
{
    Stall::Settings settings;
    // The way points differ only in x, so the checks can tell them apart and see the order turned:
    // the script's wayPoint1 is the setting's last, its wayPoint3 the first.
    settings.stallId = 0;
    settings.wayPoints[0] = Vector3(1.0f, 0.0f, 0.0f);
    settings.wayPoints[1] = Vector3(2.0f, 0.0f, 0.0f);
    settings.wayPoints[2] = Vector3(3.0f, 0.0f, 0.0f);
    Stall stall;
    stall.SetSettings(settings);
    GameData::Instance()->GetHorseData(0).SetLocation(HorseData::TakenOut);
    // The first visit only offers the choice in the bar. The same call acts once the context
    // action is set, so the entrance has to be visited twice.
    stall.AtHorseEntrance(0.0f, nullptr, nullptr);
    EXPECT_EQ(Bar().GetObjectText(), "T60000");
    ASSERT_EQ(Bar().GetEntries().size(), 1u);
    EXPECT_EQ(Bar().GetEntries()[0].actionId, Stall::PutBack);
    EXPECT_TRUE(Started().empty()) << "nothing until the player picks";
    Stall::SetContextAction(Stall::PutBack);
    stall.AtHorseEntrance(0.0f, nullptr, nullptr);
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_EQ(Started()[0].name, "ScriptCourtyardPutHorseBack");
    EXPECT_EQ(Started()[0].parameters.positions["wayPoint1"], Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Started()[0].parameters.positions["wayPoint3"], Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(ReceivedActions().size(), 1u);
    EXPECT_EQ(ReceivedActions()[0].action, Stall::HorsePutBack);
    EXPECT_EQ(Stall::GetContextAction(), Stall::NoAction);
    // The horse is home again, and so its box gets dirty again.
    EXPECT_TRUE(stall.IsDirtEnabled());
}

TEST_F(StallTest, BraidingAsksFirstAndTheYardAnswers)
{
    auto stall = MakeStall(3);
    // The pick alone opens the question and sends nothing to the state. The message goes out only
    // when the answer comes back through SendStallAction.
    Pick(*stall, Stall::Braid);
    EXPECT_NE(MenuManager::Instance()->GetCurrentMenu(), nullptr);
    EXPECT_TRUE(MenuManager::Instance()->IsMenuOpenByName("BraidConfirm"));
    EXPECT_TRUE(ReceivedActions().empty());
    stall->SendStallAction(Stall::BraidConfirmed);
    ASSERT_EQ(ReceivedActions().size(), 1u);
    EXPECT_EQ(ReceivedActions()[0].action, Stall::BraidConfirmed);
    EXPECT_EQ(ReceivedActions()[0].stallId, 3);
}

TEST_F(StallTest, NamingMakesTheSlotCurrentHidesTheDisplayAndPushesTheNamingScreen)
{
    auto stall = MakeStall(2);
    // Another slot is made current first, otherwise the change to 2 would not show.
    GameData::Instance()->SetCurrentHorse(0);
    Pick(*stall, Stall::NameHorse);
    EXPECT_EQ(GameData::Instance()->GetCurrentHorse(), 2);
    EXPECT_NE(program.FindOverlay("HorseNamingState"), nullptr);
    EXPECT_FALSE(Hud::Instance()->shown);
    EXPECT_EQ(Hud::Instance()->renderSkip, 1);
    EXPECT_EQ(Stall::GetContextAction(), Stall::NoAction);
    // Taken off by name here, since the fixture's TearDown closes menus but does not remove this
    // overlay.
    program.RemoveOverlay("HorseNamingState");
}

TEST_F(StallTest, TheTroughFillsInOneSecondAndTheMealStartsOnlyWithTheHorseHome)
{
    GameData* data = GameData::Instance();
    // The same filling is run with the horse at home and with the horse led out after the food was
    // tipped in.
    for (bool home : { true, false }) {
        HorseData& horse = Home(0, "Storm");
        data->AddItems(148, 1);
        auto stall = MakeStall(0);
        stall->FillTrough(1);
        if (!home)
            horse.SetLocation(HorseData::TakenOut);
        // 24 steps of 1/25 s come to 0.96 s, the last frame before the trough is full.
        for (int frame = 0; frame < 24; ++frame)
            stall->UpdateTriggers(1.0f / 25.0f, nullptr);
        EXPECT_FLOAT_EQ(stall->GetFillTimer(), 24.0f / 25.0f);
        EXPECT_TRUE(stall->IsTroughFilling());
        EXPECT_FALSE(horse.IsEating());
        stall->UpdateTriggers(1.0f / 25.0f, nullptr);
        // A sum of 25 rounded floats may land just short of 1, so one more step makes sure. The
        // timer must then read exactly 1, which shows that it is capped and does not run on to
        // 1.04.
        stall->UpdateTriggers(1.0f / 25.0f, nullptr);
        EXPECT_EQ(stall->GetFillTimer(), 1.0f);
        // A full trough waits as long as the horse is away; it keeps its food and is still marked
        // as filling.
        EXPECT_EQ(stall->IsTroughFilling(), !home);
        EXPECT_EQ(horse.GetTimeToEat() > 0.0f, home);
        if (!home) {
            horse.SetLocation(HorseData::InStall);
            stall->UpdateTriggers(0.02f, nullptr);
            EXPECT_FALSE(stall->IsTroughFilling()) << "the horse came home: the meal starts";
            EXPECT_TRUE(horse.IsEating());
        }
        // Both ways the meal has its full time left: UpdateTriggers starts it but does not run it
        // down.
        EXPECT_FLOAT_EQ(horse.GetTimeToEat(), HorseData::GetEatTime());
    }
}

TEST_F(StallTest, NoMoreIdleScriptsRunThanTheStableAllows)
{
    BehaviourParameter::Instance()->maxStableIdleAnims = 2;
    // Longer than the default of 3, so the scripts of several stalls overlap and press against the
    // limit.
    NotedScript::lifeFrames = 7;
    std::vector<std::unique_ptr<Stall>> stalls;
    for (int id = 0; id < Stall::StallCount; ++id)
        stalls.push_back(MakeStall(id));
    // The yard found the avatar at stall 3's door: that horse stays still.
    Stall::SetTriggeredStall(3);
    int most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        int running = 0;
        for (auto& stall : stalls) {
            // The second argument is drawn afresh for each stall and frame, so the stalls come to
            // Update in changing mixes.
            stall->Update(0.02f, RandomInt(2) == 0);
            running += stall->HasIdleScript() ? 1 : 0;
        }
        ASSERT_LE(running, 2) << "frame " << frame;
        // The count is shared by all stalls, and must agree with the number found by asking them
        // one by one.
        EXPECT_EQ(Stall::GetIdleScriptCount(), running);
        most = std::max(most, running);
        EXPECT_FALSE(stalls[3]->HasIdleScript());
    }
    NotedScript::lifeFrames = 3;
    // The limit was reached, not just kept; a stable without any idle script would pass the check
    // in the loop too.
    EXPECT_EQ(most, 2);
    for (StartedScript& script : Started()) {
        EXPECT_EQ(script.name, "ScriptCourtyardPlayHorseStableIdle");
        bool known = false;
        // Which idle was drawn is left to chance, so any name from the stall's list will do.
        for (int idle = 0; idle < RidingAnimations::StallIdleCount; ++idle)
            known = known || script.parameters.strings["horseAnim"] == RidingAnimations::GetStallIdleName(idle);
        EXPECT_TRUE(known) << script.parameters.strings["horseAnim"].CStr();
        EXPECT_EQ(script.parameters.strings["sfxName"], "") << "idle sounds are off";
    }
    // Destroying the stalls has to give back the places of scripts that are still running, or the
    // shared count would block later stalls.
    stalls.clear();
    EXPECT_EQ(Stall::GetIdleScriptCount(), 0) << "a stall that goes takes its idle with it";
}

TEST_F(StallTest, DirtNearlyFullIsFullAndTheHorseIsThenNotCleanAtAll)
{
    struct Case
    {
        float before;
        float seconds; // at a rate of 1
        float dirt;
        float cleanliness;
    };
    // At a rate of 1 a box fills in 39600 s, so 3960 s give 0.1. From 0.999 one second adds only
    // about 0.000025, yet the result is taken as full. From 0.5 a whole filling would reach 1.5
    // and is held at 1. Cleanliness is 1 minus the dirt.
    const Case cases[] = {
        { 0.0f, 3960.0f, 0.1f, 0.9f },
        { 0.999f, 1.0f, 1.0f, 0.0f },
        { 0.5f, 39600.0f, 1.0f, 0.0f },
    };
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    for (const Case& c : cases) {
        // A fresh horse for each row, so its cleanliness comes from this row's dirt alone.
        HorseData& horse = Home(1, "Storm");
        horse.GetProperties().SetRate(AnimalProperties::CleanlinessRate, 1.0f);
        yard.SetStallDirt(1, c.before);
        auto stall = MakeStall(1);
        stall->AddDirt(c.seconds);
        EXPECT_FLOAT_EQ(yard.GetStallDirt(1), c.dirt) << "from " << c.before;
        EXPECT_FLOAT_EQ(horse.GetProperties().GetValue(AnimalProperties::Cleanliness), c.cleanliness);
    }
    // Mucking out takes "Cleaning Cleanliness Inc" a unit.
    yard.SetStallDirt(1, 0.5f);
    auto stall = MakeStall(1);
    stall->Clean(1.0f);
    const float step = AnimalPropertiesManager::Instance()->GetParameter(AnimalPropertiesManager::CleaningCleanlinessInc);
    // Clamped like the dirt itself, as the step comes from the parameters and might be larger than
    // the 0.5 there is.
    EXPECT_FLOAT_EQ(yard.GetStallDirt(1), std::clamp(0.5f - step, 0.0f, 1.0f));
    // No dirt while the horse is out.
    GameData::Instance()->GetHorseData(1).SetLocation(HorseData::InPaddock);
    yard.SetStallDirt(1, 0.25f);
    // Enough seconds to fill the box at a rate of 1, so the unchanged 0.25 cannot be due to too
    // short a time.
    stall->AddDirt(39600.0f);
    EXPECT_EQ(yard.GetStallDirt(1), 0.25f);
}

TEST_F(StallTest, AStallIdOutsideTheSlotsStaysEmptyAndTouchesNoRecord)
{
    CourtyardData& yard = GameData::Instance()->GetCourtyardData();
    // One below the first slot, the one straight after the last, and one far outside.
    for (int id : { -1, 4, 11 }) {
        auto stall = MakeStall(id);
        // Far more than a filling, so dirt written to a wrong slot would show in the check at the
        // end.
        stall->AddDirt(1.0e6f);
        stall->Update(0.5f, true);
        stall->UpdateTriggers(0.5f, nullptr);
        stall->Clean(1.0f);
        EXPECT_FALSE(stall->IsTriggerActive());
        EXPECT_FALSE(stall->HasIdleScript()) << id;
        // The same refusal as for a slot without a horse, so a pick at such a stall gets a message
        // and no record is needed.
        EXPECT_EQ(stall->RefusalFor(Stall::TakeOut), (Stall::Refusal { 60240, 60241 })) << id;
        EXPECT_EQ(stall->GetTooltipText(), "");
        Pick(*stall, Stall::TakeOut);
        EXPECT_EQ(Box(), "T60240/T60241") << id;
        // Closed before the next id, whose Box() would otherwise find this one's message.
        CloseBoxes();
        EXPECT_TRUE(Started().empty()) << id;
    }
    for (int slot = 0; slot < Stall::StallCount; ++slot)
        EXPECT_EQ(yard.GetStallDirt(slot), 0.0f) << slot;
}

TEST_F(StallTest, TheTooltipPutsTheNameInWithoutReadingTheTextAsAFormat)
{
    auto stall = MakeStall(2);
    HorseData& horse = GameData::Instance()->GetHorseData(2);
    // The name itself holds a %d. At home the tooltip is the name alone; elsewhere it goes in at
    // the text's %s.
    horse.SetName("50%d Storm");
    EXPECT_EQ(stall->GetTooltipText(), "50%d Storm");
    horse.SetLocation(HorseData::InPaddock);
    EXPECT_EQ(stall->GetTooltipText(), "50%d Storm grazes");
    horse.SetLocation(HorseData::TakenOut);
    // Both %d stay as they are, the name's and the text's own. Passed to a printf function as a
    // format, each of them would ask for a number that nobody supplies.
    EXPECT_EQ(stall->GetTooltipText(), "50%d Storm (%d) walks with you");
}

} // namespace
