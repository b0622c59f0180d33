// The sample's riding course as the ride reads it: "RidingState" on level
// "fields" over sample/ (the null device, the sample horse of the
// catalogue in slot 0, its first-time hints shown from the yard's boxes)
// loads every file without a complaint, reads each obstacle, pick-up and
// the flock, and rides over the low fence and to a pick-up through the
// ride's own frame; the yard's trigger file holds the way out to the fields.
#include "Game/Characters/Population/BoidGroup.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/HorseCatalogItemProxy.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Horse.h"
#include "Game/Places/RidingState.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/TerrainObstacle.h"
#include "Game/World/TerrainPickUp.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"
#include "Support/ScriptedActions.h"
#include "Support/TempFolder.h"
#include "tools/Kit/SampleHorses.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// What must never show in a sound load of the sample.
const char* const Complaints[] = { "***ERROR: ", "Failed to load", "Could not find Text", "Factory: could not create",
    "Could not create Dynamic Object", "not found" };

// Lists the members of the named cast that are of type Element, in cast order, leaving out those
// of other types. A missing cast gives an empty list, so callers check the size. The pointers are
// borrowed from the cast and must not be deleted.
template <class Element> std::vector<Element*> MembersOf(const char* castName)
{
    std::vector<Element*> found;
    const Cast* cast = CastManager::Instance()->GetCast(castName);
    for (int i = 0; cast != nullptr && i < cast->GetMemberCount(); ++i) {
        if (auto* element = dynamic_cast<Element*>(cast->GetMemberAt(i).object))
            found.push_back(element);
    }
    return found;
}

// A test calls Enter before Ride or PlaceHorse, since both use the state without a check; a test
// that needs no ride leaves it null.
class SampleFields : public testing::Test
{
protected:
    void SetUp() override
    {
        StartNullGraphics();
        // Lives to the end of SetUp, so that the start-up's prints stay out of the test log and
        // out of what Enter returns.
        ConsoleCapture quiet;
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "data/common");
        FileSystem::Instance()->SetAlias("<TP>", "Textures");
        TextManager::Instance()->Clear();
        // Read through "<CP>", so the alias has to be set first; the clearing before it removes
        // texts left by another test.
        TextManager::Instance()->LoadFile("<CP>/text_english.csv");
        Anim::Sinew::Instance()->Init();
        MusicPlayer::Instance()->LoadMusicList("<CP>\\Sfx\\music.txt");
        *MainProgram::Instance() = MainProgram();
        // The catalogue is filled before the horse of slot 0 is made with a catalogue number.
        Kit::FillSampleHorses(HorseCatalog::Instance()->GetProxy());
        GameData* data = GameData::Instance();
        // The new game comes first, so that it cannot undo the horse and the current slot set
        // after it.
        data->ResetNewGame();
        HorseData horse(String("Star"), HorseCatalogItemProxy::FixedCount);
        horse.SetUniqueId(100);
        data->GetHorseData(0) = horse;
        data->SetCurrentHorse(0);
        MenuManager::Instance()->Init();
        Cursor::Instance()->Init();
        // Hands over the address of a fixture member, so TearDown must unregister it before the
        // fixture is destroyed.
        InputController::Instance()->RegisterInputMapper(&actions);
        InputController::Instance()->SetEnabled(true);
    }

    void TearDown() override
    {
        ConsoleCapture quiet;
        MenuManager::Instance()->CloseAllImmediately();
        // Several hint boxes may be open under the same name; each turn looks up one and removes
        // it, until none is found.
        while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
            MainProgram::Instance()->RemoveOverlay(box);
        // Null when the test never entered the fields. The state leaves while the menus, the scene
        // and the device it used are still up.
        if (state != nullptr)
            state->Exit();
        state.reset();
        InputController::Instance()->UnregisterInputMapper(&actions);
        MenuManager::Instance()->Reset();
        MenuManager::Instance()->Exit();
        Cursor::Instance()->Exit();
        MainProgram::Instance()->Exit();
        // The game data and the catalogue outlive the test, so the sample horse and its entries
        // are taken out again.
        GameData::Instance()->ClearHorseSlot(0);
        HorseCatalog::Instance()->GetProxy() = HorseCatalogItemProxy();
        Anim::Sinew::Instance()->Shutdown();
        GraphicsManager::Instance()->Exit();
        TextManager::Instance()->Clear();
        for (const char* alias : { "<TP>", "<CP>" })
            FileSystem::Instance()->RemoveAlias(alias);
    }

    // Enters the fields; what the entering printed.
    std::string Enter()
    {
        state = std::make_unique<RidingState>();
        StateParameters parameters;
        // The level has to be known before Init, which loads it.
        parameters.Add("level", "fields");
        state->SetParameters(parameters);
        ConsoleCapture console;
        state->Init();
        // The result is made before the local capture is destroyed, so the text outlives it.
        return console.Text();
    }

    // Frames of the ride; what they printed.
    std::string Ride(float seconds, float dt = 0.05f)
    {
        ConsoleCapture console;
        // Runs whole frames. The small margin keeps float rounding from adding one: 0.2 s at 0.05
        // s gives 4 frames, and 0.05 s at 1/60 s gives 3. A remainder counts as a full frame, so
        // 0.06 s at 0.05 s gives 2.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            state->Update(dt);
        return console.Text();
    }

    // Changes a copy of the present transform, so that its other parts are kept, and then sets the
    // riding heading separately. It needs a horse, so the state must have been entered.
    void PlaceHorse(const Vector3& at, float heading) const
    {
        Matrix4 placed = *state->GetHorse()->GetTransform();
        placed.SetTranslation(at.x, at.y, at.z);
        state->GetHorse()->SetTransform(placed);
        state->GetHorse()->SetRidingHeading(heading);
    }

    WorkingFolder working { FENHAVEN_SAMPLE_DIR };
    ScriptedActions actions;
    std::unique_ptr<RidingState> state;
};

