/*
 * Drives the menus of AvatarMenuState by turning slider, button and name messages into changes of
 * the profile and the avatar on screen. InitSliders must come first, as it builds the entries that
 * slider changes, prices and Buy work on. A change runs from OnSliderChange through ApplyChoice
 * into AvatarData, and the state is then told to rebuild the avatar. In the shop the same path
 * refreshes prices, while keptOutfit remembers the last choice that cost nothing, so Done can drop
 * what was only tried on. State switches are noted first and carried out in Update.
 */
#include "Game/Screens/Avatar/AvatarMenuLogic.h"

#include "Game/Data/GameData.h"
#include "Game/Data/Records/AvatarShopData.h"
#include "Game/Screens/Avatar/AvatarMenuState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuLabeledSlider.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

#include <cstdlib>

namespace {

MenuLogicFactory::Registrar<AvatarMenuLogic> registerAvatarMenuLogic("AvatarMenuLogic");

constexpr int DefaultNameText = 201100;
// What the shop's offer is measured against: the articles on sale now.
constexpr int ShopAvailability = 5;

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

String Money(int amount)
{
    return TextFormatter::Format(TextManager::Instance()->GetText(AvatarMenuLogic::MoneyText).CStr(), { amount });
}

// A garment by its slider's name: its shop category (0 top, 1 legs, 2
// shoes, 3 hat), its place in the kept outfit and its two numbers in the
// profile's avatar.
struct GarmentSlot
{
    int kind = -1;
    // Index into keptOutfit, whose order differs from the shop categories: a hat has kind 3 but
    // outfit 1.
    int outfit = 0;
    // Both pointers lead into the profile's own AvatarData, so a write through them changes the
    // avatar's record at once.
    int* type = nullptr;
    int* variant = nullptr;
};

// Any name that is no garment, such as hairStyle, gives kind -1 and null pointers, which
// SetupGarmentSlider and Buy test for.
GarmentSlot FindGarment(const String& name)
{
    AvatarData& avatar = GameData::Instance()->GetAvatarData();
    if (name == "body")
        return { AvatarShopData::Tops, 0, &avatar.topType, &avatar.topVariant };
    if (name == "hat")
        return { AvatarShopData::Hats, 1, &avatar.hatType, &avatar.hatVariant };
    if (name == "legs")
        return { AvatarShopData::Trousers, 2, &avatar.trousersType, &avatar.trousersVariant };
    if (name == "shoes")
        return { AvatarShopData::Shoes, 3, &avatar.shoesType, &avatar.shoesVariant };
    return {};
}

bool Owns(int kind, int type, int variant)
{
    return GameData::Instance()->HasItem(AvatarShopData::GetItemIndex(kind, type, variant));
}

// A missing menu or item counts as not live, just as a hidden or disabled one does.
bool IsLive(const Menu* menu, const char* itemName)
{
    const MenuItem* item = menu != nullptr ? menu->FindItem(itemName, 0) : nullptr;
    return item != nullptr && item->IsVisible() && item->IsEnabled();
}

const char* const GarmentSliders[] = { "hat", "body", "legs", "shoes" };

} // namespace

AvatarMenuLogic::AvatarMenuLogic()
    : noChargeText(TextManager::Instance()->GetText(NoChargeText))
{
}

bool AvatarMenuLogic::IsShopMode()
{
    const auto* state = dynamic_cast<const AvatarMenuState*>(MainProgram::Instance()->GetCurrentState());
    return state != nullptr && state->GetMode() == AvatarMenuState::Shop;
}

AvatarShopData* AvatarMenuLogic::ShopData()
{
    const auto* state = dynamic_cast<const AvatarMenuState*>(MainProgram::Instance()->GetCurrentState());
    return state != nullptr ? state->GetShopData() : nullptr;
}

Menu* AvatarMenuLogic::CurrentMenu()
{
    return MenuManager::Instance()->GetCurrentMenu();
}

