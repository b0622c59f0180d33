// The paddock: its settings, the paths the horses take and give back, where
// a horse goes in, the scripts it keeps running within its limits, and the
// new day.
#include "tests/Game/Horses/YardHorseFixture.h"

#include "Game/Horses/Paddock.h"
#include "Game/World/Path.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "tests/Game/Data/SettingsText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// A script that runs until the test finishes it.
class HeldScript : public HorseScript
{
public:
    explicit HeldScript(const ScriptParameters& given)
        : parameters(given)
        , slot(parameters.GetObject<Horse>("horse")->GetSlotIndex())
        , type(parameters.ints["scriptType"])
    {
        // The map does not own the script; whoever started it does, and the tests reach it here to
        // end it. There is one entry a slot, so a slot's old script has to be gone before its next
        // one is made.
        Held()[slot] = this;
    }
    // Uses the copied slot and not the horse, which may already be deleted when its script is
    // dropped.
    ~HeldScript() override { Held().erase(slot); }

    void Update(float) override { }
    bool IsFinished() const override { return finished; }
    ScriptParameters& GetParameters() override { return parameters; }

    static std::map<int, HeldScript*>& Held()
    {
        static std::map<int, HeldScript*> held;
        return held;
    }
    // Has the signature of a script maker, so the fixture can hand it to HorseScript. A name stays
    // in Names after its script has ended: Names is the history, Held the present.
    static std::unique_ptr<HorseScript> Make(const char* name, const ScriptParameters& parameters)
    {
        Names().push_back(name);
        return std::make_unique<HeldScript>(parameters);
    }
    static std::vector<std::string>& Names()
    {
        static std::vector<std::string> names;
        return names;
    }

    // Declared ahead of slot and type because members are initialised in order of declaration and
    // both of those are read out of this copy.
    ScriptParameters parameters;
    int slot;
    int type;
    bool finished = false;
};

class PaddockTest : public YardHorseTest
{
protected:
    void SetUp() override
    {
        YardHorseTest::SetUp();
        // The real maker is kept before it is replaced, for TearDown and for the one test that
        // runs the yard's own scripts.
        realMaker = HorseScript::GetMaker();
        HorseScript::SetMaker(HeldScript::Make);
        HeldScript::Names().clear();
        // A fixed seed makes a run with random choices repeatable.
        SetSeed(59);
        paths = CastManager::Instance()->CreateCast(Paddock::PathsCast, "", CastManager::CurrentState);
        settings = CastManager::Instance()->CreateCast("Paddock", "", CastManager::CurrentState);
        paddock->Init(settings);
        // Emptied after Init, so the paddock hands out just the paths that a test adds itself.
        paddock->GetParameter().paths.clear();
    }

    void TearDown() override
    {
        // The paddock is a single instance that outlives the test, so it is emptied while its
        // casts still exist. Horses or scripts left in it would otherwise show up in the next
        // test.
        paddock->Clear();
        paddock->NewDay();
        CastManager::Instance()->RemoveCast(settings);
        CastManager::Instance()->RemoveCast(paths);
        HorseScript::SetMaker(realMaker);
        YardHorseTest::TearDown();
    }

    // A path of the cast "Paths", listed in the paddock's settings.
    void AddPath(const char* name, std::vector<Vector3> points, bool listed = true)
    {
        auto* path = new Path;
        path->Clear();
        for (const Vector3& point : points)
            path->AddPoint(point);
        paths->Add(path, name, true);
        // The false is the path's taken mark: a path starts out free.
        if (listed)
            paddock->GetParameter().paths.push_back({ String(name), false });
    }

    void AddStraightPaths(int count)
    {
        // The paths run along +z, one unit apart. With at least as many paths as horses no horse
        // is left without one, so a test can look at the scripts alone.
        for (int i = 0; i < count; ++i) {
            const std::string name = "Walk" + std::to_string(i);
            AddPath(name.c_str(), { Vector3(float(i), 0.0f, 0.0f), Vector3(float(i), 0.0f, 5.0f) });
        }
    }

    // Returns what the paddock printed during the frame, and keeps it off the console.
    std::string Update(float dt = 0.1f)
    {
        return Quiet([&] { paddock->Update(dt); });
    }

