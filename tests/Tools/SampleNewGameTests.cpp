// A new game on the sample as a player starts it: the profile menu's first
// slot, the intro, the avatar's creation with a name typed on the on-screen
// keyboard, and the yard; and the wardrobe and the clothes shop, which show
// the same screen with their own menus. Every step goes through the menus'
// own buttons and keys, and no step may log a missing file, text or class.
#include "Game/Data/GameData.h"
#include "Library/Application/GameState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuLabeledSlider.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Menu/Widgets/MenuVirtualKeyboard.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"
#include "Tools/SampleGameProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The player's skip key, held while the intro runs.
class SkipKey : public InputMapper
{
public:
    bool StartMapping(const char*) override { return false; }
    bool StopMapping(const char*) override { return false; }
    float GetValue(int action, int) override { return action == GameAction::Skip ? Flag(held) : NoMapping; }
    void Update(float) override { }
    bool HasAnyInput() override { return held; }

    bool held = false;
};

// The game on the sample's folder, its profiles in a temporary folder.
class SampleNewGame : public testing::Test
{
protected:
    static constexpr size_t LogTail = 6000;

    SampleNewGame()
    {
        console.emplace();
        started.game->OnLoadSettings(); // as the application does after the configuration
        program.Init();
        InputController::Instance()->RegisterInputMapper(&skip);
    }
    ~SampleNewGame() override
    {
        InputController::Instance()->UnregisterInputMapper(&skip);
        // The failures were printed into the capture: show the log's last
        // lines, then each failure with the lines after it.
        const std::string log = console->Text();
        console.reset();
        if (!HasFailure())
            return;
        std::fprintf(stderr, "%s\n", log.substr(log.size() > LogTail ? log.size() - LogTail : 0).c_str());
        for (size_t at = log.find(__FILE__); at != std::string::npos; at = log.find(__FILE__, at + 1))
            std::fprintf(stderr, "%s\n", log.substr(at, 400).c_str());
    }

    // Frames of a tenth of a second until the state runs with its menus
    // settled; false when it does not come within the frames.
    bool RunUntil(const char* state, int frames = 300)
    {
        for (int frame = 0; frame < frames; ++frame) {
            program.Update(0.1f);
            const GameState* current = program.GetCurrentState();
            if (current != nullptr && std::string(current->GetName()) == state && program.IsStateInitialized()
                && !program.IsSwitchPending() && MenuManager::Instance()->IsReady())
                return true;
        }
        return false;
    }

    static std::string MenuName()
    {
        const Menu* menu = MenuManager::Instance()->GetCurrentMenu();
        return menu != nullptr ? menu->GetName().CStr() : "";
    }

    // Clicks the button of the current menu, then lets the menus settle.
    void Press(const char* button)
    {
        Menu* menu = MenuManager::Instance()->GetCurrentMenu();
        ASSERT_NE(menu, nullptr) << button;
        auto* item = dynamic_cast<MenuButton*>(menu->FindItem(button, 0));
        ASSERT_NE(item, nullptr) << MenuName() << " has no button " << button;
        item->RunCommand(item->GetOnSelect());
        Settle();
    }

    // Clicks the first answer of the current menu's message box.
    void Answer()
    {
        Menu* menu = MenuManager::Instance()->GetCurrentMenu();
        ASSERT_NE(menu, nullptr);
        auto* box = dynamic_cast<MenuMessageBox*>(menu->FindItem("MessageBox", 0));
        ASSERT_NE(box, nullptr) << MenuName() << " has no message box";
        ASSERT_NE(box->GetFirstButton(), nullptr) << MenuName();
        box->GetFirstButton()->RunCommand(box->GetFirstButton()->GetOnSelect());
        Settle();
    }

    static std::string Shown(const char* text)
    {
        String out;
        MenuManager::Instance()->GetCurrentMenu()->ReplacePlaceholders(text, out);
        return out.CStr();
    }

    void Type(int type, const char* label = "")
    {
        Menu* menu = MenuManager::Instance()->GetCurrentMenu();
        ASSERT_NE(menu, nullptr);
        auto* keyboard = dynamic_cast<MenuVirtualKeyboard*>(menu->FindItem("keyboard", 0));
        ASSERT_NE(keyboard, nullptr) << MenuName();
        const int key = keyboard->FindKey(type, label);
        ASSERT_GE(key, 0) << label;
        keyboard->PressKey(key);
    }

    void Settle()
    {
        for (int frame = 0; frame < 40 && !MenuManager::Instance()->IsReady(); ++frame)
            program.Update(0.1f);
    }

    static std::string ShownName()
    {
        Menu* menu = MenuManager::Instance()->GetCurrentMenu();
        auto* name = menu != nullptr ? dynamic_cast<MenuStaticText*>(menu->FindItem("name", 0)) : nullptr;
        return name != nullptr ? name->GetText().CStr() : "(no name item)";
    }

    void ExpectCleanLog()
    {
        const std::string& log = console->Text();
        for (const char* fault :
            { "***ERROR: ", "Failed to load", "Could not find Text", "Factory: could not create" }) {
            const size_t at = log.find(fault);
            const size_t line = at == std::string::npos ? 0 : log.rfind('\n', at) + 1;
            EXPECT_EQ(at, std::string::npos) << log.substr(line, log.find('\n', at) - line);
        }
    }

