// The logic of the objective begin and end boxes: closing one tells the
// objectives. It never answers, so later logics see the message too.
// Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

class ObjectiveMessageLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }
};
