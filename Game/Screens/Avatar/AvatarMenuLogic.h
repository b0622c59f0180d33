// The behaviour of the avatar menu state's three screens: the character's
// creation, the wardrobe and the clothes shop. Sliders choose the look
// (character, skin, hair style and colour) and the clothes (hat, top, legs,
// shoes); each choice is written at once into the profile's AvatarData and
// the state is told "UpdateAvatar" so the avatar on screen changes. In the
// shop the articles the player does not own are priced and sold, and
// "Done" puts back the kept outfit, taking off what was only tried on. It
// also edits the player's name and leaves the screen for another state once
// the menus are idle. Serves only menus of AvatarMenuState. Main thread
// only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Menu/MenuLogic.h"

#include <utility>
#include <vector>

class AvatarShopData;
class Menu;
class MenuLabeledSlider;

class AvatarMenuLogic : public MenuLogic
{
public:
    static constexpr int MaxNameLength = 9;
    static constexpr int NoChargeText = 10601;
    static constexpr int MoneyText = 70068;

    // One slider of the current screen and the choices it runs through:
    // type and variant of a garment, or a look value and -1.
    struct SliderEntry
    {
        String name;
        int current = 0;
        MenuLabeledSlider* labeledSlider = nullptr;
        std::vector<std::pair<int, int>> choices;
    };

    AvatarMenuLogic();

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;

    void SetPendingState(const String& stateName);
    void InitSliders(bool clothes);
    void AddSlider(const char* name);
    void SetupSlider(SliderEntry& entry);
    void OnSliderChange(const char* name);
    void ApplyChoice(const SliderEntry& entry);
    void UpdatePriceText(const char* priceTextName);
    void UpdateTotal();
    void UpdatePriceTexts();
    void Buy();
    void Done();
    void LoadKeptOutfit();
    SliderEntry* FindSlider(const char* name);

    bool IsSwitchPending() const { return switchPending; }
    const String& GetPendingState() const { return pendingState; }
    const std::vector<SliderEntry>& GetSliders() const { return sliders; }

private:
    // The garments in the order of the kept outfit.
    enum Garment
    {
        Top = 0,
        Hat = 1,
        Legs = 2,
        Shoes = 3,
    };
    static bool IsShopMode();
    static AvatarShopData* ShopData();
    static Menu* CurrentMenu();
    static void SendUpdateAvatar();
    void SetupLookSlider(SliderEntry& entry, int choiceCount, int value);
    void SetupGarmentSlider(SliderEntry& entry, int kind, int firstType, int lastType);
    void FitSlider(SliderEntry& entry);
    bool IsCharged(const char* sliderName, const std::pair<int, int>& choice) const;
    int PriceOf(const char* sliderName, const std::pair<int, int>& choice) const;
    int ChargedTotal();
    void EditName(const char* key);
    void ProfileNameEntered();
    void LoadProfileName();

    bool switchPending = false;
    String pendingState;
    std::vector<SliderEntry> sliders;
    std::pair<int, int> keptOutfit[4];
    String noChargeText;
    String redPrefix = "<color 255 100 100>";
};
