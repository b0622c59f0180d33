// A main program with test states, for the state machine and the frame loop.
//
// Registered test states: "First", "Second", "Third" (full-screen, recording
// every call into the journal), "Popup" (an overlay whose activity a test
// switches off) and "PauseMenuState" (the same overlay under the name that
// holds the frame when it closes). Each test runs in a temporary working
// folder (the log file goes there), with message boxes recorded and the
// null render device.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The calls on test states, as "Name.Call" or "Name.Update(dt)".
std::vector<std::string>& Journal();
// How many entries of the journal start with prefix.
int CountJournal(const std::string& prefix);

class RecordingState : public BaseState
{
public:
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    int SystemMessage(const char* command, void* object, int argument) override;
};

class PopupOverlay : public OverlayState
{
public:
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    bool IsActive() override { return active; }
    const char* GetName() const override { return "Popup"; }

    // Cleared by a test; the overlay reports it in its next update.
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

    TempFolder folder;
    WorkingFolder working { folder.Path() };
    MessageBoxRecorder boxes;
    MainProgram& program = *MainProgram::Instance();
};
