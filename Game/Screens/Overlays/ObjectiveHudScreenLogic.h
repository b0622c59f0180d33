// The logic of the menu "ObjectiveHudScreen": every message of the menu
// goes to the open objective-screen overlay, whose answer it gives; with no
// such overlay open it answers 0. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

class ObjectiveHudScreenLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }
};
