// The lexicon over a running world state: opens the menu "LexiconMenu" and
// ends when that menu has left the menu stack. The world below stands
// still, and the pause key opens nothing while it is up. "CloseLexicon",
// reaching the overlays from the menu, starts closing the menu. The input
// mappers are left as they are at the end. Main thread only.
#pragma once

#include "Library/Application/OverlayState.h"

class Menu;

class LexiconMenuState : public OverlayState
{
public:
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override { return true; }
    bool Render2D() override { return true; }
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool IsActive() override;
    const char* GetName() const override { return "LexiconMenuState"; }

private:
    Menu* menu = nullptr;
};
