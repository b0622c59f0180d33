/*
 * Owns the controllers and hands out plain pointers to them. Init opens the devices and passes
 * them to Attach, which wraps each one; Update polls them, and Exit destroys them, after which
 * pointers from GetJoystick are no longer valid.
 */
#include "Library/Input/DXInput.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Input/JoystickInput.h"
#include "Library/Platform/Input/SdlJoystickDevice.h"

// Defined here, where JoystickInput is complete, since destroying the list deletes its elements.
DXInput::DXInput() = default;
DXInput::~DXInput() = default;

bool DXInput::Init()
{
    std::vector<std::unique_ptr<JoystickDevice>> devices;
    if (!SdlJoystickDevice::OpenAttached(devices)) {
        Debug::Error("DirectInput8Create failed\n");
        return false;
    }
    Attach(std::move(devices));
    return true;
}

void DXInput::Attach(std::vector<std::unique_ptr<JoystickDevice>> devices)
{
    for (std::unique_ptr<JoystickDevice>& device : devices) {
        // Taken before the push, so number and index agree: with two present, the next gets 2.
        const int number = GetJoystickCount();
        joysticks.push_back(std::make_unique<JoystickInput>(std::move(device), number));
    }
}

void DXInput::Update()
{
    for (const std::unique_ptr<JoystickInput>& joystick : joysticks)
        joystick->Poll();
}

void DXInput::Exit()
{
    joysticks.clear();
}

JoystickInput* DXInput::GetJoystick(int number) const
{
    if (number < 0 || number >= GetJoystickCount())
        return nullptr;
    return joysticks[number].get();
}