    TempFolder saves;
    WorkingFolder working { FENHAVEN_SAMPLE_DIR };
    MessageBoxRecorder boxes;
    // Exits the program when the test ends, after the capture below.
    SampleGameProgram started { saves.Path() };
    MainProgram& program = started.program;
    SkipKey skip;
    std::optional<ConsoleCapture> console;
};

TEST_F(SampleNewGame, TheFirstProfileRunsIntroAndCreationIntoTheYardWithTheTypedName)
{
    program.SetGame("MainMenuState", StateParameters());
    ASSERT_TRUE(RunUntil("MainMenuState"));
    ASSERT_EQ(MenuName(), "MainMenu");
    for (int frame = 0; frame < 3; ++frame)
        program.Update(0.1f); // the open main menu examines the profiles
    Press("play");
    ASSERT_EQ(MenuName(), "ProfileMenu");
    Press("profile1");

    ASSERT_TRUE(RunUntil("IntroState"));
    skip.held = true;
    ASSERT_TRUE(RunUntil("AvatarMenuState")) << "the intro hands over to the creation";
    skip.held = false;
    ASSERT_EQ(MenuName(), "AvatarMenuState_CreatePlayerMenu");
    EXPECT_EQ(ShownName(), "ROBIN") << "the first character's name to begin with";

    // An empty name is refused with its box, and taking a name is not
    // starting: the game starts from its own button.
    Type(VirtualKey::Clear);
    Press("takeName");
    EXPECT_EQ(MenuName(), "AvatarMenuState_MessageInvalidName");
    Answer();
    ASSERT_EQ(MenuName(), "AvatarMenuState_CreatePlayerMenu");
    for (const char* letter : { "M", "A", "R", "Y" })
        Type(VirtualKey::Text, letter);
    Type(VirtualKey::BackSpace);
    Type(VirtualKey::Text, "A");
    EXPECT_EQ(ShownName(), "MARA");
    Press("takeName");
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), "MARA");
    EXPECT_EQ(std::string(program.GetCurrentState()->GetName()), "AvatarMenuState");

    // The new game is saved first; once the save screen lets the player
    // go on, the forward key starts the first day.
    Press("startButton");
    Menu* save = nullptr;
    for (int frame = 0; frame < 100 && save == nullptr; ++frame) {
        program.Update(0.1f);
        Menu* menu = MenuManager::Instance()->GetCurrentMenu();
        if (menu != nullptr && menu->GetName() == "SaveScreen" && menu->GetOnForward().Length() != 0)
            save = menu;
    }
    ASSERT_NE(save, nullptr) << "the save screen lets the player go on";
    save->ExecuteCommand(nullptr, save->GetOnForward().CStr(), nullptr);
    ASSERT_TRUE(RunUntil("CourtyardState", 600)) << "the new game's first day begins in the yard";
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), "MARA");
    ExpectCleanLog();
}

// The wardrobe at home and the clothes shop in town load their own room,
// cast and menu; leaving the wardrobe goes back to the yard.
TEST_F(SampleNewGame, TheWardrobeAndTheClothesShopOpenTheirMenus)
{
    const struct
    {
        const char* mode;
        const char* menu;
    } modes[] = {
        { "shop", "AvatarMenuState_FirstPlayedBuyClothes" },
        { "wardrobe", "AvatarMenuState_ChangeOutfitMenu" },
    };
    for (const auto& entry : modes) {
        StateParameters parameters;
        parameters.Add("mode", entry.mode);
        program.SetGame("AvatarMenuState", parameters);
        ASSERT_TRUE(RunUntil("AvatarMenuState")) << entry.mode;
        EXPECT_EQ(MenuName(), entry.menu);
        if (std::string(entry.mode) != "shop")
            continue;
        // Past the first visit's hint the shop names what the avatar wears
        // as its own, prices the next top from the shop's list, and sells it.
        Answer();
        ASSERT_EQ(MenuName(), "AvatarMenuState_BuyClothesMenu");
        EXPECT_EQ(Shown("%bodyPriceText%"), "Yours");
        const int money = GameData::Instance()->GetMoney();
        EXPECT_EQ(Shown("%availableText%"), std::to_string(money) + " EUR");
        auto* tops
            = dynamic_cast<MenuLabeledSlider*>(MenuManager::Instance()->GetCurrentMenu()->FindItem("bodySlider", 0));
        ASSERT_NE(tops, nullptr);
        tops->SetValue(1.0f);
        const std::string price = Shown("%bodyPriceText%");
        ASSERT_NE(price, "Yours");
        EXPECT_EQ(Shown("%priceText%"), price);
        Press("buyButton");
        EXPECT_EQ(std::to_string(money - GameData::Instance()->GetMoney()) + " EUR", price);
        EXPECT_EQ(Shown("%bodyPriceText%"), "Yours");
    }
    Press("doneButton");
    EXPECT_TRUE(RunUntil("CourtyardState", 600));
    ExpectCleanLog();
}

} // namespace
