/*
 * Runs the shop state through visits at its counters and checks prices, limits, loans, horses and
 * campaigns against the money and item counts in GameData. A test writes goods with Stock, opens a
 * counter with Enter, sends messages to the state, and reads the result from the state, from
 * GameData and from the shop menu's items and placeholders. Stock has to come before Enter, since
 * the goods are read while the state starts. Entering again begins a new visit: the state is
 * rebuilt, while money and holdings stay. Timed effects move only when a test calls Update.
 */
#include "Game/Screens/ScreensFixture.h"

#include "Game/Data/HorseData.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "Game/Screens/Shops/CityShopMenuState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Support/NullGraphics.h"

#include <memory>
#include <string>

namespace {

// The shop's menu: every named item the state reads.
constexpr const char* ShopLayout = R"(<S>
  <ItemList name="itemList" position="10,10" size="300,400"/>
  <Button name="buySellButton" text="%buySellButton%"/>
  <AdvancedButton name="incQuantity"/><AdvancedButton name="decQuantity"/>
  <AdvancedButton name="ItemUp"/><AdvancedButton name="ItemDown"/>
  <Image name="Quantity"/><Image name="stockQuantity"/><Image name="Informational"/>
  <Image name="availableLabel"/><Image name="availableText"/>
  <Image name="itemImageCount"/><Image name="itemImageNoCount"/>
  <Image name="smallLeftPanel" position="0,0" size="400,600"/>
  <Image name="smallRightPanel" position="420,0" size="380,600"/>
</S>)";

// The texts carry a stray "%n" and "%s" where they take numbers: the
// translator's "%" must never reach printf.
constexpr const char* ShopTexts = "ID;Text\r70005;%n%d in stock\r70009;Buy\r70052;Horses\r70056;Bank\r"
                                  "70061;Sell\r70062;%d week\r70063;%d weeks\r70064;%d day left\r"
                                  "70065;%d days left\r70066;Take\r70067;Repay\r70068;EUR %d\r70069;Yours\r"
                                  "70070;Already yours\r70071;You own %s (%d)\r70077;%d days at EUR %d\r"
                                  "400031;Repay %d first\r500;Chrissie\r501;Macky\r70050;Pharmacy\r70053;Saddles\r"
                                  "70055;Advertising\r70074;Price each\r70075;Money\r70076;Instalment\r"
                                  "70078;Price\r200714;Back\r";

// One entry of the goods file. The tests fill it by position, so the order of the fields matters:
// { "bandage", Bandage, Pharmacy, 5, 5, 20 } means cost 5, maximum 5 and a fixed charge of 20.
// Fields left out keep the defaults below.
struct Good
{
    const char* name;
    int item;
    int category;
    int cost;
    int maximum = 9;
    int initialCost = 0;
    int nameId = 0;
    int value = 0;
    int horse = 0;
};

std::string ItemName(int item)
{
    // The range check lets a test write a good for an item that does not exist: ItemCount + 1
    // becomes a made-up name instead of an index past the item table.
    if (item < 0 || item >= GameData::ItemCount)
        return "NO_SUCH_THING";
    String name;
    GameData::GetItemName(name, item);
    return name.CStr();
}

// Writes the goods as the text of an object file, one block for each good. Items go in by name but
// horses by catalogue number, so the two can disagree, which the ghost horse test uses.
std::string Goods(std::initializer_list<Good> goods)
{
    std::string file;
    for (const Good& good : goods) {
        file += std::string("DYNAMIC OBJECT START\nclass type: \"class CityShopItemInfo\"\n[CityShopItemInfo] \"")
            + good.name + "\"\n{\n    \"ItemName\" \"" + ItemName(good.item) + "\"\n    \"Category\" "
            + std::to_string(good.category) + "\n    \"Cost\" " + std::to_string(good.cost) + "\n    \"NameId\" "
            + std::to_string(good.nameId) + "\n    \"HorseCatalogId\" " + std::to_string(good.horse)
            + "\n    \"MaximumNumber\" " + std::to_string(good.maximum) + "\n    \"InitialCost\" "
            + std::to_string(good.initialCost) + "\n    \"Value\" " + std::to_string(good.value) + "\n}\n\n";
    }
    return file;
}

