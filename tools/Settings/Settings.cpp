// Writes the configuration the game starts from and the settings casts
// that the engine and the front end's states load, from the game's own
// objects at their defaults, below the data folder given:
//   common/config.xml                the start state (the strap reminder),
//                                    the data folders and the window
//   common/settings/misc.txt         the sound engine (the debug display
//                                    keeps no settings)
//   common/settings/global.txt       the common settings, the horse
//                                    catalogue of the sample's horses and
//                                    the objectives' texts (the game's
//                                    tuning objects keep their defaults)
//   common/settings/<State>.txt      each front-end state's own cast: its
//                                    game-state parameters
//   common/settings/Hud.txt          the head-up display's cast: its
//                                    items at their defaults (every fade
//                                    time above 0), written by their own
//                                    Serialize, with the quick menu's
//                                    highlights and notice and the
//                                    tooltip's boxes placed on the
//                                    pictures and the money and clock
//                                    below the quick menu; they take their pictures
//                                    from what Pictures drew, so Pictures
//                                    runs first
//   common/settings/LexiconMenu_Items.txt  the lexicon's three topics, made
//                                    by class name; their pictures are the
//                                    ones Pictures drew
//   common/settings/CourtyardState.txt  the yard's own cast: its footsteps
//   common/settings/CourtyardState_Objects.txt  the yard's trigger
//                                    elements: a camera and a visibility
//                                    trigger at the stable
//   common/settings/AvatarMenuState.txt, AvatarShopData.txt  the avatar
//                                      screen's cast and the clothes shop
//   common/settings/CityState.txt, CityState_Objects.txt  the town's own
//                                    cast (its controllers) and its roofs'
//                                    visibility triggers (CitySettings)
//   common/settings/GardenState.txt    the garden's own cast: its state
//                                    tuning, light, camera and progress bar
//   common/settings/CityShopMenuState[_Items].txt,
//   common/settings/AcademyMenuState[_Items].txt  the town shops' goods,
//                                    the academy's books and exams, and
//                                    each screen's tuning
//
//     Settings <data folder>
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/ExitButton.h"
#include "Game/Hud/MessageItem.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/ObjectiveHudScreenParameter.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeAndCashItem.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Hud/TooltipItem.h"
#include "Game/Screens/ItemInfos/LexiconItemInfo.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "tools/Kit/MenuXml.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SampleHorses.h"
#include "tools/Kit/SamplePacks.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Settings/AvatarSettings.h"
#include "tools/Settings/CitySettings.h"
#include "tools/Settings/CourtyardSettings.h"
#include "tools/Settings/GardenSettings.h"
#include "tools/Settings/ShopSettings.h"
#include "tools/Settings/RidingSettings.h"
#include "tools/Settings/ObjectiveSettings.h"

#include <cstdio>

