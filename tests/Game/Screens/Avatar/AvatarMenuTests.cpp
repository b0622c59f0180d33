/*
 * Runs the avatar screen in its new, wardrobe and shop modes against small menu files written by
 * the fixture, without real graphics. A test usually enters a mode through the main program, then
 * sends messages straight to the menu logic and reads the result from the profile in GameData,
 * from the widgets or from the shown texts. Others build a bare state and question it directly.
 * GameData, the managers and the program are singletons shared by both sides, so SetUp must put
 * the profile in a known condition before a mode is entered. Tests that need a visible avatar must
 * also write its model files before entering.
 */
#include "Game/Screens/ScreensFixture.h"

#include "Game/Data/Records/AvatarShopData.h"
#include "Game/Screens/Avatar/AvatarMenuLogic.h"
#include "Game/Screens/Avatar/AvatarMenuState.h"
#include "Game/Horses/Avatar.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewMesh.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Menu/Cursor.h"

#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuLabeledSlider.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Support/NullGraphics.h"
#include "Support/TempFolder.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One body serves the menus of all three modes, so a test can reach the same widgets whichever
// menu is on top. The slider widgets are called after the logic's short slider name plus "Slider",
// which is the rule Move relies on.
constexpr const char* Sliders = R"(
  <LabeledSlider name="characterSlider"/><LabeledSlider name="skinColorSlider"/>
  <LabeledSlider name="hairStyleSlider"/><LabeledSlider name="hairColorSlider"/>
  <LabeledSlider name="hatSlider"/><LabeledSlider name="bodySlider"/>
  <LabeledSlider name="legsSlider"/><LabeledSlider name="shoesSlider"/>
  <StaticText name="name" text="x"/>
  <Button name="buyButton"/><Button name="doneButton"/>)";

// Tops of type t, variant v are the items 65 + 3t + v; legs 80..., shoes
// 95..., hats 107 + 3t + v for the types 1 to 4.
constexpr int Item(int base, int type, int variant)
{
    // With three variants to a type the ranges join without overlapping: top 4/2 is 65 + 12 + 2 =
    // 79 and the legs start at 80, shoes 4/2 is 95 + 14 = 109 and the first hat, 1/0, is 107 + 3 =
    // 110.
    return base + 3 * type + variant;
}

