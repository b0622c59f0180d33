// MenuOverlayState: any one menu shown over the running state (registered
// as "MenuOverlayState"); the game also sets it as the error state for the
// controller error screens. Parameters: "menu" (the screen to build) and
// "hideCursor" (true hides the cursor while it shows). It owns the menu it
// builds, updates and draws it itself, forbids pausing, and stays until the
// main program removes it; leaving gives the cursor back its visibility.
#pragma once

#include "Library/Application/OverlayState.h"
#include "Library/Core/Base/String.h"

class Menu;

class MenuOverlayState : public OverlayState
{
public:
    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render2D() override;
    bool IsActive() override { return true; }
    const char* GetName() const override { return "MenuOverlayState"; }

    const String& GetMenuName() const { return menuName; }
    Menu* GetMenu() const { return menu; }

private:
    String menuName;
    bool hideCursor = false;
    bool cursorWasVisible = true;
    Menu* menu = nullptr;
};
