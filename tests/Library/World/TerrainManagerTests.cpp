// The terrain manager over levels read like the game's: the deferred load,
// the quadtree, the cull pass with its level of detail, the ground, pick,
// sphere and trigger questions, the collision-mesh cache and the archetype
// cache across Init and Exit.
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainConditions.h"
#include "Library/World/TerrainSector.h"
#include "Library/World/TerrainTrigger.h"
#include "tests/Library/Core/Math/MathExpectations.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks the terrain manager against small levels that each test builds itself. The path is the
// same nearly throughout: archetypes are saved first, elements are added to a level text,
// LoadLevel writes and loads it, and the test then questions the manager. Drawing tests must call
// LookFrom before Update, because Update fills the opaque and transparent lists from the camera of
// that moment and InList reads the lists it left. Trigger tests pass a Walker to UpdateTriggers
// instead and collect callbacks in a TriggerListener. The manager is a shared instance counted by
// Init and Exit, so a test that calls either must leave the count at one for TearDown.
class TerrainManagerTest : public TerrainTest
{
protected:
    // The camera at eye looking at target, a quarter turn wide.
    static void LookFrom(const Vector3& eye, const Vector3& target = Vector3(0.0f, 0.0f, 0.0f))
    {
        GraphicsManager* graphics = GraphicsManager::Instance();
        graphics->SetMatrix(Matrix4::LookAt(eye, target, Vector3(0.0f, 1.0f, 0.0f)), MatrixStack::View);
        // The far plane at 5000 lies well beyond the largest distance a test looks from, 2000, so
        // an element missing there was dropped by its level of detail and not by the frustum.
        graphics->SetMatrix(Matrix4::PerspectiveFov(1.5f, 1.0f, 0.5f, 5000.0f, true), MatrixStack::Projection);
    }

    // Compares pointers over the whole list, so the answer doesn't depend on how the list is
    // sorted. It describes the last Update; moving the camera alone changes nothing.
    bool InList(const TerrainElement* element, bool transparent) const
    {
        const int count = transparent ? manager->GetTransparentCount() : manager->GetOpaqueCount();
        for (int i = 0; i < count; ++i) {
            if ((transparent ? manager->GetTransparent(i) : manager->GetOpaque(i)) == element)
                return true;
        }
        return false;
    }
};

// Something the triggers follow.
class Walker : public TerrainElement
{
public:
    // Replaces the whole transform and runs no update of the walker itself, so UpdateTriggers has
    // to work from the transform as it was set here.
    void MoveTo(const Vector3& p) { SetTransform(Matrix4::Translation(p)); }
};

// Records the trigger callbacks.
class TriggerListener
{
public:
    // The signature has to match the member pointer handed to CallIfTriggerActive. The counter
    // shows whether a call happened at all, since the other fields keep the values of the last
    // one.
    void OnTrigger(float value, TerrainTrigger* trigger, void* userData)
    {
        ++calls;
        lastValue = value;
        lastTrigger = trigger;
        lastUserData = userData;
    }
    int calls = 0;
    float lastValue = 0.0f;
    TerrainTrigger* lastTrigger = nullptr;
    void* lastUserData = nullptr;
};

