/*
 * Reads the pointer, swaps the ordinary cursor with the tool cursor, and draws the tool cursor
 * with the bar. SwapPointer compares against virtual-screen positions, the kind ReadPointer
 * returns, and sets the visible flag of the tool cursor that RenderBarAndCursor draws.
 */
#include "Game/Activities/MiniGameCursor.h"

#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"

namespace MiniGameCursor {

Vector2 ReadPointer()
{
    InputController* input = InputController::Instance();
    Vector2 pointer(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(pointer);
    return pointer;
}

void SwapPointer(ToolCursor& toolCursor, const Vector2& pointer)
{
    Hud* hud = Hud::Instance();
    bool overHud = false;
    // One visible item under the pointer is enough; once found, the later items are no longer
    // tested.
    for (HudItem* item : hud->GetItems())
        overHud
            = overHud || (item != nullptr && item->IsVisible() && item->IsMouseOver(int(pointer.x), int(pointer.y)));
    Cursor* cursor = Cursor::Instance();
    const bool cursorHidden = !cursor->SaveState().visible;
    // On entering the HUD the cursor is hidden, so the two swap; on the next call it shows and
    // neither branch runs. On leaving, the tool cursor's cleared flag triggers the swap back once.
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

void RenderBarAndCursor(ProgressBar* bar, ToolCursor& toolCursor)
{
    if (MessageBoxManager::Instance()->IsMessageBoxOpen())
        return;
    // The bar is drawn first, so the tool cursor lies on top where they overlap.
    if (bar != nullptr)
        bar->Render();
    toolCursor.Render();
}

} // namespace MiniGameCursor
