/*
 * Brings the game's data and services up in order and chooses a loading screen for a state switch.
 * The packs are registered first, then the tuning objects join the cast "global" and its settings
 * are loaded, and only then is the new game reset. At a switch the state's name and parameters
 * select picture and step count, while lastPlace carries where the player was over to the next
 * switch. The controller check compares the port it finds with the last one, so that repeated
 * hooks change nothing.
 */
#include "Game/Main.h"

#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameDataParameter.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Objectives/ObjectiveManager.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/SystemTime.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/DebugDisplay.h"
#include "Library/Input/DXInput.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapperGameFHV.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"

#include <iterator>
#include <string>

namespace {

// The packs of the whole game; the first two are read into memory, since
// every state reads its settings and menus from them.
constexpr const char* DataFiles[] = {
    "<PP>/Settings.dat",
    "<PP>/MenuXmlFiles.dat",
    "<PP>/Credits.dat",
    "<PP>/avatar.dat",
    "<PP>/avatar_textures.dat",
    "<PP>/avatar_animations.dat",
    "<PP>/npc.dat",
    "<PP>/npc_animations.dat",
    "<PP>/animals.dat",
    "<PP>/animals_animations.dat",
    "<PP>/Horse.dat",
    "<PP>/Horse_animations.dat",
    "<PP>/courtyard.dat",
    "<PP>/garden.dat",
    "<PP>/city.dat",
    "<PP>/fields.dat",
    "<PP>/forest.dat",
    "<PP>/beach.dat",
    "<PP>/shop.dat",
    "<PP>/shopkeeper.dat",
    "<PP>/hud_menus.dat",
    "<PP>/minigames.dat",
    "<PP>/examinationtreatment.dat",
    "<PP>/misc.dat",
    "<PP>/sound_pc.dat",
};
constexpr int MemoryCachedDataFiles = 2;
constexpr int MemoryCached = 2;
constexpr int ReadFromDisk = 0;

constexpr uint32_t SeedMask = 0x0FFFFFFF;
constexpr int SeparatorLength = 88;

// The loading menu and the loading steps a state's Init reports.
struct LoadingChoice
{
    const char* menu;
    int steps;
};

// A riding level's pictures: the first when bit 1 of the picture counter is
// set, else the second.
struct RidingPictures
{
    const char* first;
    const char* second;
    int steps;
};

// Indexed by lastPlace - PlaceFields, so the rows must keep the order of Place from PlaceFields to
// PlaceBeach, which Levels in ReadLevel follows too.
constexpr RidingPictures RidingLevels[] = {
    { "LoadingScreen02", "LoadingScreen05", 691 }, // fields
    { "LoadingScreen03", "LoadingScreen06", 670 }, // forest
    { "LoadingScreen04", "LoadingScreen07", 661 }, // beach
};

// Indexed by lastPlace itself: PlaceNone (0) gives "LoadingScreen14", PlaceForest (2)
// "LoadingScreenFromForest", PlaceTown (4) the last entry. A further Place would need an entry
// here.
constexpr const char* CourtyardPictures[] = {
    "LoadingScreen14",
    "LoadingScreenFromFields",
    "LoadingScreenFromForest",
    "LoadingScreenFromBeach",
    "LoadingScreenFromCity",
};
constexpr int CourtyardSteps = 1250;

struct FixedChoice
{
    const char* state;
    LoadingChoice choice;
};

constexpr FixedChoice FixedChoices[] = {
    { "CityShopMenuState", { "LoadingScreen08", 14 } },
    { "AcademyMenuState", { "LoadingScreen08", 14 } },
    { "GardenState", { "LoadingScreen01", 240 } },
    { "IntroState", { "LoadingScreen01", 581 } },
    { "CreditsState", { "LoadingScreen01", 8 } },
    { "LogoState", { "LoadingScreenBlack", 11 } },
    { "LanguageSelectionState", { "LoadingScreenBlack", 11 } },
    { "MainMenuState", { "LoadingScreenBlack", 11 } },
};
constexpr LoadingChoice OtherStates = { "LoadingScreen01", 50 };
constexpr LoadingChoice RidingElsewhere = { "LoadingScreen01", 600 };

} // namespace

Main::~Main() = default;

bool Main::OnLoadSettings()
{
    SaveGameManager* saves = SaveGameManager::Instance();
    saves->Init();
    // The result of Init is read through GetError; after an error the settings are not loaded at
    // all and the hook returns false.
    return saves->GetError() == SaveGameManager::NoError && saves->LoadSettings();
}