// The arrow keys and the pointer as a test sets them.
class ArrowMapper : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    // Only the two arrows and the pointer are mapped. The pointer's height is fixed, because the
    // tests here vary only its side of the screen; other actions report NoMapping rather than a
    // value of zero.
    float GetValue(int action, int) override
    {
        switch (action) {
        case GameAction::MenuUp:
            return Flag(up);
        case GameAction::MenuDown:
            return Flag(down);
        case GameAction::PointerX:
            return pointerX;
        case GameAction::PointerY:
            return 10.0f;
        default:
            return NoMapping;
        }
    }
    void Update(float) override { }
    // Pointer position does not count as input here, only a held arrow.
    bool HasAnyInput() override { return up || down; }

    bool up = false;
    bool down = false;
    float pointerX = 0.0f;
};

constexpr int Bandage = 3;
constexpr int Chrissie = CityShopMenuState::FirstHorseItem;
constexpr int Macky = CityShopMenuState::FirstHorseItem + 1;
constexpr int LoanA = GameData::FirstLoanItem;
constexpr int LoanB = GameData::FirstLoanItem + 1;
constexpr int Flyers = GameData::FirstCampaignItem;

class CityShop : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        Screen("CityShopMenuState", ShopLayout);
        Screen("CityShopMenuState_MessageLoan", "<S/>");
        // Gives the first-visit box of every mode an empty screen, so a hint that opens during
        // Update finds a file to load.
        for (const auto& mode : CityShopMenuState::Modes)
            Screen(mode.firstPlayedBox, "<S/>");
        folder.Write("shop.csv", ShopTexts);
        TextManager::Instance()->LoadFile("<CP>/shop.csv");
        GameData::Instance()->SetMoney(1000);
    }
    void TearDown() override
    {
        // The state has to exit while the menu manager still runs, so it goes before the base
        // tears that down. The graphics, started after the base, are stopped last.
        Leave();
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    void Stock(std::initializer_list<Good> goods) const
    {
        folder.Write("Settings/CityShopMenuState_Items.txt", Goods(goods));
    }
    // Starts a fresh visit, ending an earlier one first. The mode is set before Init, and whatever
    // both calls print is kept in log, where tests look for warnings about the goods.
    void Enter(const char* mode)
    {
        Leave();
        ConsoleCapture quiet;
        StateParameters parameters;
        parameters.Add("mode", mode);
        shop = std::make_unique<CityShopMenuState>();
        shop->SetParameters(parameters);
        shop->Init();
        log = quiet.Text();
    }
    void Leave()
    {
        // Leaving twice is harmless: Enter and TearDown both call this, whether or not a visit is
        // open.
        if (shop == nullptr)
            return;
        ConsoleCapture quiet;
        shop->Exit();
        shop.reset();
    }
    intptr_t Send(const char* message) { return shop->OnMessage(Id(message), nullptr); }
    // Selects an entry and then sends the list's message by hand, so that the state takes over the
    // new selection. The index counts entries of the open counter, from 0.
    void Choose(int index)
    {
        auto* list = static_cast<MenuItemList*>(ShopMenu()->FindItem("itemList", 0));
        list->SelectEntry(index, true);
        Send("ListItemSelected");
    }
    // The shop's menu, whatever box stands over it.
    static Menu* ShopMenu()
    {
        // Searches all open menus, as a hint or loan message may be on top. The result is null
        // when the shop is not open, and the helpers below read through it, so they work only
        // after Enter.
        for (Menu* open : MenuManager::Instance()->GetOpenMenus()) {
            if (open->GetName() == "CityShopMenuState")
                return open;
        }
        return nullptr;
    }
    // Hides the base's version on purpose of reading the shop's own menu: the base asks the top
    // menu, which could be a box.
    static std::string Shown(const char* key)
    {
        String out;
        ShopMenu()->ReplacePlaceholders(key, out);
        return out.CStr();
    }
    static bool Visible(const char* item) { return ShopMenu()->FindItem(item, 0)->IsVisible(); }
    static bool Enabled(const char* item) { return ShopMenu()->FindItem(item, 0)->IsEnabled(); }
    // An empty result means that the note is hidden, whatever text its placeholder would give.
    static std::string Note() { return Visible("Informational") ? Shown("%Informational%") : ""; }

    std::unique_ptr<CityShopMenuState> shop;
    std::string log;
};

