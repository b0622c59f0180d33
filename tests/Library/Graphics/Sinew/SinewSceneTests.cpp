/*
 * Checks what the scene registers from model and animation files, what it refuses, and when it
 * lets go of them. The tests write sample files, often changed first, into the temporary common
 * folder, load them through the scene and then compare its counts and lookups. Templates and
 * animations belong to the file they came from and leave the lists when it is unloaded. The memory
 * of a file can outlast that: while a model made from it is alive, the file waits on a retired
 * list.
 */
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewAnimation.h"
#include "Library/Graphics/Sinew/SinewFile.h"
#include "Library/Graphics/Sinew/SinewMaterial.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"

using Anim::SinewScene;

TEST_F(SinewTest, ModelFilesGiveTemplatesAndAnimationFilesOnlyAnimations)
{
    LoadDogAndTrot();
    EXPECT_EQ(scene->GetFileCount(), 2);
    ASSERT_TRUE(scene->HasModelTemplate("dog"));
    // Mesh and model template lookups ignore case: the mesh is named body, the model Dog.
    EXPECT_TRUE(scene->HasMeshTemplate("BODY"));
    EXPECT_TRUE(scene->HasAnimation("dog_trot"));
    EXPECT_FALSE(scene->HasModelTemplate("cat"));
    EXPECT_EQ(scene->FindModelTemplate("nobody"), nullptr);
    const Anim::SinewModelTemplate* dog = scene->FindModelTemplate("Dog");
    EXPECT_EQ(dog->GetMeshTemplateCount(), 1);
    EXPECT_EQ(dog->GetAnimationCount(), 1);
    EXPECT_FLOAT_EQ(dog->GetInitialMatrix().m[13], 2.0f);

    // A file with a model and an animation registers only the animation.
    sample::Model model;
    sample::Animation animation;
    model.info.Animations = animation.info.Animations;
    Save("common/animations/mixed.sn2", model.Write());
    ASSERT_NE(Load("<CP>/animations/mixed.sn2"), nullptr);
    EXPECT_EQ(scene->GetModelTemplateCount(), 1);
    EXPECT_EQ(scene->GetMeshTemplateCount(), 1);
    // An animation is registered under its file's name, here mixed, whatever it is called inside
    // the file.
    EXPECT_TRUE(scene->HasAnimation("mixed"));
    EXPECT_EQ(dog->GetAnimationCount(), 2);
}

// An animation loaded before its model is kept by the scene and handed to the template when the
// model file arrives.
TEST_F(SinewTest, AnimationsReachTheirModelWhicheverIsLoadedFirst)
{
    SaveDog();
    SaveTrot("common/animations/dog_walk.SN2");
    ASSERT_NE(Load("<CP>/animations/dog_walk.SN2"), nullptr);
    ASSERT_NE(Load("<CP>/models/dog/dog.sn2"), nullptr);
    const Anim::SinewModelTemplate* dog = scene->FindModelTemplate("dog");
    ASSERT_EQ(dog->GetAnimationCount(), 1);
    // Only a lower-case .sn2 is cut from the file name, so this one keeps its ending.
    EXPECT_STREQ(dog->GetAnimation(0)->GetName(), "dog_walk.SN2");
}

// Loading a path again adds new entries instead of reusing the old ones, so the counts below build
// up from load to load.
TEST_F(SinewTest, LoadFlagsChooseWhatIsRegistered)
{
    SaveDog();
    ASSERT_NE(Load("<CP>/models/dog/dog.sn2", SinewScene::RegisterNothing), nullptr);
    EXPECT_EQ(scene->GetFileCount(), 1);
    EXPECT_EQ(scene->GetModelTemplateCount() + scene->GetMeshTemplateCount(), 0);

    ASSERT_NE(Load("<CP>/models/dog/dog.sn2", SinewScene::NumberedMeshNames), nullptr);
    ASSERT_EQ(scene->GetMeshTemplateCount(), 1);
    EXPECT_STREQ(scene->GetMeshTemplate(0)->GetName(), "dog_Mesh00");
    // The numbered mesh is registered with the scene, but the model template does not get it.
    EXPECT_EQ(scene->FindModelTemplate("dog")->GetMeshTemplateCount(), 0);

    ASSERT_NE(Load("<CP>/models/dog/dog.sn2", SinewScene::NoModelTemplates | SinewScene::NoMaterials), nullptr);
    EXPECT_EQ(scene->GetModelTemplateCount(), 1);
    EXPECT_EQ(scene->GetMeshTemplate(1)->GetMaterialCount(), 0);
    // Two meshes for one path: one from the load with numbered names, one from the load without
    // model templates.
    EXPECT_EQ(scene->GetMeshTemplatesOfFile("<CP>/models/dog/dog.sn2").size(), 2u);
}