// The counts differ on purpose. The tree holds 5 objects, the boxes; the element count is 6,
// because Lost is still an element without its archetype; the trigger is in neither and has a
// count of its own.
TEST_F(TerrainManagerTest, ALevelLoadsInOnePassAndEveryFoundElementEntersTheTree)
{
    SaveBoxAndVolume();
    Kit::LevelText level;
    for (int i = 0; i < 5; ++i)
        level.Add("TerrainElement", "Box" + std::to_string(i), "Box", Vector3(float(i) * 4.0f, 0.0f, 0.0f));
    // Found nowhere: it stays without bounds and must not stretch the tree.
    level.Add("TerrainElement", "Lost", "Nowhere", Vector3(0.0f, 0.0f, 0.0f));
    level.Add("TerrainTrigger", "Gate", "Volume", Vector3(0.0f, 0.0f, 0.0f));
    const std::string printed = LoadLevel(level);
    EXPECT_NE(printed.find("!!Warning!! Archetype 'Nowhere' not found!\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Quadtree Objects: 5 Depth: 3\n"), std::string::npos) << printed;
    // Each file is read once, in the one pass.
    const size_t first = printed.find("Loading archetype 'Box'...");
    // Has to stop the test on failure: npos + 1 wraps to 0, and the search below would then start
    // again from the beginning of the text.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(printed.find("Loading archetype 'Box'...", first + 1), std::string::npos);
    EXPECT_EQ(manager->GetArchetypeReferences("Box"), 5);
    EXPECT_EQ(manager->GetElementCount(), 6);
    EXPECT_EQ(manager->GetTriggerCount(), 1);
    const TerrainElement* box = Find("Box4");
    ASSERT_NE(box, nullptr);
    // Two, although Box was saved with a single mesh: its distances "0,1000" have two entries.
    EXPECT_EQ(box->GetLodCount(), 2);
    EXPECT_TRUE(box->IsRegistered());
    // Box4 stands at 4 * 4 = 16, so its bounds must have been moved to the element's place and not
    // left around the model's origin.
    ExpectNear(box->GetBounds().GetCenter(), Vector3(16.0f, 0.0f, 0.0f));
    const Quadtree::Node* root = manager->GetQuadtree().GetRoot();
    ASSERT_NE(root, nullptr);
    // The box centres run from x = 0 to x = 16. One unit beyond them on either side is the most
    // the root may cover; a wider root would mean that bounds other than the boxes' had been
    // merged in.
    EXPECT_GE(root->box.min.x, -1.0f - 1e-4f);
    EXPECT_LE(root->box.max.x, 17.0f + 1e-4f);
}

// Asks at one point for each reason a ground question can succeed or fail. GetGroundHeight and
// GetGroundInfo must agree at each point, and a miss is reported as height -1000 with no sector.
TEST_F(TerrainManagerTest, GroundQuestionsTakeOnlyWalkableSectors)
{
    SaveGround("Meadow");
    SaveGround("Pond", 16.0f, 0);
    SaveBoxAndVolume();
    Kit::LevelText level;
    level.Add("TerrainSector", "Meadow1", "Meadow", Vector3(0.0f, 2.0f, 0.0f));
    level.Add("TerrainSector", "Pond1", "Pond", Vector3(20.0f, 3.0f, 0.0f));
    // Stretched to 16 by 16 around (40, 8), so the question at that point does meet geometry, and
    // the miss comes from the element not being a sector.
    level.Add("TerrainElement", "Crate", "Box", Vector3(40.0f, 0.0f, 8.0f), 0.0f, Vector3(16.0f, 1.0f, 16.0f));
    LoadLevel(level);
    struct Case
    {
        float x, z, height;
        const char* sector;
    };
    const Case cases[] = {
        { 8.0f, 8.0f, 2.0f, "Meadow1" }, { 0.5f, 15.5f, 2.0f, "Meadow1" },
        { 28.0f, 8.0f, -1000.0f, nullptr }, // not walkable
        { 40.0f, 8.0f, -1000.0f, nullptr }, // not a sector
        { -5.0f, 8.0f, -1000.0f, nullptr }, // nothing there
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(manager->GetGroundHeight(c.x, c.z), c.height) << c.x << " " << c.z;
        // Height, colour and normal start with values that neither a hit nor a miss gives, so an
        // output that GetGroundInfo left unwritten would show up.
        float height = 7.0f;
        Color colour(0.5f, 0.5f, 0.5f);
        Vector3 normal(1.0f, 0.0f, 0.0f);
        const TerrainSector* sector = manager->GetGroundInfo(c.x, c.z, height, &colour, &normal);
        EXPECT_FLOAT_EQ(height, c.height);
        EXPECT_EQ(sector, c.sector != nullptr ? Find<TerrainSector>(c.sector) : nullptr);
        // Holds for misses as well: without ground the normal is straight up, so a caller can use
        // it without testing the sector first.
        ExpectNear(normal, Vector3(0.0f, 1.0f, 0.0f));
        if (sector == nullptr) {
            EXPECT_TRUE(colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f && colour.a == 1.0f);
        }
    }
    // Hidden ground still carries the walker.
    Find("Meadow1")->SetVisible(false);
    EXPECT_FLOAT_EQ(manager->GetGroundHeight(8.0f, 8.0f), 2.0f);
    // The setting is numbered from 1 and the accessor from 0: GROUNDTYPE1, saved as 3 by
    // SaveGround, is index 0.
    EXPECT_EQ(Find<TerrainSector>("Meadow1")->GetGroundType(0), 3);
}