// Each test starts from the same outfit and the same four-entry text table. The helpers act on
// whichever menu is on top, so they need a mode to have been entered first.
class AvatarMenu : public ScreensFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the menus, texts and game data used below are
        // reached through it and its folder.
        ScreensFixture::SetUp();
        StartNullGraphics();
        {
            ConsoleCapture quiet;
            Cursor::Instance()->Init();
        }
        // The menu files must exist before the menus are initialised again further down, so that
        // the logic named in them starts with this content.
        for (const char* menu : { "AvatarMenuState_CreatePlayerMenu", "AvatarMenuState_ChangeOutfitMenu",
                 "AvatarMenuState_BuyClothesMenu" })
            Screen(menu, std::string("<S><Logic name=\"AvatarMenuLogic\"/>") + Sliders + "</S>");
        Screen("AvatarMenuState_MessageInvalidName", "<S><Button name=\"ok\"/></S>");
        // The expected texts of the tests come from here: a price of 30 put into "EUR %d" reads
        // "EUR 30", and an outfit that costs nothing reads "free". Entries are separated by a
        // carriage return.
        folder.Write("avatar.csv", "ID;Text\r70068;EUR %d\r10601;free\r201100;Louise\r201102;James\r");
        TextManager::Instance()->LoadFile("<CP>/avatar.csv");
        // The logic fetches its no-charge text when the menus start.
        MenuManager::Instance()->Exit();
        // Starting the menus a second time is what lets the logic pick up "free" from the table
        // loaded just above; without it the price texts would not match.
        MenuManager::Instance()->Init();
        GameData::Instance()->SetFirstPlayedShown("AvatarMenuState", true);
        // The avatar wears top 1/0, legs 0/0, shoes 2/1 and no hat, and owns
        // them.
        AvatarData& avatar = GameData::Instance()->GetAvatarData();
        avatar.topType = 1;
        avatar.topVariant = 0;
        avatar.trousersType = 0;
        avatar.trousersVariant = 0;
        avatar.shoesType = 2;
        avatar.shoesVariant = 1;
        // No hat is written as type 0 with variant -1, and the same pair appears as a choice of
        // the hat slider.
        avatar.hatType = 0;
        avatar.hatVariant = -1;
        // The loop covers tops, legs, shoes and hats in one go, up to hat 4/2 at 107 + 12 + 2 =
        // 121. Clearing all counts first keeps clothes from elsewhere out of the slider choices.
        for (int item = 65; item <= 121; ++item)
            GameData::Instance()->SetItemCount(item, 0);
        // These are items 66 + 2 = 68, 80 and 102, matching the worn top 1/0, legs 0/0 and shoes
        // 2/1. A test that changes what is worn has to change the counts too if the two are to
        // agree.
        for (int item : { Item(65, 1, 0), Item(80, 0, 0), Item(95, 2, 1) })
            GameData::Instance()->SetItemCount(item, 1);
    }
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            // The program and the cursor end while the graphics manager is still up; it goes last,
            // after the base fixture.
            MainProgram::Instance()->Exit();
            Cursor::Instance()->Exit();
        }
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // Enters the screen through the program's own state switch and returns the state, or null if
    // another state is current, which is why callers assert on the result before using it.
    AvatarMenuState* Enter(const char* mode)
    {
        ConsoleCapture quiet;
        StateParameters parameters;
        parameters.Add("mode", mode);
        MainProgram::Instance()->SetGame("AvatarMenuState", parameters);
        // A switch takes several updates. The limit of 100 steps of 0.1 s, ten seconds of game
        // time, turns a switch that never finishes into a failed test instead of an endless loop.
        for (int i = 0; i < 100 && MainProgram::Instance()->IsSwitchPending(); ++i)
            MainProgram::Instance()->Update(0.1f);
        Settle();
        return dynamic_cast<AvatarMenuState*>(MainProgram::Instance()->GetCurrentState());
    }
    static AvatarMenuLogic& Logic()
    {
        // The result is dereferenced unchecked, so the menus must be initialised with a file that
        // names this logic.
        return *static_cast<AvatarMenuLogic*>(MenuManager::Instance()->FindLogic("AvatarMenuLogic"));
    }
    // Calls the logic directly with the top menu as the sender, so the answer returned is the
    // logic's own. Messages without an argument pass null.
    static intptr_t Send(const char* name, const char* argument = nullptr)
    {
        ConsoleCapture quiet;
        MenuMessage message;
        message.menu = Top();
        message.argument = argument;
        return Logic().OnMessage(Id(name), &message);
    }
    static MenuLabeledSlider* Slider(const char* name)
    {
        // The cast is unchecked: the name must be that of a labeled slider in the top menu.
        return static_cast<MenuLabeledSlider*>(Top()->FindItem(name, 0));
    }
    // Moves a slider as the player does and tells the logic.
    static void Move(const char* slider, int value)
    {
        // The widget only holds a position; the logic reads it when told of the change. So
        // Move("body", 1) sets bodySlider to 1 and then sends the short name "body", which selects
        // the second entry of Choices("body").
        Slider((std::string(slider) + "Slider").c_str())->value = static_cast<float>(value);
        Send("SliderChange", slider);
    }
    // The pairs are type and variant in slider order, so an index into this list is the value to
    // give Move.
    static std::vector<std::pair<int, int>> Choices(const char* slider)
    {
        return Logic().FindSlider(slider)->choices;
    }

    // The avatar's skeleton (one bone), its head part as the profile's
    // numbers name it (one box), and the idle (1 s) and look-around (2 s)
    // animations, into the test's common folder.
    void WriteAvatarFiles() const
    {
        // The rig, the head's skin and the animation keys all have to use this one bone name,
        // otherwise the animations would not address the skeleton of the model.
        const char* root = AvatarData::GetRootBoneName();
        const Kit::Rig rig(root);
        {
            Kit::ModelFile file("avatar.scene");
            file.AddModel(file.AddRig(rig), {});
            Write(AvatarData::GetModelFileName(), file.Bytes());
        }
        {
            const AvatarData& avatar = GameData::Instance()->GetAvatarData();
            Kit::ModelFile file("head.scene");
            const Kit::Rig& bones = file.AddRig(rig);
            Kit::Geometry head;
            // The whole box hangs on bone 0, the only bone of the rig.
            head.AddBox(Vector3(0.0f, 1.5f, 0.0f), Vector3(0.2f, 0.2f, 0.2f), 0, Kit::Skin::Rigid(0));
            file.AddMesh(avatar.GetHeadMeshName().CStr(), head, { file.Material("SkinHead") }, bones);
            Write(avatar.GetHeadModelFile().CStr(), file.Bytes());
        }
        for (const auto& [name, length] : { std::pair("AvatarFemale_IdleNR", 1.0f), std::pair("AvatarFemale_IdleLookNR", 2.0f) }) {
            Kit::ModelFile file(std::string(name) + ".anim");
            // Equal keys at the start and the end give the clip its length without moving
            // anything. The lengths matter: the look-around test counts on the 2 s.
            file.AddAnimation(Kit::Clip(name, length).Key(root, 0.0f, {}).Key(root, length, {}), rig, root);
            Write((std::string("<CP>/animations/") + name + ".sn2").c_str(), file.Bytes());
        }
    }
    void Write(const char* projectPath, const std::string& bytes) const
    {
        // Cuts the five characters of a prefix such as "<CP>/", so "<CP>/animations/a.sn2" lands
        // in "animations/a.sn2" under the test folder. A path without such a prefix would lose the
        // start of its name.
        folder.Write(std::string(projectPath).substr(5), bytes);
    }
    static float Weight(const Anim::AnimationTracker* tracker) { return tracker->GetEffectiveWeight(); }
};