TEST_F(SinewTest, MaterialRunsAndPrimitiveGroupsFollowTheTriangleGroups)
{
    sample::Model model;
    // Each entry is material index, first triangle, triangle count.
    SinewTriMaterialGroup groups[4] = { { 0, 0, 2 }, { 0, 2, 2 }, { 1, 4, 2 }, { 0, 6, 2 } };
    // The list points into the local array, which must therefore live until Write.
    model.topology.Groups = { 4, groups };
    SinewMaterialBinding bindings[2] = { { &model.surface }, { &model.textureMaterial } };
    model.mesh.MaterialBindings = { 2, bindings };
    Save("common/models/dog/runs.sn2", model.Write());
    ASSERT_NE(Load("<CP>/models/dog/runs.sn2"), nullptr);
    Anim::SinewMeshTemplate* mesh = scene->FindMeshTemplate("body");
    ASSERT_EQ(mesh->GetMaterialCount(), 3);
    // A slot stands for a run of neighbouring groups with one material. Materials 0, 0, 1, 0 give
    // slots 0, 0, 1, 2: material 0 gets a new slot when it comes back.
    const int slots[4] = { 0, 0, 1, 2 };
    // A group that goes on with a run names the group that began it, here group 0; a group that
    // begins one holds -1.
    const int runs[4] = { -1, 0, -1, -1 };
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(mesh->GetGroup(g).materialSlot, slots[g]);
        EXPECT_EQ(mesh->GetGroup(g).runStart, runs[g]);
        EXPECT_EQ(mesh->GetGroup(g).firstIndex, 6 * g);
        EXPECT_EQ(mesh->GetGroup(g).indexCount, 6);
    }
    std::unique_ptr<Mesh> drawn(mesh->CreateStaticMesh(true, true, true));
    ASSERT_EQ(drawn->GetGroupCount(), 4);
    EXPECT_NE(drawn->GetMaterial(0), nullptr);
    // The second binding yields no material, but its slot stays as a null so that the slots after
    // it keep their numbers.
    EXPECT_EQ(drawn->GetMaterial(1), nullptr);
    EXPECT_NE(drawn->GetMaterial(2), nullptr);
    EXPECT_EQ(drawn->GetGroup(3).startIndex, 18);
}

TEST_F(SinewTest, IndexCountsFollowThePrimitiveType)
{
    // Five primitives take three indices each for types 0 and 6, two for type 1 and one for type
    // 4; types 2 and 3 need two more than the count, 5 + 2 = 7.
    const int expected[][3] = { { 0, 5, 15 }, { 1, 5, 10 }, { 2, 5, 7 }, { 3, 5, 7 }, { 4, 5, 5 }, { 6, 5, 15 } };
    for (const auto& [type, count, indices] : expected)
        EXPECT_EQ(Anim::SinewMeshTemplate::IndexCountFor(type, count), indices) << type;
}

// A lost fix-up leaves a null where the format allows none; the scene
// refuses such a file with a log line and keeps nothing of it.
TEST_F(SinewTest, FilesLackingARequiredObjectAreRefused)
{
    struct Case
    {
        const char* name;
        void (*damage)(sample::Model&, sample::Animation&);
        // Tells which of the two sample files is written; the other one goes unused.
        bool animation;
        const char* logged;
    };
    const Case cases[] = {
        { "model", [](sample::Model& m, sample::Animation&) { m.models[0] = nullptr; }, false, "lists a model" },
        { "skeleton", [](sample::Model& m, sample::Animation&) { m.model.Skeleton = nullptr; }, false,
            "has no skeleton" },
        { "mesh", [](sample::Model& m, sample::Animation&) { m.meshes[0] = nullptr; }, false, "lists a mesh" },
        { "animation", [](sample::Model&, sample::Animation& a) { a.animations[0] = nullptr; }, true,
            "lists an animation" },
        { "group", [](sample::Model&, sample::Animation& a) { a.groups[1] = nullptr; }, true,
            "has a track group that is missing" },
    };
    for (const Case& c : cases) {
        // Made anew for each case, so one case's damage does not reach the next.
        sample::Model model;
        sample::Animation animation;
        c.damage(model, animation);
        const std::string name = std::string("common/models/") + c.name + ".sn2";
        Save(name, c.animation ? animation.Write() : model.Write());
        Anim::SinewFile* file = nullptr;
        // Calls LoadFile directly because the fixture's Load throws the printed text away, and the
        // log line is checked here.
        const std::string printed
            = Quiet([&] { file = scene->LoadFile(("<CP>/models/" + std::string(c.name) + ".sn2").c_str(), 0, false); });
        EXPECT_EQ(file, nullptr) << c.name;
        EXPECT_NE(printed.find(c.logged), std::string::npos) << c.name << ": " << printed;
        // Counts are not negative, so a sum of 0 proves that each of the four lists is empty.
        EXPECT_EQ(scene->GetFileCount() + scene->GetModelTemplateCount() + scene->GetMeshTemplateCount()
                + scene->GetAnimationCount(),
            0)
            << c.name;
    }
}

