// The logic of the facility offer box: it fills the box from the values the
// yard handed to FacilityActivitiesMessageBoxManager (the price in red when
// the player cannot pay it) and, on confirm, pays, starts the works, lets
// their time pass and closes the menus. Without enough money nothing
// changes. Everything else goes on to the overlays and the current state.
// Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

class FacilityActivitiesLogic : public MenuLogic
{
public:
    static constexpr const char* ShortOfMoneyColour = "<color 188 45 49>";
    static constexpr const char* ColourEnd = "</color>";

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }

private:
    static void FillBox();
    static void ProcessActivity();
};