TEST_F(AvatarMenu, TheModeIsTheLastKnownOneAndAnythingElseIsTheWardrobeWithAWarning)
{
    // The rows fix three rules: case does not matter, a later known mode replaces an earlier one,
    // and an unknown word is skipped. So "new" followed by "dress" stays New without a warning,
    // while "dress" alone falls back to the wardrobe and warns.
    const struct {
        std::vector<std::string> modes;
        int expected;
        bool warns;
    } cases[] = {
        { { "NEW" }, AvatarMenuState::New, false },
        { { "shop", "wardrobe" }, AvatarMenuState::Wardrobe, false },
        { { "new", "dress" }, AvatarMenuState::New, false },
        { { "shop" }, AvatarMenuState::Shop, false },
        { { "dress" }, AvatarMenuState::Wardrobe, true },
        { {}, AvatarMenuState::Wardrobe, true },
    };
    for (const auto& c : cases) {
        StateParameters parameters;
        for (const std::string& mode : c.modes)
            parameters.Add("mode", mode.c_str());
        // A new state for each row, so that no mode is carried over from the row before.
        AvatarMenuState state;
        ConsoleCapture console;
        state.SetParameters(parameters);
        EXPECT_EQ(state.GetMode(), c.expected);
        EXPECT_EQ(console.Contains("!!Warning!! AvatarMenuState, no mode selected."), c.warns);
    }
}