// West covers x from 0 to 16 and East from 16 to 32. After West is deleted, x = 20 must still find
// East and x = 4 must find nothing, which also shows that no pointer to the deleted sector is
// followed.
TEST_F(TerrainManagerTest, AnElementLeavingMidLevelLeavesTheOthersFindable)
{
    SaveGround("Meadow");
    Kit::LevelText level;
    level.Add("TerrainSector", "West", "Meadow", Vector3(0.0f, 1.0f, 0.0f));
    level.Add("TerrainSector", "East", "Meadow", Vector3(16.0f, 1.0f, 0.0f));
    LoadLevel(level);
    Quiet([this] { CastManager::Instance()->DeleteObject(Find("West")); });
    // No Update in between: the question itself rebuilds the tree.
    EXPECT_FLOAT_EQ(manager->GetGroundHeight(20.0f, 8.0f), 1.0f);
    EXPECT_FLOAT_EQ(manager->GetGroundHeight(4.0f, 8.0f), -1000.0f);
    std::vector<TerrainElement*> near;
    Quiet([&] { manager->QuerySphere(Sphere(Vector3(20.0f, 1.0f, 8.0f), 1.0f), near); });
    // The sphere reaches only from x = 19 to 21, well inside East, so a second entry could only be
    // a duplicate or the deleted sector.
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], Find("East"));
}

TEST_F(TerrainManagerTest, AnElementOfAnotherFacilityLevelIsNeverDrawnHitOrTriggered)
{
    SaveGround("Meadow");
    SaveBoxAndVolume();
    // Present means that bit 0 of the mask is set: upgrades 1 gives 1 & 1 = 1, upgrades 2 gives 2
    // & 1 = 0. The query must be in place before LoadLevel, because presence is settled while the
    // level loads.
    TerrainConditions::SetPresenceQuery([](const char*, int mask) { return (mask & 1) != 0; });
    Kit::LevelText level;
    level.Add("TerrainSector", "Barn", "Meadow", Vector3(0.0f, 1.0f, 0.0f)).SetUpgrades(2);
    level.Add("TerrainElement", "Shed", "Box", Vector3(0.0f, 0.0f, 0.0f)).SetUpgrades(2);
    level.Add("TerrainElement", "Stable", "Box", Vector3(4.0f, 0.0f, 0.0f)).SetUpgrades(1);
    level.Add("TerrainTrigger", "ShedDoor", "Volume", Vector3(0.0f, 0.0f, 0.0f)).SetUpgrades(2);
    LoadLevel(level);
    // The query is static and would outlive this test. Taking it away here also shows that the
    // elements keep the answer they got while loading, as the checks below still find Shed absent.
    TerrainConditions::SetPresenceQuery(nullptr);
    EXPECT_EQ(manager->GetElementCount(), 1);
    EXPECT_EQ(manager->GetTriggerCount(), 0);
    // The absent element still exists and can be found by name; it just never received an
    // archetype, and so has nothing to draw or hit.
    EXPECT_EQ(Find("Shed")->GetArchetype(), nullptr);
    EXPECT_FLOAT_EQ(manager->GetGroundHeight(8.0f, 8.0f), -1000.0f);
    // From here both the origin and x = 4 are in view, so Shed isn't missing from the list for
    // being off screen.
    LookFrom(Vector3(2.0f, 3.0f, -10.0f));
    manager->Update(0.1f);
    ASSERT_EQ(manager->GetOpaqueCount(), 1);
    EXPECT_EQ(manager->GetOpaque(0), Find("Stable"));
    Walker walker;
    manager->UpdateTriggers(0.1f, &walker);
    EXPECT_FALSE(manager->IsTriggerActive("ShedDoor"));
}

