/*
 * Keeps a list of running rumbles, each pointing by index into the pattern list, and works out in
 * Update whether the motor runs. StartRumble and StopRumble edit the running list and SetMotor
 * records a request, so none of them changes the motor before the next Update.
 */
#include "Library/Input/ForceFeedback.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <cmath>

ForceFeedback::ForceFeedback()
{
    ResetConfigurations();
}

void ForceFeedback::Serialize(Serializer& serializer, const char* name)
{
    // Running rumbles hold indices into the list that is about to be read, so they are dropped
    // first.
    if (serializer.IsReading()) {
        motor = false;
        active.clear();
    }
    serializer.BeginGroup("Rumble", name);
    int count = GetConfigurationCount();
    serializer.SerializeInt("Count", count);
    if (count < 0) {
        Debug::Warning("ForceFeedback::Serialize: negative rumble count %d, keeping none\n", count);
        count = 0;
    }
    if (serializer.IsReading() && count != GetConfigurationCount()) {
        serializer.SetOptions("changed", "");
        // The loop below fills entries up to count, so the list must have that size first; added
        // entries start with the defaults of RumbleConfig.
        configurations.resize(count);
    }
    for (int i = 1; i <= count; ++i) {
        RumbleConfig& config = configurations[i - 1];
        // Keys count from 1 while the list counts from 0, and %2d pads to two places, so the first
        // key has two spaces before its 1.
        serializer.SerializeString(String::FromFormat("name %2d", i).CStr(), config.name);
        serializer.SerializeFloat(String::FromFormat("pulse %2d", i).CStr(), config.pulse);
        serializer.SerializeFloat(String::FromFormat("pause %2d", i).CStr(), config.pause);
        serializer.SerializeFloat(String::FromFormat("time %2d", i).CStr(), config.time);
    }
    serializer.EndGroup();
}

void ForceFeedback::ResetConfigurations()
{
    configurations.assign(1, RumbleConfig { "Unknown", 0.1f, 0.1f, 1.0f });
    motor = false;
    enabled = true;
}

int ForceFeedback::FindConfiguration(const char* name) const
{
    for (int i = 0; i < GetConfigurationCount(); ++i) {
        if (configurations[i].name.EqualsNoCase(name))
            return i;
    }
    return -1;
}

ForceFeedback::ActiveRumble* ForceFeedback::FindActive(const char* name, int port)
{
    for (ActiveRumble& rumble : active) {
        if (rumble.port == port && configurations[rumble.configuration].name.EqualsNoCase(name))
            return &rumble;
    }
    return nullptr;
}

void ForceFeedback::StartRumble(const char* name, int port, bool loop)
{
    // A pattern already running on the port starts over with the new loop flag instead of running
    // twice.
    if (ActiveRumble* running = FindActive(name, port)) {
        running->loop = loop;
        running->timer = 0.0f;
        return;
    }
    const int configuration = FindConfiguration(name);
    if (configuration < 0) {
        Debug::Print("!!Warning!! RumbleConfig '%s' not found!\n", name);
        return;
    }
    active.push_back({ configuration, port, 0.0f, loop });
}

void ForceFeedback::StopRumble(const char* name, int port)
{
    if (ActiveRumble* running = FindActive(name, port)) {
        running->loop = false;
        // Puts the timer past the pattern's end, so the next Update removes it: for time 1 the
        // timer becomes 5, and loop is off.
        running->timer = 5.0f * configurations[running->configuration].time;
    }
}

void ForceFeedback::Update(float dt)
{
    // The patterns' requests hold for this frame only: a flag that a pulse
    // had set and nothing cleared would leave the motor running for good.
    bool pulsing[PortCount] = {};
    for (auto it = active.begin(); it != active.end();) {
        const RumbleConfig& config = configurations[it->configuration];
        it->timer += dt;
        if (it->timer > config.time) {
            if (!it->loop) {
                it = active.erase(it);
                continue;
            }
            it->timer -= config.time;
        }
        // With pulse and pause 0.1 the period is 0.2: a timer at 0.25 leaves 0.05, inside the
        // pulse, and one at 0.35 leaves 0.15, in the pause.
        const float period = config.pulse + config.pause;
        // A pattern without a period never pulses rather than dividing by 0.
        const bool on = period > 0.0f && std::fmod(it->timer, period) < config.pulse;
        if (on && it->port >= 0 && it->port < PortCount)
            pulsing[it->port] = true;
        ++it;
    }
    if (enabled)
        motor = requests[0] || pulsing[0];
}

void ForceFeedback::SetMotor(int port, bool on)
{
    if (enabled && port >= 0 && port < PortCount)
        requests[port] = on;
}

void ForceFeedback::SetMotorOn(int port)
{
    SetMotor(port, true);
}

void ForceFeedback::SetMotorOff(int port)
{
    SetMotor(port, false);
}

void ForceFeedback::Clear()
{
    // After this StartRumble finds no pattern until Serialize or ResetConfigurations fills the
    // list again.
    motor = false;
    configurations.clear();
    active.clear();
}
