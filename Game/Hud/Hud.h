// Hud: the head-up display, the layer of 2D items over the game world.
//
// It owns the nine standard items, which CreateItems makes (hidden) for a
// game state and Clear deletes, and lists the extra items that others add
// for their own time (the riding panel) without owning them. Each frame the
// state offers the mouse (HandleMouse, in the 800 x 600 virtual screen;
// items in order until one uses the event), then Update runs the hot keys,
// the state machine and the items, and Render draws them in the 2D pass.
// The first frame after CreateItems, and after an overlay hid the display,
// is not drawn (render skip), so nothing half-faded flashes.
//
// The state machine opens what the quick menu asks for once the quick menu
// and the animal properties panel rest: the panel itself, the objective
// screen ("ObjectiveHudScreenState") and the lexicon ("LexiconMenuState",
// after a hint box the first time), fading the panel out first when it is
// open. A request while either item fades is refused and lost.
//
// Without the cast "Hud" (an overlay or a test calling CreateItems without
// the base state's casts) the items are still made and kept, outside any
// cast, with a warning. CreateItems twice clears first. Items leaving the
// display are taken out of the cast "Hud" again when it is still there.
//
// One instance for the run (Instance); its end lets go of its lists but
// deletes no item (Clear does). Main thread only.
#pragma once

#include "Game/Data/HudNotices.h"
#include "Game/Hud/ObjectiveHudScreenParameter.h"
#include "Game/Services/HudVisibility.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Objects/MessageListener.h"

#include <vector>

class AnimalPropertiesItem;
class ContextActionItem;
class ExitButton;
class HudItem;
class MessageItem;
class MoneyItem;
class QuickMenuItem;
class TimeAndCashItem;
class TimeItem;
class TooltipItem;

enum class HudState : int
{
    AnimalPanelFadingIn = 0,
    AnimalPanelFadingOut = 1,
    ObjectivesRequested = 4,
    ObjectivesOpening = 5,
    LexiconRequested = 6,
    LexiconOpening = 7,
    ObjectiveScreenClosed = 8,
    Idle = 10,
};

class Hud : public Singleton<Hud>, public MessageListener, public HudVisibility, public HudNotices
{
public:
    static constexpr const char* CastName = "Hud";
    static constexpr const char* ObjectiveOverlay = "ObjectiveHudScreenState";
    static constexpr const char* LexiconOverlay = "LexiconMenuState";
    static constexpr int LexiconHintBodyText = 201019;
    static constexpr int LexiconHintTitleText = 201018;
    static constexpr int LexiconHintFirstButton = 4;
    static constexpr int LexiconHintSecondButton = 9;

    ~Hud() override = default;

    // For the game states.
    void CreateItems();
    void Clear();
    bool HandleMouse(float x, float y, bool pressed);
    void Update(float dt);
    void Render();
    bool IsVisible() const { return ItemsExist() && shown; }
    void AddExtraItem(HudItem* item);
    void RemoveExtraItem(HudItem* item);
    void ShowTooltip(const String& text, int style, bool keepAlive);
    void HideTooltip();
    void ShowMessage(const String& text, const Vector2& position);
    bool IsOverviewMapRequested() const { return overviewMapRequested; }
    // Inverts the request, rests the context bar while the map is requested,
    // and answers the old value.
    bool ToggleOverviewMap();
    intptr_t OnMessage(int id, void* param) override;
    ObjectiveHudScreenParameter GetObjectiveScreenParameter() const { return objectiveScreenParameter; }

    // For the quick menu.
    void OpenLexicon();
    void OpenObjectives();
    void ToggleHorseProperties();
    bool ShowAnimalProperties();
    bool HideAnimalProperties();
    bool RequestLexicon();
    bool RequestObjectives();

    // For the overlays below the display and the profile's day flow.
    bool HideForOverlay() override;
    void RestoreAfterOverlay(bool wasShown) override;
    void OnDayChanged() override { dayChanged = true; }
    void SetObjectiveNotification(bool on) override;

    HudState GetState() const { return state; }
    HudState GetNextState() const { return nextState; }
    bool ItemsExist() const { return !standardItems.empty(); }
    const std::vector<HudItem*>& GetItems() const { return standardItems; }
    const std::vector<HudItem*>& GetExtraItems() const { return extraItems; }
    AnimalPropertiesItem* GetAnimalPropertiesItem() const { return animalPropertiesItem; }
    TimeAndCashItem* GetTimeAndCashItem() const { return timeAndCashItem; }
    QuickMenuItem* GetQuickMenuItem() const { return quickMenuItem; }
    ContextActionItem* GetContextActionItem() const { return contextActionItem; }
    ExitButton* GetExitButton() const { return exitButton; }
    TooltipItem* GetTooltipItem() const { return tooltipItem; }
    MessageItem* GetMessageItem() const { return messageItem; }
    MoneyItem* GetMoneyItem() const { return moneyItem; }
    TimeItem* GetTimeItem() const { return timeItem; }

    // Public flags: hide the display (menus, overlays), keep the mouse from
    // the items (mini-games), the negated answer of the last HandleMouse
    // (the context bar's confirm key waits for it), the riding state's
    // tooltips, the frames not to draw, and the day flow's new day.
    bool shown = true;
    bool mouseEnabled = true;
    bool mouseNotConsumed = true;
    bool tooltipsEnabled = true;
    int renderSkip = 0;
    bool dayChanged = false;

private:
    friend class Singleton<Hud>;
    Hud() = default;

    template <class Item> Item* AddItem(Item* item);
    void HandleKeys();
    void AdvanceState();
    void OpenLexiconOnceNoMenu();
    void GoToNextState();
    // The quick menu and the animal properties panel both rest.
    bool PanelsIdle() const;
    bool AllItemsIdle() const;
    bool IsQuickMenuVisible() const;

    bool overviewMapRequested = false;
    HudState state = HudState::Idle;
    HudState nextState = HudState::Idle;
    ContextActionItem* contextActionItem = nullptr;
    TimeAndCashItem* timeAndCashItem = nullptr;
    QuickMenuItem* quickMenuItem = nullptr;
    AnimalPropertiesItem* animalPropertiesItem = nullptr;
    ExitButton* exitButton = nullptr;
    TooltipItem* tooltipItem = nullptr;
    MessageItem* messageItem = nullptr;
    MoneyItem* moneyItem = nullptr;
    TimeItem* timeItem = nullptr;
    ObjectiveHudScreenParameter objectiveScreenParameter;
    std::vector<HudItem*> standardItems; // owned
    std::vector<HudItem*> extraItems; // not owned
};
