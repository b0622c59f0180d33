// An input mapper for tests of code that reads the game's actions: it
// answers the actions a test holds, with the value held; every other action
// is unmapped.
#pragma once

#include "Library/Input/InputMapper.h"

#include <map>

class ScriptedActions : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    float GetValue(int action, int) override
    {
        const auto found = held.find(action);
        return found != held.end() ? found->second : NoMapping;
    }
    void Update(float) override { }
    bool HasAnyInput() override { return !held.empty(); }

    std::map<int, float> held;
};
