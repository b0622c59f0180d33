// ForceFeedback: named rumble patterns and the rumble motor of controller
// port 0. The engine keeps it for controllers with a motor; the game never
// creates it, so nothing rumbles unless something asks for Instance.
//
// A pattern (RumbleConfig) runs for "time" seconds, pulsing "pulse" seconds
// on and "pause" seconds off; a looping run starts over. Each Update steps
// every running pattern and, while enabled, runs the motor while port 0 is
// asked for: by a pattern's pulse in this frame, or by SetMotorOn until
// SetMotorOff. Patterns come from the settings group "Rumble"; reading
// them stops everything that runs. Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <vector>

struct RumbleConfig
{
    String name;
    float pulse = 0.1f;
    float pause = 0.1f;
    float time = 1.0f;
};

class ForceFeedback : public Singleton<ForceFeedback>, public Object
{
public:
    static constexpr int PortCount = 4;

    ForceFeedback();

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "ForceFeedback"; }

    void ResetConfigurations();
    void StartRumble(const char* name, int port, bool loop);
    void StopRumble(const char* name, int port);
    void Update(float dt);
    void SetMotorOn(int port);
    void SetMotorOff(int port);
    void Clear();

    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }
    bool IsMotorOn() const { return motor; }
    int GetActiveRumbleCount() const { return static_cast<int>(active.size()); }
    int GetConfigurationCount() const { return static_cast<int>(configurations.size()); }
    const RumbleConfig& GetConfiguration(int index) const { return configurations[index]; }

private:
    struct ActiveRumble
    {
        int configuration = 0;
        int port = 0;
        float timer = 0.0f;
        bool loop = false;
    };

    int FindConfiguration(const char* name) const;
    ActiveRumble* FindActive(const char* name, int port);
    void SetMotor(int port, bool on);

    bool enabled = true;
    bool motor = false;
    bool requests[PortCount] = {};
    std::vector<RumbleConfig> configurations;
    std::vector<ActiveRumble> active;
};
