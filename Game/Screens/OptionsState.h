// The options screen as a full-screen state: the base state's behaviour and
// nothing more. It opens no menu of its own; whoever switches here shows
// the options menu, whose behaviour lives in OptionsMenuLogic. Main thread
// only.
#pragma once

#include "Library/Application/BaseState.h"

class OptionsState : public BaseState
{
public:
    bool Render2D() override { return true; }
    intptr_t OnMessage(int messageId, void* parameter) override { return MessageAnswer::NotHandled; }
    const char* GetName() const override { return "OptionsState"; }
};
