// The game controllers: every controller attached at start-up, numbered
// from 0 in the order the platform lists them, each polled once per frame.
// Controllers attached later are not picked up. Failures go to the log as
// errors; a program without controllers runs as well as one with them.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <memory>
#include <vector>

class JoystickDevice;
class JoystickInput;

class DXInput : public Singleton<DXInput>
{
public:
    DXInput();
    ~DXInput() override;

    // Opens the attached controllers; false when the platform's controller
    // support will not start.
    bool Init();
    // Takes the given devices as the attached controllers, after those
    // already there.
    void Attach(std::vector<std::unique_ptr<JoystickDevice>> devices);
    void Update();
    void Exit();

    int GetJoystickCount() const { return static_cast<int>(joysticks.size()); }
    // Null for a number that has no controller.
    JoystickInput* GetJoystick(int number) const;

private:
    std::vector<std::unique_ptr<JoystickInput>> joysticks;
};
