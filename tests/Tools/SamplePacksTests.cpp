// The sample's data packs: which pack the kit puts each file in, sample/
// holding what the kit writes now, and the game started on the packs
// alone, finding every loose file of the sample in them with the same bytes.
#include "Game/FrontEnd/CreditsState.h"
#include "Game/Screens/ItemInfos/LexiconItemInfo.h"
#include "Game/Screens/Overlays/LexiconMenuLogic.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"
#include "Tools/SampleGameProgram.h"
#include "tools/Kit/SamplePacks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path SampleData = fs::path(FENHAVEN_SAMPLE_DIR) / "data";

std::string LooseBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The whole contents of a file the file system opened, which is then
// closed; nothing for no file.
std::optional<std::string> ReadAll(File* file)
{
    if (file == nullptr)
        return std::nullopt;
    std::string bytes(size_t(file->size()), '\0');
    bytes.resize(size_t(std::max(file->read(bytes.data(), int(bytes.size())), 0)));
    FileSystem::Close(file);
    return bytes;
}

int EntriesOf(const String& pack)
{
    DataPack opened(pack, std::unique_ptr<File>(FileSystem::Instance()->OpenRead(pack.CStr(), FileSystem::Raw)));
    return opened.ReadDirectory() ? opened.GetEntryCount() : -1;
}

// The resolved paths of the packs the file system lists as open.
std::vector<String> OpenPacks()
{
    std::string listed;
    {
        ConsoleCapture console;
        FileSystem::Instance()->OutputAllOpenDataFiles();
        listed = console.Text();
    }
    std::istringstream lines(listed);
    std::vector<String> packs;
    for (std::string word; lines >> word;) {
        if (word == "Datafile:" && lines >> word)
            packs.emplace_back(word.c_str());
    }
    return packs;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The game in a folder that holds only what it opens itself: the sample's
// packs and its configuration, with its saves beside them.
class SamplePacks : public testing::Test
{
protected:
    SamplePacks()
    {
        fs::create_directories(folder / "data/common");
        for (const auto& entry : fs::directory_iterator(SampleData)) {
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), folder / "data" / entry.path().filename());
        }
        fs::copy_file(SampleData / "common/config.xml", folder / "data/common/config.xml");
        started.emplace(folder.Path());
    }

    TempFolder folder;
    WorkingFolder working { folder.Path() };
    MessageBoxRecorder boxes;
    MainProgram& program = *MainProgram::Instance();
    std::optional<SampleGameProgram> started;
};

} // namespace

TEST(KitSamplePacks, EachFileGoesToTheLongestRowThatTakesIt)
{
    struct Case
    {
        const char* path;
        std::optional<std::string> pack;
    };
    const Case cases[] = {
        { "common/settings/global.txt", "Settings.dat" },
        { "common/Menu/Screens/MainMenu.xml", "MenuXmlFiles.dat" },
        { "common/Menu/Screens/Textures/button.tga", "hud_menus.dat" }, // a sub-folder's own row
        { "common/misc/fonts/Textures/normal.tga", "Startup.dat" },
        { "common/misc/pictures/badge.tga", "misc.dat" },
        { "common/models/Avatar_Generic_Model.sn2", "avatar.dat" }, // a name group of a flat folder
        { "common/models/Praxis.sn2", "courtyard.dat" }, // the rest of it
        { "common/models_textures/horse_mane_black.tga", "Horse.dat" }, // letter case aside
        { "common/LEVELS/Courtyard/level.txt", "courtyard.dat" },
        { "common/models/City_Pharmacy.sn2", "city.dat" }, // a place's pieces beside the yard's
        { "common/models_textures/fields_water.tga", "fields.dat" },
        { "common/levels/avatarMenu/shop_level.txt", "avatar.dat" },
        { "common/shop_textures/backgroundPharmacy.tga", "shop.dat" },
        { "common/Sfx/vo_english.txt", "sound_pc.dat" },
        { "common/text_english.csv", "Startup.dat" },
        { "common/Menu/Screens/Textures/Credits/credits1.tga", "Credits.dat" },
        { "common/config.xml", "" }, // read before any pack opens
        { "common/settingsOld.txt", std::nullopt }, // a folder row ends at its folder
        { "common/scratch/notes.txt", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kit::SamplePackOf(c.path), c.pack) << c.path;
}

// sample/ keeps the packs and config.xml of the kit's last run and nothing
// else: a kit change without a run of the target "sample" fails here.
TEST(KitSamplePacks, SampleHoldsThePacksAndConfigurationTheKitWritesNow)
{
    const fs::path kept = fs::path(FENHAVEN_SOURCE_DIR) / "sample/data";
    std::map<std::string, std::string> keptFiles, written;
    for (const auto& entry : fs::recursive_directory_iterator(kept)) {
        if (entry.is_regular_file())
            keptFiles[fs::relative(entry.path(), kept).generic_string()] = LooseBytes(entry.path());
    }
    for (const auto& entry : fs::directory_iterator(SampleData)) {
        if (entry.is_regular_file())
            written[entry.path().filename().string()] = LooseBytes(entry.path());
    }
    written["common/config.xml"] = LooseBytes(SampleData / "common/config.xml");
    ASSERT_EQ(keptFiles.size(), written.size()) << "sample/data holds the packs and common/config.xml only";
    for (const auto& [name, bytes] : written) {
        const auto found = keptFiles.find(name);
        ASSERT_NE(found, keptFiles.end()) << name << " is not in sample/data";
        EXPECT_TRUE(found->second == bytes) << name << " differs from the kit's: run the target \"sample\"";
    }
}

TEST_F(SamplePacks, TheGameStartsOnThePacksAloneAndFindsEveryLooseFileInThem)
{
    std::string started;
    {
        ConsoleCapture console;
        program.Init();
        started = console.Text();
    }
    EXPECT_EQ(started.find("not found!!"), std::string::npos) << started;
    EXPECT_EQ(started.find("Couldn't open"), std::string::npos) << "every file of the start-up is packed:\n" << started;
    EXPECT_EQ(started.find("refused"), std::string::npos) << started;
    EXPECT_TRUE(boxes.Texts().empty());
    const std::vector<String> packs = OpenPacks();
    EXPECT_EQ(packs.size(), Count(started, "Calling FileSystem::AddDataFile: ")) << "every pack asked for is open";

    FileSystem* files = FileSystem::Instance();
    std::map<std::string, int> filesRead;
    int looseFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SampleData)) {
        const fs::path relative = fs::relative(entry.path(), SampleData);
        if (!entry.is_regular_file() || !relative.has_parent_path() || relative == "common/config.xml")
            continue;
        const std::string path = "data/" + relative.generic_string();
        const FileSystem::PackEntry found = files->FindPackEntry(files->ResolvePath(path.c_str()));
        ASSERT_TRUE(found) << path << " is in no pack";
        ++filesRead[found.pack->GetPath().CStr()];
        ++looseFiles;
        EXPECT_EQ(ReadAll(files->OpenRead(path.c_str(), FileSystem::Whole)), LooseBytes(entry.path()))
            << path << " differs from its packed copy: the sample target writes both";
    }
    int entries = 0;
    for (const String& pack : packs) {
        const int count = EntriesOf(pack);
        EXPECT_TRUE(count == 0 || filesRead[pack.CStr()] > 0) << pack.CStr() << " gave no file";
        entries += count;
    }
    EXPECT_EQ(entries, looseFiles) << "the packs hold the loose files and nothing else";
}

