// The town over the null devices: its start and arrival place, the shops'
// lists and what their entries do, the greetings of the roofs, the gates,
// the frame's sub-steps and leaving.
#include "Game/Screens/ScreensFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/AvatarController.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/CityState.h"
#include "Game/Places/WorldPlace.h"
#include "Game/World/VisibilityTriggerElement.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/TriggerCondition.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Support/NullGraphics.h"
#include "Support/ScriptedActions.h"
#include "tests/Library/World/ArchetypeModels.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/SettingsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Trigger spheres of radius 2 along z = 0, ten units apart: the food
// store's roof, the bank's roof, the food store's and the pharmacy's shop
// triggers, the gate back to the yard and the academy's qualification. A visibility trigger element
// for each roof.
constexpr float FoodStoreRoofX = 0.0f;
// With radius 2 and centres ten apart, 6 units lie free between neighbours: the first sphere ends
// at 2 and the next begins at 8. An avatar put on one centre is therefore inside one volume alone.
constexpr float BankRoofX = 10.0f;
constexpr float FoodStoreShopX = 20.0f;
constexpr float PharmacyShopX = 30.0f;
constexpr float GateX = 40.0f;
constexpr float QualificationX = 50.0f;

// Runs the real town state through MainProgram on files it writes itself. A test calls Enter
// first, which sets the town pointer the other helpers dereference without a check, then moves the
// avatar, sends messages and reads the result from the HUD, the pending switch or the printed log.
class TownTest : public ScreensFixture
{
protected:
    // The model, trigger and settings files have to exist before Enter, because the town loads
    // them while it starts. The game time is fixed at ten o'clock so that every test begins at the
    // same point of the day.
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        ConsoleCapture quiet;
        Cursor::Instance()->Init();
        WriteAvatar();
        WriteLevel();
        GameData::Instance()->SetFirstPlayedShown("FirstDay", true);
        GameData::Instance()->SetTime(10, 0, 0);
    }
    // The program leaves its state first, while the fixture and the graphics it draws on are still
    // up; the graphics go last. The inner block ends the capture before the base fixture is taken
    // down.
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            MainProgram::Instance()->Exit();
            Cursor::Instance()->Exit();
        }
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // The town after its start, and what it printed on the way.
    CityState* Enter(std::string* log = nullptr)
    {
        ConsoleCapture capture;
        MainProgram::Instance()->SetGame("CityState", StateParameters());
        // A requested switch is carried out over several updates. The limit of 100 turns a switch
        // that does not finish into a failed test instead of an endless loop.
        for (int i = 0; i < 100 && MainProgram::Instance()->IsSwitchPending(); ++i)
            MainProgram::Instance()->Update(0.1f);
        if (log != nullptr)
            *log = capture.Text();
        // The cast gives null when another state is current, so callers assert on the result
        // before they use it.
        town = dynamic_cast<CityState*>(MainProgram::Instance()->GetCurrentState());
        return town;
    }
    void Send(const char* name, void* parameter = nullptr)
    {
        ConsoleCapture quiet;
        town->OnMessage(Id(name), parameter);
    }
    // The action number travels in the pointer's own value and points at nothing. The message just
    // notes the choice; a frame has to follow before its effect can be checked. It also goes past
    // the HUD, so a test can choose an entry that is greyed out or not listed at all.
    void Choose(int action) { Send("ContextActionSelected", reinterpret_cast<void*>(intptr_t(action))); }
    // The avatar put at x on the street and the frames run.
    std::string WalkTo(float x, int frames = 2)
    {
        // The avatar is set down at x, not walked there, so no volume in between is touched. The
        // frames afterwards let the town notice the new place.
        WorldPlace::MoveModel(town->GetAvatar(), Vector3(x, 0.0f, 0.0f));
        return Frames(frames);
    }
    // Each frame lasts 0.02 seconds, so 30 frames make 0.6 seconds. The town is updated directly
    // and not through MainProgram, which is why a switch the town asks for stays pending and can
    // be inspected. The returned text holds what these frames printed and nothing from before.
    std::string Frames(int frames)
    {
        ConsoleCapture capture;
        for (int i = 0; i < frames; ++i)
            town->Update(0.02f);
        return capture.Text();
    }
    ContextActionItem& List() const { return *Hud::Instance()->GetContextActionItem(); }

    CityState* town = nullptr;

