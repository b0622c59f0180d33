/*
 * Runs the display's items and the small state machine that opens screens from the quick menu.
 * CreateItems fills the list of standard items, and the per-frame calls walk that list and then
 * the extra one. Requests only set the state and perhaps a queued next state; AdvanceState, called
 * from Update, moves them on as fades end and menus close, and finally pushes the overlay. An
 * empty standard list means there is no display, which is what Update and Render test before
 * touching any item pointer.
 */
#include "Game/Hud/Hud.h"

#include "Game/Data/GameData.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/ExitButton.h"
#include "Game/Hud/MessageItem.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeAndCashItem.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Hud/TooltipItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>

namespace {

// The overlays below the display and the day flow reach it through their own
// seams; it is there before any of them runs.
const bool registered = [] {
    // Only functions are handed over here; Hud::Instance runs when one of them is called, not
    // during this static initialisation.
    HudVisibility::SetSource([]() -> HudVisibility* { return Hud::Instance(); });
    HudNotices::SetSource([]() -> HudNotices* { return Hud::Instance(); });
    return true;
}();

bool IsActive(int action)
{
    return InputController::Instance()->GetValue(action, 0) > 0.0f;
}

bool IsOverlayOpen(const char* name)
{
    return MainProgram::Instance()->FindOverlay(name) != nullptr;
}

bool IsAnyMenuOpen()
{
    return MenuManager::Instance()->GetMenuCount() > 0;
}

} // namespace

// ---- the items' lifetime --------------------------------------------------------------

template <class Item> Item* Hud::AddItem(Item* item)
{
    // A missing cast is no failure: the item is still hidden, listed and returned, and Clear
    // deletes it through the list.
    if (Cast* cast = CastManager::Instance()->GetCast(CastName))
        cast->Add(item, item->GetName(), false);
    item->Hide();
    // The order of the AddItem calls becomes the order in which items get the mouse, are updated
    // and are drawn, so later items draw over earlier ones.
    standardItems.push_back(item);
    return item;
}

void Hud::CreateItems()
{
    // Without this the old items would stay in the list beside the new ones while the named
    // pointers moved on to the new set.
    if (ItemsExist())
        Clear();
    if (!CastManager::Instance()->HasCast(CastName))
        Debug::Warning("Hud::CreateItems: there is no cast \"%s\"; the items are kept outside any cast\n", CastName);
    animalPropertiesItem = AddItem(new AnimalPropertiesItem());
    timeAndCashItem = AddItem(new TimeAndCashItem());
    quickMenuItem = AddItem(new QuickMenuItem());
    // SetObjectiveNotification does nothing while there is no quick menu, so the new item takes
    // the present marker from the game data.
    quickMenuItem->notification = GameData::Instance()->HasObjectiveMarker();
    contextActionItem = AddItem(new ContextActionItem());
    exitButton = AddItem(new ExitButton());
    tooltipItem = AddItem(new TooltipItem());
    tooltipsEnabled = true;
    messageItem = AddItem(new MessageItem());
    moneyItem = AddItem(new MoneyItem());
    timeItem = AddItem(new TimeItem());
    // The parameter is a member of Hud, not a heap item. It goes into the cast but not into
    // standardItems, whose entries Clear deletes.
    if (Cast* cast = CastManager::Instance()->GetCast(CastName))
        cast->Add(&objectiveScreenParameter, "ObjectiveScreen", false);
    overviewMapRequested = false;
    mouseEnabled = true;
    renderSkip = 1;
}

void Hud::Clear()
{
    Cast* cast = CastManager::Instance()->GetCast(CastName);
    if (cast != nullptr)
        cast->Remove(&objectiveScreenParameter);
    // Each item leaves the cast before it is deleted, so the cast keeps no pointer to freed
    // memory.
    for (HudItem* item : standardItems) {
        if (cast != nullptr)
            cast->Remove(item);
        delete item;
    }
    standardItems.clear();
    // The null pointers matter after Clear: ShowTooltip, ShowMessage, PanelsIdle and others test
    // them to see whether the display is there.
    contextActionItem = nullptr;
    timeAndCashItem = nullptr;
    quickMenuItem = nullptr;
    animalPropertiesItem = nullptr;
    exitButton = nullptr;
    tooltipItem = nullptr;
    messageItem = nullptr;
    moneyItem = nullptr;
    timeItem = nullptr;
    // The extra items belong to those who added them, so they are forgotten here, not deleted.
    extraItems.clear();
    // A request of the state that leaves is not carried into the next one.
    state = nextState = HudState::Idle;
}

