// The logic of the generic two-button message boxes: "DoFirstCommand" and
// "DoSecondCommand" press the first or second button of the box item their
// argument names, as keys bound in the box's description do; a disabled
// button stays unpressed. Everything else goes on to the overlays and the
// current state. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

struct MenuMessage;

class GenericMessageBoxLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }

    // Presses a button of the box that the message's argument names in its
    // menu; the command's answer, Handled when nothing was pressed. A
    // message other than the two press messages answers NotHandled and
    // presses nothing.
    static int PressBoxButton(int id, const MenuMessage* message, bool evenDisabled, bool& handled);
};