// Both triggers share one place and one volume, so whatever tells them apart later comes from
// visibility alone. The tree counts one object, the post.
TEST_F(TerrainManagerTest, TriggersAnswerByTheirExactNameAndStayOutOfTheTree)
{
    SaveBoxAndVolume();
    Kit::LevelText level;
    level.Add("TerrainTrigger", "TriggerGotoCity1", "Volume", Vector3(10.0f, 0.0f, 10.0f));
    level.Add("TerrainTrigger", "Hidden", "Volume", Vector3(10.0f, 0.0f, 10.0f));
    level.Add("TerrainElement", "Post", "Box", Vector3(0.0f, 0.0f, 0.0f));
    const std::string printed = LoadLevel(level);
    EXPECT_NE(printed.find("Quadtree Objects: 1 Depth: 2\n"), std::string::npos) << printed;
    TerrainTrigger* gate = FindTerrainTrigger("TriggerGotoCity1");
    TerrainTrigger* hidden = FindTerrainTrigger("Hidden");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(hidden, nullptr);
    Walker walker;
    // Half a unit from the centre on x, inside the radius of 1. The squared distance expected
    // below is 0.5 * 0.5 = 0.25.
    walker.MoveTo(Vector3(10.5f, 0.0f, 10.0f));
    manager->UpdateTriggers(0.1f, &walker);
    EXPECT_TRUE(manager->IsTriggerActive("TriggerGotoCity1"));
    // Names are compared with their case, so the lower-case spelling finds no trigger.
    EXPECT_FALSE(manager->IsTriggerActive("triggergotocity1"));
    EXPECT_FLOAT_EQ(gate->GetDistanceSquared(), 0.25f);

    TriggerListener listener;
    int userData = 0;
    EXPECT_TRUE(
        manager->CallIfTriggerActive(2.5f, "TriggerGotoCity1", { &listener, &TriggerListener::OnTrigger }, &userData));
    EXPECT_FALSE(
        manager->CallIfTriggerActive(2.5f, "TriggerGotoCity2", { &listener, &TriggerListener::OnTrigger }, nullptr));
    // Still one: the second call named a trigger that doesn't exist, returned false and never
    // reached the listener.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FLOAT_EQ(listener.lastValue, 2.5f);
    EXPECT_EQ(listener.lastTrigger, gate);
    EXPECT_EQ(listener.lastUserData, &userData);

    // A hidden trigger keeps what it knew but is never active.
    hidden->SetVisible(false);
    manager->UpdateTriggers(0.1f, &walker);
    EXPECT_TRUE(hidden->IsInside());
    EXPECT_FALSE(manager->IsTriggerActive("Hidden"));
    // Three units from the centre, outside the radius of 1, so the next UpdateTriggers must take
    // back the inside state.
    walker.MoveTo(Vector3(13.0f, 0.0f, 10.0f));
    manager->UpdateTriggers(0.1f, &walker);
    EXPECT_FALSE(gate->IsInside());
    EXPECT_FALSE(manager->IsTriggerActive("TriggerGotoCity1"));

    // Never culled in or drawn.
    LookFrom(Vector3(5.0f, 3.0f, -10.0f), Vector3(5.0f, 0.0f, 5.0f));
    manager->Update(0.1f);
    EXPECT_EQ(manager->GetOpaqueCount(), 1);
    EXPECT_EQ(manager->GetTransparentCount(), 0);
}