TEST_F(AvatarMenu, TheWardrobeRunsThroughOwnedClothesAndDisablesASliderWithOneOrNone)
{
    AvatarMenuState* state = Enter("wardrobe");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(Top()->GetName(), "AvatarMenuState_ChangeOutfitMenu");
    EXPECT_TRUE(state->IsPauseAllowed());
    // Choices are gathered when the sliders are initialised, so items added here only count after
    // the next InitSliders. Argument "2" sets up the clothes sliders, "1" those of the character.
    GameData::Instance()->SetItemCount(Item(65, 3, 2), 1);
    GameData::Instance()->SetItemCount(Item(107, 2, 1), 1);
    Send("InitSliders", "2");
    EXPECT_EQ(Choices("body"), (std::vector<std::pair<int, int>> { { 1, 0 }, { 3, 2 } }));
    EXPECT_EQ(Logic().FindSlider("body")->current, 0);
    EXPECT_TRUE(Slider("bodySlider")->IsEnabled());
    EXPECT_FALSE(Slider("legsSlider")->IsEnabled()) << "one owned pair of legs";
    EXPECT_EQ(Choices("hat"), (std::vector<std::pair<int, int>> { { 0, -1 }, { 2, 1 } })) << "no hat worn: first";
    EXPECT_EQ(Logic().FindSlider("hat")->current, 0);

    // Position 1 is the second choice, 3/2, which the logic puts on the avatar at once.
    Move("body", 1);
    EXPECT_EQ(GameData::Instance()->GetAvatarData().topType, 3);
    EXPECT_EQ(GameData::Instance()->GetAvatarData().topVariant, 2);

    // The shoes are still worn but no longer owned. In the wardrobe only owning counts, so the
    // list is empty and the later move to 3 has no entry to pick; the worn type 2 must survive it.
    GameData::Instance()->SetItemCount(Item(95, 2, 1), 0);
    Send("InitSliders", "2");
    EXPECT_TRUE(Choices("shoes").empty());
    EXPECT_FALSE(Slider("shoesSlider")->IsEnabled());
    Move("shoes", 3);
    EXPECT_EQ(GameData::Instance()->GetAvatarData().shoesType, 2) << "a slider without a choice changes nothing";

    Send("InitSliders", "1");
    EXPECT_EQ(Logic().GetSliders().size(), 4u);
    EXPECT_EQ(Choices("character").size(), 4u);
    EXPECT_TRUE(Slider("hairStyleSlider")->IsEnabled());
}

TEST_F(AvatarMenu, LeavingTheWardrobePassesTenMinutesAndSwitchesOnceTheMenusAreIdle)
{
    ASSERT_NE(Enter("wardrobe"), nullptr);
    const float before = GameData::Instance()->GetTime();
    Send("SwitchState", "CourtyardState");
    // The ten minutes, 600 s, are added when the message arrives, before the switch itself takes
    // place.
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTime(), before + 600.0f);
    EXPECT_TRUE(Logic().IsSwitchPending());
    {
        ConsoleCapture quiet;
        // The switch is held by the logic until an update finds the menus idle. No time has to
        // pass for that, so a step of zero is enough to hand the state's name to the program.
        Logic().Update(0.0f);
    }
    EXPECT_FALSE(Logic().IsSwitchPending());
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CourtyardState");
}

TEST_F(AvatarMenu, ANewCharacterHasNoPauseAndSwitchingFromItPassesNoTime)
{
    AvatarMenuState* state = Enter("new");
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->IsPauseAllowed());
    EXPECT_EQ(Top()->GetName(), "AvatarMenuState_CreatePlayerMenu");
    const float before = GameData::Instance()->GetTime();
    Send("SwitchState", "CourtyardState");
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTime(), before);
    // This test has written no model files, and the message is still answered, as not handled.
    EXPECT_EQ(state->OnMessage(Id("UpdateAvatar"), nullptr), MessageAnswer::NotHandled);
}