TEST_F(SampleFields, TheFieldsLoadWithoutAComplaintWithEveryObstaclePickUpAndTheFlock)
{
    const std::string log = Enter();
    for (const char* complaint : Complaints)
        EXPECT_EQ(log.find(complaint), std::string::npos) << complaint << "\n" << log;
    // An ASSERT, because going on without a horse would make the ride below meaningless.
    ASSERT_NE(state->GetHorse(), nullptr) << log;
    EXPECT_EQ(std::string(state->GetLevelParameter().levelMusic.CStr()), "fenhavenEchosMusic");

    const std::vector<TerrainObstacle*> obstacles = MembersOf<TerrainObstacle>("Obstacle");
    std::set<int> jumpTypes;
    // Stays -1 when no obstacle carries a bonus; the comparison with the proxies below then fails
    // unless a proxy has that id too.
    int jumpBonus = -1;
    for (const TerrainObstacle* obstacle : obstacles) {
        jumpTypes.insert(obstacle->GetJumpType());
        if (obstacle->GetBonusId() >= 0)
            jumpBonus = obstacle->GetBonusId();
    }
    EXPECT_EQ(obstacles.size(), 5u);
    // Five obstacles and five different types together mean exactly one obstacle of each type.
    EXPECT_EQ(jumpTypes,
        (std::set<int> { TerrainObstacle::Low, TerrainObstacle::Medium, TerrainObstacle::High, TerrainObstacle::Wide,
            TerrainObstacle::Down }));

    const std::vector<TerrainPickUp*> pickUps = MembersOf<TerrainPickUp>("PickUp");
    std::set<int> ids;
    std::vector<int> proxies;
    for (const TerrainPickUp* pickUp : pickUps) {
        ids.insert(pickUp->GetBonusId());
        EXPECT_GT(pickUp->GetBonusValue(), 0);
        if (pickUp->IsProxy())
            proxies.push_back(pickUp->GetBonusId());
    }
    EXPECT_EQ(pickUps.size(), 5u);
    EXPECT_EQ(ids.size(), 5u) << "every pick-up its own bonus";
    // Compares the whole list, so there must be exactly one proxy and its id must be the
    // obstacle's.
    EXPECT_EQ(proxies, std::vector<int> { jumpBonus }) << "the proxy is the one a jump collects";

    const std::vector<BoidGroup*> flocks = MembersOf<BoidGroup>("Boids");
    // Must stop the test on failure, as the next line reads the first flock.
    ASSERT_EQ(flocks.size(), 1u);
    EXPECT_GT(flocks[0]->GetBoidCount(), 0) << "the birds have their model";

    // Four frames, to catch complaints that appear when the ride first updates rather than while
    // it loads.
    const std::string frame = Ride(0.2f);
    for (const char* complaint : Complaints)
        EXPECT_EQ(frame.find(complaint), std::string::npos) << complaint << "\n" << frame;
}

