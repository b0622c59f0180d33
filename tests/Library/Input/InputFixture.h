// Fresh input singletons for each test, and the frame step's order of
// device updates, so tests drive input frame by frame as the game does.
// Warnings go to the log file of a temporary working folder.
#pragma once

#include "Library/Input/DXInput.h"
#include "Library/Input/InputController.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

class InputFixture : public testing::Test
{
protected:
    InputFixture()
    {
        *KeyboardInput::Instance() = KeyboardInput();
        *MouseInput::Instance() = MouseInput();
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(true);
    }
    ~InputFixture() override
    {
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        DXInput::Instance()->Exit();
    }

    static void Frame(float dt = 1.0f / 60.0f)
    {
        KeyboardInput::Instance()->Update(dt);
        MouseInput::Instance()->Update(dt);
        DXInput::Instance()->Update();
        InputController::Instance()->Update(dt);
    }

    static KeyboardInput& Keyboard() { return *KeyboardInput::Instance(); }
    static MouseInput& Mouse() { return *MouseInput::Instance(); }

    TempFolder folder;
    WorkingFolder working { folder.Path() };
};
