// A main program with test states, for the state machine and the frame loop.
//
// Registered test states: "First", "Second", "Third" (full-screen, recording
// every call into the journal), "Popup" (an overlay whose activity a test
// switches off) and "PauseMenuState" (the same overlay under the name that
// holds the frame when it closes). Each test runs in a temporary working
// folder (the log file goes there), with message boxes recorded, the null
// render device and SDL's dummy audio driver.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// The calls on test states, as "Name.Call" or "Name.Update(dt)".
std::vector<std::string>& Journal();
// How many entries of the journal start with prefix.
int CountJournal(const std::string& prefix);

// Notes every call in the journal before passing it on to Base.
template <class Base> class Recording : public Base
{
public:
    bool Init() override
    {
        Note("Init");
        return Base::Init();
    }
    bool Exit() override
    {
        Note("Exit");
        return Base::Exit();
    }
    bool Update(float dt) override
    {
        Note(StepText(dt));
        return Base::Update(dt);
    }
    bool Render() override
    {
        Note("Render");
        return true;
    }
    bool Render2D() override
    {
        Note("Render2D");
        return true;
    }
    int SystemMessage(const char* command, void* object, int argument) override
    {
        Note(std::string("Command:") + command);
        return 7;
    }

protected:
    void Note(const std::string& call) const { Journal().push_back(std::string(this->GetName()) + "." + call); }
    static std::string StepText(float dt);
};

template <class Base> std::string Recording<Base>::StepText(float dt)
{
    char text[32];
    std::snprintf(text, sizeof text, "Update(%g)", dt);
    return text;
}

using RecordingState = Recording<BaseState>;

class PopupOverlay : public Recording<OverlayState>
{
public:
    bool Update(float dt) override
    {
        if (closeOnNextUpdate)
            active = false;
        return Recording<OverlayState>::Update(dt);
    }
    bool IsActive() override { return active; }
    const char* GetName() const override { return "Popup"; }

    // Set by a test; the overlay reports itself inactive in its next update.
    static inline bool closeOnNextUpdate = false;

private:
    bool active = true;
};

class StateFixture : public testing::Test
{
protected:
    StateFixture();
    ~StateFixture() override;

    // Makes the configuration name the start state, with extra attributes
    // (such as level="fields") as its parameters.
    static void ConfigureStartState(const char* name, const char* attributes = "");
    // Starts the main program on the state and lets the fade-in run out.
    void StartOn(const char* name);
    // Updates until no switch is pending and the fade-in is over.
    void Settle(float dt = 0.1f);
    // The console output between the two calls.
    static void BeginLog();
    static std::string EndLog();

    // The main program opens the sound: on SDL's dummy driver, whatever
    // the machine has.
    ScopedEnvironment audio { "SDL_AUDIODRIVER", "dummy" };
    TempFolder folder;
    WorkingFolder working { folder.Path() };
    MessageBoxRecorder boxes;
    MainProgram& program = *MainProgram::Instance();
};
