// The keyboard as the game reads it: key states advanced once per frame.
//
// The render window feeds key-down, key-up and character events in between
// frames (the raw state); Update turns the raw state into this frame's held,
// pressed and released keys. The presses and releases are taken from the
// events as well, so a key tapped between two updates (a quick tap on a slow
// frame) reads pressed and released in the next one, though never held; a
// key-down that repeats while the key is held is no new press. The events
// carry only the common Shift and Ctrl codes, so
// Update reads the side-specific ones from the event source. Keys are
// virtual-key codes 0..255; codes outside are ignored.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <bitset>

class InputEventSource;

class KeyboardInput : public Singleton<KeyboardInput>
{
public:
    static constexpr int KeyCount = 256;
    static constexpr int HistoryLength = 99;

    void KeyDown(int key);
    void KeyUp(int key);
    void SetChar(int character);
    // The source asked for the side-specific Shift and Ctrl keys; none
    // leaves them as the events set them.
    void SetSideKeySource(const InputEventSource* source) { sideKeySource = source; }

    void Update(float dt);

    bool IsDown(int key) const { return Test(current, key); }
    bool WasPressed(int key) const { return Test(pressed, key); }
    bool WasReleased(int key) const { return Test(released, key); }
    // The highest code released in the last update, 0 if none.
    int GetLastReleased() const { return lastReleased; }
    // The last key that went down, while it is still down; else 0.
    int GetHeldKey() const;
    // The last typed character, which is then gone; -1 when none.
    int TakeChar();
    // Whether the newest releases spell text (letters in upper case).
    bool WasTyped(const char* text) const;

private:
    using KeySet = std::bitset<KeyCount>;

    static bool Test(const KeySet& set, int key) { return key >= 0 && key < KeyCount && set.test(key); }
    void RememberRelease(int key);

    KeySet raw;
    KeySet current;
    KeySet previous;
    KeySet pressed;
    KeySet released;
    // The events' presses and releases since the last update.
    KeySet wentDown;
    KeySet wentUp;
    int lastKeyDown = 0;
    int lastReleased = 0;
    int typed = -1;
    // Most recent first; a 0 ends the filled part.
    unsigned char history[HistoryLength + 1] = {};
    const InputEventSource* sideKeySource = nullptr;
};
