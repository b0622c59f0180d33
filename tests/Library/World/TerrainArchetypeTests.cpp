// Terrain archetypes read from models written in the test: settings on the
// root bone, level-of-detail bones, collision bones, the files found and
// kept, and damaged or unusual models.
#include "Library/Core/Math/Ray.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/World/Collision/CollisionMesh.h"
#include "Library/World/Collision/CollisionPrimitiveBox.h"
#include "Library/World/Collision/CollisionPrimitiveSphere.h"
#include "tests/Library/Core/Math/MathExpectations.h"
#include "tests/Library/World/ArchetypeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Models are built in memory, saved as .sn2 files and read back by a TerrainArchetype, whose
// getters are then compared with what the model held. An archetype starts at load state 0, reaches
// 1 when ResolvePaths has found its files and 2 once it has loaded. Save and Load do this in two
// steps when the printed text matters, while Loaded does both and hands back the archetype. The
// scene counts the files still held, which shows whether an archetype has let go of its model.
// Other tests place collision shapes in the world or cast rays at a loaded mesh.
class TerrainArchetypeTest : public ArchetypeTest
{
};

TEST_F(TerrainArchetypeTest, TheRootBoneSetsTheFlagsAndGroundValues)
{
    ArchetypeModel shed("Shed");
    // Where Plain below checks the same setting, its default differs from the value here, so a
    // setting that was skipped would fail its check. U1 is the exception: it has to be ignored,
    // because shader 2 is not water.
    shed.Settings()
        .Int("SHADER", 2)
        .Int("TRANSPARENT", 1)
        .Int("BACKFACECULLING", 0)
        .Int("ISSTAMP", 1)
        .Int("GROUNDTYPE1", 4)
        .Int("GROUNDTYPE2", 5)
        .Float("WATERLEVEL", 2.5f)
        .Int("ANIMTYPE", 3)
        .Int("ISWALKABLE", 0)
        .Float("U1", 9.0f)
        .Text("LOD", "0,50,200");
    // Two level meshes let three distances count, so "0,50,200" is kept whole. With one mesh the
    // 200 would be dropped and the distance checks below would fail.
    shed.Lod("ShedL0").Lod("ShedL1");
    Save(shed, "Shed");
    TerrainArchetype archetype("Shed", 12);
    // Constructing an archetype reads nothing; the state moves on when its files are looked for
    // and loaded.
    EXPECT_EQ(archetype.GetLoadState(), 0);
    const std::string printed = Load(archetype);
    EXPECT_NE(printed.find("Loading archetype 'Shed'...\n"), std::string::npos) << printed;
    EXPECT_EQ(archetype.GetLoadState(), 2);
    EXPECT_EQ(archetype.GetId(), 12);
    EXPECT_EQ(archetype.GetShader(), 2);
    EXPECT_TRUE(archetype.IsTransparent());
    EXPECT_FALSE(archetype.IsWater());
    EXPECT_FALSE(archetype.HasBackfaceCulling());
    EXPECT_TRUE(archetype.IsStamp());
    EXPECT_EQ(archetype.GetGroundType1(), 4);
    EXPECT_EQ(archetype.GetGroundType2(), 5);
    EXPECT_FLOAT_EQ(archetype.GetWaterLevel(), 2.5f);
    EXPECT_EQ(archetype.GetAnimationType(), 3);
    EXPECT_FALSE(archetype.IsWalkable());
    // Scroll speeds are water's only.
    ExpectNear(archetype.GetScroll1(), Vector2(0.1f, 0.0f));
    ASSERT_EQ(archetype.GetLodDistanceCount(), 3);
    EXPECT_FLOAT_EQ(archetype.GetLodDistance(2), 200.0f);
    // The paths are spent.
    EXPECT_EQ(archetype.GetModelPath().Length(), 0u);

    // A model with no settings at all shows the defaults, among them a water level of -1000 and
    // walkable ground.
    ArchetypeModel plain("Plain");
    plain.Lod("PlainL0");
    const std::unique_ptr<TerrainArchetype> defaults = Loaded(plain, "Plain");
    EXPECT_EQ(defaults->GetShader(), TerrainArchetype::LitTextureShader);
    EXPECT_FALSE(defaults->IsTransparent());
    EXPECT_TRUE(defaults->HasBackfaceCulling());
    EXPECT_FALSE(defaults->IsStamp());
    EXPECT_EQ(defaults->GetGroundType1(), 0);
    EXPECT_FLOAT_EQ(defaults->GetWaterLevel(), -1000.0f);
    EXPECT_EQ(defaults->GetAnimationType(), 1);
    EXPECT_TRUE(defaults->IsWalkable());
}