TEST_F(CityShop, TheModeParameterPicksTheCounterAndWithoutOneTheSaddlesOpen)
{
    const struct {
        const char* name;
        const char* value;
        int mode;
    } cases[] = {
        { "MODE", "Bank", CityShopMenuState::Bank },
        { "mode", "foodstore_SEEDS", CityShopMenuState::FoodStoreSeeds },
        { "mode", "library", CityShopMenuState::FoodStoreSaddles },
        { "shop", "pharmacy", CityShopMenuState::FoodStoreSaddles },
    };
    // Names and values match without regard to case. An unknown value and an unknown parameter
    // name both fall back to the saddles with a warning.
    for (const auto& c : cases) {
        CityShopMenuState state;
        StateParameters parameters;
        parameters.Add(c.name, c.value);
        ConsoleCapture capture;
        state.SetParameters(parameters);
        EXPECT_EQ(state.GetMode(), c.mode) << c.name << "=" << c.value;
        const bool warned = capture.Text().find("!!Warning!! ShopMenuState, no mode selected. Use 'mode=pharmacy', "
                                                "'mode=foodStore_food', 'mode=foodStore_horses', "
                                                "'mode=foodStore_saddles' or 'mode=medicalCenter'!")
            != std::string::npos;
        // No case asks for the saddles by name, so ending up there is the same as having been
        // warned.
        EXPECT_EQ(warned, c.mode == CityShopMenuState::FoodStoreSaddles) << c.value;
    }
}

TEST_F(CityShop, TheFixedChargeCountsOnceTheQuantityStopsAtTheLimitAndShortMoneyShowsRed)
{
    Stock({ { "bandage", Bandage, CityShopMenuState::Pharmacy, 5, 5, 20 } });
    GameData::Instance()->SetItemCount(Bandage, 2);
    // Two of at most five are held, so three more fit. Three at 5 make 15, plus the fixed charge
    // of 20 once, is 35: one more than the money at hand.
    GameData::Instance()->SetMoney(34);
    Enter("pharmacy");
    // Only the number is filled in; the stray "%n" from the text table comes through as plain
    // text.
    EXPECT_EQ(Shown("%stockQuantity%"), "%n2 in stock");
    EXPECT_EQ(Send("IncreaseQuantity"), MessageAnswer::Handled);
    EXPECT_EQ(Send("IncreaseQuantity"), MessageAnswer::Handled);
    EXPECT_EQ(shop->GetQuantity(), 3);
    EXPECT_EQ(Shown("%Quantity%"), "3");
    EXPECT_EQ(Shown("%priceText%"), "<color 255 0 0 255>EUR 35</color>");
    EXPECT_FALSE(Enabled("buySellButton"));
    EXPECT_FALSE(Enabled("incQuantity")) << "3 more would make 5, the limit";
    EXPECT_TRUE(Enabled("decQuantity"));
    EXPECT_EQ(Send("IncreaseQuantity"), MessageAnswer::NotHandled);
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 34);

    GameData::Instance()->SetMoney(35);
    // The money was changed behind the shop's back. One step down and one up lead back to a
    // quantity of 3, with the price worked out again on the way.
    Send("DecreaseQuantity");
    Send("IncreaseQuantity");
    EXPECT_EQ(Shown("%priceText%"), "EUR 35");
    EXPECT_EQ(Send("BuySell"), MessageAnswer::Handled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 0);
    EXPECT_EQ(GameData::Instance()->GetItemCount(Bandage), 5);
    EXPECT_EQ(GameData::Instance()->GetStatistic(GameData::ShopSpendingB), 35) << "the pharmacy's spending";
    // A purchase sets the quantity back to 1, although with 5 of 5 held not even one more can be
    // bought.
    EXPECT_EQ(shop->GetQuantity(), 1);
    EXPECT_FALSE(Enabled("buySellButton")) << "the limit is reached";
}

