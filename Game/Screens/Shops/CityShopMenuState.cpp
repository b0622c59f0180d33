/*
 * Runs one counter of the city's shops, chosen by the mode parameter, as a full game state with
 * its own background, menu and list of goods. SetParameters fixes the mode, and Init then loads
 * the goods from the cast "Shop", sorts them by category and selects the first one of this mode.
 * List, keys and buttons work on the shared currentItem and quantity, and RefreshTexts follows
 * changes to them. Buying and selling go through OnMessage, partly as messages the state sends to
 * itself, and book money and goods in GameData.
 */
#include "Game/Screens/Shops/CityShopMenuState.h"

#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/HorseData.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuAdvancedButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

GameStateFactory::Registrar<CityShopMenuState> registerCityShopMenuState("CityShopMenuState");

const char* const ItemsFile = "<CP>/Settings/CityShopMenuState_Items.txt";
const char* const BackgroundFile = "<CP>/shop_textures/background%s.tga";
const char* const MusicCue = "fenhavenKulisseMusic";
const char* const LoanMessage = "CityShopMenuState_MessageLoan";

bool Is(int id, const char* name)
{
    return id == MessageServer::Instance()->GetMessageId(name);
}

void Send(CityShopMenuState& state, const char* name)
{
    state.OnMessage(MessageServer::Instance()->GetMessageId(name), nullptr);
}

} // namespace

// A row's position is the mode number and also the category of the goods sold there, so the order
// has to agree with the mode constants and with the categories in the goods' settings.
const std::array<CityShopMenuState::ModeInfo, CityShopMenuState::ModeCount> CityShopMenuState::Modes = { {
    { "pharmacy", 70050, "CityShopMenuState_FirstPlayedPharmacy", "Pharmacy" },
    { "foodStore_food", 70051, "CityShopMenuState_FirstPlayedFoodStoreFood", "FoodStore_food" },
    { "foodStore_horses", 70052, "CityShopMenuState_FirstPlayedFoodStoreHorses", "FoodStore_horses" },
    { "foodStore_saddles", 70053, "CityShopMenuState_FirstPlayedFoodStoreSaddles", "FoodStore_saddles" },
    { "medicalCenter", 70054, "CityShopMenuState_FirstPlayedMedicalCenter", "MedicalCenter" },
    { "advertisingAgency", 70055, "CityShopMenuState_FirstPlayedAdvertisingAgency", "AdvertisingAgency" },
    { "bank", 70056, "CityShopMenuState_FirstPlayedBank", "Bank" },
    { "foodStore_seeds", 70057, "CityShopMenuState_FirstPlayedFoodStoreSeeds", "FoodStore_seeds" },
} };

CityShopMenuState::CityShopMenuState() = default;

// Defined here, where ImageSprite is a complete type, as destroying the sprite's unique_ptr
// requires.
CityShopMenuState::~CityShopMenuState() = default;

bool CityShopMenuState::IsHorse(const CityShopItemInfo& good)
{
    return good.ItemIndex >= FirstHorseItem && good.ItemIndex <= LastHorseItem;
}

bool CityShopMenuState::IsLoan(const CityShopItemInfo& good)
{
    return good.ItemIndex >= GameData::FirstLoanItem && good.ItemIndex <= GameData::LastLoanItem;
}

// The most the player may hold: one for horses, whatever their settings say, and the good's own
// maximum for the rest.
int CityShopMenuState::Limit(const CityShopItemInfo& good)
{
    return IsHorse(good) ? 1 : good.MaximumNumber;
}