    int ScriptlessHorses() const
    {
        int count = 0;
        for (int slot = 0; slot < Paddock::SlotCount; ++slot)
            count += paddock->IsInPaddock(slot) && !paddock->HasScript(slot) ? 1 : 0;
        return count;
    }

    Paddock* paddock = Paddock::Instance();
    Cast* paths = nullptr;
    Cast* settings = nullptr;
    HorseScript::Maker realMaker = nullptr;
};

TEST(PaddockParameterTest, TheLimitsAndThePathCountAreBroughtIntoRange)
{
    struct Case
    {
        int maxScripts;
        int maxWalkScripts;
        const char* pathCount;
        int expectedMax;
        int expectedWalk;
        size_t expectedPaths;
        bool warned;
    };
    // A walk limit above the script limit is cut to it (5 becomes 2), and both limits are at least
    // 1. The path count is held between 1 and MaxPathCount, and only a changed path count is
    // reported: the limits of 0 are raised in silence as far as this log check goes.
    const Case cases[] = {
        { 2, 5, "3", 2, 2, 3, false },
        { 0, 0, "0", 1, 1, 1, true },
        { 3, 1, "2000000000", 3, 1, PaddockParameter::MaxPathCount, true },
        { 3, 1, "-7", 3, 1, 1, true },
    };
    for (const Case& c : cases) {
        PaddockParameter written;
        written.maxScripts = c.maxScripts;
        written.maxWalkScripts = c.maxWalkScripts;
        written.paths = { { String("North"), true }, { String("South"), false }, { String("East"), false } };
        std::string text = WriteSettings(written, "Constants");
        EXPECT_FALSE(written.paths[0].taken) << "writing clears the marks too";
        // The count is altered in the written text because the structure cannot hold one that
        // disagrees with its list of three. A count such as -7 can only arrive by way of the text.
        const std::string count = "\"Path Count\" 3";
        ASSERT_NE(text.find(count), std::string::npos) << text;
        text.replace(text.find(count), count.size(), std::string("\"Path Count\" ") + c.pathCount);

        PaddockParameter read;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ReadSettings(text, read);
        // Both streams are joined, so the check does not depend on which of them carries the
        // warning.
        const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(read.maxScripts, c.expectedMax) << c.pathCount;
        EXPECT_EQ(read.maxWalkScripts, c.expectedWalk) << c.pathCount;
        EXPECT_EQ(read.paths.size(), c.expectedPaths) << c.pathCount;
        EXPECT_EQ(log.find("Path Count") != std::string::npos, c.warned) << c.pathCount << ": " << log;
        // Guards the index: a count brought up to 1 leaves no second path to look at.
        if (c.expectedPaths >= 2)
            EXPECT_STREQ(read.paths[1].name.CStr(), "South");
    }
}

TEST_F(PaddockTest, AHorsePutInFacesAlongItsPathAndTakingItOutFreesThePathForTheNext)
{
    // The first stretch runs from x = 4 to x = 5 at the same z, its direction is (1, 0, 0). Angles
    // count from +z towards +x, which makes this a quarter turn; the later bend towards +z must
    // not matter.
    AddPath("Loop", { Vector3(4.0f, 0.0f, 2.0f), Vector3(5.0f, 0.0f, 2.0f), Vector3(5.0f, 0.0f, 6.0f) });
    Horse* first = MakeHorse(0);
    Horse* second = MakeHorse(1);
    paddock->PutHorse(0, false);
    ASSERT_TRUE(paddock->IsInPaddock(0));
    ASSERT_NE(paddock->GetPath(0), nullptr);
    EXPECT_EQ(GameData::Instance()->GetHorseData(0).GetLocation(), HorseData::InPaddock);
    EXPECT_EQ(first->GetTransform()->GetTranslation(), Vector3(4.0f, 0.0f, 2.0f));
    EXPECT_NEAR(first->GetAngle(), HalfPi, 1e-5f) << "facing +x, along the first stretch";
    EXPECT_NEAR(first->GetTransform()->GetRotation().GetRow2().x, 1.0f, 1e-5f);
    EXPECT_TRUE(first->GetModel()->FindTracker(Paddock::IdleLoop)->IsActive());

    // With true the horse is to fade over to its path, with false it is placed there at once.
    // Lacking a path it gets no fade and stays in state 0.
    paddock->PutHorse(1, true);
    EXPECT_EQ(paddock->GetPath(1), nullptr) << "the only path is taken";
    EXPECT_EQ(second->GetState(), 0) << "no path, no move";

    Quiet([&] { paddock->RemoveHorse(0); });
    EXPECT_FALSE(paddock->IsInPaddock(0));
    EXPECT_EQ(GameData::Instance()->GetHorseData(0).GetLocation(), HorseData::TakenOut);
    // The path is free at this moment. Asking for the empty slot 2 must not claim it, or horse 1
    // would find none below.
    paddock->PutHorse(2, true);
    Horse* third = HorseManager::Instance()->GetHorse(2);
    EXPECT_EQ(third, nullptr) << "no horse in slot 2: nothing is put in";
    // Horse 1 went in without a path, so it leaves and goes in again to be given the freed one.
    Quiet([&] { paddock->RemoveHorse(1); });
    paddock->PutHorse(1, true);
    EXPECT_NE(paddock->GetPath(1), nullptr) << "freed by the first horse";
    EXPECT_EQ(second->GetState(), 6) << "fading over to the path";
    EXPECT_EQ(paddock->CountHorses(), 1);
}

