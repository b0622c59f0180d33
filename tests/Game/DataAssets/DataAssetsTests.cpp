// The records' names come from the text table, and their models, meshes and
// animations reach the Sinew scene once, from files written by the model
// library's writer.
#include "Game/Data/AnimalData.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/ModelData.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Text/TextManager.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Adds helpers to the Sinew fixture that write small sample files where the game's paths lead. A
// test saves its files first, then calls a loader twice and compares the scene's file count, which
// shows whether a file was read again.
class DataAssetsTest : public SinewTest
{
protected:
    void TearDown() override
    {
        // The text table is a singleton, so rows left in it would give names to the next test.
        TextManager::Instance()->Clear();
        SinewTest::TearDown();
    }

    // The folder a "<CP>/..." path names in the test's folder.
    static std::string OnDisk(const String& path)
    {
        // The four characters of the prefix are cut off and "common" takes their place:
        // "<CP>/names.csv" becomes "common/names.csv". A path passed in must begin with that
        // prefix.
        std::string name = std::string("common") + (path.CStr() + 4);
        for (char& c : name)
            c = c == '\\' ? '/' : c;
        return name;
    }

    // The given name goes to the model inside the file, not to the file itself; SaveMesh does the
    // same for the mesh.
    void SaveModel(const String& path, const char* modelName) const
    {
        sample::Model model;
        model.model.Name = modelName;
        Save(OnDisk(path), model.Write());
    }

    void SaveMesh(const String& path, const char* meshName) const
    {
        sample::Model model;
        model.mesh.Name = meshName;
        Save(OnDisk(path), model.Write());
    }

    void SaveAnimation(const String& path) const
    {
        sample::Animation animation;
        // The name inside the file comes from the same function ModelData offers for that path, so
        // the two cannot drift apart.
        const String name = ModelData::GetRegisteredName(path);
        animation.animation.Name = name.CStr();
        Save(OnDisk(path), animation.Write());
    }

    // Rows have the form id;text and end with a carriage return. The ASSERT leaves just this
    // helper when loading fails; the calling test runs on and fails at its own checks.
    void LoadTexts(const std::string& rows)
    {
        folder.Write("common/names.csv", rows);
        ASSERT_TRUE(TextManager::Instance()->LoadFile("<CP>/names.csv"));
    }
};

} // namespace

TEST_F(DataAssetsTest, NamesComeFromTheTextTable)
{
    // Id 110001 answers for species 1, 201257 for both rabbit species 7 and 8, and 201102 for
    // avatar base 2, while 110205 is the nickname id stored directly below.
    LoadTexts("110001;Cat\r201257;Rabbit\r110205;Whiskers\r201102;James\r");
    AnimalData cat;
    cat.StoreSpecies(1);
    cat.SetNicknameId(110205);
    EXPECT_STREQ(cat.GetSpeciesName().CStr(), "Cat");
    EXPECT_STREQ(cat.GetNickname().CStr(), "Whiskers");
    // Both rabbits share one name.
    for (int species : { 7, 8 }) {
        AnimalData rabbit;
        rabbit.StoreSpecies(species);
        EXPECT_STREQ(rabbit.GetSpeciesName().CStr(), "Rabbit");
    }
    AvatarData avatar;
    avatar.base = 2;
    EXPECT_STREQ(avatar.GetNameText().CStr(), "James");
}

TEST_F(DataAssetsTest, ABroughtHorseIsNamedFromTheTwentyKeptNames)
{
    std::string rows;
    // Ids 111000 to 111019 become "Horse0" to "Horse19", so the number in a name tells which row
    // was drawn.
    for (int id = 111000; id < 111020; ++id)
        rows += std::to_string(id) + ";Horse" + std::to_string(id - 111000) + "\r";
    LoadTexts(rows);
    std::set<std::string> names;
    HorseData horse;
    // With even draws, one given name stays out of 400 picks with a chance of 0.95 to the power
    // 400, about one in a billion, so all twenty can be expected.
    for (int i = 0; i < 400; ++i) {
        horse.SetRandomName();
        names.insert(horse.GetName().CStr());
    }
    EXPECT_EQ(names.size(), 20u);
    // Both ends of the range are looked up by name, which catches a draw shifted by one row.
    EXPECT_EQ(names.count("Horse0"), 1u);
    EXPECT_EQ(names.count("Horse19"), 1u);
}