TEST_F(AvatarMenu, TheShopPricesWhatIsNotOwnedAndDoneTakesOffWhatWasOnlyTriedOn)
{
    AvatarMenuState* state = Enter("shop");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->GetShopData(), nullptr);
    EXPECT_EQ(Top()->GetName(), "AvatarMenuState_BuyClothesMenu");
    AvatarShopData& shop = *state->GetShopData();
    // Shuts the whole shop first so that only what the test opens can show up. With these settings
    // an item available until 4 is not offered and one until 5 is, as the body choices below
    // confirm.
    for (int i = 0; i < AvatarShopData::ItemCount; ++i) {
        shop.GetRecord(i).SetAvailableFrom(0);
        shop.GetRecord(i).SetAvailableUntil(4);
    }
    shop.GetItem(AvatarShopData::Tops, 4, 0).SetAvailableUntil(5);
    shop.GetItem(AvatarShopData::Tops, 4, 0).SetPrice(30);
    shop.GetItem(AvatarShopData::Shoes, 0, 2).SetAvailableUntil(5);
    shop.GetItem(AvatarShopData::Shoes, 0, 2).SetPrice(20);
    GameData::Instance()->SetMoney(50);
    // The shop records were changed after the screen was entered, so the sliders must be built
    // again to see them.
    Send("InitSliders", "2");
    EXPECT_EQ(Choices("body"), (std::vector<std::pair<int, int>> { { 1, 0 }, { 4, 0 } })) << "worn first, then offered";
    EXPECT_EQ(Choices("hat"), (std::vector<std::pair<int, int>> { { 0, -1 } }));
    EXPECT_EQ(Shown("%bodyPriceText%"), "free");
    EXPECT_EQ(Shown("%priceText%"), "free");
    EXPECT_FALSE(Top()->FindItem("buyButton", 0)->IsEnabled());

    // Top 4/0 is not owned and costs 30. Trying it on is free of charge, but its price now shows
    // beside the slider and in the total, and the buy button comes alive.
    Move("body", 1);
    EXPECT_EQ(Shown("%bodyPriceText%"), "EUR 30");
    EXPECT_EQ(Shown("%priceText%"), "EUR 30");
    EXPECT_TRUE(Top()->FindItem("buyButton", 0)->IsEnabled());
    Move("shoes", 1);
    EXPECT_EQ(GameData::Instance()->GetAvatarData().shoesVariant, 2);
    // 30 for the top and 20 for the shoes. The 50 in the purse are just enough.
    EXPECT_EQ(Shown("%priceText%"), "EUR 50");
    GameData::Instance()->SetMoney(49);
    // Sends the same choice once more so that the total is judged against the new sum: 49 is less
    // than 50, so the text turns red and the button is disabled.
    Move("shoes", 1);
    EXPECT_EQ(Shown("%priceText%"), "<color 255 100 100>EUR 50</color>");
    EXPECT_FALSE(Top()->FindItem("buyButton", 0)->IsEnabled());
    // Going back to an owned piece takes its share out of the total again: 50 - 30 leaves the 20
    // for the shoes.
    Move("body", 0);
    EXPECT_EQ(Shown("%bodyPriceText%"), "free") << "back on the owned top";
    EXPECT_EQ(Shown("%priceText%"), "EUR 20");

    Move("body", 1);
    GameData::Instance()->SetMoney(50);
    Move("shoes", 1);
    // Buying takes 50 from 50 and adds items 77 and 97 to what is owned. Nothing unpaid is worn
    // afterwards, so the total returns to "free" and a second Buy finds the button disabled.
    EXPECT_EQ(Send("Buy"), MessageAnswer::Handled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 0) << "money equal to the total buys";
    EXPECT_TRUE(GameData::Instance()->HasItem(Item(65, 4, 0)));
    EXPECT_TRUE(GameData::Instance()->HasItem(Item(95, 0, 2)));
    EXPECT_EQ(Shown("%priceText%"), "free");
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled) << "a disabled buy button goes on to the program";

    // A worn hat comes first, then the hats on offer, then no hat.
    GameData::Instance()->SetItemCount(Item(107, 1, 2), 1);
    // The hat is both owned and worn. Being worn puts it at the front of the list, where the
    // bare-headed avatar above had 0/-1.
    GameData::Instance()->GetAvatarData().hatType = 1;
    GameData::Instance()->GetAvatarData().hatVariant = 2;
    shop.GetItem(AvatarShopData::Hats, 3, 0).SetAvailableUntil(5);
    Send("InitSliders", "2");
    EXPECT_EQ(Choices("hat"), (std::vector<std::pair<int, int>> { { 1, 2 }, { 3, 0 }, { 0, -1 } }));

    // Bought things stay on; the next try-on comes off again with Done.
    shop.GetItem(AvatarShopData::Trousers, 2, 1).SetAvailableUntil(5);
    Send("InitSliders", "2");
    // Choice 1 is the trousers 2/1 just opened for sale; choice 0 is the worn pair.
    Move("legs", 1);
    EXPECT_EQ(GameData::Instance()->GetAvatarData().trousersType, 2);
    // Top 4/0 and shoes 0/2 were paid for and stay, and so does the owned hat 1/2. The trousers
    // were never bought, so the avatar is back in 0/0. Done also asks for the change to the city.
    EXPECT_EQ(Send("Done"), MessageAnswer::Handled);
    const AvatarData& avatar = GameData::Instance()->GetAvatarData();
    EXPECT_EQ(std::make_pair(avatar.topType, avatar.topVariant), std::make_pair(4, 0));
    EXPECT_EQ(std::make_pair(avatar.trousersType, avatar.trousersVariant), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(avatar.shoesType, avatar.shoesVariant), std::make_pair(0, 2));
    EXPECT_EQ(std::make_pair(avatar.hatType, avatar.hatVariant), std::make_pair(1, 2));
    EXPECT_EQ(Logic().GetPendingState(), "CityState");
}