TEST_F(PaddockTest, AMissingOrShortPathLeavesTheHorseStandingWithoutOneAndNeverWalking)
{
    // Two unusable entries: a single point gives no stretch to walk along, and "Nowhere" is listed
    // but not in the cast.
    AddPath("Stub", { Vector3(1.0f, 0.0f, 1.0f) });
    paddock->GetParameter().paths.push_back({ String("Nowhere"), false });
    for (int slot : { 0, 1 }) {
        Horse* horse = MakeHorse(slot);
        Matrix4 placed = Matrix4::Identity;
        // A place of its own, away from the path's point, shows that PutHorse does not move a
        // horse for which it found no path.
        placed.SetTranslation(9.0f, 0.0f, 9.0f);
        horse->SetTransform(placed);
        const std::string log = Quiet([&] { paddock->PutHorse(slot, false); });
        EXPECT_TRUE(paddock->IsInPaddock(slot));
        EXPECT_EQ(paddock->GetPath(slot), nullptr);
        EXPECT_NE(log.find("the horse stands"), std::string::npos) << log;
        EXPECT_EQ(horse->GetTransform()->GetTranslation(), Vector3(9.0f, 0.0f, 9.0f));
    }
    for (int frame = 0; frame < 50; ++frame) {
        Update();
        // Only the flag is set here. The paddock removes the scripts in its own Update, so the map
        // does not change under this loop, and new scripts have to be chosen again and again.
        for (auto& [slot, script] : HeldScript::Held())
            script->finished = true;
    }
    for (const std::string& name : HeldScript::Names())
        EXPECT_NE(name, "HorseFollowPath");
    // Without this the check on the names would also pass if no script had ever started.
    EXPECT_GT(HeldScript::Names().size(), 20u) << "they idle and graze";
}

TEST_F(PaddockTest, ThreeScriptsAtMostRunAtOnceAndOneWalk)
{
    AddStraightPaths(4);
    for (int slot = 0; slot < Paddock::SlotCount; ++slot) {
        MakeHorse(slot);
        paddock->PutHorse(slot, false);
    }
    ASSERT_EQ(paddock->GetParameter().maxScripts, 3);
    // One frame is enough to fill all three places; scripts are not handed out one a frame.
    Update();
    EXPECT_EQ(paddock->GetScriptCount(), 3);
    EXPECT_EQ(ScriptlessHorses(), 1) << "one stands until a script finishes";
    EXPECT_LE(paddock->GetWalkScriptCount(), 1);

    // Scripts end at random; the limits always hold and a freed place is
    // taken in the next frame.
    for (int frame = 0; frame < 200; ++frame) {
        // Every third frame the script of the lowest slot in use is ended, which keeps places
        // opening up for the 200 frames.
        if (!HeldScript::Held().empty() && frame % 3 == 0)
            HeldScript::Held().begin()->second->finished = true;
        Update();
        EXPECT_LE(paddock->GetScriptCount(), 3);
        // Counted from the live scripts themselves, so the paddock's own counters are compared
        // with something they do not feed.
        int walks = 0;
        for (auto& [slot, script] : HeldScript::Held())
            walks += script->type == Paddock::WalkScript ? 1 : 0;
        EXPECT_LE(walks, 1);
        EXPECT_EQ(walks, paddock->GetWalkScriptCount());
        EXPECT_EQ(int(HeldScript::Held().size()), paddock->GetScriptCount());
    }
    // Shows that walks did happen; a limit of one would hold just as well with none.
    EXPECT_GT(std::count(HeldScript::Names().begin(), HeldScript::Names().end(), "HorseFollowPath"), 0);

    Quiet([&] { paddock->RemoveHorse(0); });
    EXPECT_FALSE(paddock->HasScript(0));
    EXPECT_EQ(int(HeldScript::Held().size()), paddock->GetScriptCount());
}

