// The pause: an overlay over a running world state that opens "PauseMenu"
// with the pointer shown. The world below stands still while it exists.
// The pause key again closes the menu with its fade, "ClosePauseMenu"
// deletes it at once; the overlay ends when its menu is gone, and puts the
// pointer back as it found it. Main thread only.
#pragma once

#include "Library/Application/OverlayState.h"

class Menu;

class PauseMenuState : public OverlayState
{
public:
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render2D() override { return true; }
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool IsActive() override;
    const char* GetName() const override { return "PauseMenuState"; }

private:
    bool cursorWasVisible = true;
    Menu* menu = nullptr;
};
