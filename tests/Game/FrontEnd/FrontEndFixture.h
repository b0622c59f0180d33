// The front-end states run on their own, without the main program's frame
// loop: the null render device, a temporary working folder, and a skip
// button the test holds down (both skip actions).
#pragma once

#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

class SkipButton : public InputMapper
{
public:
    bool StartMapping(const char*) override { return false; }
    bool StopMapping(const char*) override { return false; }
    float GetValue(int action, int) override
    {
        return action == GameAction::SkipLogo || action == GameAction::Skip ? Flag(held) : NoMapping;
    }
    void Update(float) override { }
    bool HasAnyInput() override { return held; }

    bool held = false;
};

class FrontEndFixture : public testing::Test
{
protected:
    FrontEndFixture()
    {
        Debug::Instance()->Open();
        *MainProgram::Instance() = MainProgram();
        testing::internal::CaptureStdout();
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        testing::internal::GetCapturedStdout();
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(true);
        InputController::Instance()->RegisterInputMapper(&skip);
    }
    ~FrontEndFixture() override
    {
        // A state under test may open a box over itself; the box goes with it.
        while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
            MainProgram::Instance()->RemoveOverlay(box);
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        GraphicsManager::Instance()->Exit();
    }

    // The state a switch was asked for, or "" when none is pending.
    static std::string PendingSwitch()
    {
        return MainProgram::Instance()->IsSwitchPending() ? MainProgram::Instance()->GetPendingName().CStr() : "";
    }

    TempFolder folder;
    WorkingFolder working { folder.Path() };
    MessageBoxRecorder boxes;
    SkipButton skip;
};
