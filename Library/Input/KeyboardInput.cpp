/*
 * Gathers key events between frames and turns them into per-frame key sets. KeyDown and KeyUp
 * change the raw set and note the edges; Update copies raw, derives presses and releases against
 * the previous frame, clears the noted edges and adds at most one release to the history that
 * WasTyped searches. GetHeldKey reads raw, so it follows the events without waiting for Update.
 */
#include "Library/Input/KeyboardInput.h"

#include "Library/Platform/Input/InputEventSource.h"
#include "Library/Platform/Input/VirtualKeys.h"

#include <cstring>

namespace {

constexpr int SideKeys[]
    = { VirtualKey::LeftControl, VirtualKey::RightControl, VirtualKey::LeftShift, VirtualKey::RightShift };

bool IsKey(int key)
{
    return key >= 0 && key < KeyboardInput::KeyCount;
}

} // namespace

void KeyboardInput::KeyDown(int key)
{
    if (!IsKey(key))
        return;
    lastKeyDown = key;
    if (!raw.test(key))
        wentDown.set(key);
    raw.set(key);
}

void KeyboardInput::KeyUp(int key)
{
    if (!IsKey(key))
        return;
    if (raw.test(key))
        wentUp.set(key);
    raw.reset(key);
}

void KeyboardInput::SetChar(int character)
{
    typed = character;
}

void KeyboardInput::Update(float dt)
{
    current = raw;
    if (sideKeySource != nullptr) {
        // The answers go into current alone; raw keeps what the events said.
        for (const int key : SideKeys)
            current.set(key, sideKeySource->IsSideKeyHeld(key));
    }
    pressed = (current & ~previous) | wentDown;
    released = (previous & ~current) | wentUp;
    wentDown.reset();
    wentUp.reset();
    lastReleased = 0;
    // Counting down finds the highest code first, and 0 is left out because it means none. If
    // codes 65 and 66 are released in one update, only 66 enters the history.
    for (int key = KeyCount - 1; key > 0; --key) {
        if (released.test(key)) {
            lastReleased = key;
            break;
        }
    }
    previous = current;
    if (lastReleased != 0)
        RememberRelease(lastReleased);
}

void KeyboardInput::RememberRelease(int key)
{
    // The ranges overlap, hence memmove; the oldest entry drops out and the array's extra last
    // byte stays 0.
    std::memmove(history + 1, history, HistoryLength - 1);
    history[0] = static_cast<unsigned char>(key);
}

int KeyboardInput::GetHeldKey() const
{
    return raw.test(lastKeyDown) ? lastKeyDown : 0;
}

int KeyboardInput::TakeChar()
{
    const int character = typed;
    typed = -1;
    return character;
}

bool KeyboardInput::WasTyped(const char* text) const
{
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0 || length > HistoryLength)
        return false;
    // history[0] is the newest release, so the text's last character.
    for (int i = 0; i < length; ++i) {
        char wanted = text[length - 1 - i];
        if (wanted >= 'a' && wanted <= 'z')
            wanted = static_cast<char>(wanted - 'a' + 'A');
        if (history[i] != static_cast<unsigned char>(wanted))
            return false;
    }
    return true;
}