int CityShopMenuState::Owned(const CityShopItemInfo& good) const
{
    const GameData* data = GameData::Instance();
    if (IsHorse(good) || IsLoan(good)) {
        // One shop horse and one loan at a time: what counts is the whole
        // counter's holding.
        int owned = 0;
        for (const CityShopItemInfo* other : itemsByCategory[IsHorse(good) ? FoodStoreHorses : Bank]) {
            const int count = other->ItemIndex < GameData::ItemCount ? data->GetItemCount(other->ItemIndex) : 0;
            // Horses add up by number, while a loan counts once however high its item count is: a
            // count of 12 on one loan and 0 on the others gives 1.
            owned += IsHorse(good) ? count : (count > 0 ? 1 : 0);
        }
        return owned;
    }
    return good.ItemIndex < GameData::ItemCount ? data->GetItemCount(good.ItemIndex) : 0;
}

// The initial cost is charged once and the cost per unit: 50 initially and 20 a unit make 110 for
// 3 units.
int CityShopMenuState::Price(const CityShopItemInfo& good, int units)
{
    return good.InitialCost + good.Cost * units;
}

// Refuses goods whose index lies outside the item table, and horses the catalogue does not know.
// Buy, CompletePurchase and Sell each ask it before they touch the player's items.
bool CityShopMenuState::CanBeBought(const CityShopItemInfo& good)
{
    if (good.ItemIndex < 0 || good.ItemIndex >= GameData::ItemCount)
        return false;
    return !IsHorse(good) || HorseCatalog::Instance()->HasHorse(good.HorseCatalogId);
}

// Names and values are compared without regard to case. If several mode parameters are given, the
// last recognised one wins; an unrecognised value leaves the mode as it was, and with no
// recognised value the saddle counter is used.
void CityShopMenuState::SetParameters(const StateParameters& parameters)
{
    mode = NoMode;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const StateParameter& parameter = parameters.At(i);
        if (!parameter.name.EqualsNoCase("mode"))
            continue;
        for (int m = 0; m < ModeCount; ++m) {
            if (parameter.value.EqualsNoCase(Modes[m].parameter))
                mode = m;
        }
    }
    if (mode == NoMode) {
        Debug::Print("!!Warning!! ShopMenuState, no mode selected. Use 'mode=pharmacy', 'mode=foodStore_food', "
                     "'mode=foodStore_horses', 'mode=foodStore_saddles' or 'mode=medicalCenter'!\n");
        mode = FoodStoreSaddles;
    }
}

bool CityShopMenuState::Init()
{
    BaseState::Init();
    Hud::Instance()->CreateItems();
    MusicPlayer::Instance()->ChangeMusic(MusicCue, true);
    CreateCast("Shop", ItemsFile, CastManager::CurrentState);
    LoadCastSettings();
    LoadBackground();
    MenuManager::Instance()->Reset();
    menu = MenuManager::Instance()->ShowMenu("CityShopMenuState");
    // Needs both the cast with its settings loaded and the menu shown, since it reads the goods
    // from the one and fills the list of the other.
    BuildItemLists();
    RefreshTexts();
    if (menu != nullptr) {
        menu->Update(0.0f);
        menu->StartTransition(Menu::Shown);
    }
    if (GameStateParameter::Instance()->IsTimeShownInHud() && Hud::Instance()->GetTimeItem() != nullptr)
        Hud::Instance()->GetTimeItem()->Show();
    return true;
}

void CityShopMenuState::LoadBackground()
{
    String name;
    name.Format(BackgroundFile, "");
    backgroundTexture = TextureManager::Instance()->LoadTexture(name.CStr(), 1);
    backgroundSprite = std::make_unique<ImageSprite>(backgroundTexture);
    backgroundSprite->SetTextureRect(0.0f, 0.0f, 1024.0f, 768.0f);
    backgroundSprite->SetPosition(backgroundRect.x, backgroundRect.y);
    backgroundSprite->SetSize(backgroundRect.width, backgroundRect.height);
}