// Every file the credits ask for, as the game asks for it, is in the
// sample: the menu with the items the credits move and fill, the pictures
// its images show, and the seven background pictures by their own path.
TEST_F(SamplePacks, TheCreditsFindTheirMenuItsItemsAndEveryPicture)
{
    {
        ConsoleCapture console;
        program.Init();
    }
    FileSystem* files = FileSystem::Instance();
    for (int n = 1; n <= CreditsState::PictureCount; ++n) {
        const String file = ImageReader::Instance()->ResolveProjectPath(CreditsState::PictureFile(n).CStr());
        EXPECT_TRUE(files->Exists(file.CStr())) << file.CStr();
    }
    std::unique_ptr<Menu> menu(Menu::Load("CreditsMenu"));
    ASSERT_GT(menu->GetItemCount(), 0) << "the credits menu is in the sample";
    for (const char* name : { "credits_1", "credits_1_shadow", "credits_2", "credits_2_shadow" })
        EXPECT_NE(dynamic_cast<MenuStaticText*>(menu->FindItem(name, 0)), nullptr) << name;
    for (const char* name : { "creditsBackground0", "creditsBackground1", "sinewLogo" }) {
        const auto* image = dynamic_cast<MenuImage*>(menu->FindItem(name, 0));
        ASSERT_NE(image, nullptr) << name;
        const String file = ImageReader::Instance()->ResolveProjectPath(image->GetTexturePath().CStr());
        EXPECT_TRUE(files->Exists(file.CStr())) << name << ": " << file.CStr();
    }
}

// The overlays over the world find their screens, their named items and the
// lexicon's topics with their pictures in the packs, before any world state
// of the sample pushes them.
TEST_F(SamplePacks, TheWorldOverlaysFindTheirScreensAndTheLexiconItsTopics)
{
    {
        ConsoleCapture console;
        program.Init();
    }
    const struct
    {
        const char* screen;
        std::vector<const char*> items;
    } screens[] = {
        { "LexiconMenu",
            { "itemList", "itemImage", "doneButton", "quitAndReadButton", "scrollText", "scrollBar", "clipAreaStart",
                "twoButtonsSocket", "singleButtonSocket", "smallLeftPanel", "smallRightPanel", "bigPanel" } },
        { "InventoryStatsMenu", { "itemList", "scrollText", "scrollBar", "clipAreaStart", "smallLeftPanel" } },
        { "ObjectiveHudScreen", { "scrollText", "scrollBar", "objective0", "objective7", "objectiveImage7" } },
        { "EndOfDayState", { "MessageBox" } },
        { "EndOfDayState_FirstPlayed", { "MessageBox" } },
        { "InventoryStatsMenu_FirstPlayed", { "MessageBox" } },
    };
    for (const auto& s : screens) {
        std::unique_ptr<Menu> menu(Menu::Load(s.screen));
        ASSERT_NE(menu, nullptr) << s.screen;
        for (const char* item : s.items)
            EXPECT_NE(menu->FindItem(item, 0), nullptr) << s.screen << ": " << item;
    }

    CastManager* casts = CastManager::Instance();
    Cast* lexicon = casts->CreateCast("Lexicon", "<CP>/Settings/LexiconMenu_Items.txt", CastManager::CurrentState);
    {
        ConsoleCapture console;
        casts->LoadAllSettings();
        LexiconMenuLogic::LoadItems();
    }
    std::vector<std::string> names;
    for (const LexiconItemInfo* topic : LexiconMenuLogic::GetItems()) {
        names.push_back(TextManager::Instance()->GetText(topic->NameId).CStr());
        EXPECT_TRUE(FileSystem::Instance()->Exists(topic->Image.CStr())) << topic->Image.CStr();
    }
    EXPECT_EQ(names, (std::vector<std::string> { "Cats", "Dogs", "Horses" }));
    LexiconMenuLogic::ReleaseImages();
    casts->RemoveCast(lexicon);
    LexiconMenuLogic::CollectItems();
}