// Callers write AvatarData first, since the state answers this message by rebuilding the model
// from the profile.
void AvatarMenuLogic::SendUpdateAvatar()
{
    if (GameState* state = MainProgram::Instance()->GetCurrentState())
        MessageServer::Instance()->SendMessage(state, MessageId("UpdateAvatar"), nullptr);
}

// A Buy or Done whose button is not live matches no branch. Like an unknown message it goes on to
// MainProgram, and the answer is then NotHandled.
intptr_t AvatarMenuLogic::OnMessage(int id, void* param)
{
    const auto* message = static_cast<const MenuMessage*>(param);
    const char* argument = message != nullptr && message->argument != nullptr ? message->argument : "";
    Menu* menu = CurrentMenu();
    if (id == MessageId("SwitchState")) {
        if (menu != nullptr && menu->GetName() == "AvatarMenuState_ChangeOutfitMenu")
            GameData::Instance()->AddTime(600.0f);
        SetPendingState(argument);
    } else if (id == MessageId("InitBuyClothesMenu")) {
        if (menu != nullptr)
            menu->SetPlaceholder("%availableText%", Money(GameData::Instance()->GetMoney()));
    } else if (id == MessageId("LoadProfileName")) {
        LoadProfileName();
    } else if (id == MessageId("EditName")) {
        EditName(argument);
    } else if (id == MessageId("ProfileNameEntered")) {
        ProfileNameEntered();
    } else if (id == MessageId("InitSliders")) {
        char* end = nullptr;
        const long read = std::strtol(argument, &end, 10);
        // Text without a leading number becomes -10. Only 1 selects the look sliders, as 1 - 1 is
        // 0 and so false; 2 or -10 gives true and selects the clothes.
        const int n = end != argument ? static_cast<int>(read) : -10;
        Debug::Print("InitSliders: %d\n", n);
        InitSliders(n - 1 != 0);
        // InitSliders has already written some kept entries through the price texts; this sets all
        // four to what the avatar wears now.
        if (IsShopMode())
            LoadKeptOutfit();
    } else if (id == MessageId("SliderWidth")) {
    } else if (id == MessageId("SliderChange")) {
        OnSliderChange(argument);
    } else if (id == MessageId("Buy") && IsLive(menu, "buyButton")) {
        Buy();
    } else if (id == MessageId("Done") && IsLive(menu, "doneButton")) {
        Done();
    } else {
        MainProgram::Instance()->OnMessage(id, param);
        return MessageAnswer::NotHandled;
    }
    return MessageAnswer::Handled;
}

// Carries out a noted switch once the menu manager is ready. The flag is cleared before the
// change, so one request leads to one switch.
void AvatarMenuLogic::Update(float dt)
{
    if (!switchPending || !MenuManager::Instance()->IsReady())
        return;
    switchPending = false;
    GameData::Instance()->ChangeStatePassingTime(pendingState, StateParameters());
}

void AvatarMenuLogic::SetPendingState(const String& stateName)
{
    pendingState = stateName;
    switchPending = true;
}

// Two names are involved: the placeholder takes the player's name, while the name item shows a
// default text chosen by the avatar's base, so base 2 reads text 201102.
void AvatarMenuLogic::LoadProfileName()
{
    Menu* menu = CurrentMenu();
    if (menu == nullptr)
        return;
    menu->SetPlaceholder("%AvatarName%", GameData::Instance()->GetPlayerName());
    if (auto* name = dynamic_cast<MenuStaticText*>(menu->FindItem("name", 0))) {
        String text = TextManager::Instance()->GetText(DefaultNameText + GameData::Instance()->GetAvatarData().base);
        text.MakeUpper();
        name->SetText(text.CStr());
    }
}

