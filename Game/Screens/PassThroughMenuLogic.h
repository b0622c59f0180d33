// The logic of screens whose behaviour lives in their game state: every
// message goes on to the overlays and the current state, and the menu's
// later logics get it too. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

class PassThroughMenuLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }
};
