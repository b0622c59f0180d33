#include "Game/Activities/MiniGameHud.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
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

Vector2 MiniGameHud::ReadPointer()
{
    InputController* input = InputController::Instance();
    Vector2 pointer(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(pointer);
    return pointer;
}

void MiniGameHud::SwapPointer(ToolCursor& toolCursor, const Vector2& pointer)
{
    Hud* hud = Hud::Instance();
    bool overHud = false;
    for (HudItem* item : hud->GetItems())
        overHud
            = overHud || (item != nullptr && item->IsVisible() && item->IsMouseOver(int(pointer.x), int(pointer.y)));
    Cursor* cursor = Cursor::Instance();
    const bool cursorHidden = !cursor->SaveState().visible;
    if (overHud && cursorHidden) {
        cursor->Show();
        toolCursor.visible = false;
    } else if (!overHud && !toolCursor.visible) {
        cursor->Hide();
        toolCursor.visible = true;
        if (ContextActionItem* item = hud->GetContextActionItem())
            item->CloseList();
    }
}

void MiniGameHud::RenderBarAndCursor(ProgressBar* bar, ToolCursor& toolCursor)
{
    if (MessageBoxManager::Instance()->IsMessageBoxOpen())
        return;
    if (bar != nullptr)
        bar->Render();
    toolCursor.Render();
}
