// The one place game code asks for input: the value of a numbered action.
//
// The controller asks its registered mappers (not owned) in registration
// order and takes the first answer; while it is disabled (the main program
// disables it around state switches) every query answers 0 and no mapper is
// asked. Its messages go to the log as warnings.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <vector>

class InputListener;
class InputMapper;

class InputController : public Singleton<InputController>
{
public:
    InputController();

    bool Init() { return true; }
    // Forgets every mapper and listener.
    void Exit();

    void RegisterInputMapper(InputMapper* mapper);
    void UnregisterInputMapper(InputMapper* mapper);
    void RegisterInputListener(InputListener* listener);
    void UnregisterInputListener(InputListener* listener);

    // The mappers, then the listeners, each from the last registered.
    void Update(float dt);

    void SetEnabled(bool enable) { enabled = enable; }
    bool IsEnabled() const { return enabled; }

    float GetValue(int action, int argument);
    int GetHeldKey();
    bool HasAnyInput();
    void ResetMappers();
    bool StartMapping(const char* name);
    bool StopMapping(const char* name);

private:
    bool enabled = false;
    std::vector<InputListener*> listeners;
    std::vector<InputMapper*> mappers;
};