// The edited name lives in the menu item alone until ProfileNameEntered stores it. Space,
// BackSpace and Clear are commands; any other key string is appended as it stands.
void AvatarMenuLogic::EditName(const char* key)
{
    Menu* menu = CurrentMenu();
    auto* name = menu != nullptr ? dynamic_cast<MenuStaticText*>(menu->FindItem("name", 0)) : nullptr;
    if (name == nullptr)
        return;
    String text = name->GetText();
    const String k(key);
    if (k == "Space")
        text += " ";
    else if (k == "BackSpace")
        text = text.Left(text.Length() > 0 ? static_cast<int>(text.Length()) - 1 : 0);
    else if (k == "Clear")
        text = "";
    else
        text += k;
    // The limit is applied after appending, so a tenth character is cut off again and a full name
    // of nine stays as it was.
    if (text.Length() > MaxNameLength)
        text = text.Left(MaxNameLength);
    name->SetText(text.CStr());
}

// Trimming comes first, so a name of spaces alone has length 0 and is refused. A refused name
// leaves the profile as it was.
void AvatarMenuLogic::ProfileNameEntered()
{
    Menu* menu = CurrentMenu();
    auto* name = menu != nullptr ? dynamic_cast<MenuStaticText*>(menu->FindItem("name", 0)) : nullptr;
    if (name == nullptr)
        return;
    String text = name->GetText();
    text.Trim();
    if (text.Length() >= 1 && text.Length() <= MaxNameLength)
        GameData::Instance()->SetPlayerName(text);
    else
        MenuManager::Instance()->LoadMenu("AvatarMenuState_MessageInvalidName", 1.0f);
}

void AvatarMenuLogic::InitSliders(bool clothes)
{
    sliders.clear();
    if (!clothes) {
        for (const char* name : { "character", "skinColor", "hairStyle", "hairColor" })
            AddSlider(name);
        return;
    }
    for (const char* name : GarmentSliders)
        AddSlider(name);
    if (IsShopMode())
        UpdatePriceTexts();
}

void AvatarMenuLogic::AddSlider(const char* name)
{
    SliderEntry entry;
    entry.name = name;
    // The item is named after the slider, such as hatSlider. For a plain MenuSlider this pointer
    // stays null, and FitSlider and OnSliderChange look the item up again.
    if (Menu* menu = CurrentMenu())
        entry.labeledSlider = dynamic_cast<MenuLabeledSlider*>(menu->FindItem((entry.name + "Slider").CStr(), 0));
    sliders.push_back(entry);
    // Works on the copy in the list, because choices filled into the local entry after push_back
    // would be lost.
    SetupSlider(sliders.back());
}