TEST_F(DataAssetsTest, ASpeciesModelAndItsAnimationsAreLoadedOnce)
{
    const int dog = 3;
    SaveModel(AnimalData::GetModelFileName(dog), "DogBig_SinewRootBone");
    AnimalData animal;
    animal.StoreSpecies(dog);
    // A set, because several rows may name the same animation file; its size is the number of
    // files the scene should gain.
    std::set<std::string> files;
    for (int row = 0; row < animal.GetAnimationCount(); ++row) {
        SaveAnimation(animal.GetAnimationFileName(row));
        files.insert(animal.GetAnimationFileName(row).CStr());
    }
    Quiet([&] {
        EXPECT_TRUE(AnimalData::LoadSpeciesModel(dog));
        // False here means that nothing new was loaded, not that the file is unusable: the count
        // below stays at one.
        EXPECT_FALSE(AnimalData::LoadSpeciesModel(dog));
        EXPECT_EQ(scene->GetFileCount(), 1);
        // Rows sharing one animation load its file once.
        EXPECT_EQ(AnimalData::LoadSpeciesAnimations(dog), animal.GetAnimationCount());
        // One model file plus the distinct animation files. The return value above counts rows
        // instead, so the two numbers may differ.
        EXPECT_EQ(scene->GetFileCount(), 1 + int(files.size()));
        EXPECT_EQ(AnimalData::LoadSpeciesAnimations(dog), animal.GetAnimationCount());
        EXPECT_EQ(scene->GetFileCount(), 1 + int(files.size()));
        // No file, no model; a free record has nothing to load.
        EXPECT_FALSE(AnimalData::LoadSpeciesModel(1));
        EXPECT_EQ(AnimalData::LoadSpeciesAnimations(AnimalData::NoSpecies), 0);
    });
}

TEST_F(DataAssetsTest, AModelRowLoadsItsModelMeshesAndAnimationsOnce)
{
    const int row = 0;
    const ModelDescription* description = ModelDescription::Get(row);
    ASSERT_NE(description, nullptr);
    // The model inside the file is named after the root bone of the description, as the dog's
    // model above is named "DogBig_SinewRootBone".
    SaveModel(String(description->modelFile), description->rootBone);
    int meshes = 0;
    for (const auto& group : description->groups) {
        for (const auto& option : group.options) {
            // A mesh has two names built in the same way: this one, from option.name, is stored
            // inside the file, and the one below, from option.filePart, is the path.
            const String name
                = String::FromFormat("%s%s%s", description->meshNamePrefix, option.name, description->meshNameSuffix);
            SaveMesh(
                String::FromFormat("%s%s%s", description->meshFilePrefix, option.filePart, description->meshFileSuffix),
                name.CStr());
            ++meshes;
        }
    }
    std::set<std::string> animations;
    for (int i = 0; i < ModelData::GetAnimationCount(row); ++i) {
        SaveAnimation(ModelData::GetAnimationFile(row, i, false));
        animations.insert(ModelData::GetAnimationFile(row, i, false).CStr());
    }
    // Without these two guards an empty table row would let the counts below pass as zero equals
    // zero.
    ASSERT_GT(meshes, 0);
    ASSERT_FALSE(animations.empty());
    Quiet([&] {
        EXPECT_EQ(ModelData::LoadModel(row), 1);
        EXPECT_EQ(ModelData::LoadModel(row), 0);
        EXPECT_EQ(ModelData::LoadMeshes(row), meshes);
        EXPECT_EQ(ModelData::LoadMeshes(row), 0);
        // Unlike LoadModel and LoadMeshes, which return 0 when repeated, LoadAnimations returns
        // the row count both times; that nothing is read twice shows in the file count below.
        EXPECT_EQ(ModelData::LoadAnimations(row), ModelData::GetAnimationCount(row));
        EXPECT_EQ(ModelData::LoadAnimations(row), ModelData::GetAnimationCount(row));
        EXPECT_EQ(scene->GetFileCount(), 1 + meshes + int(animations.size()));
        // A row outside the table loads nothing.
        EXPECT_EQ(ModelData::LoadModel(ModelDescription::RowCount), 0);
        EXPECT_EQ(ModelData::LoadMeshes(-1), 0);
        EXPECT_EQ(ModelData::LoadAnimations(-1), 0);
    });
}

TEST_F(DataAssetsTest, HorseModelsArePreloadedOneFileAtATime)
{
    const auto files = HorseData::GetCatalogModelFiles();
    // Using the path as the model's name gives the models different names, so none can be taken
    // for another.
    for (const auto& [file, flags] : files)
        SaveModel(file, file.CStr());
    Quiet([] { HorseData::PreloadModels(); });
    EXPECT_EQ(scene->GetFileCount(), int(files.size()));
}
