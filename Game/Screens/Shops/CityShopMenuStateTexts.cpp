// The shop's right-hand side: price, stock, quantity, the buy/sell button
// and the note on what the player holds, written again after every change.
#include "Game/Screens/Shops/CityShopMenuState.h"

#include "Game/Data/GameData.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

namespace {

String Text(int id)
{
    return TextManager::Instance()->GetText(id);
}

// A text of the table with its "%d"s and "%s"s filled by our formatter:
// translators may write any "%" into it.
String Formatted(int id, std::initializer_list<TextFormatter::Value> values)
{
    return TextFormatter::Format(Text(id).CStr(), values);
}

String Number(int value)
{
    String out;
    out.Format("%d", value);
    return out;
}

} // namespace

// Null when there is no menu. The helpers built on this either do nothing or answer false for a
// null item, so they need no check of their own before the call.
MenuItem* CityShopMenuState::Item(const char* itemName) const
{
    return menu != nullptr ? menu->FindItem(itemName, 0) : nullptr;
}

void CityShopMenuState::SetVisible(const char* itemName, bool on) const
{
    if (MenuItem* item = Item(itemName))
        item->SetVisible(on);
}

void CityShopMenuState::SetEnabled(const char* itemName, bool on) const
{
    if (MenuItem* item = Item(itemName))
        item->SetEnabled(on);
}

bool CityShopMenuState::IsUsable(const char* itemName) const
{
    const MenuItem* item = Item(itemName);
    return item != nullptr && item->IsEnabled();
}

bool CityShopMenuState::IsShown(const char* itemName) const
{
    const MenuItem* item = Item(itemName);
    return item != nullptr && item->IsVisible();
}

// IdleTimer is compared exactly, which holds because it marks a state and is not a measured time.
// Otherwise the timer must have passed HoldingNoteSeconds: at 0.5 the note still rests, at 0.75 it
// does too because the test is strict, and at 0.8 it is due.
bool CityShopMenuState::IsHoldingNoteDue() const
{
    return purchaseTimer == IdleTimer || purchaseTimer > HoldingNoteSeconds;
}

// Money equal to the price counts as enough: with 100 in hand a price of 100 stays plain, while
// 101 is wrapped in the red colour tag.
String CityShopMenuState::PriceText(int price) const
{
    const String amount = Formatted(70068, { price });
    if (GameData::Instance()->GetMoney() >= price)
        return amount;
    return "<color 255 0 0 255>" + amount + "</color>";
}

// Gives the first good of the category, in list order, of which the player has at least one, or
// null if there is none. Callers compare the result with currentItem by pointer, so currentItem
// has to be an element of the same list.
const CityShopItemInfo* CityShopMenuState::HeldGood(int category) const
{
    for (const CityShopItemInfo* good : itemsByCategory[category]) {
        // The index is tested first, so a good that names no item is passed over and its count is
        // never asked for.
        if (good->ItemIndex < GameData::ItemCount && GameData::Instance()->GetItemCount(good->ItemIndex) > 0)
            return good;
    }
    return nullptr;
}

void CityShopMenuState::RefreshTexts()
{
    // This one check covers the Refresh methods called below, which use menu without testing it.
    if (menu == nullptr)
        return;
    // NoMode has the same value as ModeCount, 8, and would index one past the end of Modes. It
    // therefore becomes -1 here and shows as "Unknown".
    const int title = mode >= 0 && mode < ModeCount ? Modes[mode].titleTextId : -1;
    menu->SetPlaceholder("%Category%", title >= 0 ? Text(title) : String("Unknown"));
    menu->SetPlaceholder("%backButton%", Text(200714));
    menu->SetPlaceholder("%availableText%", Formatted(70068, { GameData::Instance()->GetMoney() }));
    // Has to come before the mode is looked at, because the other four branches dereference
    // currentItem.
    if (currentItem == nullptr)
        RefreshNoGood();
    else if (mode == FoodStoreHorses)
        RefreshHorse();
    else if (mode == AdvertisingAgency)
        RefreshAdvertising();
    else if (mode == Bank)
        RefreshBank();
    else
        RefreshStandard();
}