TEST_F(TerrainManagerTest, TheLevelOfDetailSwitchesAtOnceWhenUnseenElseItCrossFades)
{
    ArchetypeModel box("Box");
    // Three distances for two meshes: L0 from 0 to 10, L1 from 10 to 1000, and nothing beyond
    // 1000.
    box.Settings().Text("LOD", "0,10,1000");
    box.Lod("BoxL0").Lod("BoxL1");
    Save(box, "Box");
    SaveGround("Meadow");
    Kit::LevelText level;
    level.Add("TerrainElement", "Crate", "Box", Vector3(0.0f, 0.0f, 0.0f));
    // Lies under the crate and gives the opaque list a second entry, without which the drawing
    // order could not be checked.
    level.Add("TerrainSector", "Field", "Meadow", Vector3(-8.0f, -1.0f, -8.0f));
    LoadLevel(level);
    TerrainElement* crate = Find("Crate");
    ASSERT_NE(crate, nullptr);
    const TerrainArchetype* archetype = crate->GetArchetype();

    // Five units away selects L0. The crate has not been seen before, so it appears at once and
    // goes straight to the opaque list.
    LookFrom(Vector3(0.0f, 0.0f, -5.0f));
    manager->Update(0.1f);
    EXPECT_EQ(crate->GetCurrentMesh(), archetype->GetLodMesh(0));
    EXPECT_TRUE(InList(crate, false));
    // Sectors are drawn first.
    EXPECT_EQ(manager->GetOpaque(0), Find("Field"));

    // At 50 units L1 is due, and the crate was seen in the frame before, so the old mesh fades
    // out. An element in a fade is blended and therefore moves to the transparent list.
    LookFrom(Vector3(0.0f, 0.0f, -50.0f));
    manager->Update(0.1f);
    EXPECT_EQ(crate->GetCurrentMesh(), archetype->GetLodMesh(1));
    EXPECT_EQ(crate->GetFadingMesh(), archetype->GetLodMesh(0));
    EXPECT_TRUE(InList(crate, true));
    // Five steps of 0.1 add half a second, by which time the fade must be over and the crate back
    // among the opaque elements.
    for (int frame = 0; frame < 5; ++frame)
        manager->Update(0.1f);
    EXPECT_EQ(crate->GetFadingMesh(), nullptr);
    EXPECT_TRUE(InList(crate, false));

    // Out of sight for a frame, then close again: no fade.
    LookFrom(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, -10.0f));
    manager->Update(0.1f);
    EXPECT_FALSE(InList(crate, false));
    LookFrom(Vector3(0.0f, 0.0f, -5.0f));
    manager->Update(0.1f);
    EXPECT_EQ(crate->GetCurrentMesh(), archetype->GetLodMesh(0));
    EXPECT_EQ(crate->GetFadingMesh(), nullptr);
    EXPECT_TRUE(InList(crate, false));

    // Beyond the last distance: not drawn.
    LookFrom(Vector3(0.0f, 0.0f, -2000.0f));
    manager->Update(0.1f);
    // A step longer than the half second in which the fade above ended, so that no running fade
    // can keep the crate in a list when it is checked.
    manager->Update(0.6f);
    manager->Update(0.1f);
    EXPECT_TRUE(crate->IsFarCulled());
    EXPECT_FALSE(InList(crate, false));
    EXPECT_FALSE(InList(crate, true));
}

