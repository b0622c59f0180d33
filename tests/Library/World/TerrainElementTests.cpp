// Terrain elements and ground sectors read from level files: the archetype
// named, bound and replaced, the level-of-detail list and far culling, the
// sort key, collisions placed with the element, and a sector's own values
// and decoration meshes.
#include "Library/Core/Math/Ray.h"
#include "Library/World/AuxiliaryMesh.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainSector.h"
#include "Library/World/TerrainTrigger.h"
#include "tests/Library/Core/Math/MathExpectations.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Level text names an archetype and a placement for each element, the loader turns it into casts,
// and the tests find these by name and check what they took from the archetype and what from the
// level. The terrain manager counts the elements, the references to archetypes and the decoration
// meshes, which shows whether replaced or removed elements gave back what they held. Level of
// detail, culling and the sort key depend on a camera position, so those tests call SelectLod
// before they read the results.
class TerrainElementTest : public TerrainTest
{
protected:
    // text with the first from replaced by to.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        // A missing text is reported without stopping, since ASSERT cannot be used in a function
        // that returns a value. The check below is therefore needed: replace throws when given
        // npos.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }
};

TEST(TerrainElementNames, TheArchetypeNameLosesItsFolderAndExtension)
{
    // The name is cut after the last backslash and before the last dot, so "a\\b\\Tree.v2.sn2"
    // keeps its ".v2".
    const std::pair<const char*, const char*> cases[] = {
        { "House", "House" },
        { "models\\House.sn2", "House" },
        { "a\\b\\Tree.v2.sn2", "Tree.v2" },
        { "\\House.sn2", "\\House" }, // a leading backslash is no folder
        { "", "" },
    };
    for (const auto& [given, expected] : cases)
        EXPECT_STREQ(TerrainElement::StripArchetypeName(given).CStr(), expected) << given;
}

TEST_F(TerrainElementTest, TheArchetypeIsBoundByItsBareNameAndReplacedOnRereading)
{
    SaveBoxAndVolume();
    ArchetypeModel pillar("Pillar");
    pillar.Lod("PillarL0");
    Save(pillar, "Pillar");
    Kit::LevelText level;
    level.Add("TerrainElement", "Crate", "models\\Box.sn2", Vector3(3.0f, 0.0f, 0.0f), 0.0f, Vector3(2.0f, 1.0f, 1.0f));
    LoadLevel(level);
    TerrainElement* crate = Find("Crate");
    ASSERT_NE(crate->GetArchetype(), nullptr);
    EXPECT_STREQ(crate->GetArchetype()->GetName().CStr(), "Box");
    // Placed and scaled: the unit cube runs 2 wide from x = 1 to 5.
    ExpectNear(crate->GetBounds().min, Vector3(1.0f, -1.0f, -1.0f));
    ExpectNear(crate->GetBounds().max, Vector3(5.0f, 1.0f, 1.0f));

    Kit::LevelText again;
    // The same cast name makes the loader update the standing element, so the pointer crate stays
    // good and the element count stays 1.
    again.Add("TerrainElement", "Crate", "Pillar", Vector3(3.0f, 0.0f, 0.0f));
    folder.Write("levels/Level.txt", again.Text());
    const std::string printed = Quiet([] {
        CastManager* casts = CastManager::Instance();
        casts->LoadSettings(casts->GetCast("Level"), "levels/Level.txt");
    });
    EXPECT_NE(printed.find("Replacing archetype 'Box' with 'Pillar'!\n"), std::string::npos) << printed;
    EXPECT_STREQ(crate->GetArchetype()->GetName().CStr(), "Pillar");
    // Replacing gives back the reference to the old archetype and takes one to the new.
    EXPECT_EQ(manager->GetArchetypeReferences("Box"), 0);
    EXPECT_EQ(manager->GetArchetypeReferences("Pillar"), 1);
    EXPECT_EQ(manager->GetElementCount(), 1);
}

TEST_F(TerrainElementTest, OneMeshIsDrawnUpToItsLastDistanceAndNothingBeyond)
{
    SaveBoxAndVolume();
    Kit::LevelText level;
    level.Add("TerrainElement", "Crate", "Box", Vector3(0.0f, 0.0f, 0.0f));
    level.Add("TerrainTrigger", "Gate", "Volume", Vector3(0.0f, 0.0f, 0.0f));
    LoadLevel(level);
    TerrainElement* crate = Find("Crate");
    // The element's radius is added to the default last distance of 1000, so the mesh disappears
    // when the camera is 1000 from the edge of its sphere and not from its centre.
    const float last = 1000.0f + crate->GetBoundingSphere().radius;
    EXPECT_FLOAT_EQ(crate->GetLod(1).distance, last);
    struct Case
    {
        float distance;
        bool drawn;
    };
    // The crate stands at the origin, so the camera's z is the distance. The last two cases lie
    // half a unit to either side of the limit.
    for (const Case& c : { Case { 0.5f, true }, Case { last - 0.5f, true }, Case { last + 0.5f, false } }) {
        crate->SelectLod(Vector3(0.0f, 0.0f, c.distance), true);
        EXPECT_EQ(crate->GetCurrentMesh() != nullptr, c.drawn) << c.distance;
        EXPECT_EQ(crate->IsFarCulled(), !c.drawn) << c.distance;
    }
    // Without level-of-detail entries the limit is 1000.
    TerrainElement* gate = FindTerrainTrigger("Gate");
    // The trigger's archetype has no level meshes, so the element has no entry to take a limit
    // from.
    ASSERT_EQ(gate->GetLodCount(), 0);
    gate->SelectLod(Vector3(0.0f, 0.0f, 999.0f), true);
    EXPECT_FALSE(gate->IsFarCulled());
    gate->SelectLod(Vector3(0.0f, 0.0f, 1001.0f), true);
    EXPECT_TRUE(gate->IsFarCulled());
}

