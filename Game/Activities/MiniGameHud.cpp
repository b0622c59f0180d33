#include "Game/Activities/MiniGameHud.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudItem.h"
#include "Library/Text/TextManager.h"

void MiniGameHud::Hide(std::initializer_list<HudItem*> items, bool hideCursor)
{
    hidden.clear();
    for (HudItem* item : items) {
        if (item == nullptr)
            continue;
        hidden.emplace_back(item, item->IsVisible());
        item->Hide();
    }
    savedCursor = Cursor::Instance()->SaveState();
    if (hideCursor)
        Cursor::Instance()->Hide();
    Hud::Instance()->HideAnimalProperties();
}

void MiniGameHud::Restore()
{
    Cursor::Instance()->RestoreState(savedCursor);
    for (const auto& [item, wasVisible] : hidden) {
        if (wasVisible)
            item->Show();
    }
    hidden.clear();
    if (ContextActionItem* bar = Hud::Instance()->GetContextActionItem())
        bar->Close();
}

void MiniGameHud::ShowAnimalBar(const Animal* animal)
{
    ContextActionItem* item = Hud::Instance()->GetContextActionItem();
    if (item == nullptr)
        return;
    String nickname;
    if (animal != nullptr)
        animal->GetNickname(&nickname);
    item->ClearEntries();
    item->SetObjectText(nickname);
    item->AddEntry(TextManager::Instance()->GetText(StopText), StopAction);
    item->FadeIn();
}