// Sorts the goods by category in the cast's order. The lists hold plain pointers to the cast's
// objects and do not own them.
void CityShopMenuState::BuildItemLists()
{
    for (auto& list : itemsByCategory)
        list.clear();
    if (const Cast* shop = CastManager::Instance()->GetCast("Shop")) {
        for (int i = 0; i < shop->GetMemberCount(); ++i) {
            auto* good = dynamic_cast<CityShopItemInfo*>(shop->GetMemberAt(i).object);
            if (good == nullptr)
                continue;
            // The category is used as an index into itemsByCategory, so a good outside the range
            // must be left out before that.
            if (good->Category < 0 || good->Category >= ModeCount) {
                Debug::Warning("CityShopMenuState: good \"%s\" has category %d, not 0 to 7; left out\n",
                    NameOf(*good), good->Category);
                continue;
            }
            itemsByCategory[good->Category].push_back(good);
        }
    }
    PreloadPictures();
    std::vector<String> names;
    // The names are added in the order of ModeItems, so the list's selected index can be used
    // directly as an index there, as SelectListItem does.
    for (const CityShopItemInfo* good : ModeItems())
        names.push_back(TextManager::Instance()->GetText(good->NameId));
    if (auto* list = dynamic_cast<MenuItemList*>(Item("itemList")))
        list->SetItems(names);
    // Null when the counter has no goods; the methods that use the selected good test for that.
    currentItem = ModeItems().empty() ? nullptr : ModeItems().front();
    if (currentItem == nullptr)
        Debug::Warning("CityShopMenuState: no goods of category %d in \"%s\"; nothing can be bought\n", mode, ItemsFile);
}

void CityShopMenuState::PreloadPictures()
{
    for (const CityShopItemInfo* good : ModeItems()) {
        if (good->Image.Length() == 0)
            continue;
        // Each entry stands for one load and gets one Release in Exit. A picture shared by two
        // goods is therefore entered twice and released twice.
        if (Texture* texture = TextureManager::Instance()->LoadTexture(good->Image.CStr(), 1))
            preloadedTextures.push_back(texture);
    }
}

bool CityShopMenuState::Exit()
{
    Hud::Instance()->Clear();
    BaseState::Exit();
    MenuManager::Instance()->Reset();
    menu = nullptr;
    // The goods belong to the cast, so the pointers to them are dropped here and not deleted.
    currentItem = nullptr;
    for (auto& list : itemsByCategory)
        list.clear();
    for (Texture* texture : preloadedTextures)
        texture->Release();
    preloadedTextures.clear();
    // Each pointer is set to null after its release, so a texture cannot be released a second time
    // through it.
    for (Texture** texture : { &itemTexture, &backgroundTexture }) {
        if (*texture != nullptr)
            (*texture)->Release();
        *texture = nullptr;
    }
    backgroundSprite.reset();
    return true;
}

bool CityShopMenuState::Render2D()
{
    // The background is drawn before the HUD, which therefore lies on top of it.
    if (backgroundSprite != nullptr && backgroundTexture != nullptr) {
        backgroundSprite->UpdateGeometry();
        SpriteManager::Instance()->Begin();
        backgroundSprite->Render();
        SpriteManager::Instance()->End();
    }
    Hud::Instance()->Render();
    return true;
}

// The HUD, the arrow keys, the base update and the clock run only while the shop's own menu is the
// current one. A message box on top holds them back, and the answer is then true; the purchase
// timer and the animals go on regardless.
bool CityShopMenuState::Update(float dt)
{
    UpdatePurchaseTimer(dt);
    UpdateFirstPlayed();
    bool answer = true;
    if (menu != nullptr && MenuManager::Instance()->GetCurrentMenu() == menu) {
        Hud::Instance()->Update(dt);
        HandleArrowKeys();
        answer = BaseState::Update(dt);
        GameData::Instance()->AdvanceClock(dt);
        // Has to stay inside this block, because it uses menu without testing it for null.
        OpenLoanMessage();
    }
    // Animals keep ageing while the player shops.
    AnimalPropertiesManager::Instance()->Update(dt);
    return answer;
}

