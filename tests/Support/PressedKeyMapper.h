// An input mapper for tests of code that reads keys through the engine's
// key-pressed action (what the editor's mapper answers): the one key in
// pressed reads as pressed, every other key as not, and other actions have
// no mapping.
#pragma once

#include "Library/Input/EngineActions.h"
#include "Library/Input/InputMapper.h"

class PressedKeyMapper : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    float GetValue(int action, int key) override
    {
        return action == EngineAction::KeyPressed ? Flag(key == pressed) : NoMapping;
    }
    void Update(float) override { }
    bool HasAnyInput() override { return pressed != 0; }

    int pressed = 0;
};