TEST_F(CityShop, TheArrowKeysStepTheQuantityRightOfTheMidlineAndTheListLeftOfIt)
{
    Stock({ { "bandage", Bandage, CityShopMenuState::Pharmacy, 5, 5 },
        { "plaster", Bandage + 1, CityShopMenuState::Pharmacy, 5, 3 } });
    // Marks the counter's hint as seen, since Update would otherwise show it during the key
    // presses.
    GameData::Instance()->SetFirstPlayedShown("Pharmacy", true);
    GameData::Instance()->SetItemCount(Bandage, 2);
    Enter("pharmacy");
    ArrowMapper keys;
    InputController::Instance()->RegisterInputMapper(&keys);
    InputController::Instance()->SetEnabled(true);
    // Holds exactly one arrow and runs a single frame, so each call counts as one step, even when
    // the same key was held in the frame before.
    const auto press = [&](bool up) {
        keys.up = up;
        keys.down = !up;
        ConsoleCapture quiet;
        shop->Update(0.01f);
    };
    keys.pointerX = static_cast<float>(GraphicsManager::Instance()->GetScreenWidth() - 1);
    // The quantity starts at 1, so two presses reach the limit of 3 and the other two must change
    // nothing.
    for (int i = 0; i < 4; ++i)
        press(true);
    EXPECT_EQ(shop->GetQuantity(), 3) << "held 2 of 5: up stops at 3";
    press(false);
    EXPECT_EQ(shop->GetQuantity(), 2);

    keys.pointerX = 0.0f;
    auto* list = static_cast<MenuItemList*>(ShopMenu()->FindItem("itemList", 0));
    press(false);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(shop->GetQuantity(), 2) << "the list side leaves the quantity alone";
    // The mapper is a local object, so it has to be taken out before the test returns, or the
    // controller would keep a pointer to something that is gone.
    InputController::Instance()->UnregisterInputMapper(&keys);
    InputController::Instance()->SetEnabled(false);
}

TEST_F(CityShop, AOneOffGoodHidesTheQuantityAndItsHoldingNoteRestsAfterThePurchase)
{
    // A maximum of 1 makes this a one-off good, which is what hides the quantity controls and
    // picks the image without a count.
    Stock({ { "saddle", GameData::StandardSaddleItem, CityShopMenuState::FoodStoreSaddles, 100, 1 } });
    Enter("foodStore_saddles");
    for (const char* item : { "Quantity", "incQuantity", "decQuantity", "stockQuantity" })
        EXPECT_FALSE(Visible(item)) << item;
    EXPECT_TRUE(Visible("itemImageNoCount"));
    EXPECT_FALSE(Visible("itemImageCount"));
    EXPECT_EQ(Note(), "");

    Send("Buy");
    EXPECT_EQ(GameData::Instance()->GetMoney(), 900);
    EXPECT_EQ(Note(), "") << "held, but just bought";
    EXPECT_TRUE(Visible("availableText"));
    // The note waits for the purchase timer: after 0.5 seconds it is still held back, after 0.8 in
    // all it shows and the timer is back at its idle value.
    shop->Update(0.5f);
    EXPECT_TRUE(GameData::Instance()->IsFirstPlayedShown("FoodStore_saddles")) << "the counter's hint";
    EXPECT_EQ(Note(), "");
    shop->Update(0.3f);
    EXPECT_EQ(Note(), "Already yours");
    EXPECT_FALSE(Visible("availableText"));
    EXPECT_EQ(shop->GetPurchaseTimer(), CityShopMenuState::IdleTimer);
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled);
}

