// The logic of the pause menu: it opens the questions for going back to the
// main menu and for ending the day early, leaves for another state once the
// menus are idle (nothing is saved), and ends the day from the pause. What
// it does not know goes on to the overlays and the paused world state, but
// for the tooltips its buttons send, which stay with the menu.
// Main thread only.
#pragma once

#include "Game/Screens/DeferredStateSwitch.h"
#include "Library/Menu/MenuLogic.h"

class PauseMenuLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;

    const DeferredStateSwitch& GetPendingSwitch() const { return pendingSwitch; }

private:
    static void OpenEndOfDayConfirm();
    static int EndOfDay();

    DeferredStateSwitch pendingSwitch;
};