void Main::OnCreateGlobalCast(Cast& global)
{
    global.Add(GameSettings::Instance(), "Game Settings", false);
}

void Main::OnInitCore()
{
    Debug::Print("Main::OnInitCore!\n");
    FileSystem::Instance()->AddDataFile("<PP>/Startup.dat", ReadFromDisk);
}

void Main::OnInit()
{
    Debug::Print("Main::OnInit!\n");
    AddDataFiles();
    // The mask keeps the low 28 bits of the time, so the seed lies between 0 and 268435455 and
    // fits a signed int without turning negative.
    SetSeed(uint32_t(SystemTime::Instance()->GetCalendarTime()) & SeedMask);
    CastManager* casts = CastManager::Instance();
    if (Cast* global = casts->GetCast("global"); global != nullptr) {
        // The objects have to be in the cast before its settings are loaded, or the file's values
        // would find nothing to go to.
        AddTuningObjects(*global);
        casts->LoadSettings(global, "<CP>\\settings\\global.txt");
    } else {
        Debug::Error("Main::OnInit: the engine made no cast \"global\"; the tuning objects keep their defaults\n");
    }
    GameData::Instance()->ResetNewGame();
    CreateSingletons();

    normalFont = CreateFont("normal.tga", "normal");
    // One font object under two names, "normal" from CreateFont and "default" here; it is still
    // deleted only once, through normalFont.
    TextDisplay::Instance()->AddFont("default", normalFont);
    headingFont = CreateFont("heading.tga", "heading");
    symbolsFont = CreateFont("symbols.tga", "symbols");

    inputMapper = new InputMapperGameFHV;
    InputController::Instance()->RegisterInputMapper(inputMapper);
    // Held until OnExit, so that the archetypes a level leaves behind stay
    // cached for the next one.
    TerrainManager::Instance()->Init();
    MusicPlayer::Instance()->LoadMusicList("<CP>\\Sfx\\music.txt");
    AudioRegistry::Instance()->LoadAudioGroup("Shared", "<CP>\\settings\\shared.txt", 0);
}

void Main::AddDataFiles()
{
    FileSystem* files = FileSystem::Instance();
    // The position in DataFiles alone decides the mode: indices 0 and 1 are cached, the rest read
    // from disk. Putting a new pack at the front would push one of the two out of memory.
    for (int i = 0; i < int(std::size(DataFiles)); ++i)
        files->AddDataFile(DataFiles[i], i < MemoryCachedDataFiles ? MemoryCached : ReadFromDisk);
}

void Main::AddTuningObjects(Cast& global)
{
    global.Add(BehaviourParameter::Instance(), "Behaviour Settings", false);
    global.Add(GameDataParameter::Instance(), "GameData Parameters", false);
    global.Add(ObjectiveManager::Instance(), "Objectives", false);
    global.Add(AnimalPropertiesManager::Instance(), "AnimalPropertiesSettings", false);
    HorseCatalog::Instance()->Register();
}

// The returned pointers are dropped; the calls are made so that these services exist before OnInit
// goes on to fonts, input and terrain.
void Main::CreateSingletons()
{
    TextManager::Instance();
    TextDisplay::Instance();
    CastManager::Instance();
    DebugDisplay::Instance();
    KeyboardInput::Instance();
    MouseInput::Instance();
    DXInput::Instance();
    InputController::Instance();
    TerrainManager::Instance();
    Debug::Print("%s\n", std::string(SeparatorLength, '-').c_str());
}

// The font stays registered under the given name, and the caller must keep the pointer, since
// OnExit frees fonts through the members. Folder and file name are joined as they are, so the
// fonts folder has to end in a separator.
Font* Main::CreateFont(const char* file, const char* name)
{
    Font* font = new Font;
    font->Create((CommonSettings::Instance()->GetFontsFolder() + file).CStr(), Font::DefaultCharset);
    TextDisplay::Instance()->AddFont(name, font);
    return font;
}

void Main::OnExit()
{
    ObjectiveManager::Instance()->Exit();
    HorseCatalog::Instance()->Shutdown();
    SaveGameManager::Instance()->Exit();
    AudioRegistry::Instance()->Shutdown();
    TerrainManager::Instance()->Exit();
    // The mapper is unregistered before it is deleted, so that the input controller is not left
    // with a pointer to freed memory. The null check covers an exit without a finished OnInit.
    if (inputMapper != nullptr) {
        InputController::Instance()->UnregisterInputMapper(inputMapper);
        delete inputMapper;
        inputMapper = nullptr;
    }
    // Goes over the addresses of the members, so that each can be deleted and nulled in place;
    // deleting a null font does nothing.
    for (Font** font : { &normalFont, &headingFont, &symbolsFont }) {
        delete *font;
        *font = nullptr;
    }
}

