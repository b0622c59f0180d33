// A box that stands over a running place (a new game's objectives, a
// first visit's hint) holds its frame until the player answers it; the
// sample's tests answer it as the player does, with its first button.
#pragma once

#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"

inline void AnswerAnOpenBox()
{
    Menu* top = MenuManager::Instance()->GetCurrentMenu();
    auto* box = top != nullptr && MenuManager::Instance()->IsReady()
        ? dynamic_cast<MenuMessageBox*>(top->FindItem("MessageBox", 0))
        : nullptr;
    if (box != nullptr && box->GetFirstButton() != nullptr)
        box->GetFirstButton()->Click();
}
