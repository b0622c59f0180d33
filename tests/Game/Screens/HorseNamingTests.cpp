/*
 * Drives the overlay in which the player renames a horse. The fixture stores "Storm" for one
 * horse, makes it the current one and hides the display; Open then starts the state, and Send and
 * Keys hand it messages as the menu would. Keys change only the text field. Close checks the
 * length and either writes the name to the horse's data or opens an info menu on top. The display
 * comes back through Update once the menu has gone, or straight from Init if the menu cannot be
 * used.
 */
#include "ScreensFixture.h"

#include "Game/Data/HorseData.h"
#include "Game/Hud/Hud.h"
#include "Game/Screens/HorseNamingState.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuStaticText.h"

#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

class HorseNaming : public ScreensFixture
{
protected:
    static constexpr int Slot = 2;

    void SetUp() override
    {
        ScreensFixture::SetUp();
        Screen("HorseNamingMenu", R"(<S><StaticText name="name" text=""/></S>)");
        Screen("NameInfo", "<S/>");
        GameData::Instance()->GetHorseData(Slot).SetName("Storm");
        GameData::Instance()->SetCurrentHorse(Slot);
        // As the stall leaves it before pushing the overlay.
        Hud::Instance()->shown = false;
    }
    void TearDown() override
    {
        // The state exits before the base fixture is taken down. The display is a singleton, so
        // its flag has to be set back for the tests that follow.
        state.Exit();
        Hud::Instance()->shown = true;
        ScreensFixture::TearDown();
    }

    // May be called repeatedly on the same state, provided the earlier menu has been closed.
    // Settling lets the menu finish opening before keys are sent.
    void Open()
    {
        state.Init();
        Settle();
    }
    void Send(const char* name, const char* argument = "")
    {
        MenuMessage message;
        // The top menu is named as the sender, so while the info is open the keys appear to come
        // from there.
        message.menu = Top();
        message.argument = argument;
        state.OnMessage(Id(name), &message);
    }
    void Keys(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
            Send("EditName", key);
    }
    static std::string Field()
    {
        auto* item = dynamic_cast<MenuStaticText*>(MenuManager::Instance()->GetCurrentMenu()->FindItem("name", 0));
        // A missing field gives a text that no test expects, so the comparison fails with a
        // readable message. There must be a current menu, though.
        return item != nullptr ? item->GetText().CStr() : "<no field>";
    }
    static std::string StoredName() { return GameData::Instance()->GetHorseData(Slot).GetName().CStr(); }
    static std::string TopName() { return Top() != nullptr ? Top()->GetName().CStr() : ""; }

    HorseNamingState state;
};

TEST_F(HorseNaming, TheKeysEditTheFieldAndNeverLetItPassNineCharacters)
{
    struct Case
    {
        const char* stored;
        std::initializer_list<const char*> keys;
        const char* field;
    };
    // Special keys are matched exactly: "space" in lower case is plain text and gives "Stormspac"
    // after the cut at nine. A longer stored name is shown whole until a key is pressed; BackSpace
    // turns the eleven letters of "Thunderbolt" into ten, and the limit then leaves "Thunderbo".
    const Case cases[] = {
        { "Storm", { "B", "BackSpace", "Space", "X" }, "Storm X" },
        { "Storm", { "B", "BackSpace", "Space", "X", "Clear" }, "" },
        { "Nightfall", { "Q" }, "Nightfall" },
        { "", { "BackSpace" }, "" },
        { "Storm", { "space" }, "Stormspac" },
        { "Storm", { "" }, "Storm" },
        { "Ab", { "cdefghijkl" }, "Abcdefghi" },
        { "Thunderbolt", {}, "Thunderbolt" },
        { "Thunderbolt", { "BackSpace" }, "Thunderbo" },
    };
    for (const Case& c : cases) {
        GameData::Instance()->GetHorseData(Slot).SetName(c.stored);
        Open();
        Keys(c.keys);
        EXPECT_EQ(Field(), c.field) << "stored " << c.stored;
        // Closes without sending Close, so the edited text is not stored and the next row can open
        // afresh.
        MenuManager::Instance()->CloseSubMenuImmediately();
    }
}

TEST_F(HorseNaming, ANameOfTheWrongLengthOpensTheInfoAndKeepsTheHorsesName)
{
    // One name for each end of the range: "Storm" is cleared to nothing, and "Thunderbolt" is too
    // long as it stands.
    for (const char* stored : { "Storm", "Thunderbolt" }) {
        GameData::Instance()->GetHorseData(Slot).SetName(stored);
        Open();
        if (std::string(stored) == "Storm")
            Keys({ "Clear" });
        Send("Close");
        Settle();
        EXPECT_EQ(TopName(), "NameInfo") << stored;
        EXPECT_EQ(StoredName(), stored);
        EXPECT_TRUE(state.IsActive()) << "the naming menu stays below";
        // Keys reaching the info are ignored.
        Keys({ "Q" });
        // The first call removes the info and uncovers the naming menu with its text untouched by
        // the Q. The second one below removes that menu too, ready for the next round.
        MenuManager::Instance()->CloseSubMenuImmediately();
        EXPECT_EQ(TopName(), "HorseNamingMenu");
        EXPECT_EQ(Field(), std::string(stored) == "Storm" ? "" : stored);
        MenuManager::Instance()->CloseSubMenuImmediately();
    }
}

TEST_F(HorseNaming, AnAcceptedNameIsStoredAtOnceAndTheDisplayReturnsWhenTheMenuHasGone)
{
    GameData::Instance()->GetHorseData(Slot).SetName("Thunderbolt");
    Open();
    EXPECT_EQ(Field(), "Thunderbolt") << "shown whole";
    EXPECT_FALSE(state.IsPauseAllowed());
    // Needed to make the name acceptable: it brings eleven characters down to nine.
    Keys({ "BackSpace" });
    Send("Close");
    EXPECT_EQ(StoredName(), "Thunderbo") << "stored before the menu has faded";
    state.Update(0.01f);
    EXPECT_FALSE(Hud::Instance()->shown) << "the menu is still fading";
    Settle();
    EXPECT_FALSE(state.IsActive());
    // The state notices in an update that its menu has gone, so settling alone does not bring the
    // display back.
    state.Update(0.01f);
    EXPECT_TRUE(Hud::Instance()->shown);
}

TEST_F(HorseNaming, WithoutItsMenuOrItsNameFieldTheOverlayEndsAtOnce)
{
    struct Case
    {
        const char* menu; // null: no menu file
    };
    const Case cases[] = { { nullptr }, { "<S><StaticText name=\"title\"/></S>" } };
    for (const Case& c : cases) {
        // SetUp has written a working menu, and the second round follows the first, so the file is
        // removed each time. The null row then leaves it missing.
        std::filesystem::remove(folder.Path() / "Menu/Screens/HorseNamingMenu.xml");
        if (c.menu != nullptr)
            Screen("HorseNamingMenu", c.menu);
        // Hidden again for each round, since the round before ends with the display shown.
        Hud::Instance()->shown = false;
        std::string log;
        {
            ConsoleCapture console;
            state.Init();
            Settle();
            log = console.Text();
        }
        EXPECT_NE(log.find("HorseNamingState: menu \"HorseNamingMenu\""), std::string::npos) << log;
        EXPECT_FALSE(state.IsActive());
        // No Update has been called in this test, so Init itself must have restored the display.
        EXPECT_TRUE(Hud::Instance()->shown) << "the overlay may go before its first update";
        EXPECT_EQ(Top(), nullptr);
        EXPECT_EQ(StoredName(), "Storm");
    }
}

} // namespace
