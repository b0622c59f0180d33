// The sample's models and animations as the game reads them: its own
// loaders for the animals, people, horses and the intro's camera path, and
// the model scene for what has no loader yet (archetypes, skies, props),
// on the null device and the sample's loose files in the build folder.
#include "tests/Tools/SampleDataFixture.h"

#include "Game/Data/AnimalData.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/Data/Records/ModelDescription.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/CameraPathController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewAnimation.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/World/Collision/CollisionPrimitiveBox.h"
#include "Library/World/Collision/CollisionPrimitiveSphere.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainParticles.h"
#include "Library/World/TerrainTrigger.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"
#include "tools/Kit/SampleHorses.h"

#include "ModelFile/Api/Sinew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Loads the sample's model, animation, texture and terrain files and checks what the game finds in
// them afterwards. Most tests run a loader and then ask the inherited scene for the result by
// name, with ExpectModel as the shared check on a model's skeleton. The terrain tests also read
// the captured console, because a missing file or a bad setting shows up there as text. The body
// part and riding clip tests instead read files directly through Read and walk their raw meshes
// and animations. Loads come before lookups throughout, and tests that change singletons or
// aliases put them back at their end.
class SampleModels : public SampleDataTest
{
protected:
    // The template of a model found by its root bone's name, which is the
    // model's name, with every bone named.
    void ExpectModel(const std::string& root, std::initializer_list<const char*> bones = {})
    {
        // A fatal assertion leaves only this helper: the calling test carries on with its next
        // statement after a missing model.
        Anim::SinewModelTemplate* model = scene->FindModelTemplate(root.c_str());
        ASSERT_NE(model, nullptr) << root;
        // The root has to be bone 0, while the extra bones may sit anywhere in the skeleton, so
        // for them an index of 0 or more is enough.
        EXPECT_EQ(model->GetSkeleton()->FindBone(root.c_str()), 0) << root;
        for (const char* bone : bones)
            EXPECT_GE(model->GetSkeleton()->FindBone(bone), 0) << root << " has no bone " << bone;
    }
};

TEST_F(SampleModels, EverySpeciesLoadsItsModelAndEveryAnimationOfItsTable)
{
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        AnimalData record;
        record.StoreSpecies(species);
        SCOPED_TRACE(AnimalData::GetSpeciesKey(species));
        // The model goes in before its animations, since the later check counts the animations
        // held by the model's own template.
        EXPECT_TRUE(AnimalData::LoadSpeciesModel(species));
        ExpectModel(record.GetRootBoneName().CStr());
        // The loader returns how many animations it loaded, so one file that fails makes the count
        // fall short of the table's rows. The loop after it then looks up each row by its
        // registered name and prints the role of a row that is absent.
        EXPECT_EQ(AnimalData::LoadSpeciesAnimations(species), record.GetAnimationCount());
        for (int row = 0; row < record.GetAnimationCount(); ++row)
            EXPECT_TRUE(scene->HasAnimation(ModelData::GetRegisteredName(record.GetAnimationFileName(row)).CStr()))
                << record.GetAnimationRole(row);
        // Being known to the scene and being attached to the model are separate things: this one
        // fails when clips were registered but none reached the template.
        EXPECT_GT(scene->FindModelTemplate(record.GetRootBoneName().CStr())->GetAnimationCount(), 0);
        // One texture is expected for each variant of the species, and the release pairs with this
        // load before the next species is taken.
        EXPECT_EQ(AnimalData::LoadSpeciesTextures(species), AnimalData::GetTextureVariantCount(species));
        AnimalData::ReleaseSpeciesTextures(species);
    }
    // The dogs carry the ball in their mouths.
    ExpectModel("DogBig_SinewRootBone", { "bjTongue1" });
    // The two dogs name the tongue bone differently, bjTongue1 on the big one and bjTongue on the
    // small one, so code that looks it up cannot share one name.
    ExpectModel("DogSmall_SinewRootBone", { "bjTongue" });
    EXPECT_TRUE(scene->HasAnimation("Animal_DogBig_Animation_TakeBall"));
}