TEST_F(SampleFields, AGallopOverTheLowFenceJumpsItAndRidingOverAPickUpCollectsIt)
{
    Enter();
    ASSERT_NE(state->GetHorse(), nullptr);
    actions.held[RidingState::UrgeOn] = 1.0f;
    // Urges in steps of half a second and stops at the first gallop; 60 steps limit the wait to 30
    // s of ride, so a horse that never gallops fails the check below instead of looping forever.
    for (int i = 0; i < 60 && !state->GetHorse()->IsGalloping(); ++i)
        Ride(0.5f);
    actions.held.erase(RidingState::UrgeOn);
    ASSERT_TRUE(state->GetHorse()->IsGalloping());
    GameData* data = GameData::Instance();
    // The later check measures the gain from here, so it does not rely on the total being zero.
    const int bonus = data->GetBonus();
    // Square to the low fence at (0, -40), at its jumping distance; frame
    // by frame the gallop carries the horse into the fence's 0.4 m window.
    PlaceHorse(Vector3(0.0f, 0.0f, -48.2f), 0.0f);
    // Short frames matter: at 10 m/s, say, a frame of 0.05 s covers 0.5 m and could step over the
    // 0.4 m window, while one of 1/60 s covers about 0.17 m.
    const std::string jump = Ride(0.05f, 1.0f / 60.0f);
    EXPECT_NE(jump.find("Jumped ObstacleLow at "), std::string::npos) << jump;
    EXPECT_TRUE(state->IsJumping());
    // The jump's own motion carries the horse on as it flies and lands it
    // beyond the fence.
    const auto along = [this] { return state->GetHorse()->GetTransform()->GetTranslation().z; };
    // Read after the jump has begun, so the 4 m below are gained in the jump. They alone would end
    // near -44, still before the fence, which is why the position is checked again after 1.5 s
    // more.
    const float takeOff = along();
    Ride(1.0f);
    EXPECT_GT(along(), takeOff + 4.0f);
    Ride(1.5f);
    EXPECT_GT(along(), -40.0f);
    // The first pick-up, worth 10, lies at (0, -20), the track's next.
    PlaceHorse(Vector3(0.0f, 0.0f, -20.5f), 0.0f);
    // A single frame, from half a metre short of the pick-up.
    Ride(0.05f);
    // The 10 here names the bonus; the 10 added to the total below is its worth.
    EXPECT_TRUE(data->IsBonusPickedUp(10));
    EXPECT_EQ(data->GetBonus(), bonus + 10);
    // Takes the mark back, so that the bonus does not stay collected in the shared game data.
    data->SetBonusPickedUp(10, false);
}

// Reads the yard's trigger file alone, without entering a level, and checks that the two triggers
// exist by name, not where they lead.
TEST_F(SampleFields, TheYardsTriggersLeadOutToTheFields)
{
    Cast* triggers = CastManager::Instance()->CreateCast(
        "Trigger", "<CP>\\levels\\courtyard\\trigger.txt", CastManager::CurrentState);
    ASSERT_NE(triggers, nullptr);
    {
        // The block ends the capture before the checks, so that their failures are printed.
        ConsoleCapture quiet;
        CastManager::Instance()->LoadSettings(triggers, triggers->GetSettingsPath().CStr());
    }
    for (const char* name : { "TriggerGateFields", "TriggerGotoFields1" })
        EXPECT_NE(triggers->FindNamed(name), nullptr) << name;
    // No state was entered whose Exit could clear up, and TearDown removes no casts itself, so the
    // test does it here.
    CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
}

} // namespace