TEST_F(PaddockTest, AScriptWhoseHorseWasReplacedIsDroppedBeforeItRunsAgain)
{
    AddStraightPaths(1);
    MakeHorse(0);
    paddock->PutHorse(0, false);
    Update();
    ASSERT_EQ(HeldScript::Held().count(0), 1u);
    MakeHorse(0); // the slot's horse is made anew: the old one is deleted
    // The script still refers to the deleted horse. This frame only drops it, and the slot's next
    // script comes a frame later, hence the second Update below.
    Update();
    EXPECT_EQ(HeldScript::Held().count(0), 0u) << "dropped, not run";
    EXPECT_EQ(paddock->GetScriptCount(), 0);
    Update();
    EXPECT_EQ(paddock->GetScriptCount(), 1) << "the new horse gets its own";
}

TEST_F(PaddockTest, AHorseInViewOverNoGroundKeepsItsHeight)
{
    // The path is raised to 2 and there is no ground beneath it, so a height that fell back to 0
    // would show.
    AddPath("Raised", { Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 2.0f, 4.0f) });
    Horse* horse = MakeHorse(0);
    paddock->PutHorse(0, false);
    horse->SetInView(true);
    Update();
    EXPECT_FLOAT_EQ(horse->GetTransform()->GetTranslation().y, 2.0f);
}

TEST_F(PaddockTest, TheNewDayEmptiesThePaddock)
{
    AddStraightPaths(2);
    MakeHorse(0);
    paddock->PutHorse(0, false);
    Update();
    ASSERT_EQ(paddock->GetScriptCount(), 1);
    // Goes through the game data and not the paddock, which shows that the day's change reaches it
    // from there.
    Quiet([] { GameData::Instance()->NewDay(); });
    EXPECT_FALSE(paddock->IsInPaddock(0));
    EXPECT_EQ(paddock->GetScriptCount(), 0);
    EXPECT_EQ(paddock->GetPath(0), nullptr);
    EXPECT_TRUE(HeldScript::Held().empty());
}

TEST_F(PaddockTest, TheYardsScriptsRunForThePaddock)
{
    HorseScript::SetMaker(realMaker);
    AddStraightPaths(1);
    MakeHorse(0);
    paddock->PutHorse(0, false);
    for (int type = 0; type < Paddock::ScriptTypeCount; ++type) {
        // Indexed by script type, so the order has to match the paddock's numbering of its types.
        const char* names[] = { "PlayHorseIdle", "HorseFollowPath", "PlayGrazing" };
        ScriptParameters parameters;
        parameters.models["horse"] = HorseManager::Instance()->GetHorse(0);
        parameters.objects["horse"] = HorseManager::Instance()->GetHorse(0);
        parameters.objects["path"] = paddock->GetPath(0);
        parameters.ints["scriptType"] = type;
        std::unique_ptr<HorseScript> script = HorseScript::Start(names[type], parameters);
        ASSERT_NE(script, nullptr) << names[type];
        EXPECT_EQ(script->GetParameters().ints["scriptType"], type);
        // A tenth of a second lies well inside the shortest wait of 3 s, so no random draw can
        // finish the script here.
        script->Update(0.1f);
        EXPECT_FALSE(script->IsFinished()) << "each waits 3 to 5 s first";
    }
    const std::string log = Quiet([] { EXPECT_EQ(HorseScript::Start("NoSuchScript", {}), nullptr); });
    EXPECT_NE(log.find("NoSuchScript"), std::string::npos) << "the registry reports it";
    Update();
    EXPECT_TRUE(paddock->HasScript(0));
}

} // namespace