TEST_F(AvatarMenu, TheNameEditStopsAtNineAndOnlyAFittingNameIsTaken)
{
    ASSERT_NE(Enter("new"), nullptr);
    auto* name = static_cast<MenuStaticText*>(Top()->FindItem("name", 0));
    GameData::Instance()->SetPlayerName("Kim");
    // Character 2 is the one whose name the table gives as James. The player's name and the
    // character's name go to different places: the first to the %AvatarName% text, the second to
    // the edit field.
    GameData::Instance()->GetAvatarData().base = 2;
    Send("LoadProfileName");
    EXPECT_EQ(Shown("%AvatarName%"), "Kim");
    EXPECT_STREQ(name->GetText().CStr(), "JAMES") << "the character's own name, in upper case";
    const struct {
        const char* start;
        const char* key;
        const char* expected;
    } cases[] = {
        { "", "BackSpace", "" },
        { "Ann", "BackSpace", "An" },
        { "Ann", "Space", "Ann " },
        { "Ann", "Clear", "" },
        { "Annabella", "x", "Annabella" },
        { "Anna", "bellax", "Annabella" },
    };
    for (const auto& c : cases) {
        name->SetText(c.start);
        Send("EditName", c.key);
        EXPECT_STREQ(name->GetText().CStr(), c.expected) << c.start << " + " << c.key;
    }
    // Blanks around the name are removed before it is judged, leaving "Tom".
    name->SetText("  Tom ");
    Send("ProfileNameEntered");
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), "Tom");
    Menu* menu = Top();
    // Trimmed, this is empty. The stored name must stay as it was and the message menu must open
    // on top, which is why the menu is remembered beforehand.
    name->SetText("   ");
    Send("ProfileNameEntered");
    Settle();
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), "Tom");
    EXPECT_EQ(Top()->GetName(), "AvatarMenuState_MessageInvalidName");
    EXPECT_NE(Top(), menu);
}