private:
    // A single box bound to one bone is enough here: the tests look at the avatar's place and
    // angle, not at its shape.
    void WriteAvatar() const
    {
        Kit::ModelFile file("avatar.scene");
        const Kit::Rig& rig = file.AddRig(Kit::Rig::Biped("Avatar_SinewRootBone"));
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 0.9f, 0.0f), Vector3(0.2f, 0.9f, 0.1f), 0, Kit::Skin::Rigid(0));
        file.AddModel(rig, { file.AddMesh("AvatarBody", body, { file.Material("Body") }, rig) });
        folder.Write("models/Avatar_Generic_Model.sn2", file.Bytes());
    }
    // All six triggers share one volume model, whose RADIUS of 2.0 gives every sphere its size. A
    // trigger's name decides what the town does with it, so the names have to match those the town
    // looks for.
    void WriteLevel() const
    {
        ArchetypeModel volume("Volume");
        volume.Bone("COL_Sphere", Vector3()).Float("RADIUS", 2.0f);
        folder.Write("models/Volume.sn2", volume.Bytes());
        Kit::LevelText triggers;
        const std::pair<const char*, float> placed[] = { { "RoofTriggerFoodStore1", FoodStoreRoofX },
            { "RoofTriggerBank2", BankRoofX }, { "TriggerFoodStoreShop", FoodStoreShopX },
            { "TriggerPharmacyShop", PharmacyShopX }, { "TriggerGotoYard2", GateX },
            { "TriggerAcademyQualification", QualificationX } };
        for (const auto& [name, x] : placed)
            triggers.Add("TerrainTrigger", name, "Volume", Vector3(x, 0.0f, 0.0f));
        folder.Write("levels/city/trigger.txt", triggers.Text());
        Kit::SettingsText objects;
        VisibilityTriggerElement foodStore;
        foodStore.SetTriggerNames({ "RoofTriggerFoodStore1" });
        VisibilityTriggerElement bank;
        // The element lists two roof triggers, of which RoofTriggerBank2 alone is placed in this
        // level.
        bank.SetTriggerNames({ "RoofTriggerBank1", "RoofTriggerBank2" });
        objects.Add("VisibilityTriggerFoodStore", foodStore, true);
        objects.Add("VisibilityTriggerBank", bank, true);
        folder.Write("settings/CityState_Objects.txt", objects.Text());
    }
};

// Gives the first place of each line in the log, in the order of the lines asked for, with npos
// for one that is missing. Every search starts at the front of the log, so the caller compares
// first occurrences.
std::vector<size_t> Positions(const std::string& log, const std::vector<std::string>& lines)
{
    std::vector<size_t> at;
    for (const std::string& line : lines)
        at.push_back(log.find(line));
    return at;
}

TEST_F(TownTest, TheTownLoadsItsCastsInOrderAndTheAvatarStartsAtTheGate)
{
    std::string log;
    ASSERT_NE(Enter(&log), nullptr);
    // The trailing spaces matter: without one, "CreateCast CityState" would also match the line of
    // CityState_Objects and the order of the two could not be told apart.
    const std::vector<std::string> order { "CityState::Init", "CreateCast CityState ",
        "CreateCast CityState_Objects ", "CreateCast Sector ", "CreateCast Level ", "CreateCast Trigger ",
        "CreateCast Blocker ", "CreateCast Lexicon ", "CreateCast NPCPaths ", "CreateCast NPCs ",
        "CreateCast General ", "CreateCast Positions ", "CreateCast OverviewMap ", "Quadtree Objects: ",
        "CityState::EndInit" };
    const std::vector<size_t> at = Positions(log, order);
    for (size_t i = 0; i < at.size(); ++i) {
        // Presence is asserted before order, because npos is the largest size_t and a missing line
        // would otherwise count as coming after the one before it.
        ASSERT_NE(at[i], std::string::npos) << order[i];
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << order[i - 1] << " before " << order[i];
        }
    }
    EXPECT_NE(log.find("start play fenhavenKulisseMusic"), std::string::npos);
    ASSERT_NE(town->GetAvatar(), nullptr);
    const Vector3 start = WorldPlace::PositionOf(town->GetAvatar());
    // The default arrival place lies almost 26 units from the gate's sphere at (40, 0, 0). The
    // avatar therefore starts outside of it and is not sent straight back to the yard.
    EXPECT_FLOAT_EQ(start.x, 40.97f);
    EXPECT_FLOAT_EQ(start.y, 0.0f);
    EXPECT_FLOAT_EQ(start.z, -25.86f);
    EXPECT_FLOAT_EQ(town->GetAvatar()->GetAngle(), 0.0f);
    EXPECT_EQ(town->GetCameraControllers().size(), 8u);
    EXPECT_EQ(TriggerCondition::Instance()->GetAvatar(), town->GetAvatar());
    EXPECT_EQ(GameData::Instance()->GetActiveWorldState(), "CityState");
    EXPECT_EQ(town->GetCurrentShop(), CityState::NoShop);
    // One frame more, without an expectation of its own, to show that the town can run after its
    // start.
    Frames(1);
}