// Serves the counters that have no special rules. Goods limited to a single piece get a picture
// without a count and a note once owned; the others show the owned number and the quantity
// controls.
void CityShopMenuState::RefreshStandard()
{
    const CityShopItemInfo& good = *currentItem;
    const GameData* data = GameData::Instance();
    // Only the label is written. The button's command and buyMode stay as they are, since only
    // horses and loans switch between buying and selling.
    menu->SetPlaceholder("%buySellButton%", Text(70009));
    menu->SetPlaceholder("%availableLabel%", Text(70075));
    if (good.MaximumNumber == 1) {
        ShowPicture("itemImageNoCount", "itemImageCount");
        menu->SetPlaceholder("%priceLabel%", Text(70078));
        SetVisible("stockQuantity", false);
        if (Owned(good) > 0 && IsHoldingNoteDue())
            ShowInformational(Text(70070));
        else
            HideInformational();
    } else {
        ShowPicture("itemImageCount", "itemImageNoCount");
        menu->SetPlaceholder("%priceLabel%", Text(70074));
        menu->SetPlaceholder("%stockQuantity%", Formatted(70005, { Owned(good) }));
        SetVisible("stockQuantity", true);
        HideInformational();
    }
    // The price is for the whole chosen quantity, so it has to be worked out again whenever the
    // quantity changes.
    const int price = Price(good, quantity);
    menu->SetPlaceholder("%priceText%", PriceText(price));
    ShowQuantityControls(good.MaximumNumber >= 2);
    const int owned = Owned(good);
    SetEnabled("decQuantity", quantity > 1);
    // Tests whether one more unit would still fit. With a limit of 10 and 7 owned, quantity 2 can
    // still rise (9 < 10), but at quantity 3 the button goes dead (10 < 10 fails).
    SetEnabled("incQuantity", owned + quantity < Limit(good));
    SetEnabled("buySellButton", data->GetMoney() >= price && owned < Limit(good) && CanBeBought(good));
}

// Chooses between three cases: no horse held offers a purchase, the shown horse held offers a
// sale, and another horse held blocks the button and names that horse in the note.
void CityShopMenuState::RefreshHorse()
{
    const CityShopItemInfo& good = *currentItem;
    const int price = Price(good, quantity);
    const bool covered = GameData::Instance()->GetMoney() >= price;
    ShowPicture("itemImageNoCount", "itemImageCount");
    menu->SetPlaceholder("%priceLabel%", Text(70078));
    menu->SetPlaceholder("%availableLabel%", Text(70075));
    menu->SetPlaceholder("%priceText%", PriceText(price));
    ShowQuantityControls(false);
    SetVisible("stockQuantity", false);
    const CityShopItemInfo* held = HeldGood(FoodStoreHorses);
    if (Owned(good) < 1 || held == nullptr) {
        SetBuySellButton(70009, "Buy", covered && CanBeBought(good), true);
        HideInformational();
    } else if (held == currentItem) {
        // After a purchase in this visit the button already reads and acts as a sale, but stays
        // disabled.
        SetBuySellButton(70061, "Sell", !horseBoughtThisVisit, false);
        if (IsHoldingNoteDue())
            ShowInformational(Text(70069));
        else
            HideInformational();
    } else {
        SetBuySellButton(70009, "Buy", false, true);
        ShowInformational(Formatted(70071, { Text(held->NameId) }));
    }
}

// The owned count is the number of days left. While it is above zero the quantity arrows and the
// button are all locked, so a running campaign can't be extended.
void CityShopMenuState::RefreshAdvertising()
{
    const CityShopItemInfo& good = *currentItem;
    const int days = Owned(good);
    const bool running = days > 0;
    const int price = Price(good, quantity);
    ShowPicture("itemImageCount", "itemImageNoCount");
    menu->SetPlaceholder("%buySellButton%", Text(70009));
    SetVisible("stockQuantity", false);
    menu->SetPlaceholder("%priceLabel%", Text(70074));
    menu->SetPlaceholder("%availableLabel%", Text(70075));
    if (running && IsHoldingNoteDue())
        ShowInformational(Formatted(days == 1 ? 70064 : 70065, { days }));
    else
        HideInformational();
    menu->SetPlaceholder("%priceText%", PriceText(price));
    ShowQuantityControls(true);
    // Must follow ShowQuantityControls, which writes the bare number into the same placeholder. In
    // the other order the day wording would be lost.
    menu->SetPlaceholder("%Quantity%", Formatted(quantity == 1 ? 70062 : 70063, { quantity }));
    SetEnabled("decQuantity", !running && quantity >= 2);
    SetEnabled("incQuantity", !running && days + quantity < Limit(good));
    SetEnabled("buySellButton",
        GameData::Instance()->GetMoney() >= price && !running && days < Limit(good) && CanBeBought(good));
}

