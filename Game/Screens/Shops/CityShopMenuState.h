// The town's shops: one full-screen state, opened with "mode" naming the
// counter (pharmacy, the food store's food, horses, saddles and seeds, the
// medical centre, the advertising agency, the bank). The goods come from
// the cast "Shop" ("<CP>/Settings/CityShopMenuState_Items.txt"), listed by
// category on the left; the chosen good shows on the right with its price,
// stock and quantity, and buys or sells through the game data: goods
// become item counts, a horse fills horse slot 0, campaigns and loans
// become day counts.
//
// A good that names no item, a horse whose catalogue index names no horse
// and a shop without goods of its category can be looked at but never
// bought. A horse bought or a loan taken stays for the visit: it cannot be
// sold or repaid before the shop is left and entered again. The notes on
// what the player holds rest for HoldingNoteSeconds after each purchase or
// sale. Main thread only.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Rect.h"

#include <array>
#include <memory>
#include <vector>

class CityShopItemInfo;
class ImageSprite;
class Menu;
class MenuItem;
class MenuItemList;
class Texture;

class CityShopMenuState : public BaseState
{
public:
    enum Mode
    {
        Pharmacy = 0,
        FoodStoreFood = 1,
        FoodStoreHorses = 2,
        FoodStoreSaddles = 3,
        MedicalCenter = 4,
        AdvertisingAgency = 5,
        Bank = 6,
        FoodStoreSeeds = 7,
        ModeCount = 8,
        // Only while the parameters are read.
        NoMode = 8,
    };
    static constexpr int FirstHorseItem = 155;
    static constexpr int LastHorseItem = 157;
    static constexpr float HoldingNoteSeconds = 0.75f;
    static constexpr float IdleTimer = -1.0f;
    // What each mode (and the category of the same number) is called.
    struct ModeInfo
    {
        const char* parameter;
        int titleTextId;
        const char* firstPlayedBox;
        const char* firstPlayedKey;
    };
    static const std::array<ModeInfo, ModeCount> Modes;

    CityShopMenuState();
    ~CityShopMenuState() override;

    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override { return BaseState::Render(); }
    bool Render2D() override;
    intptr_t OnMessage(int messageId, void* parameter) override;
    const char* GetName() const override { return "CityShopMenuState"; }

    int GetMode() const { return mode; }
    int GetQuantity() const { return quantity; }
    const CityShopItemInfo* GetCurrentItem() const { return currentItem; }
    const std::vector<CityShopItemInfo*>& GetItems(int category) const { return itemsByCategory[category]; }
    bool IsBuyMode() const { return buyMode; }
    float GetPurchaseTimer() const { return purchaseTimer; }

    // The most units of the good the player may hold, what the player
    // holds of it, and what quantity units cost.
    static int Limit(const CityShopItemInfo& good);
    int Owned(const CityShopItemInfo& good) const;
    static int Price(const CityShopItemInfo& good, int units);
    // A good that names an item and, for a horse, a horse of the catalogue.
    static bool CanBeBought(const CityShopItemInfo& good);
    static bool IsHorse(const CityShopItemInfo& good);
    static bool IsLoan(const CityShopItemInfo& good);

private:
    // Init's steps.
    void LoadBackground();
    void BuildItemLists();
    void PreloadPictures();
    // Update's steps.
    void UpdatePurchaseTimer(float dt);
    void UpdateFirstPlayed();
    void OpenLoanMessage();
    void HandleArrowKeys();
    bool IsCursorRightOfMidline() const;
    void StepList(MenuItemList& list, bool up);
    // Messages.
    intptr_t SelectListItem();
    intptr_t Buy();
    intptr_t CompletePurchase();
    intptr_t Sell();
    intptr_t ChangeQuantity(int step);
    intptr_t FlashArrow(const char* itemName);
    void CountSpending(int price) const;

    // Refreshing the texts (CityShopMenuStateTexts.cpp).
    void RefreshTexts();
    void RefreshStandard();
    void RefreshHorse();
    void RefreshAdvertising();
    void RefreshBank();
    void RefreshNoGood();
    void ShowPicture(const char* shown, const char* hidden);
    void ShowInformational(const String& text);
    void HideInformational();
    void ShowQuantityControls(bool on);
    void SetBuySellButton(int textId, const char* command, bool enabled, bool buying);
    bool IsHoldingNoteDue() const;
    String PriceText(int price) const;
    const CityShopItemInfo* HeldGood(int category) const;
    MenuItem* Item(const char* itemName) const;
    void SetVisible(const char* itemName, bool on) const;
    void SetEnabled(const char* itemName, bool on) const;
    // The item exists and is enabled; exists and is visible.
    bool IsUsable(const char* itemName) const;
    bool IsShown(const char* itemName) const;
    const std::vector<CityShopItemInfo*>& ModeItems() const { return itemsByCategory[mode]; }

    Menu* menu = nullptr;
    int quantity = 1;
    int mode = 0;
    CityShopItemInfo* currentItem = nullptr;
    std::array<std::vector<CityShopItemInfo*>, ModeCount> itemsByCategory;
    Texture* itemTexture = nullptr;
    Rect backgroundRect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    Texture* backgroundTexture = nullptr;
    std::unique_ptr<ImageSprite> backgroundSprite;
    bool loanMessageDone = false;
    std::vector<Texture*> preloadedTextures;
    bool firstPlayedDone = false;
    bool buyMode = true;
    bool loanTakenThisVisit = false;
    bool horseBoughtThisVisit = false;
    float purchaseTimer = IdleTimer;
};