void Hud::AddExtraItem(HudItem* item)
{
    // The pointer is used every frame until it is taken out, so the owner must call
    // RemoveExtraItem before deleting the item. An item added twice is listed twice, and one
    // removal takes out one entry.
    extraItems.push_back(item);
}

void Hud::RemoveExtraItem(HudItem* item)
{
    const auto found = std::find(extraItems.begin(), extraItems.end(), item);
    // Removing an item that is not listed, for instance after Clear, does nothing.
    if (found != extraItems.end())
        extraItems.erase(found);
}

// ---- the frame ----------------------------------------------------------------------

bool Hud::HandleMouse(float x, float y, bool pressed)
{
    if (!mouseEnabled)
        return false;
    // The list holds addresses so that the vectors are not copied. The loops walk the live lists,
    // so an item must not add or remove items from inside its HandleMouse.
    for (const std::vector<HudItem*>* list : { &standardItems, &extraItems }) {
        for (HudItem* item : *list) {
            // Items after the one that uses the event are not told of it; an ExitButton further
            // along keeps the highlight it had.
            if (item->HandleMouse(x, y, pressed))
                return true;
        }
    }
    return false;
}

void Hud::Update(float dt)
{
    // HandleKeys and AdvanceState use the item pointers without testing them, so they may run only
    // while the items exist.
    if (!ItemsExist())
        return;
    // Keys come first, then the state, then the items, so a fade started by the state machine gets
    // its first step in the same update.
    HandleKeys();
    AdvanceState();
    for (HudItem* item : standardItems)
        item->Update(dt);
    for (HudItem* item : extraItems)
        item->Update(dt);
}

void Hud::Render()
{
    if (!ItemsExist() || !shown)
        return;
    // The count goes down only while the display is shown, so a skip set when it was hidden still
    // applies to the first frame after it returns.
    if (renderSkip > 0) {
        --renderSkip;
        return;
    }
    TextDisplay* display = TextDisplay::Instance();
    // The text display is shared, so the items start from known settings whatever was drawn before
    // them.
    display->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    display->SetHAlign(TextAlign::Left);
    display->SetVAlign(TextAlign::Top);
    display->SetBlockAlign(TextAlign::Top);
    display->SetFont("normal");
    display->GetStyle().scaleX = 1.0f;
    display->GetStyle().scaleY = 1.0f;
    for (HudItem* item : standardItems)
        item->Render();
    for (HudItem* item : extraItems)
        item->Render();
}

// The first key whose action is active decides, even when its item cannot
// serve it.
void Hud::HandleKeys()
{
    static constexpr struct
    {
        int action;
        int quarter;
    } QuarterKeys[] = {
        { GameAction::QuickMenu, 1 },
        { GameAction::Key4, 3 },
        { GameAction::Key3, 2 },
        { GameAction::CloseLexicon, 0 },
    };
    // The order of the table is the priority: with QuickMenu and Key3 both active, only quarter 1
    // is activated. The return also stands when the quick menu is hidden, so the context bar gets
    // no key then.
    for (const auto& key : QuarterKeys) {
        if (IsActive(key.action)) {
            if (IsQuickMenuVisible())
                quickMenuItem->Activate(key.quarter);
            return;
        }
    }
    ContextActionItem& bar = *contextActionItem;
    if (IsActive(GameAction::WorldClick)) {
        // The same action also comes from a click in the world, so the bar acts only if no item
        // used the mouse and the bar is enabled, shown and at rest. The first use opens the list,
        // the next one picks the highlighted entry.
        if (mouseNotConsumed && bar.IsVisible() && bar.IsIdle() && bar.enabled) {
            if (bar.IsListOpen())
                bar.ActivateHighlighted();
            else
                bar.OpenList();
        }
        return;
    }
    // The list keys need an open list that is not fading; otherwise the key is swallowed without
    // effect.
    const bool listServes = bar.IsVisible() && bar.IsListOpen() && bar.IsIdle();
    if (IsActive(GameAction::CloseContextList)) {
        if (listServes)
            bar.CloseList();
    } else if (IsActive(GameAction::ContextListUp)) {
        if (listServes)
            bar.SelectPrevious();
    } else if (IsActive(GameAction::ContextListDown)) {
        if (listServes)
            bar.SelectNext();
    }
}