void CityShopMenuState::RefreshBank()
{
    const CityShopItemInfo& good = *currentItem;
    ShowPicture("itemImageNoCount", "itemImageCount");
    ShowQuantityControls(false);
    SetVisible("stockQuantity", false);
    // A loan is taken whole, so the refresh itself sets the member quantity to the full length,
    // replacing whatever was chosen before.
    quantity = good.MaximumNumber;
    menu->SetPlaceholder("%priceLabel%", Text(70076));
    menu->SetPlaceholder("%availableLabel%", Text(70075));
    menu->SetPlaceholder("%priceText%", Formatted(70077, { good.MaximumNumber, good.Cost }));
    const CityShopItemInfo* held = HeldGood(Bank);
    if (held == nullptr) {
        // Taking a loan isn't tested against the player's money; only repaying it is.
        SetBuySellButton(70066, "Buy", CanBeBought(good), true);
        HideInformational();
    } else if (held == currentItem) {
        const int days = GameData::Instance()->GetItemCount(good.ItemIndex);
        // Repaying costs the remaining days times the daily cost: 5 days left at 20 each need 100
        // in hand.
        const bool affordable = GameData::Instance()->GetMoney() >= days * good.Cost;
        SetBuySellButton(70067, "Sell", affordable && !loanTakenThisVisit, false);
        if (IsHoldingNoteDue())
            ShowInformational(Formatted(days == 1 ? 70064 : 70065, { days }));
        else
            HideInformational();
    } else {
        SetBuySellButton(70066, "Buy", false, true);
        ShowInformational(Formatted(400031, { held->Value }));
    }
}

// Runs with currentItem null, so it hides both pictures directly and stays away from ShowPicture,
// which dereferences the good.
void CityShopMenuState::RefreshNoGood()
{
    // A shop without goods of its category: the empty list, nothing to buy.
    menu->SetPlaceholder("%buySellButton%", Text(70009));
    menu->SetPlaceholder("%priceText%", "");
    menu->SetPlaceholder("%stockQuantity%", "");
    SetVisible("itemImageCount", false);
    SetVisible("itemImageNoCount", false);
    SetVisible("stockQuantity", false);
    ShowQuantityControls(false);
    HideInformational();
    SetEnabled("buySellButton", false);
}

// Sets label, command, enabled state and buyMode together, so that what the button says, what it
// sends and what the screen believes it does can't drift apart.
void CityShopMenuState::SetBuySellButton(int textId, const char* command, bool enabled, bool buying)
{
    menu->SetPlaceholder("%buySellButton%", Text(textId));
    // If the item is missing or is no MenuButton, only the command is skipped; the label and
    // buyMode still change.
    if (auto* button = dynamic_cast<MenuButton*>(Item("buySellButton")))
        button->SetOnSelect(command);
    SetEnabled("buySellButton", enabled);
    buyMode = buying;
}

void CityShopMenuState::ShowQuantityControls(bool on)
{
    SetVisible("decQuantity", on);
    SetVisible("Quantity", on);
    SetVisible("incQuantity", on);
    // The number is written only when the controls are shown, so a hidden control keeps its old
    // text.
    if (on)
        menu->SetPlaceholder("%Quantity%", Number(quantity));
}

// Holds at most one texture reference for the shown good, giving up the previous one before
// loading the next.
void CityShopMenuState::ShowPicture(const char* shown, const char* hidden)
{
    if (itemTexture != nullptr)
        itemTexture->Release();
    // Without this, a good with no picture would leave the pointer on the released texture, and
    // the next call would release it a second time.
    itemTexture = nullptr;
    // A good without a picture shows none (and asks the loader for nothing).
    if (currentItem->Image.Length() > 0)
        itemTexture = TextureManager::Instance()->LoadTexture(currentItem->Image.CStr(), 1);
    if (auto* image = dynamic_cast<MenuImage*>(Item(shown))) {
        // The texture may be null here, which clears the picture of the previous good.
        image->SetTexture(itemTexture);
        image->SetTextureRect(currentItem->ImageRect);
    }
    SetVisible(shown, true);
    SetVisible(hidden, false);
}

// The note and the player's money take turns: showing one hides the other, and HideInformational
// reverses it.
void CityShopMenuState::ShowInformational(const String& text)
{
    menu->SetPlaceholder("%Informational%", text);
    SetVisible("Informational", true);
    SetVisible("availableLabel", false);
    SetVisible("availableText", false);
}

void CityShopMenuState::HideInformational()
{
    SetVisible("Informational", false);
    SetVisible("availableLabel", true);
    SetVisible("availableText", true);
}
