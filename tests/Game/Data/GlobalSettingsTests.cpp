/*
 * Writes a global settings file, loads it through a cast as at start-up and checks that the values
 * arrive in the shared tuning objects. The blocks carry a class and an object name, and the
 * objects are added to the cast under those names before loading. The horse catalogue adds itself
 * to the same cast. Since the targets are shared, the text is prepared without leaving the
 * expected values in them, and they are reset afterwards.
 */
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameDataParameter.h"
#include "Game/Data/HorseCatalog.h"
#include "SettingsText.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include "Library/Core/Objects/CastManager.h"

#include <gtest/gtest.h>

namespace {

// Puts a header with the quoted class and object name in front of the settings. The blocks can
// then be joined end to end into one file.
std::string Block(const char* className, const char* name, const std::string& settings)
{
    return std::string("OBJECT START\n\"") + className + "\"\n\"" + name + "\"\n" + settings;
}

// The casts go first, while the objects they list are still as loaded. Then the catalogue is shut
// down and the tuning is reset, and the base class finishes last.
class GlobalSettings : public FileSystemFixture
{
protected:
    void TearDown() override
    {
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        HorseCatalog::Instance()->Shutdown();
        HorseCatalog::Instance()->GetProxy() = HorseCatalogItemProxy();
        *BehaviourParameter::Instance() = BehaviourParameter();
        for (int i = 0; i < AnimalPropertiesManager::ParameterCount; ++i)
            AnimalPropertiesManager::Instance()->SetParameter(i, 0.01f);
        FileSystemFixture::TearDown();
    }
};

} // namespace

TEST_F(GlobalSettings, TheGlobalFileFillsTheTuningObjectsAndTheCatalogue)
{
    // A local object supplies the text, so the shared one keeps its own values and 30 and 5 can
    // reach it just by loading.
    BehaviourParameter written;
    written.eatTime = 30.0f;
    written.riding.maxJumps = 5;
    AnimalPropertiesManager* properties = AnimalPropertiesManager::Instance();
    // The manager is used through its shared instance, so its text has to be written from the real
    // one. The weight is changed, written out and put back, otherwise the later check for 0.75
    // would pass without a load.
    const float kept = properties->GetParameter(AnimalPropertiesManager::NightWeight);
    properties->SetParameter(AnimalPropertiesManager::NightWeight, 0.75f);
    const std::string propertiesText = WriteSettings(*properties, "AnimalPropertiesSettings");
    properties->SetParameter(AnimalPropertiesManager::NightWeight, kept);
    folder.Write("global.txt",
        Block("class BehaviourParameter", "Behaviour Settings", WriteSettings(written, "Behaviour Settings"))
            + Block("class AnimalPropertiesManager", "AnimalPropertiesSettings", propertiesText)
            + Block("class HorseCatalogItemProxy", "Horse Catalog",
                "class type: \"class HorseCatalogItemProxy\"\n[Catalog] \"Horse Catalog\"\n{\n"
                "    \"Horse Count\" 13\n"
                "    [HorseCatalogItem] \"Horse 3\"\n    {\n        \"Texture\" 2\n    }\n}\n"));

    // As the start-up registers them.
    CastManager* casts = CastManager::Instance();
    Cast* global = casts->CreateCast("global", "<PP>\\global.txt", CastManager::CurrentState);
    global->Add(BehaviourParameter::Instance(), "Behaviour Settings", false);
    // Registered without a matching block in the file. The check for "not found" shows that this
    // passes quietly.
    global->Add(GameDataParameter::Instance(), "GameData Parameters", false);
    global->Add(properties, "AnimalPropertiesSettings", false);
    // Needs the global cast made above and has to come before loading, or the catalogue's block
    // would have no object to go to.
    HorseCatalog::Instance()->Register();
    ConsoleCapture console;
    casts->LoadSettings(global, "<PP>\\global.txt");

    EXPECT_FALSE(console.Contains("not found"));
    EXPECT_FLOAT_EQ(BehaviourParameter::Instance()->eatTime, 30.0f);
    EXPECT_EQ(BehaviourParameter::Instance()->riding.maxJumps, 5);
    EXPECT_FLOAT_EQ(properties->GetParameter(AnimalPropertiesManager::NightWeight), 0.75f);
    EXPECT_EQ(HorseCatalog::Instance()->GetProxy().GetCount(), 13);
    // The file's horses follow ten fixed entries, so "Horse 3" is entry 10 + 3 - 1 = 12. Horses 1
    // and 2 are left out of the file without moving it.
    EXPECT_EQ(HorseCatalog::Instance()->GetTexture(12), 2);
}