TEST_F(TerrainManagerTest, ACrossFadeDrawsBothMeshesWaterOnlyTheNewAndAlphaZeroNothing)
{
    // Box and Pond get the same distances and mesh counts and differ only in the SHADER setting,
    // so a different number of draws can only come from that.
    for (const char* name : { "Box", "Pond" }) {
        ArchetypeModel model(name);
        model.Settings().Text("LOD", "0,10,1000");
        if (std::string(name) == "Pond")
            model.Settings().Int("SHADER", 3);
        model.Lod(std::string(name) + "L0").Lod(std::string(name) + "L1");
        Save(model, name);
    }
    Kit::LevelText level;
    level.Add("TerrainElement", "Crate", "Box", Vector3(0.0f, 0.0f, 0.0f));
    level.Add("TerrainElement", "Puddle", "Pond", Vector3(0.0f, 0.0f, 0.0f));
    LoadLevel(level);
    // Returns the draws of this one pass as a difference, since the recorded calls keep adding up
    // over the test.
    const auto draws = [this](bool transparent) {
        const int before = Count(Gfx::CallKind::DrawIndexedPrimitive);
        transparent ? manager->RenderTransparent() : manager->RenderOpaque();
        return Count(Gfx::CallKind::DrawIndexedPrimitive) - before;
    };
    // Two updates are needed to start a fade: the first shows L0 close up, the second asks for L1
    // while L0 was still on screen.
    LookFrom(Vector3(0.0f, 0.0f, -5.0f));
    manager->Update(0.1f);
    LookFrom(Vector3(0.0f, 0.0f, -50.0f));
    manager->Update(0.1f);
    ASSERT_TRUE(InList(Find("Crate"), true));
    ASSERT_TRUE(InList(Find("Puddle"), true));
    EXPECT_EQ(draws(false), 0);
    // Two draws for the crate, its old and its new mesh, and one for the puddle, which shows only
    // the new mesh.
    EXPECT_EQ(draws(true), 3);
    Find("Crate")->SetAlpha(0.0f);
    manager->Update(0.6f);
    EXPECT_TRUE(InList(Find("Crate"), true));
    // The crate at alpha 0 keeps its place in the transparent list but issues no draw; the one
    // left is the puddle's.
    EXPECT_EQ(draws(true), 1);
}

TEST_F(TerrainManagerTest, ThirteenSectorsPickedInTurnRebindTheOldestSlot)
{
    Kit::LevelText level;
    for (int i = 0; i < 13; ++i) {
        const std::string name = "Ground" + std::to_string(i);
        // Each sector needs an archetype of its own. Sharing one would mean a single mesh, and the
        // cache would never fill.
        SaveGround(name);
        level.Add("TerrainSector", name, name.c_str(), Vector3(float(i) * 20.0f, 0.0f, 0.0f));
    }
    LoadLevel(level);
    LookFrom(Vector3(0.0f, 50.0f, -50.0f));
    for (int i = 0; i < 13; ++i) {
        // One update per pick puts the picks in separate frames, so slot 0 is the one unused for
        // longest when the thirteenth mesh arrives.
        manager->Update(0.1f);
        // The sectors are 16 wide and 20 apart, so adding 8 hits the middle of sector i and no
        // other.
        EXPECT_FLOAT_EQ(manager->GetGroundHeight(float(i) * 20.0f + 8.0f, 8.0f), 0.0f) << i;
    }
    const auto meshOf = [this](int i) { return Find(("Ground" + std::to_string(i)).c_str())->GetFirstLodMesh(); };
    // Sectors 0 to 11 fill the slots in order; sector 12 finds none free and takes slot 0, while
    // the other slots keep their meshes.
    EXPECT_EQ(manager->GetCachedMesh(0), meshOf(12));
    for (int slot = 1; slot < TerrainManager::CollisionCacheSize; ++slot)
        EXPECT_EQ(manager->GetCachedMesh(slot), meshOf(slot));
}