TEST_F(CityShop, OneHorseAtATimeAndItIsSoldForItsCostOnlyInALaterVisit)
{
    // The first horse costs 300 plus a fixed charge of 50, so buying it takes 350 and leaves 650.
    // Selling returns the 300 alone, which gives 950.
    Stock({ { "chrissie", Chrissie, CityShopMenuState::FoodStoreHorses, 300, 9, 50, 500, 0, 1 },
        { "macky", Macky, CityShopMenuState::FoodStoreHorses, 400, 9, 0, 501, 0, 2 } });
    Enter("foodStore_horses");
    EXPECT_EQ(Shown("%priceText%"), "EUR 350");
    EXPECT_EQ(Send("BuySell"), MessageAnswer::Handled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 650);
    EXPECT_STREQ(GameData::Instance()->GetHorseData(0).GetName().CStr(), "Chrissie");
    EXPECT_EQ(GameData::Instance()->GetHorseData(0).GetCatalogIndex(), 1);
    EXPECT_EQ(Shown("%buySellButton%"), "Sell");
    EXPECT_FALSE(shop->IsBuyMode());
    EXPECT_FALSE(Enabled("buySellButton")) << "bought in this visit";
    EXPECT_EQ(Send("Sell"), MessageAnswer::NotHandled);

    // With one horse owned, the second cannot be bought. The note fills in the owned horse's name
    // and leaves the text's "%d" as it stands.
    Choose(1);
    EXPECT_EQ(shop->GetCurrentItem()->NameId, 501);
    EXPECT_FALSE(Enabled("buySellButton"));
    EXPECT_EQ(Note(), "You own Chrissie (%d)");
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled);

    // The new visit no longer knows the horse as just bought, so it may now be sold.
    Enter("foodStore_horses");
    EXPECT_TRUE(Enabled("buySellButton"));
    EXPECT_EQ(Note(), "Yours");
    EXPECT_EQ(Send("BuySell"), MessageAnswer::Handled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 950) << "the cost comes back, the fixed charge does not";
    EXPECT_EQ(GameData::Instance()->GetItemCount(Chrissie), 0);
    EXPECT_FALSE(GameData::Instance()->IsHorseSlotUsed(0));
    EXPECT_TRUE(shop->IsBuyMode());
}

TEST_F(CityShop, ALoanPaysOutAtOnceIsNotRepaidInTheSameVisitAndItsMessageOpensOnce)
{
    // For a loan, the cost is the daily instalment, the maximum is the number of days and the
    // value is the sum paid out. Taking the first one turns 1000 into 2000, and its item count of
    // 10 holds the days left.
    Stock({ { "small loan", LoanA, CityShopMenuState::Bank, 50, 10, 0, 0, 1000 },
        { "big loan", LoanB, CityShopMenuState::Bank, 200, 20, 0, 0, 5000 } });
    Enter("bank");
    EXPECT_EQ(Shown("%priceText%"), "10 days at EUR 50");
    EXPECT_EQ(Send("Buy"), MessageAnswer::Handled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 2000);
    EXPECT_EQ(GameData::Instance()->GetLoanInstalment(), 50);
    EXPECT_EQ(GameData::Instance()->GetItemCount(LoanA), 10);
    EXPECT_EQ(Shown("%buySellButton%"), "Repay");
    EXPECT_FALSE(Enabled("buySellButton")) << "taken in this visit";
    Choose(1);
    EXPECT_EQ(Note(), "Repay 1000 first");
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled);

    // With the hint marked as seen, the loan message is the only box that can open in the frames
    // below.
    GameData::Instance()->SetFirstPlayedShown("Bank", true);
    Enter("bank");
    int loanMessages = 0;
    // The message is counted in frames 0 and 1 and answered after the count in frame 1. Frames 2
    // to 4 must not find it again, so the sum is 2.
    for (int frame = 0; frame < 5; ++frame) {
        shop->Update(0.01f);
        loanMessages += MenuManager::Instance()->IsMenuOpenByName("CityShopMenuState_MessageLoan") ? 1 : 0;
        if (frame == 1)
            EXPECT_EQ(Send("okSelected"), MessageAnswer::Handled);
        Settle();
    }
    EXPECT_EQ(loanMessages, 2) << "open until okSelected, and never again";
    EXPECT_EQ(Note(), "10 days left");
    // Paying off costs the 10 days left at 50 each, 500 in all, and takes 2000 down to 1500.
    EXPECT_EQ(Send("Sell"), MessageAnswer::Handled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 1500);
    EXPECT_EQ(GameData::Instance()->GetLoanCostsToday(), 500);
    EXPECT_EQ(GameData::Instance()->GetStatistic(GameData::LoanPaidTotal), 500);
    EXPECT_EQ(GameData::Instance()->GetItemCount(LoanA), 0);
}