TEST_F(AvatarMenu, TheModesPreloadWhatTheirMenusCanPutOn)
{
    // The state is never entered: the answers depend on the profile, the index and the two flags
    // alone.
    AvatarMenuState state;
    AvatarData& avatar = GameData::Instance()->GetAvatarData();
    avatar.headType = 1;
    avatar.hairColour = 2;
    avatar.hairLength = 1;
    GameData::Instance()->SetItemCount(Item(107, 2, 0), 1);
    // Rows pair an index with the shop and all flags. Texture 10 + 3 * 1 + 0 = 13 goes with the
    // worn top 1/0 and is wanted, while 14, the next variant, is not owned and is left out.
    const struct {
        int index;
        bool shop, all, wanted;
    } textures[] = {
        { 0, false, false, false }, { 1, false, false, true }, { 0, false, true, true }, { 4, false, false, true },
        { 5, false, false, false }, { 8, false, false, true }, { 9, false, true, true },
        { 10 + 3 * 1 + 0, false, false, true }, { 10 + 3 * 1 + 1, false, false, false }, { 11, true, false, true },
    };
    for (const auto& c : textures)
        EXPECT_EQ(state.IsTextureWanted(c.index, c.shop, c.all), c.wanted) << "texture " << c.index;
    // The all flag does not simply switch everything on: mesh 16 is refused with it and accepted
    // with the shop flag.
    const struct {
        int index;
        bool shop, all, wanted;
    } meshes[] = {
        { 0, false, false, true }, { 2, false, false, true }, { 3, false, false, false }, { 3, true, false, true },
        { 1, false, false, false }, { 6, false, false, true }, { 11 + 2, false, false, true }, { 24, false, false, false }, { 25, false, false, true },
        { 24, false, true, true }, { 16 + 2 + 1, false, false, true }, { 16 + 2, false, false, false },
        { 16 + 2, false, true, true }, { 16, false, true, false }, { 16, true, false, true },
    };
    for (const auto& c : meshes)
        EXPECT_EQ(state.IsMeshWanted(c.index, c.shop, c.all), c.wanted) << "mesh " << c.index;
}

TEST_F(AvatarMenu, OnlyExistingFilesArePreloadedOnceEach)
{
    GameData::Instance()->GetAvatarData().headType = 0;
    const String head = AvatarData::BuildTextureFile(0, 0);
    const String otherHead = AvatarData::BuildTextureFile(1, 1);
    // Only the presence of a file matters here, so the content may be anything. Of all the
    // textures the state could name, just these two exist.
    for (const String& file : { head, otherHead })
        folder.Write(std::string(file.CStr()).substr(5), "not a picture");
    // The content folders are named relative to the working folder, as the
    // game names them.
    const WorkingFolder inside(folder.Path());
    for (const char* alias : { "<CP>", "<PP>" }) {
        FileSystem::Instance()->RemoveAlias(alias);
        FileSystem::Instance()->SetAlias(alias, ".");
    }
    AvatarMenuState state;
    AvatarMenuState all;
    bool logged = false;
    {
        ConsoleCapture console;
        // The first two arguments are the first and last character, both included. Character 0
        // alone finds one file; the whole range with the all flag finds two, even though several
        // characters are gone through.
        state.LoadAvatarAssets(0, 0, false, false);
        logged = console.Contains("LoadAvatarAssets - Begin\n") && console.Contains("LoadAvatarAssets - End\n");
        all.LoadAvatarAssets(0, AvatarData::BaseCount - 1, false, true);
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(state.GetPreloadedTextureNames().size(), 1u);
    EXPECT_EQ(all.GetPreloadedTextureNames().size(), 2u);
    EXPECT_EQ(all.GetPreloadedTextures().size(), 2u);
}

TEST_F(AvatarMenu, TheLookAroundComesBetweenItsTwoTimes)
{
    AvatarMenuState state;
    state.GetParameter().lookTimeMin = 2.0f;
    state.GetParameter().lookTimeMax = 3.0f;
    // The time is drawn anew by each PlaceAvatar, so it is repeated to test the range and not a
    // single draw. No look animation is loaded here, so no clip length is added to it.
    for (int i = 0; i < 50; ++i) {
        state.PlaceAvatar();
        EXPECT_GE(state.GetNextLook(), 2.0f);
        EXPECT_LE(state.GetNextLook(), 3.0f);
    }
}

TEST_F(AvatarMenu, TheAvatarStandsAtTheModesPlaceAndIsDressedAnewOnUpdateAvatar)
{
    WriteAvatarFiles();
    AvatarMenuState* state = Enter("new");
    ASSERT_NE(state, nullptr);
    Avatar* avatar = state->GetAvatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->GetMode(), Avatar::AvatarScreen);
    EXPECT_EQ(CastManager::Instance()->GetCast("AvatarMenuState")->FindNamed("Avatar"), static_cast<Object*>(avatar));
    // The head is the only part with a file, so one mesh is the full outfit in these tests.
    ASSERT_EQ(avatar->GetModel()->GetMeshCount(), 1);
    ASSERT_NE(state->GetShadow(), nullptr);
    EXPECT_EQ(state->GetShadow()->GetCasterCount(), 1);

    state->GetParameter().newModeStartPosition = Vector3(1.0f, 0.0f, 2.0f);
    state->GetParameter().newModeStartRotation = 0.5f;
    // The screen placed the avatar on entry already; changed parameters only take effect when it
    // is placed again.
    state->PlaceAvatar();
    const Vector3 at = avatar->GetTransform()->GetTranslation();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
    EXPECT_FLOAT_EQ(avatar->GetAngle(), 0.5f);

    // Stripping the model first proves that the message really dresses it: the count has to go
    // from 0 back to 1.
    avatar->GetModel()->RemoveAllMeshes();
    EXPECT_EQ(state->OnMessage(MessageServer::Instance()->GetMessageId("UpdateAvatar"), nullptr), 0);
    EXPECT_EQ(avatar->GetModel()->GetMeshCount(), 1);
}