TEST_F(TerrainElementTest, TheSortKeyPutsSectorsFirstAndStampsFarthestFirst)
{
    SaveBoxAndVolume();
    SaveGround("Meadow");
    ArchetypeModel stamp("Puddle");
    stamp.Settings().Int("ISSTAMP", 1);
    stamp.Lod("PuddleL0");
    Save(stamp, "Puddle");
    Kit::LevelText level;
    level.Add("TerrainElement", "Crate", "Box", Vector3(0.0f, 0.0f, 0.0f));
    level.Add("TerrainElement", "Puddle1", "Puddle", Vector3(0.0f, 0.0f, 0.0f));
    level.Add("TerrainSector", "Field", "Meadow", Vector3(-8.0f, 0.0f, -8.0f));
    LoadLevel(level);
    const Vector3 camera(0.0f, 0.0f, 10.0f);
    // The key depends on the camera, so the level is selected and the element updated before it is
    // read.
    for (const char* name : { "Crate", "Puddle1", "Field" }) {
        Find(name)->SelectLod(camera, true);
        Find(name)->Update(0.0f);
    }
    const uint32_t crate = Find("Crate")->GetSortKey();
    EXPECT_EQ(crate & TerrainElement::NotSectorBit, TerrainElement::NotSectorBit);
    EXPECT_EQ(crate & TerrainElement::StampBit, 0u);
    // The shift binds tighter than the mask, so this takes the two bits at LodShift. They hold 1,
    // the entry whose distance is the crate's limit.
    EXPECT_EQ(crate >> TerrainElement::LodShift & 3u, 1u);
    EXPECT_EQ(crate >> TerrainElement::ArchetypeShift & TerrainElement::ArchetypeMask,
        uint32_t(Find("Crate")->GetArchetype()->GetId()));
    // The key holds the squared distance: 10 away gives 100.
    EXPECT_EQ(crate & TerrainElement::DistanceBits, 100u);
    const uint32_t puddle = Find("Puddle1")->GetSortKey();
    EXPECT_EQ(puddle & TerrainElement::StampBit, TerrainElement::StampBit);
    // Stamps count down from 65535, so a farther one gets a smaller key: 10 away gives 65435 and
    // 20 away would give 65135.
    EXPECT_EQ(puddle & TerrainElement::DistanceBits, 65535u - 100u);
    EXPECT_LT(Find("Field")->GetSortKey(), crate);
    // A sector's bits above the distance are zero, so sectors are ordered among themselves by
    // distance alone.
    EXPECT_EQ(Find("Field")->GetSortKey() & ~TerrainElement::DistanceBits, 0u);
}

TEST_F(TerrainElementTest, CollisionShapesFollowThePlacementAndScale)
{
    ArchetypeModel house("House");
    house.Lod("HouseL0");
    house.Bone("COL_Box", Vector3()).Float("LENGTH", 2.0f).Float("HEIGHT", 2.0f).Float("WIDTH", 2.0f);
    Save(house, "House");
    Kit::LevelText level;
    // The box is 2 on a side and stands on its bottom centre. Doubled and moved to x = 10, it
    // covers x from 8 to 12, y from 0 to 4 and z from -2 to 2.
    level.Add("TerrainElement", "Barn", "House", Vector3(10.0f, 0.0f, 0.0f), 0.0f, Vector3(2.0f, 2.0f, 2.0f));
    LoadLevel(level);
    const TerrainElement* barn = Find("Barn");
    EXPECT_TRUE(barn->ContainsPoint(Vector3(11.5f, 3.5f, 0.0f)));
    EXPECT_FALSE(barn->ContainsPoint(Vector3(12.5f, 1.0f, 0.0f)));
    // The sphere's centre is outside, 1 beyond the face at x = 12, but its radius of 1.5 reaches
    // in.
    EXPECT_TRUE(barn->IntersectsSphere(Sphere(Vector3(13.0f, 1.0f, 0.0f), 1.5f)));
    CollisionContact hit;
    ASSERT_TRUE(barn->IntersectRay(Ray(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 20.0f), hit));
    ExpectNear(hit.point, Vector3(8.0f, 1.0f, 0.0f));
    // An element without an archetype has no shapes and contains no point.
    const TerrainElement unbound;
    EXPECT_FALSE(unbound.ContainsPoint(Vector3(0.0f, 0.0f, 0.0f)));
}