// The timer rests at IdleTimer. A purchase or sale sets it to 0, it then counts up, and once past
// HoldingNoteSeconds it goes back to rest and the texts are refreshed once.
void CityShopMenuState::UpdatePurchaseTimer(float dt)
{
    if (purchaseTimer == IdleTimer)
        return;
    purchaseTimer += dt;
    if (purchaseTimer > HoldingNoteSeconds) {
        purchaseTimer = IdleTimer;
        RefreshTexts();
    }
}

void CityShopMenuState::UpdateFirstPlayed()
{
    // Waits until the menu has finished appearing; the flag then keeps the message from being
    // asked for again during this visit.
    if (firstPlayedDone || menu == nullptr || menu->GetTransitionState() != Menu::Shown)
        return;
    firstPlayedDone = true;
    GameData::Instance()->ShowFirstPlayedMessage(Modes[mode].firstPlayedBox, Modes[mode].firstPlayedKey, 1);
}

void CityShopMenuState::OpenLoanMessage()
{
    if (loanMessageDone || menu->GetTransitionState() != Menu::Shown)
        return;
    // Set before the conditions are tested, so they are looked at once per visit: a loan taken
    // later in the same visit does not open the message.
    loanMessageDone = true;
    // Owned counts the loans of the whole counter, so any running loan qualifies and not just the
    // selected one.
    if (mode != Bank || currentItem == nullptr || Owned(*currentItem) < 1)
        return;
    MenuManager::Instance()->LoadMenu(LoanMessage, 0.0f);
}

// Shares the up and down keys between the list and the quantity. The list gets them when it has at
// least two goods, unless the quantity buttons are shown and the pointer is in the right half.
// Otherwise they change the quantity, if its buttons are shown. With both keys down, up wins.
void CityShopMenuState::HandleArrowKeys()
{
    InputController* input = InputController::Instance();
    const bool up = input->GetValue(GameAction::MenuUp, 0) > 0.0f;
    const bool down = input->GetValue(GameAction::MenuDown, 0) > 0.0f;
    if (!up && !down)
        return;
    auto* list = dynamic_cast<MenuItemList*>(Item("itemList"));
    const bool listUsable = list != nullptr && list->IsVisible() && ModeItems().size() >= 2;
    const bool quantityShown = IsShown("incQuantity");
    const bool right = quantityShown && IsCursorRightOfMidline();
    if (listUsable && !right) {
        StepList(*list, up);
    } else if (quantityShown) {
        const char* button = up ? "incQuantity" : "decQuantity";
        if (IsUsable(button)) {
            Send(*this, up ? "IncreaseQuantity" : "DecreaseQuantity");
            SoundEngine::Instance()->PlaySound("buttonClick");
        }
    }
}

