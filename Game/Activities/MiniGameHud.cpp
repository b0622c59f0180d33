/*
 * Clears the HUD for a mini-game, puts it back afterwards, and fills the context-action bar with a
 * single stop entry. Hide pairs with Restore, which also brings back the cursor; HideItems pairs
 * with ShowItems and leaves the cursor alone. Both pairs share one list of items with their
 * earlier visibility.
 */
#include "Game/Activities/MiniGameHud.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudItem.h"
#include "Library/Text/TextManager.h"

void MiniGameHud::Hide(std::initializer_list<HudItem*> items, bool hideCursor)
{
    HideItems(items, {});
    // Saved before the cursor is hidden, so Restore returns to the state from before the game.
    savedCursor = Cursor::Instance()->SaveState();
    if (hideCursor)
        Cursor::Instance()->Hide();
    Hud::Instance()->HideAnimalProperties();
}

void MiniGameHud::HideItems(std::initializer_list<HudItem*> items, std::initializer_list<HudItem*> kept)
{
    hidden.clear();
    // Kept items are noted but not hidden, so ShowItems shows them again if they were visible here
    // and something hid them meanwhile.
    for (HudItem* item : kept) {
        if (item != nullptr)
            hidden.emplace_back(item, item->IsVisible());
    }
    for (HudItem* item : items) {
        if (item == nullptr)
            continue;
        // Visibility is noted before hiding; an item that was already hidden therefore stays
        // hidden in ShowItems.
        hidden.emplace_back(item, item->IsVisible());
        item->Hide();
    }
}

void MiniGameHud::Restore()
{
    Cursor::Instance()->RestoreState(savedCursor);
    ShowItems();
    if (ContextActionItem* bar = Hud::Instance()->GetContextActionItem())
        bar->Close();
}

void MiniGameHud::ShowItems()
{
    for (const auto& [item, wasVisible] : hidden) {
        if (wasVisible)
            item->Show();
    }
    // With the list empty, a second call shows nothing.
    hidden.clear();
}

void MiniGameHud::ShowAnimalBar(const Animal* animal)
{
    ContextActionItem* item = Hud::Instance()->GetContextActionItem();
    if (item == nullptr)
        return;
    // Without an animal the bar still gets its stop entry, with an empty text.
    String nickname;
    if (animal != nullptr)
        animal->GetNickname(&nickname);
    FillStopBar(item, nickname);
}

void MiniGameHud::ShowStopBar(const String& objectText)
{
    ContextActionItem* item = Hud::Instance()->GetContextActionItem();
    if (item == nullptr)
        return;
    item->Show();
    FillStopBar(item, objectText);
}

void MiniGameHud::FillStopBar(ContextActionItem* item, const String& objectText)
{
    item->SetObjectText(objectText);
    // Earlier entries go first, which leaves the stop action as the one choice.
    item->ClearEntries();
    item->AddEntry(TextManager::Instance()->GetText(StopText), StopAction);
    item->FadeIn();
}