// Leaving has to undo what the start registered elsewhere: the casts, the active world state and
// the avatar of the trigger conditions, which would otherwise still refer to a town that is gone.
TEST_F(TownTest, LeavingTakesTheCastsAndKeepsTheTownsZoom)
{
    ASSERT_NE(Enter(), nullptr);
    // The value goes in under index 0 while the town runs and is expected under index 1 once it
    // has been left.
    GameData::Instance()->SetCameraSetting(0, 0.5f);
    {
        ConsoleCapture quiet;
        MainProgram::Instance()->Exit();
    }
    for (const char* cast : { "Level", "Trigger", "General", "Positions", "CityState", "CityState_Objects" })
        EXPECT_FALSE(CastManager::Instance()->HasCast(cast)) << cast;
    EXPECT_EQ(GameData::Instance()->GetActiveWorldState(), "");
    EXPECT_FLOAT_EQ(GameData::Instance()->GetCameraSetting(1), 0.5f);
    EXPECT_EQ(TriggerCondition::Instance()->GetAvatar(), nullptr);
}

TEST_F(TownTest, AFrameMovesInStepsOfAtMostAFifthOfATenthUpToOneSecond)
{
    ASSERT_NE(Enter(), nullptr);
    ConsoleCapture quiet;
    // The counts fit steps of at most 0.05 seconds. 0.12 needs three of them and 0.05 exactly one;
    // a frame of no length still takes one step; 3.0 is cut to one second, which makes 20.
    const std::pair<float, int> cases[] = { { 0.12f, 3 }, { 0.05f, 1 }, { 0.0f, 1 }, { 3.0f, 20 } };
    for (const auto& [dt, steps] : cases)
        EXPECT_EQ(town->UpdateMovement(dt), steps) << dt;
}

// Greetings depend on how the avatar came under a roof. Arriving there from a stored return point
// is silent, while walking in from another roof brings the new shop's hello and the old shop's
// bye.
TEST_F(TownTest, WalkingFromRoofToRoofSaysHelloFirstAndArrivingUnderARoofSaysNothing)
{
    // A place stored in the food store: the avatar arrives under its roof.
    GameData::Instance()->GetCityData().SetReturnPoint(true, Vector3(FoodStoreRoofX, 0.0f, 0.0f), 1.0f);
    std::string log;
    ASSERT_NE(Enter(&log), nullptr);
    EXPECT_EQ(town->GetCurrentShop(), CityState::FoodStore);
    EXPECT_EQ(log.find("npc1_hello"), std::string::npos) << log;
    // The log is replaced here, so this checks the first frame by itself: the greeting must not
    // merely be put off until the town runs.
    log = Frames(1);
    EXPECT_EQ(log.find("npc1_hello"), std::string::npos) << log;
    // Into the bank's roof: the bank clerk's hello, then the food store's
    // bye is tried (no voice of this sound device is ever still speaking).
    log = WalkTo(BankRoofX);
    EXPECT_EQ(town->GetCurrentShop(), CityState::Bank);
    // Both lines come from the same walk, so their places in one log show which was spoken first.
    const size_t hello = log.find("npc6_hello");
    const size_t bye = log.find("npc1_bye");
    ASSERT_NE(hello, std::string::npos) << log;
    ASSERT_NE(bye, std::string::npos) << log;
    EXPECT_LT(hello, bye);
    // The character right after the name is the number of the variant, expected from 1 to 5. Which
    // one is spoken is left open.
    const char number = log[hello + std::string("npc6_hello").size()];
    EXPECT_GE(number, '1');
    EXPECT_LE(number, '5');
    // Out on the street: only the bye.
    log = WalkTo(-20.0f);
    EXPECT_EQ(town->GetCurrentShop(), CityState::NoShop);
    EXPECT_NE(log.find("npc6_bye"), std::string::npos) << log;
    // The search is for the bare ending, so a hello from whichever shop would fail the test.
    EXPECT_EQ(log.find("_hello"), std::string::npos) << log;
}