// ---- the state machine ----------------------------------------------------------------

bool Hud::IsQuickMenuVisible() const
{
    return quickMenuItem != nullptr && quickMenuItem->IsVisible();
}

bool Hud::PanelsIdle() const
{
    // The standard items are made and cleared together, so testing one pointer for null covers
    // both.
    return quickMenuItem != nullptr && quickMenuItem->IsIdle() && animalPropertiesItem->IsIdle();
}

bool Hud::AllItemsIdle() const
{
    // Extra items are not asked, so one of them fading does not hold up the state machine.
    return std::all_of(standardItems.begin(), standardItems.end(), [](const HudItem* item) { return item->IsIdle(); });
}

void Hud::AdvanceState()
{
    switch (state) {
    case HudState::AnimalPanelFadingIn:
    case HudState::AnimalPanelFadingOut:
    case HudState::ObjectiveScreenClosed: {
        // Once the objective screen has closed, every standard item must have come to rest; the
        // panel fades wait only for the quick menu and the animal panel.
        const bool settled = state == HudState::ObjectiveScreenClosed ? AllItemsIdle() : PanelsIdle();
        if (!settled)
            break;
        // With the panel open, RequestObjectives queues ObjectivesRequested behind
        // AnimalPanelFadingOut. When the fade ends the queued state takes over here, and later
        // updates move it to ObjectivesOpening and then push the overlay, at most one step per
        // update.
        if (nextState != HudState::Idle)
            GoToNextState();
        else
            state = HudState::Idle;
        break;
    }
    case HudState::ObjectivesRequested:
        if (quickMenuItem->IsIdle())
            state = HudState::ObjectivesOpening;
        break;
    case HudState::ObjectivesOpening:
        if (IsAnyMenuOpen())
            break;
        // Going back to Idle is what makes the push happen once; in ObjectivesOpening the next
        // update without a menu would push the overlay again.
        state = nextState = HudState::Idle;
        MainProgram::Instance()->PushOverlay(ObjectiveOverlay, StateParameters());
        break;
    case HudState::LexiconRequested:
        if (quickMenuItem->IsIdle())
            state = HudState::LexiconOpening;
        break;
    case HudState::LexiconOpening:
        // The state stays LexiconOpening while a menu is open, and this test repeats on each
        // update.
        if (!IsAnyMenuOpen())
            OpenLexiconOnceNoMenu();
        break;
    case HudState::Idle:
        break;
    }
}

// The first time the hint box comes instead; the lexicon follows on the
// first update after the box has closed.
void Hud::OpenLexiconOnceNoMenu()
{
    GameData* data = GameData::Instance();
    if (data->IsFirstPlayedShown("Lexicon")) {
        state = nextState = HudState::Idle;
        MainProgram::Instance()->PushOverlay(LexiconOverlay, StateParameters());
        return;
    }
    // The state is left at LexiconOpening on purpose of the wait: a later update without a menu
    // comes back here, finds the flag below set and pushes the lexicon.
    MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(
        LexiconHintBodyText, LexiconHintTitleText, LexiconHintFirstButton, LexiconHintSecondButton);
    data->SetFirstPlayedShown("Lexicon", true);
}

void Hud::GoToNextState()
{
    state = nextState;
    nextState = HudState::Idle;
    // Setting the state alone starts no fade, so the panel has to be opened through its own
    // method.
    if (state == HudState::AnimalPanelFadingIn)
        ShowAnimalProperties();
}