AvatarMenuLogic::SliderEntry* AvatarMenuLogic::FindSlider(const char* name)
{
    for (SliderEntry& entry : sliders) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// Looks have a fixed number of choices, while clothes depend on ownership and the shop. Hat types
// begin at 1 because type 0 is the bare head; the other garments begin at 0.
void AvatarMenuLogic::SetupSlider(SliderEntry& entry)
{
    entry.choices.clear();
    entry.current = 0;
    const AvatarData& avatar = GameData::Instance()->GetAvatarData();
    if (entry.name == "character")
        SetupLookSlider(entry, AvatarData::BaseCount, avatar.base);
    else if (entry.name == "skinColor")
        SetupLookSlider(entry, 3, avatar.headType);
    else if (entry.name == "hairStyle")
        SetupLookSlider(entry, 2, avatar.hairLength);
    else if (entry.name == "hairColor")
        SetupLookSlider(entry, 4, avatar.hairColour);
    else if (entry.name == "hat")
        SetupGarmentSlider(entry, AvatarShopData::Hats, 1, 4);
    else
        SetupGarmentSlider(entry, FindGarment(entry.name).kind, 0, 4);
    FitSlider(entry);
}

// A look value is its own place in the list: value 2 is the pair (2, -1) at index 2, so the
// avatar's value serves directly as current.
void AvatarMenuLogic::SetupLookSlider(SliderEntry& entry, int choiceCount, int value)
{
    for (int i = 0; i < choiceCount; ++i)
        entry.choices.emplace_back(i, -1);
    entry.current = value;
}

// The shop list holds the worn article, unowned articles on sale, the bare head for hats, then
// other owned articles. Elsewhere it is the bare head for hats, then what is owned. With hat (2,
// 1) worn and (3, 0) also owned, the wardrobe list is (0, -1), (2, 1), (3, 0) and current is 1;
// the shop list starts with (2, 1) and current stays 0.
void AvatarMenuLogic::SetupGarmentSlider(SliderEntry& entry, int kind, int firstType, int lastType)
{
    const GarmentSlot slot = FindGarment(entry.name);
    if (slot.type == nullptr)
        return;
    const std::pair<int, int> worn(*slot.type, *slot.variant);
    const bool shop = IsShopMode();
    AvatarShopData* offer = ShopData();
    if (shop) {
        entry.choices.push_back(worn);
        for (int type = firstType; type <= lastType; ++type) {
            for (int variant = 0; variant < AvatarShopData::VariantCount; ++variant) {
                if (!Owns(kind, type, variant)
                    && (offer == nullptr || offer->GetItem(kind, type, variant).IsAvailable(ShopAvailability)))
                    entry.choices.emplace_back(type, variant);
            }
        }
    }
    // A bare head worn in the shop already stands at the front of the list, so it is not added a
    // second time.
    if (kind == AvatarShopData::Hats && (worn.first != 0 || !shop)) {
        if (worn.first == 0)
            entry.current = static_cast<int>(entry.choices.size());
        entry.choices.emplace_back(0, -1);
    }
    for (int type = firstType; type <= lastType; ++type) {
        for (int variant = 0; variant < AvatarShopData::VariantCount; ++variant) {
            const std::pair<int, int> pair(type, variant);
            if (!Owns(kind, type, variant) || (shop && pair == worn))
                continue;
            if (!shop && pair == worn)
                entry.current = static_cast<int>(entry.choices.size());
            entry.choices.push_back(pair);
        }
    }
}

// The range ends at the last index, so five choices give 0 to 4. With fewer than two there is
// nothing to choose and the slider is disabled.
void AvatarMenuLogic::FitSlider(SliderEntry& entry)
{
    Menu* menu = CurrentMenu();
    MenuItem* item = menu != nullptr ? menu->FindItem((entry.name + "Slider").CStr(), 0) : nullptr;
    if (item == nullptr)
        return;
    if (entry.choices.size() < 2)
        item->Disable();
    // A slider with no choice at all keeps a range of one place, and stays
    // disabled.
    const float maximum = entry.choices.empty() ? 0.0f : static_cast<float>(entry.choices.size() - 1);
    if (entry.labeledSlider != nullptr) {
        entry.labeledSlider->SetMaxValue(maximum);
        if (static_cast<int>(entry.labeledSlider->value) != entry.current)
            entry.labeledSlider->SetValue(static_cast<float>(entry.current));
    } else if (auto* slider = dynamic_cast<MenuSlider*>(item)) {
        slider->SetMaxValue(maximum);
        if (static_cast<int>(slider->GetValue()) != entry.current)
            slider->SetValue(static_cast<float>(entry.current));
    }
}

// Takes the slider's position as an index, dropping any fraction. The index is stored before the
// range test and can stay out of range, so code that reads choices later has to test it again.
void AvatarMenuLogic::OnSliderChange(const char* name)
{
    SliderEntry* entry = FindSlider(name);
    if (entry == nullptr)
        return;
    Menu* menu = CurrentMenu();
    if (entry->labeledSlider != nullptr) {
        entry->current = static_cast<int>(entry->labeledSlider->value);
    } else if (auto* slider = menu != nullptr ? dynamic_cast<MenuSlider*>(menu->FindItem((entry->name + "Slider").CStr(), 0)) : nullptr) {
        entry->current = static_cast<int>(slider->GetValue());
    }
    // A disabled slider with no choice ignores every change.
    if (entry->current < 0 || entry->current >= static_cast<int>(entry->choices.size()))
        return;
    ApplyChoice(*entry);
}

// Expects a valid current, which OnSliderChange has checked. In the shop an unpaid article is
// written to the profile too and stays there until it is replaced or Done restores the kept
// outfit.
void AvatarMenuLogic::ApplyChoice(const SliderEntry& entry)
{
    const auto [type, variant] = entry.choices[entry.current];
    AvatarData& avatar = GameData::Instance()->GetAvatarData();
    if (entry.name == "character") {
        avatar.base = type;
    } else if (entry.name == "skinColor") {
        avatar.headType = type;
    } else if (entry.name == "hairStyle") {
        avatar.hairLength = type;
    } else if (entry.name == "hairColor") {
        avatar.hairColour = type;
    } else {
        // The pointers are not null here: a name unknown to FindGarment gets no choices and so
        // never passes the range test.
        const GarmentSlot slot = FindGarment(entry.name);
        *slot.type = type;
        *slot.variant = variant;
    }
    SendUpdateAvatar();
    if (!IsShopMode())
        return;
    if (FindGarment(entry.name).kind >= 0)
        UpdatePriceText((entry.name + "PriceText").CStr());
    UpdateTotal();
}

// The bare head is ruled out before the ownership test, because hat articles start at type 1.
bool AvatarMenuLogic::IsCharged(const char* sliderName, const std::pair<int, int>& choice) const
{
    const int kind = FindGarment(sliderName).kind;
    if (kind == AvatarShopData::Hats && choice.first == 0)
        return false;
    return !Owns(kind, choice.first, choice.second);
}

// Without shop data the price is 0, so the article adds nothing to the total.
int AvatarMenuLogic::PriceOf(const char* sliderName, const std::pair<int, int>& choice) const
{
    AvatarShopData* offer = ShopData();
    return offer != nullptr ? offer->GetItem(FindGarment(sliderName).kind, choice.first, choice.second).GetPrice() : 0;
}

// Works back from the placeholder to the slider: hatPriceText has 12 characters, and taking off
// the 9 of PriceText leaves hat.
void AvatarMenuLogic::UpdatePriceText(const char* priceTextName)
{
    const String placeholder(priceTextName);
    const String sliderName = placeholder.Left(static_cast<int>(placeholder.Length()) - 9);
    const SliderEntry* entry = FindSlider(sliderName.CStr());
    Menu* menu = CurrentMenu();
    if (entry == nullptr || entry->current < 0 || entry->current >= static_cast<int>(entry->choices.size()))
        return;
    const std::pair<int, int> choice = entry->choices[entry->current];
    const String key = String("%") + placeholder + "%";
    if (IsCharged(sliderName.CStr(), choice)) {
        if (menu != nullptr)
            menu->SetPlaceholder(key.CStr(), Money(PriceOf(sliderName.CStr(), choice)));
        return;
    }
    if (menu != nullptr)
        menu->SetPlaceholder(key.CStr(), noChargeText);
    // Only a choice that costs nothing is kept. Trying on an unowned top leaves the last free one
    // here for Done to put back.
    keptOutfit[FindGarment(sliderName).outfit] = choice;
}

// Adds up what is still to be paid: a hat at 120, shoes at 80 and owned top and legs give 200.
int AvatarMenuLogic::ChargedTotal()
{
    int total = 0;
    for (const char* name : GarmentSliders) {
        const SliderEntry* entry = FindSlider(name);
        if (entry == nullptr || entry->current < 0 || entry->current >= static_cast<int>(entry->choices.size()))
            continue;
        if (IsCharged(name, entry->choices[entry->current]))
            total += PriceOf(name, entry->choices[entry->current]);
    }
    return total;
}

void AvatarMenuLogic::UpdateTotal()
{
    Menu* menu = CurrentMenu();
    if (menu == nullptr)
        return;
    const int total = ChargedTotal();
    const int money = GameData::Instance()->GetMoney();
    MenuItem* buy = menu->FindItem("buyButton", 0);
    if (total <= 0) {
        menu->SetPlaceholder("%priceText%", noChargeText);
        if (buy != nullptr)
            buy->Disable();
        return;
    }
    String price = Money(total);
    // A total above the player's money is shown in red and cannot be bought; one that takes
    // exactly all the money can.
    if (money < total)
        price = TextFormatter::Format("%s%s</color>", { redPrefix, price });
    menu->SetPlaceholder("%priceText%", price);
    if (buy == nullptr)
        return;
    if (money >= total)
        buy->SetEnabled(true);
    else
        buy->Disable();
}

void AvatarMenuLogic::UpdatePriceTexts()
{
    for (const char* name : GarmentSliders)
        UpdatePriceText((String(name) + "PriceText").CStr());
    UpdateTotal();
}

// Makes no check of the money itself. It relies on OnMessage calling it only while the button is
// live, which UpdateTotal allows when the money covers the total.
void AvatarMenuLogic::Buy()
{
    SoundEngine::Instance()->PlaySound("coins");
    GameData* game = GameData::Instance();
    for (const SliderEntry& entry : sliders) {
        const GarmentSlot slot = FindGarment(entry.name);
        if (slot.kind >= 0 && entry.current >= 0 && entry.current < static_cast<int>(entry.choices.size())
            && IsCharged(entry.name.CStr(), entry.choices[entry.current])) {
            const std::pair<int, int> choice = entry.choices[entry.current];
            const int price = PriceOf(entry.name.CStr(), choice);
            game->SpendMoney(price);
            // From here on the article counts as owned, so IsCharged turns false for it although
            // it keeps its place in the slider.
            game->SetItemCount(AvatarShopData::GetItemIndex(slot.kind, choice.first, choice.second), 1);
            game->AddStatistic(GameData::ClothesSpending, price);
        }
        // Refreshing after each slider moves a bought article into keptOutfit. With a hat at 120
        // and shoes at 80 the total falls from 200 to 80 to 0, which disables the button.
        UpdatePriceTexts();
    }
    if (Menu* menu = CurrentMenu())
        menu->SetPlaceholder("%availableText%", Money(game->GetMoney()));
}

// Writes the last free choice of each garment back, so clothes tried on without buying leave the
// profile. The switch to CityState then waits for Update.
void AvatarMenuLogic::Done()
{
    AvatarData& avatar = GameData::Instance()->GetAvatarData();
    avatar.topType = keptOutfit[Top].first;
    avatar.topVariant = keptOutfit[Top].second;
    avatar.hatType = keptOutfit[Hat].first;
    avatar.hatVariant = keptOutfit[Hat].second;
    avatar.trousersType = keptOutfit[Legs].first;
    avatar.trousersVariant = keptOutfit[Legs].second;
    avatar.shoesType = keptOutfit[Shoes].first;
    avatar.shoesVariant = keptOutfit[Shoes].second;
    SendUpdateAvatar();
    SetPendingState("CityState");
}

// Has to run before the first try-on, because ApplyChoice overwrites the worn outfit in
// AvatarData.
void AvatarMenuLogic::LoadKeptOutfit()
{
    const AvatarData& avatar = GameData::Instance()->GetAvatarData();
    keptOutfit[Top] = { avatar.topType, avatar.topVariant };
    keptOutfit[Hat] = { avatar.hatType, avatar.hatVariant };
    keptOutfit[Legs] = { avatar.trousersType, avatar.trousersVariant };
    keptOutfit[Shoes] = { avatar.shoesType, avatar.shoesVariant };
}
