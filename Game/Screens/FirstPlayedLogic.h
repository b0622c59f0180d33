// The logic of the first-played hint boxes: it presses a box's buttons from
// keys as the generic boxes do, but also a disabled one, and replaces the
// open hint by another ("ReplaceMsgBox"). Everything else goes on to the
// overlays and the current state, which is how a hint's command reaches the
// state waiting for it. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

class FirstPlayedLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }
};