// Group sizes are reckoned in 64 bits: 1,929,379,844 triangles need more
// indices than an int holds, and more than the mesh has.
TEST_F(SinewTest, AMeshWhoseGroupsOverrunItsIndicesIsNotUsed)
{
    EXPECT_EQ(Anim::SinewMeshTemplate::IndexCountFor(0, 1929379844), 5788139532LL);
    // One count overflows 32 bits, one needs 9 * 3 = 27 indices, just more than the mesh offers,
    // and one is negative.
    for (const int32_t triangles : { 1929379844, 9, -1 }) {
        sample::Model model;
        model.group.TriCount = triangles;
        Save("common/models/dog/dog.sn2", model.Write());
        Anim::SinewFile* file = nullptr;
        const std::string printed = Quiet([&] { file = scene->LoadFile("<CP>/models/dog/dog.sn2", 0, false); });
        // Only the mesh is dropped: the file still loads and its model template is registered,
        // with no meshes.
        ASSERT_NE(file, nullptr) << triangles;
        EXPECT_FALSE(scene->HasMeshTemplate("body")) << triangles;
        EXPECT_NE(printed.find("the mesh is not used"), std::string::npos) << printed;
        ASSERT_TRUE(scene->HasModelTemplate("Dog"));
        EXPECT_EQ(scene->FindModelTemplate("Dog")->GetMeshTemplateCount(), 0);
        // Without this the next round would find the templates of this one.
        scene->UnloadFile(file);
    }
}

// Paths are compared without regard to case. Unloading something the scene does not hold, a path
// already gone or a file it never loaded, returns false and changes nothing.
TEST_F(SinewTest, UnloadingRemovesAFileWithWhatWasMadeFromIt)
{
    LoadDogAndTrot();
    Anim::SinewModelTemplate* dog = scene->FindModelTemplate("dog");
    EXPECT_TRUE(scene->UnloadFile("<CP>/animations/DOG_TROT.sn2"));
    EXPECT_EQ(dog->GetAnimationCount(), 0);
    EXPECT_FALSE(scene->HasAnimation("dog_trot"));
    EXPECT_FALSE(scene->UnloadFile("<CP>/animations/dog_trot.sn2"));
    Anim::SinewFile stranger;
    EXPECT_FALSE(scene->UnloadFile(&stranger));
    EXPECT_EQ(scene->GetFileCount(), 1);
}

// Shutdown empties the file list at once, but the model still reads data owned by the files. Both
// move to the retired list and are freed when the model is deleted.
TEST_F(SinewTest, AFileStillInUseIsFreedOnlyWithItsLastModel)
{
    LoadDogAndTrot();
    Anim::SinewModel* model = scene->FindModelTemplate("dog")->Instantiate();
    ASSERT_NE(model, nullptr);
    // The state ends before its casts delete their models.
    Quiet([&] { scene->Shutdown(); });
    EXPECT_EQ(scene->GetFileCount(), 0);
    EXPECT_EQ(scene->GetRetiredFileCount(), 2);
    // Playing and drawing after Shutdown would touch freed memory if the files had not been kept.
    model->GetTracker(0)->Restart();
    model->Update(0.5f);
    model->Render();
    delete model;
    EXPECT_EQ(scene->GetRetiredFileCount(), 0);
    scene->Init();
}

TEST_F(SinewTest, AProjectCopyOfACommonFileTakesItsPlace)
{
    SaveDog();
    // Asked before the project copy exists: without one the path comes back unchanged, alias and
    // all.
    EXPECT_STREQ(scene->ResolveProjectPath("<CP>/models/dog/dog.sn2").CStr(), "<CP>/models/dog/dog.sn2");
    Save("project/models/dog/dog.sn2", sample::Model().Write());
    const String resolved = scene->ResolveProjectPath("<CP>/models/dog/dog.sn2");
    EXPECT_TRUE(FileSystem::Instance()->Exists(resolved.CStr()));
    // Find gives -1 when the text is absent, so this shows that the path leads into the project
    // folder.
    EXPECT_NE(resolved.Find(String("project")), -1) << resolved.CStr();
}