TEST_F(SampleModels, EveryPeopleRowLoadsItsModelMeshesAndAnimations)
{
    for (int row = 0; row < ModelDescription::RowCount; ++row) {
        const ModelDescription& description = *ModelDescription::Get(row);
        SCOPED_TRACE(description.rootBone);
        ModelData::LoadModel(row);
        ExpectModel(description.rootBone);
        // The options of all groups are added up because LoadMeshes reports a single total for the
        // row. Groups of 3 and 2 options, for example, must give 5.
        int options = 0;
        for (const ModelDescription::MeshGroup& group : description.groups)
            options += int(group.options.size());
        EXPECT_EQ(ModelData::LoadMeshes(row), options);
        // A mesh is registered as prefix, option name and suffix joined together, so this loop
        // also proves that the description's three pieces still match the names inside the files.
        for (const ModelDescription::MeshGroup& group : description.groups)
            for (const ModelDescription::MeshOption& option : group.options)
                EXPECT_TRUE(scene->HasMeshTemplate(
                    (std::string(description.meshNamePrefix) + option.name + description.meshNameSuffix).c_str()));
        ModelData::LoadAnimations(row);
        for (int i = 0; i < ModelData::GetAnimationCount(row); ++i)
            EXPECT_TRUE(scene->HasAnimation(ModelData::GetAnimationFile(row, i, true).CStr()));
        ModelData::LoadTextures(row);
        ModelData::ReleaseTextures(row);
    }
    ExpectModel(AvatarData::GetRootBoneName(), { "bjRightFingerBase_r", "bjRightBall_r", "bjLeftBall_r" });
}

TEST_F(SampleModels, EveryAvatarPartOfEveryBaseLoads)
{
    for (int base = 0; base < AvatarData::BaseCount; ++base) {
        // An empty file name marks the end of a base's parts, so no part count is kept here and a
        // part added to AvatarData is picked up without a change to the test. The numbering must
        // have no gap, as the loop stops at the first empty name.
        for (int part = 0; AvatarData::BuildModelFile(base, part).Length() > 0; ++part) {
            const String mesh = AvatarData::BuildMeshName(base, part);
            // A mesh that is already registered is not loaded again; the check after it holds
            // either way.
            if (!scene->HasMeshTemplate(mesh.CStr()))
                scene->LoadFile(AvatarData::BuildModelFile(base, part).CStr(), 1, false);
            EXPECT_TRUE(scene->HasMeshTemplate(mesh.CStr())) << mesh.CStr();
        }
        // Textures have their own numbering and their own end, which need not match the number of
        // meshes. Each one is released right after its load, so none of these loads is still held
        // when the next begins.
        for (int part = 0; AvatarData::BuildTextureFile(base, part).Length() > 0; ++part) {
            const String file = AvatarData::BuildTextureFile(base, part);
            TextureManager::Instance()->LoadTexture(file.CStr(), 1);
            TextureManager::Instance()->Release(file.CStr());
        }
    }
}

TEST_F(SampleModels, TheCataloguesHorsesPreloadEveryPieceAndTheTack)
{
    HorseCatalogItemProxy& catalog = HorseCatalog::Instance()->GetProxy();
    Kit::FillSampleHorses(catalog);
    // The horse built below uses index FixedCount, the first entry after the fixed ones, which
    // exists only if the sample added at least one horse.
    ASSERT_GT(catalog.GetCount(), HorseCatalogItemProxy::FixedCount);
    HorseData::PreloadModels();
    HorseData::AcquireTextures();
    HorseData::ReleaseTextures();
    HorseData horse(String("Star"), HorseCatalogItemProxy::FixedCount);
    // The mesh names are asked for again after each SetBraided, so whichever names the horse
    // gives, plain or braided, must already be among the preloaded meshes.
    for (const bool braided : { false, true }) {
        horse.SetBraided(braided);
        for (const char* mesh : { horse.GetBodyMeshName(), horse.GetTeethMeshName(), horse.GetManeMeshName(),
                 horse.GetTailMeshName(), HorseData::GetSaddleMeshName() })
            EXPECT_TRUE(scene->HasMeshTemplate(mesh)) << mesh;
    }
    ExpectModel(HorseData::GetTackName(), {});
    EXPECT_TRUE(scene->HasMeshTemplate("ReinsShape"));
    // Both skeleton files, with and without collision, must provide the same skeleton name and the
    // same hoof, toe and lip bones, so either can stand in for the other.
    for (const bool collision : { false, true }) {
        scene->LoadFile(HorseData::GetSkeletonModelFile(collision), 0, false);
        ExpectModel(HorseData::GetSkeletonName(), { "bjBall_R", "bjBall_L", "bjToe1_R", "bjToe1_L", "bjLip" });
    }
    // The catalogue belongs to a singleton, and catalog is a reference to its proxy, so assigning
    // an empty proxy takes the sample's horses out again for whatever runs next.
    catalog = HorseCatalogItemProxy();
}