namespace {

// The states with a cast of their own: the front end's, and the day's
// report over the world.
const char* const OwnCastStates[] = { "BlankState", "StrapReminderState", "LogoState", "MainMenuState", "IntroState",
    "CreditsState", "EndOfDayState" };

// The lexicon's topics: the name and article texts of the sample's text
// table and a picture each.
std::string LexiconTopics()
{
    Kit::SettingsText topics;
    const char* const names[] = { "Horses", "Dogs", "Cats" };
    for (int topic = 0; topic < 3; ++topic) {
        LexiconItemInfo info;
        info.NameId = 300000 + topic;
        info.TextId = 301000 + topic;
        info.Image = ("<CP>\\Menu\\Screens\\<TP>\\Lexicon\\topic" + std::to_string(topic + 1) + ".tga").c_str();
        info.ImageRect = Rect(0.0f, 0.0f, 256.0f, 256.0f);
        topics.Add(names[topic], info, true);
    }
    return topics.Text();
}

std::string Configuration()
{
    Kit::XmlElement config("Config");
    Kit::XmlElement& common = config.Add("Common");
    // The title card with the big dog walking behind it, then the game's own
    // start; a click goes on at once.
    common.Add("GameState").Set("name", "BlankState").Set("followingState", "StrapReminderState").Set("seconds", "5");
    common.Add("ProjectPath").Set("name", Kit::SampleProjectPath);
    common.Add("CommonPath").Set("name", std::string(Kit::SampleProjectPath) + "\\common");
    config.Add("Pc").Add("Screen").Set("width", "1024").Set("height", "768").Set("vsync", "true");
    return config.Text();
}

// Gives the next entry of that name, from `from` on, its values; answers
// where the entry's line ends.
size_t SetEntry(std::string& text, const std::string& entry, const std::string& values, size_t from = 0)
{
    const std::string key = "\"" + entry + "\" ";
    const size_t at = text.find(key, from);
    if (at == std::string::npos)
        return from;
    const size_t end = text.find('\n', at);
    text.replace(at + key.size(), end - at - key.size(), values);
    return text.find('\n', at);
}

// The quick menu's highlight lies over each quarter, turned with it, and
// the objectives' notice sits by the disc's upper left.
void PlaceQuickMenu(std::string& text)
{
    const char* const highlights[QuickMenuItem::QuarterCount][2] = {
        { "57.000000 22.000000", "0.000000" }, // up
        { "92.000000 57.000000", "1.570796" }, // right
        { "57.000000 92.000000", "3.141593" }, // down
        { "22.000000 57.000000", "4.712389" }, // left
    };
    for (int i = 0; i < QuickMenuItem::QuarterCount; ++i) {
        const std::string number = std::to_string(i + 1);
        SetEntry(text, "highlight angle " + number, highlights[i][1]);
        SetEntry(text, "highlight position " + number + ")", highlights[i][0]);
    }
    SetEntry(text, "objective notification offset", "18.000000 33.000000");
    SetEntry(text, "objective notification size", "30.000000 30.000000");
    SetEntry(text, "notification rect position", "520.000000 760.000000");
    SetEntry(text, "notification rect size", "30.000000 30.000000");
}

// One box size for every style, at the top, the bottom, over the map and
// beside the properties panel.
void PlaceTooltip(std::string& text)
{
    // The exit button before it has a "Position" and a "Text offset" too.
    const size_t block = text.find("[TooltipItem]");
    size_t at = block;
    for (const char* position :
        { "250.000000 8.000000", "250.000000 542.000000", "250.000000 20.000000", "200.000000 60.000000" }) {
        at = SetEntry(text, "Position", position, at);
        at = SetEntry(text, "Size", "300.000000 50.000000", at);
    }
    SetEntry(text, "Text offset", "12.000000 6.000000", block);
}

// The money and the clock below the quick menu's disc, one under the other.
void PlaceValueItems(std::string& text)
{
    const struct
    {
        const char* block;
        const char* textAt;
        const char* barAt;
    } items[] = {
        { "[ValueItem] \"MoneyItem\"", "690.000000 178.000000", "660.000000 170.000000" },
        { "[ValueItem] \"TimeItem\"", "690.000000 243.000000", "660.000000 235.000000" },
    };
    for (const auto& item : items) {
        const size_t block = text.find(item.block);
        if (block == std::string::npos)
            continue;
        SetEntry(text, "Text Position", item.textAt, block);
        SetEntry(text, "Position", item.barAt, block);
    }
}

std::string HudItems()
{
    AnimalPropertiesItem properties;
    TimeAndCashItem clockAndDay;
    QuickMenuItem quickMenu;
    ContextActionItem actions;
    ExitButton exitButton;
    TooltipItem tooltip;
    MessageItem message;
    MoneyItem money;
    TimeItem time;
    Kit::SettingsText hud;
    for (HudItem* item : std::initializer_list<HudItem*> {
             &properties, &clockAndDay, &quickMenu, &actions, &exitButton, &tooltip, &message, &money, &time })
        hud.Add(item->GetName(), *item);
    ObjectiveHudScreenParameter objectiveScreen;
    hud.Add("ObjectiveScreen", objectiveScreen);
    std::string text = hud.Text();
    PlaceQuickMenu(text);
    PlaceTooltip(text);
    PlaceValueItems(text);
    return text;
}

// The display's items, in the order the display makes them. Their pictures
// are loaded on a device that draws nothing, from the data folder; the file
// system takes only paths inside the working folder, so that is the folder
// above the data, and the pictures are named by "<CP>" as the game names
// them.
bool WriteHudSettings(const std::filesystem::path& data, Kit::OutputFolder& out)
{
    std::filesystem::path folder = std::filesystem::absolute(data).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(folder.parent_path());
    const std::string project = folder.filename().string();
    FileSystem* files = FileSystem::Instance();
    // "<CP>" first: names are made of the first alias whose folder they lie in.
    files->SetAlias("<CP>", (project + "\\common").c_str());
    files->SetAlias("<PP>", project.c_str());
    files->SetAlias("<TP>", "Textures");
    bool written = false;
    if (files->Exists(HudItem::HudTexture) && files->Exists(ContextActionItem::ButtonTexture)) {
        RenderDevice device(std::make_unique<Gfx::NullRenderDevice>());
        device.Create(*CommonSettings::Instance());
        RenderStateCache cache(device);
        TextureManager::Instance()->Init(device, cache);
        written = out.Write("Hud.txt", HudItems());
        TextureManager::Instance()->Exit();
    } else {
        std::fprintf(stderr, "Settings: the display's pictures are missing; run Pictures first\n");
    }
    std::filesystem::current_path(working);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Settings");
    if (data.empty())
        return 2;
    if (!Kit::OutputFolder(data / "common").Write("config.xml", Configuration()))
        return 1;
    Kit::OutputFolder out(data / "common/settings");

    Kit::SettingsText misc;
    misc.Add("SoundEngine", *SoundEngine::Instance());
    out.Write("misc.txt", misc.Text());

    Kit::SettingsText global;
    global.Add("Common Settings", *CommonSettings::Instance());
    HorseCatalogItemProxy& horses = HorseCatalog::Instance()->GetProxy();
    Kit::FillSampleHorses(horses);
    global.Add("Horse Catalog", horses);
    AddObjectiveSettings(global);
    // The better the food, the longer an animal stays fed: the rates at
    // which the standard, premium and supreme foods run out, per day.
    AnimalPropertiesManager& animals = *AnimalPropertiesManager::Instance();
    constexpr float FoodRates[] = { 0.5f, 0.35f, 0.25f };
    for (int food = 0; food < 3; ++food)
        animals.SetParameter(AnimalPropertiesManager::FeedFeedingDecSpeed + food, FoodRates[food]);
    global.Add("AnimalPropertiesSettings", animals);
    out.Write("global.txt", global.Text());

    for (const char* state : OwnCastStates) {
        Kit::SettingsText own;
        own.Add("GameStateParameter", *GameStateParameter::Instance());
        out.Write(std::string(state) + ".txt", own.Text());
    }
    out.Write("LexiconMenu_Items.txt", LexiconTopics());
    WriteCourtyardSettings(out);
    WriteAvatarSettings(out);
    WriteCitySettings(out);
    if (!WriteGardenSettings(out))
        return 1;
    if (!WriteShopSettings(out))
        return 1;
    if (!WriteRidingSettings(out))
        return 1;
    if (!WriteHudSettings(data, out))
        return 1;
    return out.ExitCode();
}