// A stable of level 1 does not count as enough: the two entries 3002 and 3003 are listed but
// greyed. Choosing one all the same opens a message box in place of the shop.
TEST_F(TownTest, TheFoodStoreOffersFourEntriesAndRefusesHorsesWithoutAStable)
{
    ASSERT_NE(Enter(), nullptr);
    GameData::Instance()->SetFacilityLevel(GameData::Stable, 1);
    WalkTo(FoodStoreShopX);
    ASSERT_TRUE(List().IsVisible());
    const std::vector<ContextActionItem::Entry>& entries = List().GetEntries();
    // The count is asserted before the loop, since the loop reads the four expected actions by the
    // same index.
    ASSERT_EQ(entries.size(), 4u);
    const int actions[] = { 3001, 3004, 3002, 3003 };
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].actionId, actions[i]);
        EXPECT_EQ(entries[i].disabled, actions[i] == 3002 || actions[i] == 3003) << actions[i];
    }
    Choose(3002);
    Frames(1);
    EXPECT_NE(MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName), nullptr);
    // This refusal closes the list and clears the choice to -1, so the box does not open again in
    // the next frame. No return point may be stored either, because the avatar has not left the
    // town.
    EXPECT_FALSE(List().IsVisible());
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending());
    EXPECT_FALSE(GameData::Instance()->GetCityData().HasReturnPoint());
    EXPECT_EQ(town->GetContextAction(), -1);
}

TEST_F(TownTest, WithAStableTheSaddlesEntrySwitchesToTheShop)
{
    ASSERT_NE(Enter(), nullptr);
    // Level 2 is where the entries become available; the test before this one uses level 1.
    GameData::Instance()->SetFacilityLevel(GameData::Stable, 2);
    WalkTo(FoodStoreShopX);
    ASSERT_TRUE(List().IsVisible());
    EXPECT_FALSE(List().IsEntryDisabled(3003));
    Choose(3003);
    Frames(1);
    // The switch is still pending at this point, so its name and parameters can be read. The mode
    // tells the shop's screen which shop and which goods to show.
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CityShopMenuState");
    const String* mode = MainProgram::Instance()->GetPendingParameters().Find("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, "foodStore_saddles");
}

TEST_F(TownTest, ThePharmacyStoresWhereTheAvatarStoodAndTheNextVisitStartsThere)
{
    ASSERT_NE(Enter(), nullptr);
    // Half a unit off the centre is still inside the sphere, which reaches from 28 to 32. It makes
    // the stored place differ from the trigger's own, so storing the trigger's position would be
    // noticed.
    WalkTo(PharmacyShopX + 0.5f);
    // The angle is set after the walk and before the choice, because the place and the heading are
    // stored when the choice is carried out.
    town->GetAvatar()->SetAngle(2.0f);
    ASSERT_TRUE(List().IsVisible());
    ASSERT_EQ(List().GetEntries().size(), 1u);
    Choose(3000);
    Frames(1);
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CityShopMenuState");
    const String* mode = MainProgram::Instance()->GetPendingParameters().Find("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, "pharmacy");
    EXPECT_FALSE(List().IsVisible());
    const CityData& stored = GameData::Instance()->GetCityData();
    ASSERT_TRUE(stored.HasReturnPoint());
    EXPECT_FLOAT_EQ(stored.GetReturnPosition().x, PharmacyShopX + 0.5f);
    // Back from the shop's screen.
    ASSERT_NE(Enter(), nullptr);
    // The avatar is fetched again through the town, since Enter has set that pointer anew and what
    // the first visit handed out is no longer to be relied on.
    const Vector3 back = WorldPlace::PositionOf(town->GetAvatar());
    EXPECT_FLOAT_EQ(back.x, PharmacyShopX + 0.5f);
    EXPECT_FLOAT_EQ(back.z, 0.0f);
    EXPECT_FLOAT_EQ(town->GetAvatar()->GetAngle(), 2.0f);
    // The return point is used up by the arrival, so a later visit that stores nothing begins at
    // the default place again.
    EXPECT_FALSE(GameData::Instance()->GetCityData().HasReturnPoint());
}

// Unlike the food store's refusal, this one leaves the list standing below the message box. The
// second half relies on that: it chooses the same entry again without walking out and back in.
TEST_F(TownTest, AnOwnedQualificationIsRefusedWithTheListLeftOpen)
{
    ASSERT_NE(Enter(), nullptr);
    GameData::Instance()->SetItemCount(CityState::ExerciseTherapyQualification, 1);
    WalkTo(QualificationX);
    ASSERT_TRUE(List().IsVisible());
    EXPECT_TRUE(List().IsEntryDisabled(3008));
    Choose(3008);
    Frames(1);
    EXPECT_NE(MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName), nullptr);
    EXPECT_TRUE(List().IsVisible());
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending());
    // Without it, the academy's screen.
    GameData::Instance()->SetItemCount(CityState::ExerciseTherapyQualification, 0);
    Choose(3008);
    Frames(1);
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "AcademyMenuState");
    const String* mode = MainProgram::Instance()->GetPendingParameters().Find("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, "qualification");
}

