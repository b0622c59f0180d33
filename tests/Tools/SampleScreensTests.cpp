// Every screen the game opens by name in the places the sample holds is in
// the sample, whole: a message box holds the box the message-box overlay
// looks for, a loading screen the bar it stretches; every screen a screen
// opens or includes by name is there too, and every menu logic a screen
// names is one the game has.
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Menu/MenuLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both tests look up screens here, as one "<name>.xml" per screen directly in this folder.
const fs::path Screens = fs::path(FENHAVEN_SAMPLE_DIR) / "data/common/Menu/Screens";

// Takes a screen's bare name, without folder or extension, and hands ownership of the parsed tree
// to the caller. A null result has to be checked before the tree is used, as both tests do.
std::unique_ptr<XmlNode> ReadScreen(const std::string& name)
{
    // Binary mode passes the file's bytes on without line-end translation, so the parser gets the
    // text exactly as it is stored.
    std::ifstream in(Screens / (name + ".xml"), std::ios::binary);
    if (!in)
        return nullptr;
    // The braces matter: with parentheses in their place this line would declare a function
    // instead of building a string from the stream.
    const std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    return XmlParser().ParseText(text.c_str(), int(text.size()), name.c_str());
}

// Searches depth first and stops at the first match. The node passed in is not tested itself, only
// what lies below it at any depth, so an item nested in panels or groups is found as well.
bool HasItem(const XmlNode& node, const char* element, const char* name)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const XmlNode& child = *node.GetChildAt(i);
        // Element and name must match on the same node. A child without a name attribute reads as
        // "", which equals none of the names asked for here, but its own children are still
        // searched.
        if ((child.IsNamed(element) && child.GetAttribute("name", "") == name) || HasItem(child, element, name))
            return true;
    }
    return false;
}

// Decides what a screen must hold beyond its "Screen" root: nothing more for Screen, a named box
// for Box, a named bar for Loading.
enum class Kind
{
    Screen, // a menu a state or logic loads
    Box, // opened through the message-box manager, which finds its box by name
    Loading, // a loading screen, whose bar the loader stretches
};

// One row of the table below. The name doubles as the file's stem, so it must be spelled as the
// file is; "by" serves only the failure message.
struct Opened
{
    const char* name;
    Kind kind;
    const char* by;
};