TEST_F(SampleModels, TheIntroFliesTwentySecondsOnEachOfItsTwoCameras)
{
    CameraPathController path(
        "<CP>/camerapath/CameraPath_model.SN2", "<CP>/camerapath/CameraPath_animations.SN2", "DummyCameras");
    ASSERT_TRUE(path.HasPathModel());
    // Play takes the animation by its bare file name, without the folder given to the constructor;
    // the scene knows the flight under that same name below.
    path.Play("CameraPath_animations.SN2", 0.0f);
    ASSERT_NE(path.GetTracker(), nullptr);
    const Anim::SinewAnimation* flight = scene->FindAnimation("CameraPath_animations.SN2");
    ASSERT_NE(flight, nullptr);
    // The tolerance lets the flight last from 18 to 22 seconds.
    EXPECT_NEAR(flight->GetAnimation()->Duration, 20.0f, 2.0f);
    for (const char* camera : { "Introcam01", "Introcam02" }) {
        path.SetBone(camera);
        // Index 0 is the root, so a camera must be a bone below it.
        EXPECT_GT(path.GetBoneIdx(), 0) << camera;
    }
    // The intro's own commands name those cameras.
    std::ifstream sequence(std::string(Common) + "/settings/IntroAnimation.txt");
    // The whole file is read into one string. If it cannot be opened the string stays empty and
    // both searches fail. The quotes are part of the searched text, so the camera name and its 0
    // must stand together as one complete quoted argument.
    std::stringstream text;
    text << sequence.rdbuf();
    EXPECT_NE(text.str().find("\"Introcam01 0\""), std::string::npos);
    EXPECT_NE(text.str().find("\"Introcam02 0\""), std::string::npos);
}

// One row of expectations for a model file. The attributes are looked at only when a collision
// bone is named, and each of them must be greater than zero.
struct ArchetypeCase
{
    // Serves three times: "House" gives the file House.sn2, the root bone House and the detail
    // bone HouseL0.
    const char* name;
    int shader;
    int walkable;
    const char* collision; // a collision bone, or null
    std::vector<const char*> attributes; // of the collision bone
};

TEST_F(SampleModels, ArchetypesCarryTheirSettingsLevelsAndShapesOnTheirBones)
{
    const ArchetypeCase cases[] = {
        { "Ground", 1, 1, nullptr, {} },
        { "House", 1, 0, "COL_Box01", { "LENGTH", "HEIGHT", "WIDTH" } },
        { "Praxis", 1, 0, "COL_Box01", { "LENGTH" } },
        { "TreeA", 1, 0, "COL_Cylinder01", { "RADIUS", "HEIGHT" } },
        { "Water", 3, 0, nullptr, {} },
        { "Trigger_Sphere", 1, 1, "COL_Sphere01", { "RADIUS" } },
        { "DoorFields", 1, 0, "COL_Box01", { "WIDTH" } },
    };
    for (const ArchetypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(scene->LoadFile((std::string("<CP>\\models\\") + c.name + ".sn2").c_str(), 0, false), nullptr);
        ExpectModel(c.name, {});
        const Anim::SinewSkeleton& skeleton = *scene->FindModelTemplate(c.name)->GetSkeleton();
        // The defaults are values no row expects, so an attribute that is absent cannot pass for
        // one that is set. House must really carry ISWALKABLE 0; without it the lookup would give
        // -1 and fail.
        EXPECT_EQ(skeleton.FindBoneAttributeInt(0, "SHADER", -1), c.shader);
        EXPECT_EQ(skeleton.FindBoneAttributeInt(0, "ISWALKABLE", -1), c.walkable);
        EXPECT_STRNE(skeleton.FindBoneAttributeString(0, "LOD", "none"), "none");
        // The first detail level is a bone below the root, and its mesh is registered under the
        // bone's own name. For TreeA that is TreeAL0.
        const int lod = skeleton.FindBone((std::string(c.name) + "L0").c_str());
        ASSERT_GT(lod, 0);
        EXPECT_TRUE(scene->HasMeshTemplate(skeleton.GetBoneName(lod)));
        if (c.collision != nullptr) {
            const int bone = skeleton.FindBone(c.collision);
            ASSERT_GT(bone, 0);
            // A default of -1 makes a missing dimension fail the same test as a zero one.
            for (const char* attribute : c.attributes)
                EXPECT_GT(skeleton.FindBoneAttributeFloat(bone, attribute, -1.0f), 0.0f) << attribute;
        }
    }
    // Stamps and see-through pieces say so.
    scene->LoadFile("<CP>/models/Sector_Stable_StrawDirty00.sn2", 0, false);
    const Anim::SinewSkeleton& straw = *scene->FindModelTemplate("Sector_Stable_StrawDirty00")->GetSkeleton();
    EXPECT_EQ(straw.FindBoneAttributeInt(0, "ISSTAMP", 0), 1);
    EXPECT_EQ(straw.FindBoneAttributeInt(0, "TRANSPARENT", 0), 1);
    // Animation files are loaded with the last argument true and model files with false. The
    // DoorFields template this clip is counted on came from the loop above.
    EXPECT_NE(scene->LoadFile("<CP>/animations/DoorFields_Animation.sn2", 0, true), nullptr);
    EXPECT_GT(scene->FindModelTemplate("DoorFields")->GetAnimationCount(), 0);
}

