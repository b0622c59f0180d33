// The engine's own input mapper: actions 0 to 39 for the debug cameras and
// the editor tools (mouse position, movement and buttons, keys by argument,
// and the function keys of the tool views). Every other number is declined,
// so a mapper registered beside it answers those. This game registers only
// its own mapper; this one is for tools and games that want it.
#pragma once

#include "Library/Input/InputMapper.h"

class InputMapperDefault : public InputMapper
{
public:
    static constexpr int ActionCount = 40;

    bool StartMapping(const char* name) override { return SwitchMouseMapping(name, true); }
    bool StopMapping(const char* name) override { return SwitchMouseMapping(name, false); }
    float GetValue(int action, int argument) override;
    void Update(float dt) override { }
    bool HasAnyInput() override;
    int GetHeldKey() override { return LowestKey(Held); }

private:
    float MouseValue(int action, bool& handled) const;
    float KeyValue(int action, int argument, bool& handled);
};