TEST_F(TerrainElementTest, ASectorKeepsItsOwnGroundTypeAndPicksItsDecorations)
{
    ArchetypeModel meadow("Meadow");
    meadow.Settings().Int("GROUNDTYPE1", 2).Int("GROUNDTYPE2", 4).Float("WATERLEVEL", -3.0f).Int("ISWALKABLE", 0);
    meadow.Lod("MeadowL0");
    Save(meadow, "Meadow");
    // The model is called TuftRig and its mesh Tuft; the decoration is found although the model's
    // name differs.
    ArchetypeModel tuft("TuftRig");
    tuft.Lod("Tuft");
    Save(tuft, "Tuft");
    Kit::LevelText level;
    level.Add("TerrainSector", "Field", "Meadow", Vector3(0.0f, 0.0f, 0.0f));
    level.Add("TerrainSector", "Bare", "Meadow", Vector3(5.0f, 0.0f, 0.0f));
    // Replaced changes the first match, which belongs to Field. Bare keeps its 0 and so takes the
    // archetype's ground type 2.
    std::string text = Replaced(level.Text(), "\"GroundType 1\" 0", "\"GroundType 1\" 5");
    text = Replaced(text, "\"DistObj 2\" \"\"", "\"DistObj 2\" \"Tuft,60,150\"");
    // Field's second decoration is already filled in, so the first place where both are empty is
    // in Bare.
    text = Replaced(
        text, "\"DistObj 1\" \"\"\n    \"DistObj 2\" \"\"", "\"DistObj 1\" \"Nothing,10\"\n    \"DistObj 2\" \"\"");
    const std::string printed = LoadLevelText(text);
    EXPECT_NE(printed.find("!!Warning!! Auxiliary mesh 'Nothing' not found!"), std::string::npos) << printed;
    const TerrainSector* field = Find<TerrainSector>("Field");
    EXPECT_EQ(field->GetGroundType(0), 5);
    EXPECT_EQ(field->GetGroundType(1), 4);
    EXPECT_FLOAT_EQ(field->GetWaterLevel(), -3.0f);
    EXPECT_FALSE(field->IsWalkable());
    EXPECT_EQ(Find<TerrainSector>("Bare")->GetGroundType(0), 2);
    ASSERT_EQ(manager->GetAuxMeshCount(), 1);
    // The 60 acts as a threshold of 0.6: 0.7 gets the mesh and 0.5 gets none. The 150 is a scale
    // in percent, 1.5.
    EXPECT_NE(field->GetDistObjMesh(0.7f), nullptr);
    EXPECT_EQ(field->GetDistObjMesh(0.5f), nullptr);
    EXPECT_FLOAT_EQ(field->GetDistObjScale(0.7f), 1.5f);
    // Bare's one decoration was not found, so even 0.9 gives no mesh.
    EXPECT_EQ(Find<TerrainSector>("Bare")->GetDistObjMesh(0.9f), nullptr);
    // The sectors give their meshes back when they go.
    const std::string left = Quiet([] { CastManager::Instance()->RemoveCasts(LevelCasts); });
    EXPECT_EQ(manager->GetAuxMeshCount(), 0);
    EXPECT_EQ(left.find("Auxiliary Meshes remaining"), std::string::npos) << left;
}

TEST_F(TerrainElementTest, ASectorOutlivingItsLevelGivesBackNothingTwice)
{
    SaveGround("Meadow");
    ArchetypeModel tuft("TuftRig");
    tuft.Lod("Tuft");
    Save(tuft, "Tuft");
    Kit::LevelText level;
    level.Add("TerrainSector", "Field", "Meadow", Vector3(0.0f, 0.0f, 0.0f));
    LoadLevelText(Replaced(level.Text(), "\"DistObj 1\" \"\"", "\"DistObj 1\" \"Tuft,50\""));
    // A state that stops the terrain before its casts go: the manager
    // forgets the mesh first, and the sector must not give it back after.
    const std::string printed = Quiet([this] {
        // Exit runs while Field still stands, which is why both the mesh and the element are
        // reported as left over.
        manager->Exit();
        CastManager::Instance()->RemoveCasts(LevelCasts);
    });
    EXPECT_NE(printed.find("!!Warning!! There are 1 Auxiliary Meshes remaining:\n     Tuft (1)\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("There are still 1 TerrainElements registered in TerrainManager"), std::string::npos);
    EXPECT_EQ(manager->GetInitCount(), 0);
    manager->Init(); // for the fixture's Exit
}

} // namespace