TEST_F(TerrainManagerTest, AnArchetypeDeletedMidLevelLeavesNoCachedMeshBehind)
{
    SaveGround("Meadow");
    Kit::LevelText level;
    level.Add("TerrainSector", "Field", "Meadow", Vector3(0.0f, 0.0f, 0.0f));
    LoadLevel(level);
    ASSERT_FLOAT_EQ(manager->GetGroundHeight(8.0f, 8.0f), 0.0f);
    // The height question above must have filled the slot. Otherwise the null expected at the end
    // would prove nothing.
    ASSERT_NE(manager->GetCachedMesh(0), nullptr);
    Quiet([this] { CastManager::Instance()->DeleteObject(Find("Field")); });
    // Kept while unused, then purged.
    EXPECT_EQ(manager->GetArchetypeReferences("Meadow"), 0);
    // Purging destroys archetypes without references, and the cache slot has to be emptied with
    // them, or it would point to a mesh that is gone.
    manager->PurgeArchetypes();
    EXPECT_EQ(manager->GetArchetypeCount(), 0);
    EXPECT_EQ(manager->GetCachedMesh(0), nullptr);
}

TEST_F(TerrainManagerTest, ExitKeepsUnusedArchetypesUntilTheLastUser)
{
    SaveBoxAndVolume();
    manager->Init(); // a world state's, inside the game's own
    Kit::LevelText level;
    level.Add("TerrainElement", "Crate", "Box", Vector3(0.0f, 0.0f, 0.0f));
    LoadLevel(level);
    // Casts go before Exit, as in TearDown, so the elements have given up their archetypes by
    // then. Init was called twice, so this Exit takes the count from 2 to 1 and frees nothing.
    std::string printed = Quiet([this] {
        CastManager::Instance()->RemoveCasts(LevelCasts);
        manager->Exit();
    });
    EXPECT_EQ(manager->GetInitCount(), 1);
    EXPECT_EQ(manager->GetArchetypeReferences("Box"), 0);
    EXPECT_EQ(printed.find("Final"), std::string::npos);
    // The next level takes it from the cache.
    manager->Init();
    printed = LoadLevel(level);
    EXPECT_EQ(printed.find("Loading archetype"), std::string::npos) << printed;
    EXPECT_EQ(manager->GetArchetypeReferences("Box"), 1);
    // The count is 2 again, the fixture's Init and the one above. The first Exit leaves 1, and the
    // second reaches 0, prints the final line and drops the cached archetypes.
    printed = Quiet([this] {
        CastManager::Instance()->RemoveCasts(LevelCasts);
        manager->Exit();
        manager->Exit();
    });
    EXPECT_NE(printed.find("TerrainManager::Exit - Final\n"), std::string::npos);
    EXPECT_EQ(manager->GetArchetypeCount(), 0);
    manager->Init(); // for the fixture's Exit
}

TEST_F(TerrainManagerTest, SphereQueriesFindEachVisibleElementOnce)
{
    SaveBoxAndVolume();
    Kit::LevelText level;
    for (int i = 0; i < 20; ++i)
        level.Add("TerrainElement", "Box" + std::to_string(i), "Box",
            Vector3(float(i % 5) * 3.0f, 0.0f, float(i / 5) * 3.0f));
    // Covers x from -1 to 13 and z from -1 to 10, the whole grid of boxes, so it spans several
    // parts of the tree and would be reported repeatedly if the query didn't filter duplicates.
    level.Add("TerrainElement", "Wide", "Box", Vector3(6.0f, 0.0f, 4.5f), 0.0f, Vector3(14.0f, 1.0f, 11.0f));
    LoadLevel(level);
    Find("Box1")->SetVisible(false);
    std::vector<TerrainElement*> near;
    // Reaches from x = 0.3 to 2.7, so it touches Box0, which ends at 0.5, and Box1, which begins
    // at 2.5 but is hidden. The next row begins at z = 2.5, out of reach of 1.2.
    manager->QuerySphere(Sphere(Vector3(1.5f, 0.0f, 0.0f), 1.2f), near);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_TRUE(std::find(near.begin(), near.end(), Find("Box0")) != near.end());
    EXPECT_TRUE(std::find(near.begin(), near.end(), Find("Wide")) != near.end());
    // The vector still holds the two elements found before; it comes back empty only because the
    // query clears it first.
    manager->QuerySphere(Sphere(Vector3(100.0f, 0.0f, 0.0f), 1.0f), near);
    EXPECT_TRUE(near.empty());
}

} // namespace