// What a terrain archetype makes of a sample model, and the one shape it
// reads, if any: a box's half extents or a sphere's radius in x.
struct LoadedArchetypeCase
{
    const char* name;
    int shader;
    bool transparent, stamp, walkable, animated;
    // In the table below each archetype has one more LOD distance than it has LOD meshes, for
    // example two meshes with three distances.
    int groundType1, lodMeshes, lodDistances;
    int primitives;
    // Read only when primitives is not zero, so rows without a shape leave it empty.
    Vector3 shape;
};

// The courtyard's terrain casts as the intro and the yard read them: every
// archetype found, ground under the yard, the trigger volumes apart, and
// the practice in view from the intro's first flight.
TEST_F(SampleModels, TheCourtyardsTerrainLoadsWholeWithGroundUnderTheYard)
{
    FileSystem* files = FileSystem::Instance();
    // The alias is pointed at the courtyard before any terrain or cast path is used, because all
    // of them start with <LP>.
    files->RemoveAlias("<LP>");
    files->SetAlias("<LP>", files->ResolvePath("<CP>\\levels\\courtyard").CStr());
    TerrainManager* terrain = TerrainManager::Instance();
    terrain->Init();
    terrain->SetTerrainPath("<LP>");
    terrain->SetDeferredLoading(true);
    CastManager* casts = CastManager::Instance();
    // A common number for the three casts created here, by which RemoveCasts takes them all away
    // again at the end.
    constexpr int LevelCasts = 9;
    for (const char* cast : { "Sector", "Level", "Trigger" }) {
        // The file name is the cast's name with a small first letter: "Sector" becomes 's' plus
        // "ector", giving <LP>\sector.txt, while the cast itself keeps its capital.
        const std::string path = std::string("<LP>\\") + char(std::tolower(cast[0])) + (cast + 1) + ".txt";
        casts->LoadSettings(casts->CreateCast(cast, path.c_str(), LevelCasts), path.c_str());
    }
    // The casts come first, as they name the archetypes to load. The quadtree is built last, once
    // the elements and their archetypes are in place, and the height queries and the rendering
    // follow it.
    terrain->LoadArchetypes();
    terrain->SetDeferredLoading(false);
    terrain->BuildQuadtree(true);
    EXPECT_FALSE(console->Contains("not found")) << console->Text();
    EXPECT_FALSE(console->Contains("not valid")) << "every setting read back:\n" << console->Text();
    // Sixteen tiles of ground and four of straw; the level's elements, the
    // stalls' four boxes full and empty, four troughs with their food and
    // the bucket among them; a door and a horse trigger for each stall, the
    // fields' gate and the way out through it.
    EXPECT_EQ(terrain->GetElementCount(), 20 + 71);
    EXPECT_EQ(terrain->GetTriggerCount(), 42 + 8 + 2);
    // The yard is 80 m square, its ground flat at height 0.
    for (const auto& [x, z] : { std::pair(0.0f, 0.0f), std::pair(-39.0f, 39.0f), std::pair(39.0f, -39.0f) })
        EXPECT_NEAR(terrain->GetGroundHeight(x, z), 0.0f, 0.05f) << x << " " << z;
    // 60 m lies beyond the yard's edge at 40 m, where the answer must be the special "no ground"
    // value and not a height of 0. The points above, at 39 m, are still just inside.
    EXPECT_FLOAT_EQ(terrain->GetGroundHeight(60.0f, 0.0f), TerrainManager::NoGroundHeight);

    // View and projection are set before Update, since the opaque list read afterwards depends on
    // what this camera sees. It stands 18 m up and 40 m back and looks at the middle of the yard.
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetMatrix(
        Matrix4::LookAt(Vector3(0.0f, 18.0f, -40.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)),
        MatrixStack::View);
    graphics->SetMatrix(Matrix4::PerspectiveFov(0.8f, 4.0f / 3.0f, 0.5f, 1000.0f, true), MatrixStack::Projection);
    terrain->Update(0.02f);
    bool practiceSeen = false;
    for (int i = 0; i < terrain->GetOpaqueCount(); ++i)
        practiceSeen = practiceSeen || std::string(terrain->GetOpaque(i)->GetName()) == "Praxis";
    EXPECT_TRUE(practiceSeen);
    terrain->RenderOpaque();
    terrain->RenderTransparent();
    // The first house's chimney smokes, and the practice's sign stands.
    auto* chimney = dynamic_cast<TerrainParticles*>(FindTerrainElement("Chimney01"));
    ASSERT_NE(chimney, nullptr);
    // A full second is passed so that the emitter has time to put out at least one particle.
    chimney->Update(1.0f);
    EXPECT_GT(chimney->GetParticles().GetLiveCount(), 0);
    const TerrainElement* sign = FindTerrainElement("PraxisSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_STREQ(sign->GetClassName(), "TerrainSign");
    EXPECT_NE(sign->GetFirstLodMesh(), nullptr);

    // Casts, terrain and alias live in singletons, so they are taken down here, the casts while
    // the terrain still exists and the alias after everything that used it.
    casts->RemoveCasts(LevelCasts);
    terrain->Exit();
    files->RemoveAlias("<LP>");
}

TEST_F(SampleModels, EveryKindOfArchetypeLoadsAsATerrainArchetype)
{
    // The columns follow the struct's order. DoorFields reads as shader 1, not transparent, no
    // stamp, not walkable, animated, ground type 0, one LOD mesh, two LOD distances and one
    // primitive. Its half extents of 1.5, 1.2 and 0.08 make a box 3 wide, 2.4 high and 0.16 thick.
    const LoadedArchetypeCase cases[] = {
        { "Ground", 1, false, false, true, false, 0, 2, 3, 0, {} },
        { "Ground_Sand", 1, false, false, true, false, 1, 2, 3, 0, {} },
        { "Sector_Grass", 1, false, false, true, false, 1, 2, 3, 0, {} },
        { "Sector_Sand", 1, false, false, true, false, 2, 2, 3, 0, {} },
        { "Sector_Stable_StrawDirty00", 1, true, true, true, false, 2, 1, 2, 0, {} },
        { "House", 1, false, false, false, false, 0, 2, 3, 1, Vector3(5.0f, 3.0f, 4.0f) },
        { "TreeA", 1, false, false, false, false, 0, 2, 3, 1, Vector3(0.6f, 1.5f, 0.6f) },
        { "Trigger_Sphere", 1, true, false, true, false, 0, 1, 2, 1, Vector3(1.0f, 0.0f, 0.0f) },
        { "Water", 3, true, false, false, false, 0, 1, 2, 0, {} },
        { "DoorFields", 1, false, false, false, true, 0, 1, 2, 1, Vector3(1.5f, 1.2f, 0.08f) },
    };
    for (const LoadedArchetypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop only, even when the round ends early with continue. The
        // file count of zero checked at the end relies on that.
        TerrainArchetype archetype(c.name, 1);
        ASSERT_TRUE(archetype.ResolvePaths("<CP>\\levels"));
        archetype.Load(false);
        EXPECT_TRUE(console->Contains(std::string("Loading archetype '") + c.name + "'...\n"));
        EXPECT_EQ(archetype.GetShader(), c.shader);
        EXPECT_EQ(archetype.IsWater(), c.shader == TerrainArchetype::WaterShader);
        EXPECT_EQ(archetype.IsTransparent(), c.transparent);
        EXPECT_EQ(archetype.IsStamp(), c.stamp);
        EXPECT_EQ(archetype.IsWalkable(), c.walkable);
        EXPECT_EQ(archetype.GetGroundType1(), c.groundType1);
        EXPECT_EQ(archetype.GetLodMeshCount(), c.lodMeshes);
        EXPECT_EQ(archetype.GetLodDistanceCount(), c.lodDistances);
        EXPECT_EQ(archetype.IsAnimated(), c.animated);
        // Fatal, because the shape is then fetched by index 0 and must exist.
        ASSERT_EQ(archetype.GetPrimitiveCount(), c.primitives);
        if (c.primitives == 0)
            continue;
        // An identity matrix and a scale of one leave the shape at the size stored in the model,
        // so it can be compared with the table directly.
        CollisionPrimitive* shape = archetype.GetPrimitive(0, Matrix4::Identity, Vector3(1.0f, 1.0f, 1.0f));
        if (const auto* box = dynamic_cast<const CollisionPrimitiveBox*>(shape)) {
            EXPECT_NEAR(box->GetHalfExtents().x, c.shape.x, 1e-5f);
            EXPECT_NEAR(box->GetHalfExtents().y, c.shape.y, 1e-5f);
            EXPECT_NEAR(box->GetHalfExtents().z, c.shape.z, 1e-5f);
        } else {
            // Whatever is not a box has to be a sphere; any other kind of primitive fails here.
            const auto* sphere = dynamic_cast<const CollisionPrimitiveSphere*>(shape);
            ASSERT_NE(sphere, nullptr);
            EXPECT_FLOAT_EQ(sphere->GetWorldSphere().radius, c.shape.x);
        }
    }
    EXPECT_FALSE(TerrainArchetype("NoSuchArchetype", 1).ResolvePaths("<CP>\\levels"));
    // Each archetype let go of its files when it went.
    EXPECT_EQ(scene->GetFileCount(), 0);
}

TEST_F(SampleModels, SkiesAndPropsLoadUnderTheirNames)
{
    // File and model names do not always agree: SkyboxA1.sn2 holds SkydomeA1, while SkyboxA2.sn2
    // holds SkyboxA2. Lookups must therefore use the model's name, not one derived from the file.
    const std::pair<const char*, const char*> models[] = {
        { "<CP>/models/SkyboxA1.sn2", "SkydomeA1" },
        { "<CP>/models/SkyboxA2.sn2", "SkyboxA2" },
        { "<CP>/models/SkyboxFields.sn2", "SkydomeFields" },
        { "<CP>/models/Ball.sn2", "Ball_bjMain" },
        { "<CP>/models/WaterCan.sn2", "WaterCan_RootBone" },
        { "<CP>/models/Broom.sn2", "Broom_RootBone" },
        { "<CP>/models/SeedBag.sn2", "SeedBag_RootBone" },
        { "<CP>/models/bucket_carry.sn2", "Bucket_RootBone" },
        { "<CP>/models/Saddle.sn2", "Saddle_RootBone" },
        { "<CP>/models/bird.sn2", "Bird" },
    };
    for (const auto& [file, model] : models) {
        ASSERT_NE(scene->LoadFile(file, 1, false), nullptr) << file;
        ExpectModel(model);
    }
    ExpectModel("WaterCan_RootBone", { "WaterCan_bjMain" });
    EXPECT_GE(scene->FindModelTemplate("Bucket_RootBone")->GetMeshTemplateCount(), 2);
    ASSERT_NE(scene->LoadFile("<CP>/models/arrow.sn2", 0, false), nullptr);
    EXPECT_TRUE(scene->HasMeshTemplate("ArrowShape"));
    // The Bird template that receives this clip was loaded by the loop above.
    ASSERT_NE(scene->LoadFile("<CP>/animations/bird_fly.sn2", 0, true), nullptr);
    EXPECT_GT(scene->FindModelTemplate("Bird")->GetAnimationCount(), 0);
}

// The body part a click on a model finds in a mesh's or a material's name:
// "RabbitEars" counts as "Rabbit", then the first part of this order found
// anywhere in the name, ignoring case.
const char* const BodyParts[] = { "FrontLegs", "Whiskers", "RearLegs", "Abdomen", "Wings", "Mouth", "Chest", "Tail",
    "Rear", "Nose", "Neck", "Head", "Eyes", "Ears", "Back" };
// Equal to the number of entries in BodyParts, one past the last index. It also ends the search
// loop, so it has to change together with the list.
constexpr int Unknown = 15;

std::string Lower(std::string text)
{
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

int BodyPartFromName(const std::string& name)
{
    std::string text = Lower(name);
    // Only the first "rabbitears" is shortened, by its 10 letters, so that the species name does
    // not count as ears. "RabbitEarsUp_Ears" becomes "rabbitup_ears" and still finds the real
    // ears.
    const size_t rabbit = text.find("rabbitears");
    if (rabbit != std::string::npos)
        text.replace(rabbit, 10, "rabbit");
    // The first hit wins, so longer names must stand before those they contain: RearLegs at 2
    // comes before Rear at 8, or hind legs would be taken for the rear.
    for (int part = 0; part < Unknown; ++part)
        if (text.find(Lower(BodyParts[part])) != std::string::npos)
            return part;
    return Unknown;
}

// The parts each species does not have; every other part it has.
const std::map<std::string, std::set<std::string>> Missing = {
    { "Budgie", { "FrontLegs", "Whiskers", "Nose", "Ears" } },
    { "Cockatoo", { "FrontLegs", "Whiskers", "Nose", "Ears" } },
    { "GuineaPig", { "Wings", "Tail" } },
    { "Hamster", { "Wings", "Tail" } },
    { "Cat", { "Wings" } },
    { "DogBig", { "Wings" } },
    { "DogSmall", { "Wings" } },
    { "RabbitEarsDown", { "Wings" } },
    { "RabbitEarsUp", { "Wings" } },
    { "Horse", { "Wings", "Whiskers" } },
};

// Every material of the meshes' body parts, by the picking rule: the mesh's
// name first, the material's when the mesh's names none.
std::set<std::string> PartsOf(const std::vector<const SinewMesh*>& meshes, int& unknown)
{
    // The count in unknown is only ever raised here, so the caller sets it to zero first. A mesh
    // without materials adds neither a part nor an unknown.
    std::set<std::string> parts;
    for (const SinewMesh* mesh : meshes) {
        for (int m = 0; m < mesh->MaterialBindings.Count; ++m) {
            int part = BodyPartFromName(mesh->Name);
            if (part == Unknown)
                part = BodyPartFromName(mesh->MaterialBindings.Items[m].Material->Name);
            if (part == Unknown)
                ++unknown;
            else
                parts.insert(BodyParts[part]);
        }
    }
    return parts;
}

struct FileDeleter
{
    // std::unique_ptr does not call its deleter for a null pointer, so a failed read never gets
    // here.
    void operator()(SinewLoadedFile* file) const { SinewFreeFile(file); }
};
using LoadedFile = std::unique_ptr<SinewLoadedFile, FileDeleter>;

// Through the game's file reader, which the scene installed.
LoadedFile Read(const std::string& gamePath)
{
    // The caller owns the result, and everything reached through it is valid only while it lives.
    // Check it for null before use.
    return LoadedFile(SinewReadEntireFile(gamePath.c_str()));
}

TEST_F(SampleModels, EverySpeciesShowsEachBodyPartItHasAndNoMaterialIsUnknown)
{
    // Keeps every file loaded to the end of the test, because the lists in meshes hold bare
    // pointers into them.
    std::map<std::string, std::vector<LoadedFile>> files;
    std::map<std::string, std::vector<const SinewMesh*>> meshes;
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        const std::string key = AnimalData::GetSpeciesKey(species);
        files[key].push_back(Read(AnimalData::GetModelFileName(species).CStr()));
        ASSERT_NE(files[key].back(), nullptr) << key;
        // Only the first model of a species file is used, with the meshes bound to it.
        const SinewModel* model = SinewGetFileInfo(files[key].back().get())->Models.Items[0];
        for (int b = 0; b < model->MeshBindings.Count; ++b)
            meshes[key].push_back(model->MeshBindings.Items[b].Mesh);
    }
    // The horse's body is its pieces: body, teeth, mane and tail.
    HorseData horse(String("Star"), 0);
    for (const std::string& file : { std::string(horse.GetBodyModelFile()), std::string(horse.GetManeModelFile()),
             std::string(horse.GetTailModelFile()) }) {
        files["Horse"].push_back(Read(file));
        ASSERT_NE(files["Horse"].back(), nullptr) << file;
        const SinewFileInfo* info = SinewGetFileInfo(files["Horse"].back().get());
        // The horse's pieces are gathered from each file's mesh list and not from a model's
        // bindings, and all three files add to the one "Horse" entry.
        for (int m = 0; m < info->Meshes.Count; ++m)
            meshes["Horse"].push_back(info->Meshes.Items[m]);
    }
    // This table drives the check, so a new species needs a row here to be examined. Its key must
    // match GetSpeciesKey; a misspelt one finds an empty mesh list and fails on every part it
    // should have.
    for (const auto& [species, missing] : Missing) {
        SCOPED_TRACE(species);
        int unknown = 0;
        const std::set<std::string> found = PartsOf(meshes[species], unknown);
        EXPECT_EQ(unknown, 0);
        // Tested both ways: for Cat the wings must be absent and the other 14 parts present, so an
        // unexpected part fails as well as a lost one.
        for (const char* part : BodyParts)
            EXPECT_EQ(found.count(part), missing.count(part) ? 0u : 1u) << part;
    }
}

TEST_F(SampleModels, TheMatchingRuleReadsRabbitsAndRearLegsAsTheGameDoes)
{
    EXPECT_EQ(BodyPartFromName("RabbitEarsUp_Head"), 11);
    // Without the shortening this name would match Ears and give 13, although it names no part.
    EXPECT_EQ(BodyPartFromName("RabbitEarsDown_bodyShape"), Unknown);
    EXPECT_EQ(BodyPartFromName("RabbitEarsUp_Ears"), 13);
    EXPECT_EQ(BodyPartFromName("Cat_RearLegs"), 2);
    EXPECT_EQ(BodyPartFromName("Tail_longShape"), 7);
}

// How long the gait machine plays a riding state's clip before it hands
// over (its exit clock), and how far into a clip it starts one: each clip
// must be at least that long on every model that has it.
struct RidingClip
{
    // Joined to a model's prefix to form the file name, such as GenericHorse_WalkStart.
    const char* suffix;
    float seconds;
};

TEST_F(SampleModels, EveryRidingClipOutlastsItsExitClockAndStartOffset)
{
    // A clip may stand here twice, once for each time it has to cover. Both rows must hold, so the
    // longer decides: WalkLoop needs at least 1.332 seconds.
    const RidingClip clips[] = {
        { "WalkStart", 0.657f },
        { "WalkStop", 0.916f },
        { "WalkLoop", 1.332f },
        { "WalkLoop", 1.032f },
        { "turn_left", 0.57f },
        { "turn_right", 0.57f },
        { "StandGallop", 1.824f },
        { "TrotLoop", 0.6f },
        { "TrotLoop", 0.65f },
        { "CanterLoop", 0.65f },
        { "CanterLoop", 0.37f },
        { "GallopLoop", 0.235f },
        { "GallopLoop", 0.37f },
        { "JumpGallopLow", 1.866f },
        { "JumpGallopMedium", 1.866f },
        { "JumpGallopHigh", 1.866f },
        { "JumpGallopWide", 1.866f },
        { "JumpGallopDown", 1.866f },
    };
    for (const RidingClip& clip : clips) {
        // Every clip is required for the horse, the rider and the tack alike, which makes 54 reads
        // for the 18 rows. Each file is freed before the next is read.
        for (const char* prefix : { "GenericHorse_", "AvatarFemale_", "GenericTack_" }) {
            const std::string name = std::string(prefix) + clip.suffix;
            const LoadedFile file = Read("<CP>/animations/" + name + ".sn2");
            ASSERT_NE(file, nullptr) << name;
            const SinewFileInfo* info = SinewGetFileInfo(file.get());
            // Exactly one animation is demanded, so the first item is certain to be the clip that
            // is measured.
            ASSERT_EQ(info->Animations.Count, 1) << name;
            EXPECT_GE(info->Animations.Items[0]->Duration, clip.seconds) << name;
        }
    }
}

} // namespace