// By the code that opens each; the forest's and the beach's loading
// screens, the console's controller screens and the test states' menus
// are not the sample's.
const Opened OpenedByName[] = {
    { "MainMenu", Kind::Screen, "main menu state" },
    { "ProfileMenu", Kind::Screen, "main menu logic" },
    { "ProfileEditMenu", Kind::Screen, "main menu logic" },
    { "FileSystemError", Kind::Screen, "main menu logic, save state" },
    { "ProfileDeletedMessage", Kind::Screen, "main menu logic" },
    { "ProfileDeletedError", Kind::Screen, "main menu logic" },
    { "LanguageMenu", Kind::Screen, "language selection" },
    { "ResolutionChangeMsgBox", Kind::Box, "options" },
    { "CreditsMenu", Kind::Screen, "credits" },
    { "EndOfGameQuery", Kind::Box, "credits" },
    { "PauseMenu", Kind::Screen, "pause" },
    { "GotoMainMenuConfirmMenu", Kind::Screen, "pause logic" },
    { "EndOfDayConfirm", Kind::Screen, "pause logic" },
    { "EndOfDayConfirmNoSave", Kind::Screen, "pause logic" },
    { "SaveScreen", Kind::Screen, "save state" },
    { "AvatarMenuState_CreatePlayerMenu", Kind::Screen, "avatar screen, new" },
    { "AvatarMenuState_ChangeOutfitMenu", Kind::Screen, "avatar screen, wardrobe" },
    { "AvatarMenuState_BuyClothesMenu", Kind::Screen, "avatar screen, clothes shop" },
    { "AvatarMenuState_FirstPlayedBuyClothes", Kind::Box, "avatar screen" },
    { "AvatarMenuState_MessageInvalidName", Kind::Screen, "avatar logic" },
    { "GenericMessageBox", Kind::Box, "yard, stalls, town, overview maps" },
    { "FirstPlayedCourtyardState", Kind::Box, "yard's day hints" },
    { "SleepConfirm", Kind::Box, "yard's bed" },
    { "SleepConfirmNoSave", Kind::Box, "yard's bed after a failed save" },
    { "MuckOutConfirm", Kind::Box, "yard" },
    { "MuckOutMessageBox", Kind::Box, "yard" },
    { "FirstPlayedPaddock", Kind::Box, "yard's paddock" },
    { "FirstPlayedCollectFoodWater", Kind::Box, "yard's food store" },
    { "FirstHorseCollected", Kind::Box, "yard's horse scripts" },
    { "FacilityActivitiesMessageBox", Kind::Box, "yard's facility signs" },
    { "BraidConfirm", Kind::Box, "stall" },
    { "UnbraidConfirm", Kind::Box, "stall" },
    { "BraidedMessageBox", Kind::Box, "yard's stall actions" },
    { "UnbraidedMessageBox", Kind::Box, "yard's stall actions" },
    { "ObjectiveBeginMessage", Kind::Box, "objectives" },
    { "ObjectiveEndMessage", Kind::Box, "objectives" },
    { "FirstPlayedHorseProperties", Kind::Box, "HUD" },
    { "FirstPlayedObjectives", Kind::Box, "HUD" },
    { "ExitMinigameQuery", Kind::Box, "HUD's exit button" },
    { "Cleaning_FirstPlayed", Kind::Box, "cleaning" },
    { "Feeding_FirstPlayed", Kind::Box, "feeding" },
    { "Stroking_FirstPlayed", Kind::Box, "stroking" },
    { "PlayBall_FirstPlayed", Kind::Box, "playing ball" },
    { "HorseNamingMenu", Kind::Screen, "horse naming" },
    { "NameInfo", Kind::Screen, "horse naming" },
    { "GardenState_FirstPlayedSeeding", Kind::Box, "garden" },
    { "GardenState_FirstPlayedWatering", Kind::Box, "garden" },
    { "ExitExaminationTreatmentQuery", Kind::Box, "examination" },
    { "ExitInpatientTreatmentQuery", Kind::Box, "inpatient treatment" },
    { "EndOfDayState", Kind::Screen, "end of day" },
    { "EndOfDayState_FirstPlayed", Kind::Box, "end of day" },
    { "EndOfDayState_FirstPlayedNoSave", Kind::Box, "end of day after a failed save" },
    { "CityShopMenuState", Kind::Screen, "shops" },
    { "CityShopMenuState_MessageLoan", Kind::Screen, "bank" },
    { "CityShopMenuState_FirstPlayedPharmacy", Kind::Box, "shops" },
    { "CityShopMenuState_FirstPlayedFoodStoreFood", Kind::Box, "shops" },
    { "CityShopMenuState_FirstPlayedFoodStoreHorses", Kind::Box, "shops" },
    { "CityShopMenuState_FirstPlayedFoodStoreSaddles", Kind::Box, "shops" },
    { "CityShopMenuState_FirstPlayedMedicalCenter", Kind::Box, "shops" },
    { "CityShopMenuState_FirstPlayedAdvertisingAgency", Kind::Box, "shops" },
    { "CityShopMenuState_FirstPlayedBank", Kind::Box, "shops" },
    { "CityShopMenuState_FirstPlayedFoodStoreSeeds", Kind::Box, "shops" },
    { "AcademyMenuState", Kind::Screen, "academy" },
    { "AcademyMenuState_MessageConfirmQuitReading", Kind::Screen, "academy" },
    { "AcademyMenuState_FirstPlayedStudy", Kind::Box, "academy" },
    { "AcademyMenuState_FirstPlayedQualification", Kind::Box, "academy" },
    { "FirstPlayedRidingState", Kind::Box, "riding" },
    { "FirstPlayedRidingStateAlt", Kind::Box, "riding, other controls" },
    { "FirstPlayedRidingNoEnergy", Kind::Box, "riding" },
    { "FirstPlayedBonusPickup", Kind::Box, "riding" },
    { "ExitRidingQuery", Kind::Box, "riding" },
    { "OverviewMap", Kind::Screen, "overview map" },
    { "LexiconMenu", Kind::Screen, "lexicon" },
    { "InventoryStatsMenu", Kind::Screen, "inventory" },
    { "InventoryStatsMenu_FirstPlayed", Kind::Box, "inventory" },
    { "ObjectiveHudScreen", Kind::Screen, "objectives screen" },
    { "LoadingScreenBlack", Kind::Loading, "into the front end" },
    { "LoadingScreen01", Kind::Loading, "into the other states" },
    { "LoadingScreen02", Kind::Loading, "out to the fields" },
    { "LoadingScreen05", Kind::Loading, "out to the fields" },
    { "LoadingScreen08", Kind::Loading, "into the town, shops and academy" },
    { "LoadingScreen14", Kind::Loading, "into the yard" },
    { "LoadingScreenFromFields", Kind::Loading, "back from the fields" },
    { "LoadingScreenFromCity", Kind::Loading, "back from the town" },
};

} // namespace

