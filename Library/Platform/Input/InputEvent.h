// One event of the render window in the shape the input code reads.
//
// Keys are virtual-key codes (VirtualKeys.h); the side-specific Shift and
// Ctrl keys arrive as the common Shift and Control codes, as the game's
// original window messages did. A typed character is one code-page-1252
// byte. Mouse positions are back-buffer pixels from the window's top-left
// corner; buttons are the mouse-key flags (1 left, 2 right, 0x10 middle,
// 4 Shift and 8 Ctrl held); the wheel is in 120ths of a notch.
#pragma once

enum class InputEventType
{
    KeyDown,
    KeyUp,
    Character,
    MouseMove,
    MouseButton, // a button went down or up; buttons holds the flags after it
    MouseWheel,
    Activated,
    Deactivated,
    FocusGained,
    FocusLost,
    Paint,
    Resized,
    Minimised,
    Restored,
    Hidden,
    Shown,
    Close,
};

namespace MouseButtons {
constexpr int Left = 0x01;
constexpr int Right = 0x02;
constexpr int Shift = 0x04;
constexpr int Control = 0x08;
constexpr int Middle = 0x10;
} // namespace MouseButtons

struct InputEvent
{
    InputEventType type = InputEventType::Paint;
    int key = 0; // KeyDown, KeyUp
    unsigned char character = 0; // Character
    int x = 0; // mouse events: position; Resized: new client width
    int y = 0; // mouse events: position; Resized: new client height
    int buttons = 0; // mouse events
    int wheel = 0; // MouseWheel, in 120ths

    static InputEvent Key(InputEventType type, int key)
    {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Typed(unsigned char character)
    {
        InputEvent e;
        e.type = InputEventType::Character;
        e.character = character;
        return e;
    }
    static InputEvent Mouse(InputEventType type, int x, int y, int buttons)
    {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.buttons = buttons;
        return e;
    }
    static InputEvent Wheel(int wheel)
    {
        InputEvent e;
        e.type = InputEventType::MouseWheel;
        e.wheel = wheel;
        return e;
    }
    static InputEvent Of(InputEventType type)
    {
        InputEvent e;
        e.type = type;
        return e;
    }
};