bool CityShopMenuState::IsCursorRightOfMidline() const
{
    const MenuItem* left = Item("smallLeftPanel");
    const MenuItem* right = Item("smallRightPanel");
    if (left == nullptr || right == nullptr)
        return false;
    InputController* input = InputController::Instance();
    Vector2 cursor(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    // The pointer is read in pixels and must be converted before it is compared with the panels'
    // virtual coordinates.
    SpriteManager::Instance()->PixelToVirtual(cursor);
    // The middle of the gap between the panels: with the left one at 100 and 300 wide and the
    // right one starting at 420, it is (100 + 300 + 420) / 2 = 410.
    const float midline = (left->GetRect()[0] + left->GetRect()[2] + right->GetRect()[0]) / 2.0f;
    return cursor.x >= midline;
}

void CityShopMenuState::StepList(MenuItemList& list, bool up)
{
    if (up)
        list.SelectPrevious();
    else
        list.SelectNext();
    if (!IsShown("decQuantity") || currentItem == nullptr)
        return;
    if (quantity < 1) {
        quantity = 1;
        SetEnabled("decQuantity", false);
    }
    const int owned = Owned(*currentItem);
    // Cuts the quantity to what still fits: with a limit of 10, 7 owned and a quantity of 5, 12
    // exceeds 10 and the quantity becomes 3. It does not drop below 1, even when the limit is
    // already reached.
    if (owned + quantity > Limit(*currentItem)) {
        quantity = std::max(1, Limit(*currentItem) - owned);
        RefreshTexts();
    }
}

// One button serves both directions: BuySell becomes Buy or Sell according to buyMode. Buy in turn
// sends yesSelected, which carries out the purchase. Messages not named here go to the base class.
intptr_t CityShopMenuState::OnMessage(int messageId, void* parameter)
{
    if (Is(messageId, "ListItemSelected"))
        return SelectListItem();
    if (Is(messageId, "BuySell")) {
        if (!IsUsable("buySellButton"))
            return MessageAnswer::NotHandled;
        Send(*this, buyMode ? "Buy" : "Sell");
        return MessageAnswer::Handled;
    }
    if (Is(messageId, "Buy"))
        return Buy();
    if (Is(messageId, "yesSelected"))
        return CompletePurchase();
    if (Is(messageId, "Sell"))
        return Sell();
    if (Is(messageId, "IncreaseQuantity"))
        return ChangeQuantity(1);
    if (Is(messageId, "DecreaseQuantity"))
        return ChangeQuantity(-1);
    if (Is(messageId, "okSelected")) {
        MenuManager::Instance()->CloseSubMenu();
        RefreshTexts();
        return MessageAnswer::Handled;
    }
    if (Is(messageId, "CloseShop")) {
        GameData::Instance()->ChangeStatePassingTime("CityState", StateParameters());
        return MessageAnswer::NotHandled;
    }
    if (Is(messageId, "OnUp"))
        return FlashArrow("ItemUp");
    if (Is(messageId, "OnDown"))
        return FlashArrow("ItemDown");
    return BaseState::OnMessage(messageId, parameter);
}

intptr_t CityShopMenuState::SelectListItem()
{
    const auto* list = dynamic_cast<const MenuItemList*>(Item("itemList"));
    if (list == nullptr || !IsUsable("itemList") || !list->IsVisible())
        return MessageAnswer::NotHandled;
    const int index = list->GetSelectedIndex();
    // An index outside the list, such as a negative one, keeps the good selected before; the texts
    // are refreshed either way.
    if (index >= 0 && index < static_cast<int>(ModeItems().size()))
        currentItem = ModeItems()[index];
    RefreshTexts();
    return MessageAnswer::Handled;
}

intptr_t CityShopMenuState::Buy()
{
    if (!IsUsable("buySellButton") || !buyMode || currentItem == nullptr || !CanBeBought(*currentItem))
        return MessageAnswer::NotHandled;
    // The bank needs no money from the player, since a loan pays out.
    const bool covered = mode == Bank || GameData::Instance()->GetMoney() >= currentItem->Cost * quantity;
    // With a limit of 10 and 7 owned, a quantity of 3 passes and 4 is refused. Both tests belong
    // before yesSelected, which books the purchase.
    if (!covered || Owned(*currentItem) + quantity > Limit(*currentItem))
        return MessageAnswer::NotHandled;
    Send(*this, "yesSelected");
    return MessageAnswer::Handled;
}

intptr_t CityShopMenuState::CompletePurchase()
{
    if (currentItem == nullptr || !CanBeBought(*currentItem))
        return MessageAnswer::NotHandled;
    GameData* data = GameData::Instance();
    const CityShopItemInfo& good = *currentItem;
    // Worked out while quantity still holds the number chosen; it is set back to 1 further down,
    // after the goods are booked.
    const int price = Price(good, quantity);
    purchaseTimer = 0.0f;
    SoundEngine::Instance()->PlaySound("coins");
    if (mode == Bank) {
        // For a loan, Value is the sum paid out and Cost the instalment. The price computed above
        // is not charged, and CountSpending ignores it in this mode.
        data->AddMoney(good.Value);
        data->SetLoanInstalment(good.Cost);
        loanTakenThisVisit = true;
    } else {
        data->SpendMoney(price);
        horseBoughtThisVisit = horseBoughtThisVisit || mode == FoodStoreHorses;
    }
    data->AddItems(good.ItemIndex, quantity);
    // A bought horse also becomes the player's first horse, under the good's translated name and
    // its catalogue number.
    if (IsHorse(good))
        data->SetFirstHorse(HorseData(TextManager::Instance()->GetText(good.NameId), good.HorseCatalogId));
    CountSpending(price);
    quantity = 1;
    RefreshTexts();
    return MessageAnswer::Handled;
}

// Three counters keep a statistic of their own; spending in the other modes is not recorded here.
void CityShopMenuState::CountSpending(int price) const
{
    GameData* data = GameData::Instance();
    if (mode == FoodStoreFood)
        data->AddStatistic(GameData::ShopSpendingA, price);
    else if (mode == Pharmacy)
        data->AddStatistic(GameData::ShopSpendingB, price);
    else if (mode == AdvertisingAgency)
        data->AddStatistic(GameData::ShopSpendingC, price);
}

// Takes back a horse or pays off a loan; in the other modes neither money nor goods change.
intptr_t CityShopMenuState::Sell()
{
    if (!IsUsable("buySellButton") || buyMode || currentItem == nullptr || !CanBeBought(*currentItem))
        return MessageAnswer::NotHandled;
    GameData* data = GameData::Instance();
    const CityShopItemInfo& good = *currentItem;
    purchaseTimer = 0.0f;
    SoundEngine::Instance()->PlaySound("coins");
    if (mode == FoodStoreHorses) {
        data->SetItemCount(good.ItemIndex, 0);
        // A horse brings back its unit cost; an initial cost is not refunded.
        data->AddMoney(good.Cost);
        data->ClearFirstHorseSlot();
    } else if (mode == Bank) {
        // The debt is the item count times the instalment: 4 left at 250 each make 1000. It must
        // be read before the count is set to 0 in the next step.
        const int repaid = data->GetItemCount(good.ItemIndex) * good.Cost;
        data->SetItemCount(good.ItemIndex, 0);
        data->SpendMoney(repaid);
        data->AddStatistic(GameData::LoanPaidToday, repaid);
        data->AddStatistic(GameData::LoanPaidTotal, repaid);
    }
    RefreshTexts();
    return MessageAnswer::Handled;
}

// Moves the quantity by one and keeps it between 1 and what the limit leaves free: with a limit of
// 10 and 7 owned, it stops at 3. The button flashes even when the quantity is already at its end.
intptr_t CityShopMenuState::ChangeQuantity(int step)
{
    const char* button = step > 0 ? "incQuantity" : "decQuantity";
    if (!IsUsable(button) || !IsShown(button) || currentItem == nullptr)
        return MessageAnswer::NotHandled;
    if (auto* pressed = dynamic_cast<MenuAdvancedButton*>(Item(button)))
        pressed->StartPressedFlash();
    if (step < 0)
        quantity = std::max(1, quantity - 1);
    else if (quantity + Owned(*currentItem) < Limit(*currentItem))
        ++quantity;
    RefreshTexts();
    return MessageAnswer::Handled;
}

// Shows the arrow as pressed and nothing more; the selection is not changed here.
intptr_t CityShopMenuState::FlashArrow(const char* itemName)
{
    if (!IsUsable(itemName) || !IsShown(itemName))
        return MessageAnswer::NotHandled;
    if (auto* pressed = dynamic_cast<MenuAdvancedButton*>(Item(itemName)))
        pressed->StartPressedFlash();
    return MessageAnswer::Handled;
}
