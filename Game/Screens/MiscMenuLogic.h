// The last logic of every menu: it shows the tooltip text that a selected
// item sends with "ToolTip" in the menu's item "tooltip". It never answers
// a message, so nothing after it is hidden. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

class MiscMenuLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }
};