TEST(SampleScreens, EveryScreenOpenedByNameIsThereWithWhatItsOpenerLooksFor)
{
    for (const Opened& opened : OpenedByName) {
        // Puts the row into each failure reported during this pass, for example "SleepConfirm,
        // opened by the yard's bed".
        SCOPED_TRACE(std::string(opened.name) + ", opened by the " + opened.by);
        const std::unique_ptr<XmlNode> root = ReadScreen(opened.name);
        // Records the failure and goes on to the next row, so one run lists all missing screens.
        // The continue is needed because the checks below dereference the root.
        if (!root) {
            ADD_FAILURE() << "not in the sample";
            continue;
        }
        EXPECT_TRUE(root->IsNamed("Screen"));
        // The first "MessageBox" is the element, the second its name attribute; a box with another
        // name does not count.
        if (opened.kind == Kind::Box)
            EXPECT_TRUE(HasItem(*root, "MessageBox", "MessageBox")) << "no box for the overlay to find";
        if (opened.kind == Kind::Loading)
            EXPECT_TRUE(HasItem(*root, "Image", "progressBar")) << "no bar for the loader";
    }
}

namespace {

// The blank at the end belongs to each command: it keeps a longer word that merely begins the same
// from matching, and cutting off the command's length then leaves the bare screen name.
const char* const ScreenCommands[] = { "ShowMenu ", "ShowSubMenu ", "ReplaceMsgBox ", "AfterSaveError " };

// What a screen opens or includes by name and the logics it names.
void CollectNames(const XmlNode& node, std::vector<std::string>& screens, std::vector<std::string>& logics)
{
    // A macro file's own root names nothing; a macro in a screen names its file.
    if (node.IsNamed("Macro") && node.HasAttribute("name"))
        screens.emplace_back(node.GetAttribute("name", "").CStr());
    // A Logic element without a name adds an empty string, which is then looked up like any other
    // name.
    if (node.IsNamed("Logic"))
        logics.emplace_back(node.GetAttribute("name", "").CStr());
    // Commands are looked for in the attributes of each element whatever the attribute is called,
    // so a new attribute that carries commands needs no change here.
    for (int a = 0; a < node.GetAttributeCount(); ++a) {
        const std::string value = node.GetAttributeAt(a).value.CStr();
        // Splits the value at semicolons. "ShowMenu Foo;Back" has 17 characters: the first piece
        // is 0 to 12 and gives "Foo", the next starts at 13 and matches no command, then start
        // becomes 18 and the loop ends. An empty value or a closing semicolon yields one empty
        // piece, which matches nothing.
        for (size_t start = 0; start <= value.size();) {
            // With no semicolon left, find returns npos, the largest size_t, so the minimum is the
            // end of the value.
            const size_t end = std::min(value.find(';', start), value.size());
            const std::string piece = value.substr(start, end - start);
            for (const char* command : ScreenCommands) {
                // Searching backwards from position 0 can only match at the very start, which
                // makes this a prefix test. Everything after the command is taken as the name.
                if (piece.rfind(command, 0) == 0)
                    screens.push_back(piece.substr(std::string(command).size()));
            }
            // Steps over the semicolon; after the last piece this lands one past the size, which
            // ends the loop.
            start = end + 1;
        }
    }
    // The children add to the same two lists. Repeated names are kept and simply checked again.
    for (int i = 0; i < node.GetChildCount(); ++i)
        CollectNames(*node.GetChildAt(i), screens, logics);
}

} // namespace

// Starts from the files instead of the table above, so a screen that no row lists is checked too.
TEST(SampleScreens, EveryScreenAScreenOpensAndEveryLogicItNamesExists)
{
    int read = 0;
    for (const auto& entry : fs::directory_iterator(Screens)) {
        if (entry.path().extension() != ".xml")
            continue;
        // The stem drops ".xml", which ReadScreen adds again.
        const std::string file = entry.path().stem().string();
        const std::unique_ptr<XmlNode> root = ReadScreen(file);
        // Stops the whole test at the first screen that cannot be read, since the root is
        // dereferenced next.
        ASSERT_TRUE(root) << file;
        std::vector<std::string> screens;
        std::vector<std::string> logics;
        CollectNames(*root, screens, logics);
        // Only the target's existence is checked here; its content gets its turn when the loop
        // reaches that file. Macro files are looked for in this same folder.
        for (const std::string& screen : screens)
            EXPECT_TRUE(fs::exists(Screens / (screen + ".xml"))) << file << " opens " << screen;
        for (const std::string& logic : logics)
            EXPECT_TRUE(MenuLogicFactory::Instance()->Contains(logic.c_str())) << file << " names logic " << logic;
        ++read;
    }
    // An empty folder would run none of the checks above and pass; this demands at least 51
    // screens read.
    EXPECT_GT(read, 50);
}
