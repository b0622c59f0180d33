// The inventory and statistics overview over the practice yard: opens the
// menu "InventoryStatsMenu", or the first time the hint box
// "InventoryStatsMenu_FirstPlayed" instead, and lasts while either is open.
// The world below stands still, and the pause key opens nothing while it is
// up. "CloseInventoryStats", reaching the overlays, closes the top menu.
// Main thread only.
#pragma once

#include "Library/Application/OverlayState.h"

class Menu;

class InventoryStatsMenuState : public OverlayState
{
public:
    static constexpr const char* MenuName = "InventoryStatsMenu";
    static constexpr const char* FirstPlayedBox = "InventoryStatsMenu_FirstPlayed";

    bool Init() override;
    // The input mappers are left as they are.
    bool Exit() override;
    bool Update(float dt) override { return true; }
    bool Render2D() override { return true; }
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool IsActive() override;
    const char* GetName() const override { return "InventoryStatsMenuState"; }

private:
    Menu* menu = nullptr;
};