TEST_F(TerrainArchetypeTest, WaterScrollsItsTwoLayers)
{
    ArchetypeModel pond("Pond");
    // U1 and V2 are given and V1 and U2 are left out, so each layer mixes a value from the model
    // with a default: V1 falls back to 0 and U2 to 0.01.
    pond.Settings().Int("SHADER", 3).Float("U1", 0.5f).Float("V2", -0.25f);
    pond.Lod("PondL0");
    const std::unique_ptr<TerrainArchetype> archetype = Loaded(pond, "Pond");
    EXPECT_TRUE(archetype->IsWater());
    ExpectNear(archetype->GetScroll1(), Vector2(0.5f, 0.0f));
    ExpectNear(archetype->GetScroll2(), Vector2(0.01f, -0.25f));
}

TEST_F(TerrainArchetypeTest, LevelBonesNameTheMeshesAndCapTheDistances)
{
    // Each case builds a model and states how many level meshes, which distances and which bone
    // index the archetype should end up with.
    const struct
    {
        const char* name;
        std::function<void(ArchetypeModel&)> build;
        int meshes;
        std::vector<float> distances;
        // Bones are counted from the root at 0, so the first bone added is 1. A model without a
        // usable level also gives 0, as Bare shows.
        int lodBone;
    } cases[] = {
        // Letter case ignored; no "LOD" gives (0, 1000).
        { "Low", [](ArchetypeModel& m) { m.Lod("Lowl0"); }, 1, { 0.0f, 1000.0f }, 1 },
        // A gap ends the levels.
        { "Gap", [](ArchetypeModel& m) { m.Lod("GapL0").Lod("GapL2"); }, 1, { 0.0f, 1000.0f }, 1 },
        // One distance more than meshes counts.
        { "Four",
            [](ArchetypeModel& m) {
                // Four distances meet two meshes, so 0, 10 and 20 stay and 30 is dropped.
                m.Settings().Text("LOD", "0,10,20,30");
                m.Bone("Marker", Vector3());
                // The level comes from the bone's name and not from its place in the file. Marker
                // is bone 1, FourL1 is 2 and FourL0 is 3, and it is the bone of level 0 that is
                // reported.
                m.Lod("FourL1").Lod("FourL0");
            },
            2, { 0.0f, 10.0f, 20.0f }, 3 },
        // A level bone without its mesh has no level.
        { "Bare", [](ArchetypeModel& m) { m.Bone("BareL0", Vector3()); }, 0, { 0.0f, 1000.0f }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArchetypeModel model(c.name);
        c.build(model);
        const std::unique_ptr<TerrainArchetype> archetype = Loaded(model, c.name);
        EXPECT_EQ(archetype->GetLodMeshCount(), c.meshes);
        // The count has to match before the loop, which reads the archetype's distances by the
        // indices of the expected ones.
        ASSERT_EQ(archetype->GetLodDistanceCount(), int(c.distances.size()));
        for (size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_FLOAT_EQ(archetype->GetLodDistance(int(i)), c.distances[i]);
        EXPECT_EQ(archetype->GetLodBone(), c.lodBone);
        for (int i = 0; i < archetype->GetLodMeshCount(); ++i)
            EXPECT_TRUE(archetype->GetLodMesh(i)->IsVisible());
    }
}

TEST_F(TerrainArchetypeTest, MeshBoundsStandWhereTheLevelBoneStands)
{
    ArchetypeModel raised("Raised");
    // The mesh is a cube from -1 to 1. Standing on a bone raised by 5 it runs from 4 to 6 in y,
    // and both the archetype's bounds and the mesh's own must include that offset.
    raised.Lod("RaisedL0", Vector3(0.0f, 5.0f, 0.0f));
    const std::unique_ptr<TerrainArchetype> archetype = Loaded(raised, "Raised");
    ASSERT_EQ(archetype->GetLodMeshCount(), 1);
    ExpectNear(archetype->GetBounds().min, Vector3(-1.0f, 4.0f, -1.0f));
    ExpectNear(archetype->GetBounds().max, Vector3(1.0f, 6.0f, 1.0f));
    const Mesh& mesh = *archetype->GetLodMesh(0);
    ExpectNear(mesh.GetBounds().min, Vector3(-1.0f, 4.0f, -1.0f));
    ExpectNear(mesh.GetSphere().centre, Vector3(0.0f, 5.0f, 0.0f));
    // The sphere reaches the cube's corners: the root of 1 + 1 + 1, about 1.73.
    EXPECT_NEAR(mesh.GetSphere().radius, std::sqrt(3.0f), 1e-5f);
}

TEST_F(TerrainArchetypeTest, CollisionBonesBecomeSharedShapes)
{
    ArchetypeModel yard("Yard");
    yard.Lod("YardL0");
    // WIDTH runs along x, HEIGHT along y and LENGTH along z, and the shape stores half of each: 1,
    // 2 and 4 become 0.5, 1 and 2.
    yard.Bone("COL_Box01", Vector3(3.0f, 0.0f, 0.0f)).Float("LENGTH", 4.0f).Float("HEIGHT", 2.0f).Float("WIDTH", 1.0f);
    // A cylinder is turned into a box around it, with the radius as half extent in x and z and
    // half the height in y.
    yard.Bone("COL_Cylinder01", Vector3(0.0f, 0.0f, 3.0f)).Float("RADIUS", 1.0f).Float("HEIGHT", 2.0f);
    // A sphere's RADIUS of 2 gives a world radius of 1, whereas the cylinder's RADIUS is used
    // whole. The bone marks the sphere's centre, so it is not raised as the boxes are.
    yard.Bone("COL_Sphere01", Vector3(-3.0f, 0.0f, 0.0f)).Float("RADIUS", 2.0f);
    // The COL_ prefix alone makes no shape: Wall is not a known kind and Lamp has no prefix, so
    // three of the five bones count.
    yard.Bone("COL_Wall", Vector3()).Float("RADIUS", 2.0f);
    yard.Bone("Lamp", Vector3());
    const std::unique_ptr<TerrainArchetype> archetype = Loaded(yard, "Yard");
    ASSERT_EQ(archetype->GetPrimitiveCount(), 3);
    // The placement is passed in with each request, so the shapes of one archetype can serve
    // elements that stand in different places. The test does not delete what it gets back.
    const Matrix4 world = Matrix4::Translation(10.0f, 0.0f, 0.0f);
    const Vector3 unscaled(1.0f, 1.0f, 1.0f);

    const auto* box = dynamic_cast<CollisionPrimitiveBox*>(archetype->GetPrimitive(0, world, unscaled));
    ASSERT_NE(box, nullptr);
    ExpectNear(box->GetHalfExtents(), Vector3(0.5f, 1.0f, 2.0f));
    // The bone marks the box's bottom centre.
    ExpectNear(box->GetWorldBox().GetCenter(), Vector3(13.0f, 1.0f, 0.0f));

    const auto* cylinder = dynamic_cast<CollisionPrimitiveBox*>(archetype->GetPrimitive(1, world, unscaled));
    ASSERT_NE(cylinder, nullptr);
    ExpectNear(cylinder->GetHalfExtents(), Vector3(1.0f, 1.0f, 1.0f));
    ExpectNear(cylinder->GetWorldBox().GetCenter(), Vector3(10.0f, 1.0f, 3.0f));

    const auto* sphere = dynamic_cast<CollisionPrimitiveSphere*>(archetype->GetPrimitive(2, world, unscaled));
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->GetWorldSphere().radius, 1.0f);
    ExpectNear(sphere->GetWorldSphere().centre, Vector3(7.0f, 0.0f, 0.0f));
    // An index past the last shape gives null.
    EXPECT_EQ(archetype->GetPrimitive(3, world, unscaled), nullptr);
}

TEST_F(TerrainArchetypeTest, AWronglyTypedIntegerWarnsAndKeepsTheDefault)
{
    ArchetypeModel odd("Odd");
    // The two types are swapped on purpose: SHADER is stored as a float and WATERLEVEL as an
    // integer. Reading an integer insists on the type, while reading a float accepts the 3 as 3.0.
    odd.Settings().Float("SHADER", 2.0f).Int("WATERLEVEL", 3);
    odd.Lod("OddL0");
    Save(odd, "Odd");
    TerrainArchetype archetype("Odd", 1);
    const std::string printed = Load(archetype);
    // The message names the bone, the attribute and the default that is used instead, here 1.
    EXPECT_NE(printed.find("!!Warning!! FindBoneAttributeInt(0, 'SHADER', 1): Wrong DataType!\n"), std::string::npos)
        << printed;
    EXPECT_EQ(archetype.GetShader(), 1);
    // Floats are taken as stored.
    EXPECT_FLOAT_EQ(archetype.GetWaterLevel(), 3.0f);
}

TEST_F(TerrainArchetypeTest, FilesAreFoundInTheProjectFolderFirstThenTheLevels)
{
    ArchetypeModel fence("Fence");
    fence.Lod("FenceL0");
    // The first two lists are the files to write. The last two fields are pieces of text expected
    // in the paths found, and a null model means that nothing should be found.
    const struct
    {
        std::vector<std::string> models;
        std::vector<std::string> animations;
        const char* model;
        const char* animation;
    } cases[] = {
        { { "project/models/", "common/models/", "levels/" },
            { "common/animations/Fence.sn2", "common/animations/Fence_Animation.sn2" }, "project",
            "animations\\Fence.sn2" },
        { { "common/models/", "levels/" }, { "common/animations/Fence_Animation.sn2" }, "<CP>", "Fence_Animation" },
        { { "levels/" }, { "project/animations/Fence_Animation.sn2", "common/animations/Fence_Animation.sn2" },
            "levels", "project" },
        { {}, {}, nullptr, nullptr },
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps the files of an earlier case from being found. The
        // working folder is declared second, so it is destroyed before the folder it points to.
        TempFolder place;
        WorkingFolder there { place.Path() };
        for (const std::string& where : c.models)
            place.Write(where + "Fence.sn2", fence.Bytes());
        for (const std::string& animation : c.animations)
            place.Write(animation, fence.AnimationBytes());
        TerrainArchetype archetype("Fence", 1);
        ASSERT_EQ(archetype.ResolvePaths("levels"), c.model != nullptr);
        // A failed search leaves the state at 0. The path checks below must be skipped, because
        // searching a string for a null pointer is undefined.
        if (c.model == nullptr) {
            EXPECT_EQ(archetype.GetLoadState(), 0);
            continue;
        }
        EXPECT_EQ(archetype.GetLoadState(), 1);
        EXPECT_NE(std::string(archetype.GetModelPath().CStr()).find(c.model), std::string::npos)
            << archetype.GetModelPath().CStr();
        EXPECT_NE(std::string(archetype.GetAnimationPath().CStr()).find(c.animation), std::string::npos)
            << archetype.GetAnimationPath().CStr();
    }
}

TEST_F(TerrainArchetypeTest, OnlyAnAnimatedArchetypeKeepsItsModelFile)
{
    ArchetypeModel gate("Gate");
    gate.Lod("GateL0");
    folder.Write("common/animations/Gate_Animation.sn2", gate.AnimationBytes());
    ArchetypeModel wall("Wall");
    wall.Lod("WallL0");
    {
        const std::unique_ptr<TerrainArchetype> animated = Loaded(gate, "Gate");
        EXPECT_TRUE(animated->IsAnimated());
        // The two files are the gate's model and its animation.
        EXPECT_EQ(scene->GetFileCount(), 2);
        // The caller owns the sampler. Declared after the archetype, it is destroyed before it.
        const std::unique_ptr<Anim::SinewAnimationSampler> sampler(animated->CreateAnimationSampler());
        EXPECT_NE(sampler, nullptr);

        const std::unique_ptr<TerrainArchetype> still = Loaded(wall, "Wall");
        EXPECT_FALSE(still->IsAnimated());
        EXPECT_EQ(still->CreateAnimationSampler(), nullptr);
        // The wall's model file was unloaded again after loading, so the count is still the gate's
        // two.
        EXPECT_EQ(scene->GetFileCount(), 2);
        // The copies outlive the file.
        ASSERT_EQ(still->GetLodMeshCount(), 1);
        still->GetLodMesh(0)->Render();
    }
    // Deleting the archetype unloads what it held.
    EXPECT_EQ(scene->GetFileCount(), 0);
}

TEST_F(TerrainArchetypeTest, AModelWithAnimationsButNoAnimationFileIsNotAnimated)
{
    // Its animation comes with another file, which the archetype does not
    // find: the template goes with the model file.
    ArchetypeModel door("Door");
    door.Lod("DoorL0");
    folder.Write("common/elsewhere/door_moves.sn2", door.AnimationBytes());
    testing::internal::CaptureStdout();
    ASSERT_NE(scene->LoadFile("<CP>/elsewhere/door_moves.sn2", 0, false), nullptr);
    testing::internal::GetCapturedStdout();
    const std::unique_ptr<TerrainArchetype> archetype = Loaded(door, "Door");
    EXPECT_FALSE(archetype->IsAnimated());
    EXPECT_EQ(archetype->CreateAnimationSampler(), nullptr);
    // What remains is door_moves.sn2, loaded by the test itself; the door's model file is gone.
    EXPECT_EQ(scene->GetFileCount(), 1);
}

TEST_F(TerrainArchetypeTest, AModelFileWithoutThatModelGivesAnEmptyArchetype)
{
    ArchetypeModel other("Other");
    other.Lod("OtherL0");
    other.Bone("COL_Sphere01", Vector3());
    other.Settings().Int("SHADER", 3);
    // The file is saved as Mislabelled but the model inside is called Other. Loading still
    // finishes with state 2, yet the meshes, the sphere and the water shader of the other model
    // are not taken over.
    const std::unique_ptr<TerrainArchetype> archetype = Loaded(other, "Mislabelled");
    EXPECT_EQ(archetype->GetLoadState(), 2);
    EXPECT_EQ(archetype->GetLodMeshCount(), 0);
    EXPECT_EQ(archetype->GetPrimitiveCount(), 0);
    EXPECT_EQ(archetype->GetShader(), 1);
    EXPECT_EQ(scene->GetFileCount(), 0);
}

TEST_F(TerrainArchetypeTest, AHeightGridsLevelMeshAnswersGroundRays)
{
    const auto height = [](float x, float z) { return 0.5f * std::sin(x * 0.2f) + 0.25f * std::cos(z * 0.3f); };
    Kit::Geometry grid;
    grid.AddHeightField(Vector3(-32.0f, 0.0f, -32.0f), 64.0f, 64, height, 0, Kit::Skin::Rigid(0));
    ArchetypeModel field("Field");
    field.Lod("FieldL0", Vector3(), grid);
    const std::unique_ptr<TerrainArchetype> archetype = Loaded(field, "Field");
    ASSERT_EQ(archetype->GetLodMeshCount(), 1);
    CollisionMesh ground;
    // The mesh is placed 100 along x, so the rays below start at 100 + x.
    ground.SetMesh(archetype->GetLodMesh(0), Matrix4::Translation(100.0f, 0.0f, 0.0f));
    // The same rays run first without a grid and then with one, and both must give the same
    // points.
    for (const bool gridded : { false, true }) {
        if (gridded)
            ground.BuildGrid(4, 1, 4);
        for (const auto& [x, z] : { std::pair(-20.0f, 7.0f), std::pair(31.0f, -31.0f), std::pair(0.0f, 0.0f) }) {
            // The heights stay within 0.75 of zero, so a ray of length 100 starting at y = 50
            // passes right through the ground.
            ASSERT_TRUE(
                ground.IntersectRay(Ray(Vector3(100.0f + x, 50.0f, z), Vector3(0.0f, -1.0f, 0.0f), 100.0f), false))
                << x << " " << z;
            Vector3 point;
            ground.GetNearestHitPoint(point);
            // The hit point comes back in the mesh's own space: x is expected without the 100 of
            // the placement.
            ExpectNear(point, Vector3(x, height(x, z), z), 1e-4f);
        }
    }
}

} // namespace