TEST_F(CityShop, ARunningCampaignCannotBeExtended)
{
    Stock({ { "flyers", Flyers, CityShopMenuState::AdvertisingAgency, 30, 7 } });
    Enter("advertisingAgency");
    // One step raises the quantity from 1 to 2, and two at 30 cost 60. The label also changes from
    // the singular text to the plural one.
    Send("IncreaseQuantity");
    EXPECT_EQ(Shown("%Quantity%"), "2 weeks");
    Send("Buy");
    EXPECT_EQ(GameData::Instance()->GetItemCount(Flyers), 2);
    EXPECT_EQ(GameData::Instance()->GetStatistic(GameData::ShopSpendingC), 60);
    EXPECT_EQ(Shown("%Quantity%"), "1 week");
    // The count of 2 is still below the maximum of 7, so it is the running campaign that locks the
    // buttons, not the limit.
    for (const char* item : { "buySellButton", "incQuantity", "decQuantity" })
        EXPECT_FALSE(Enabled(item)) << item;
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled);
    shop->Update(0.8f);
    EXPECT_EQ(Note(), "2 days left");
}

TEST_F(CityShop, GoodsThatNameNothingAreShownButNeverBought)
{
    // Three goods that cannot be sold: an item outside the table, a category with no counter, and
    // a horse whose catalogue number leads nowhere.
    Stock({ { "nothing", GameData::ItemCount + 1, CityShopMenuState::Pharmacy, 5 },
        { "stray", Bandage, 9, 5 }, { "ghost horse", Chrissie, CityShopMenuState::FoodStoreHorses, 5, 9, 0, 500, 0, 7 } });
    Enter("pharmacy");
    // The stray good is reported and left out, so the pharmacy keeps just one entry, the one
    // without a real item.
    EXPECT_NE(log.find("category 9"), std::string::npos) << log;
    EXPECT_EQ(shop->GetItems(CityShopMenuState::Pharmacy).size(), 1u);
    EXPECT_FALSE(Enabled("buySellButton"));
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled);
    // The answer to a question must not buy either when it arrives without a purchase that could
    // go through.
    EXPECT_EQ(Send("yesSelected"), MessageAnswer::NotHandled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 1000);

    Enter("foodStore_horses");
    EXPECT_FALSE(Enabled("buySellButton")) << "catalogue index 7 names no horse";
    EXPECT_EQ(Send("Buy"), MessageAnswer::NotHandled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 1000);

    // Nothing in stock belongs to the bank, so there is no current item. The messages and the
    // Update below have to cope with that null and leave the money alone.
    Enter("bank");
    EXPECT_NE(log.find("no goods of category 6"), std::string::npos) << log;
    EXPECT_EQ(shop->GetCurrentItem(), nullptr);
    EXPECT_EQ(static_cast<MenuItemList*>(ShopMenu()->FindItem("itemList", 0))->GetEntryCount(), 0);
    EXPECT_FALSE(Enabled("buySellButton"));
    for (const char* message : { "Buy", "yesSelected", "Sell", "IncreaseQuantity", "ListItemSelected" })
        Send(message);
    shop->Update(0.1f);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 1000);
    EXPECT_EQ(Shown("%Category%"), "Bank");
}

TEST_F(CityShop, AShopMenuWithoutItsItemsRefusesEverythingQuietly)
{
    // Replaces the full layout from SetUp, which has to happen before Enter loads the menu. The
    // goods are valid, so the refusals come from the missing menu items alone.
    Screen("CityShopMenuState", "<S/>");
    Stock({ { "bandage", Bandage, CityShopMenuState::Pharmacy, 5 }, { "plaster", Bandage + 1, CityShopMenuState::Pharmacy, 5 } });
    GameData::Instance()->SetFirstPlayedShown("Pharmacy", true);
    Enter("pharmacy");
    for (const char* message : { "ListItemSelected", "BuySell", "Buy", "Sell", "IncreaseQuantity", "DecreaseQuantity",
             "OnUp", "OnDown" })
        EXPECT_EQ(Send(message), MessageAnswer::NotHandled) << message;
    ConsoleCapture quiet;
    // A frame must also run without the list and the buttons it would normally work with.
    shop->Update(0.1f);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 1000);
}

} // namespace