TEST_F(TownTest, LeavingTheShopTriggersClosesTheList)
{
    ASSERT_NE(Enter(), nullptr);
    WalkTo(PharmacyShopX);
    ASSERT_TRUE(List().IsVisible());
    Choose(3005); // another shop's action: nothing happens here
    Frames(1);
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending());
    // At -20 the avatar is 18 units clear of the nearest sphere. The 30 frames, 0.6 seconds, give
    // the list time to fade, as it is not gone at once.
    WalkTo(-20.0f, 30);
    EXPECT_FALSE(List().IsVisible());
    EXPECT_EQ(town->GetContextAction(), -1);
}

TEST_F(TownTest, TheGateLeadsBackToTheYardAndMessagesAreAnswered)
{
    ASSERT_NE(Enter(), nullptr);
    // The gate needs no choice from a list: standing in it is enough to ask for the yard.
    WalkTo(GateX);
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CourtyardState");
    EXPECT_EQ(town->OnMessage(Id("SleepConfirm"), nullptr), 0);
    ConsoleCapture quiet;
    // The confirmed sleep shows in the result of the next update, which is false once the day is
    // over.
    EXPECT_FALSE(town->Update(0.02f)) << "the day has ended";
}

// The half turn of Pi in Pi / 5 seconds means 5 radians a second. Stopping 0.06 seconds short
// leaves about 0.06 * 5 = 0.3 radians, which is why the first check asks for more than 0.25; the
// missing 0.06 seconds then have to close the gap.
TEST_F(TownTest, AHalfTurnTakesAFifthOfPiSeconds)
{
    ASSERT_NE(Enter(), nullptr);
    ScriptedActions actions;
    // Every walking action gets a value of its own, at rest, before forward alone is pressed.
    for (int action : { GameAction::WalkToPointer, GameAction::WalkLeft, GameAction::WalkRight,
             GameAction::WalkForward, GameAction::WalkBack, GameAction::WalkRun })
        actions.held[action] = 0.0f;
    actions.held[GameAction::WalkForward] = 1.0f;
    InputController::Instance()->RegisterInputMapper(&actions);
    InputController::Instance()->SetEnabled(true);
    Avatar& avatar = *town->GetAvatar();
    {
        ConsoleCapture quiet;
        // Where the key leads along the avatar's camera.
        town->UpdateMovement(1.0f);
        // The heading depends on the camera, so it is not written down as a number: one second of
        // walking lets the avatar settle on it first.
        const float target = avatar.GetAngle();
        avatar.SetAngle(target + Pi);
        town->UpdateMovement(Pi / 5.0f - 0.06f);
        // AngleDifference is used in place of a plain subtraction, because target + Pi may lie a
        // full turn away from the same heading in the avatar's own range.
        EXPECT_GT(std::fabs(AngleDifference(avatar.GetAngle(), target)), 0.25f);
        town->UpdateMovement(0.06f);
        EXPECT_NEAR(AngleDifference(avatar.GetAngle(), target), 0.0f, 1e-4f);
    }
    // The mapper is a local variable, so it has to be unregistered before it goes out of scope, or
    // the controller would keep a pointer to it. Switching input off leaves the shared controller
    // quiet for the next test.
    InputController::Instance()->UnregisterInputMapper(&actions);
    InputController::Instance()->SetEnabled(false);
}

