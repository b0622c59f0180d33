/*
 * Offers helpers that input mappers share: showing or hiding the cursor by mapping name, and
 * finding the lowest held key.
 */
#include "Library/Application/InputMapper.h"

#include "Library/Application/KeyboardInput.h"
#include "Library/Application/MouseInput.h"

#include <cstring>

bool InputMapper::SwitchMouseMapping(const char* name, bool start)
{
    if (std::strcmp(name, "mouse") != 0)
        return false;
    MouseInput::Instance()->HideCursor(start);
    return true;
}

int InputMapper::LowestHeldKey()
{
    for (int key = 0; key < KeyboardInput::KeyCount; ++key) {
        if (KeyboardInput::Instance()->IsDown(key))
            return key;
    }
    // Zero stands for "no key held", so callers cannot tell key 0 from none.
    return 0;
}