TEST_F(AvatarMenu, TheLookAroundTakesOverFromTheIdleAndGivesItBack)
{
    WriteAvatarFiles();
    AvatarMenuState* state = Enter("new");
    ASSERT_NE(state, nullptr);
    Anim::AnimationTracker* idle = state->GetIdleTracker();
    Anim::AnimationTracker* look = state->GetLookTracker();
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(idle->IsActive());
    EXPECT_FALSE(look->IsActive());
    // The first look comes after the look's own 2 s and the pause of 1 s.
    state->GetParameter().lookTimeMin = 1.0f;
    state->GetParameter().lookTimeMax = 1.0f;
    // Called again because this is where the time of the next look is worked out from the
    // parameters: 2 s of animation plus 1 s of pause.
    state->PlaceAvatar();
    EXPECT_FLOAT_EQ(state->GetNextLook(), 3.0f);

    const auto step = [state](float seconds) {
        // Updates in quarter seconds, so step(3.0f) makes twelve, the last one at t = 2.75.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f)
            state->Update(0.25f);
    };
    // The look starts at 3 s. One second later it has faded in fully and the idle has no weight
    // left.
    step(3.0f);
    EXPECT_TRUE(look->IsActive());
    step(1.0f);
    EXPECT_FLOAT_EQ(Weight(idle), 0.0f);
    EXPECT_FLOAT_EQ(Weight(look), 1.0f);
    // Once the look has played the idle is whole again, and stays so.
    step(1.5f);
    EXPECT_FLOAT_EQ(Weight(idle), 1.0f);
    EXPECT_FLOAT_EQ(Weight(look), 0.0f);
    step(0.25f);
    EXPECT_FLOAT_EQ(Weight(idle), 1.0f);
    // The next look begins 1 s after the last ended.
    step(0.25f);
    EXPECT_TRUE(look->IsActive());
    EXPECT_FLOAT_EQ(state->GetLookTimer(), 0.0f);
}

} // namespace