TEST_F(TownTest, TheOpenMapHoldsTheAvatarAndTheCameraWhileTheClockGoesOn)
{
    ASSERT_NE(Enter(), nullptr);
    ScriptedActions actions;
    actions.held[GameAction::WalkForward] = 1.0f;
    InputController::Instance()->RegisterInputMapper(&actions);
    InputController::Instance()->SetEnabled(true);
    Hud::Instance()->ToggleOverviewMap();
    Avatar& avatar = *town->GetAvatar();
    // One radian away from the present heading, with the forward key held, so that steering would
    // turn the avatar visibly within the frames that follow.
    const float heading = avatar.GetAngle() + 1.0f;
    avatar.SetAngle(heading);
    const float before = GameData::Instance()->GetTime();
    Frames(1);
    // Taken after the first frame with the map open and kept as a copy, so that the camera's later
    // matrix can be compared with it.
    const Matrix4 view = town->GetAvatarCamera()->GetViewMatrix();
    // Carried off by a script, say: the camera would follow if it ran.
    WorldPlace::MoveModel(&avatar, Vector3(-20.0f, 0.0f, 0.0f));
    Frames(10);
    EXPECT_TRUE(town->IsOverviewMapOpen());
    EXPECT_NE(MainProgram::Instance()->FindOverlay("CityOverviewMap"), nullptr);
    EXPECT_FLOAT_EQ(avatar.GetAngle(), heading) << "not steered";
    // Compared byte by byte, without a tolerance: a held camera is expected to keep exactly the
    // same matrix, and even a small drift towards the moved avatar counts as a failure.
    EXPECT_EQ(std::memcmp(&view, &town->GetAvatarCamera()->GetViewMatrix(), sizeof(Matrix4)), 0) << "camera held";
    EXPECT_GT(GameData::Instance()->GetTime(), before);
    // The request cleared, the map counts as closed again.
    Hud::Instance()->ToggleOverviewMap();
    Frames(1);
    EXPECT_FALSE(town->IsOverviewMapOpen());
    EXPECT_NE(std::memcmp(&view, &town->GetAvatarCamera()->GetViewMatrix(), sizeof(Matrix4)), 0)
        << "the camera follows again";
    InputController::Instance()->UnregisterInputMapper(&actions);
    InputController::Instance()->SetEnabled(false);
}

// These functions are static and need no running town, so this is a plain test. A roof's number
// matters as well as its name: Bank3 belongs to the bank, while Bank4 and a shop trigger give
// NoShop.
TEST(TownSums, EveryRoofTriggerNamesItsShopAndItsVoice)
{
    const std::pair<const char*, int> roofs[] = { { "RoofTriggerFoodStore2", CityState::FoodStore },
        { "RoofTriggerMedicalCenter1", CityState::MedicalCenter }, { "RoofTriggerAgency2", CityState::Agency },
        { "RoofTriggerBank3", CityState::Bank }, { "RoofTriggerAcademy1", CityState::Academy },
        { "RoofTriggerClothingStore2", CityState::ClothingStore }, { "RoofTriggerPharmacy1", CityState::Pharmacy },
        { "RoofTriggerBank4", CityState::NoShop }, { "TriggerBankShop", CityState::NoShop } };
    for (const auto& [name, shop] : roofs)
        EXPECT_EQ(CityState::ShopOfRoofTrigger(name), shop) << name;
    EXPECT_STREQ(CityState::ShopVoice(CityState::Bank), "npc6");
    EXPECT_STREQ(CityState::ShopVoice(CityState::Pharmacy), "npc2");
    // NoShop has no voice and gives null, so a caller has to check before it builds a sound's name
    // from the result.
    EXPECT_EQ(CityState::ShopVoice(CityState::NoShop), nullptr);
}

} // namespace