// Clears lastPlace first, so a ride without a known level ends as PlaceNone. Case does not matter:
// "Forest" matches index 1 and gives PlaceFields + 1 = 2, PlaceForest. Of several known levels the
// last one wins, and an unknown value leaves an earlier match alone.
void Main::ReadLevel(const StateParameters& parameters)
{
    static constexpr const char* Levels[] = { "fields", "forest", "beach" };
    lastPlace = PlaceNone;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const StateParameter& parameter = parameters.At(i);
        if (!parameter.name.EqualsNoCase("level"))
            continue;
        for (int level = 0; level < int(std::size(Levels)); ++level) {
            if (parameter.value.EqualsNoCase(Levels[level]))
                lastPlace = PlaceFields + level;
        }
    }
}

bool Main::OnSetGame(const String& name, const StateParameters& parameters)
{
    // Cycles through 0 to 3. Starting from 1, the first four switches give 2, 3, 0, 1; bit 1 is
    // set for 2 and 3, so a riding level's picture alternates every two switches.
    pictureCounter = (pictureCounter + 1) & 3;
    // This state gets no loading screen and leaves lastPlace as it was, though the counter has
    // already moved on.
    if (name.EqualsNoCase("StrapReminderState"))
        return true;
    LoadingChoice choice = OtherStates;
    // Stored in lastPlace only after the picture is chosen, because the courtyard and the avatar
    // menu still look at the place the player comes from. States other than riding and the city
    // clear it: a ride to the beach and then the courtyard shows "LoadingScreenFromBeach", a
    // second switch to the courtyard "LoadingScreen14".
    int placeAfter = PlaceNone;
    if (name.EqualsNoCase("RidingState")) {
        ReadLevel(parameters);
        placeAfter = lastPlace;
        // Without a known level the index below would be 0 - 1 = -1, so such a ride takes a choice
        // outside the table.
        if (lastPlace == PlaceNone) {
            choice = RidingElsewhere;
        } else {
            const RidingPictures& pictures = RidingLevels[lastPlace - PlaceFields];
            choice = { (pictureCounter & 2) != 0 ? pictures.first : pictures.second, pictures.steps };
        }
    } else if (name.EqualsNoCase("CourtyardState")) {
        choice = { CourtyardPictures[lastPlace], CourtyardSteps };
    } else if (name.EqualsNoCase("AvatarMenuState")) {
        choice = { lastPlace == PlaceTown ? "LoadingScreen08" : "LoadingScreen01", 126 };
    } else if (name.EqualsNoCase("CityState")) {
        choice = { "LoadingScreen08", 612 };
        placeAfter = PlaceTown;
    } else {
        // The state names in the table differ, so at most one row matches; without a match
        // OtherStates stands.
        for (const FixedChoice& fixed : FixedChoices) {
            if (name.EqualsNoCase(fixed.state))
                choice = fixed.choice;
        }
    }
    lastPlace = placeAfter;
    LoadingScreen::Instance()->Open(choice.menu, "progressBar", choice.steps);
    TextDisplay::Instance()->SetFont("normal");
    return true;
}

void Main::OnGameStateCreated(const String& name, const StateParameters& parameters)
{
    CheckControllers();
}

void Main::OnControllerStatusChanged()
{
    CheckControllers();
}

// The port is that of the first flag set, 0 before 1, or -1 when neither is set or the check is
// off. A change from 0 to 1 removes the first screen before the other is shown. As
// lastControllerPort starts at -1, nothing happens until a flag is found.
void Main::CheckControllers()
{
    int port = -1;
    if (GameSettings::Instance()->IsControllerCheckEnabled()) {
        const MainProgram* program = MainProgram::Instance();
        port = program->GetControllerFlag(0) ? 0 : program->GetControllerFlag(1) ? 1 : -1;
    }
    if (port == lastControllerPort)
        return;
    MainProgram* program = MainProgram::Instance();
    // The empty state name takes the old error state away; the pointer is dropped with it, so that
    // it is not used again.
    if (errorScreen != nullptr) {
        program->SetErrorState("", StateParameters());
        errorScreen = nullptr;
    }
    if (port != -1) {
        StateParameters parameters;
        parameters.Add("menu", port == 0 ? "ControllerErrorScreen" : "NunchukErrorScreen");
        parameters.Add("hideCursor", "true");
        errorScreen = program->SetErrorState("MenuOverlayState", parameters);
    }
    lastControllerPort = port;
}