bool Hud::ShowAnimalProperties()
{
    // While either panel fades the call changes nothing, so a running transition is not
    // overwritten.
    if (!PanelsIdle())
        return false;
    state = HudState::AnimalPanelFadingIn;
    animalPropertiesItem->FadeIn();
    GameData::Instance()->ShowFirstPlayedMessage("FirstPlayedHorseProperties", "HorseProperties", 2);
    return true;
}

bool Hud::HideAnimalProperties()
{
    if (!PanelsIdle() || !animalPropertiesItem->IsVisible())
        return false;
    state = HudState::AnimalPanelFadingOut;
    animalPropertiesItem->FadeOut();
    return true;
}

bool Hud::RequestObjectives()
{
    if (!PanelsIdle())
        return false;
    if (animalPropertiesItem->IsVisible()) {
        // The wish is queued before the fade starts. HideAnimalProperties cannot refuse here,
        // since both its conditions have just been tested.
        nextState = HudState::ObjectivesRequested;
        HideAnimalProperties();
    } else {
        state = HudState::ObjectivesRequested;
    }
    GameData::Instance()->ShowFirstPlayedMessage("FirstPlayedObjectives", "Objectives", 2);
    return true;
}

bool Hud::RequestLexicon()
{
    if (!PanelsIdle())
        return false;
    if (animalPropertiesItem->IsVisible()) {
        nextState = HudState::LexiconRequested;
        HideAnimalProperties();
    } else {
        state = HudState::LexiconRequested;
    }
    return true;
}

void Hud::OpenLexicon()
{
    // The overlay test keeps a second request from stacking another lexicon on the one already
    // open.
    if (IsQuickMenuVisible() && !IsOverlayOpen(LexiconOverlay))
        RequestLexicon();
}

void Hud::OpenObjectives()
{
    if (IsQuickMenuVisible() && !IsOverlayOpen(ObjectiveOverlay))
        RequestObjectives();
}

void Hud::ToggleHorseProperties()
{
    if (!IsQuickMenuVisible())
        return;
    // Both branches refuse during a fade, so toggling quickly does not reverse a fade halfway.
    if (animalPropertiesItem->IsVisible())
        HideAnimalProperties();
    else
        ShowAnimalProperties();
}

intptr_t Hud::OnMessage(int id, void*)
{
    // This replaces whatever state is current but leaves nextState alone, so a queued request
    // would follow once all items rest.
    if (id == MessageServer::Instance()->GetMessageId("ObjectiveHudScreenClosed"))
        state = HudState::ObjectiveScreenClosed;
    return 0;
}

// ---- what others ask of it ------------------------------------------------------------------

void Hud::ShowTooltip(const String& text, int style, bool keepAlive)
{
    if (!tooltipsEnabled || tooltipItem == nullptr)
        return;
    // Text, style and lifetime are set before the fade, so the tooltip never starts to appear with
    // its previous content.
    tooltipItem->SetText(text);
    tooltipItem->SetStyle(style);
    tooltipItem->SetKeepAlive(keepAlive);
    tooltipItem->FadeIn();
}

void Hud::HideTooltip()
{
    if (tooltipItem != nullptr)
        tooltipItem->FadeOut();
}

void Hud::ShowMessage(const String& text, const Vector2& position)
{
    if (messageItem == nullptr)
        return;
    messageItem->SetText(text);
    messageItem->SetPosition(position);
    messageItem->FadeIn();
}

bool Hud::ToggleOverviewMap()
{
    const bool old = overviewMapRequested;
    overviewMapRequested = !old;
    // The old request is the opposite of the new one, so it serves as the enabled flag: a first
    // toggle from false requests the map and disables the bar, a second one enables it again.
    if (contextActionItem != nullptr)
        contextActionItem->enabled = old;
    return old;
}

bool Hud::HideForOverlay()
{
    // The answer lets hides nest: the outer caller gets true and an inner one false, so only the
    // outer RestoreAfterOverlay shows the display again.
    const bool wasShown = shown;
    shown = false;
    renderSkip = 1;
    return wasShown;
}

void Hud::RestoreAfterOverlay(bool wasShown)
{
    if (wasShown)
        shown = true;
}

void Hud::SetObjectiveNotification(bool on)
{
    if (quickMenuItem != nullptr)
        quickMenuItem->notification = on;
}
