/*
 * Wraps the keyboard and mouse singletons in static helpers from which the mappers build their
 * readings.
 */
#include "Library/Input/InputMapper.h"

#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"

#include <cstring>

InputMapper::MouseReading InputMapper::ReadMouse()
{
    MouseReading reading;
    MouseInput::Instance()->GetPosition(reading.x, reading.y);
    MouseInput::Instance()->GetDelta(reading.dx, reading.dy);
    return reading;
}

bool InputMapper::Held(int key)
{
    return KeyboardInput::Instance()->IsDown(key);
}

bool InputMapper::Pressed(int key)
{
    return KeyboardInput::Instance()->WasPressed(key);
}

bool InputMapper::SwitchMouseMapping(const char* name, bool start)
{
    if (std::strcmp(name, "mouse") != 0)
        return false;
    MouseInput::Instance()->HideCursor(start);
    return true;
}

// Scans upwards from 0 and stops at the first match, so with codes 8 and 13 down it gives 8; 0
// also means that no key passed.
int InputMapper::LowestKey(bool (*test)(int key))
{
    for (int key = 0; key < KeyboardInput::KeyCount; ++key) {
        if (test(key))
            return key;
    }
    return 0;
}
