// The game started on the sample's data on the null device, its saves in a
// fresh folder, for the suite SampleYard: what the practice yard reads from
// the sample. Enter switches to the yard as the game does and answers what
// the switch printed.
#pragma once

#include "Game/Data/GameData.h"
#include "Game/Main.h"
#include "Game/Places/CourtyardState.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/InputController.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

class SampleYard : public testing::Test
{
protected:
    static constexpr const char* Sample = FENHAVEN_SOURCE_DIR "/sample";

    SampleYard()
    {
        setenv("XDG_DATA_HOME", saves.Path().c_str(), 1);
        *MainProgram::Instance() = MainProgram();
        game.emplace(); // registers itself with the program
        testing::internal::CaptureStdout(); // the device's capability report
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        testing::internal::GetCapturedStdout();
        CommonSettings::Instance()->LoadConfig("data/common/config.xml", "Common");
        CommonSettings::Instance()->LoadConfig("data/common/config.xml", "Pc");
        ConsoleCapture quiet;
        program.Init();
    }
    ~SampleYard() override
    {
        ConsoleCapture quiet;
        if (!program.HasExited())
            program.Exit();
        GraphicsManager::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        LoadingScreen::Instance()->Close();
    }

    // The yard after the switch to it has settled, or null; log takes what
    // was printed on the way.
    CourtyardState* Enter(std::string& log)
    {
        ConsoleCapture capture;
        program.SetGame("CourtyardState", StateParameters());
        for (int i = 0; i < 100 && program.IsSwitchPending(); ++i)
            program.Update(0.1f);
        log = capture.Text();
        return dynamic_cast<CourtyardState*>(program.GetCurrentState());
    }

    TempFolder saves;
    WorkingFolder working { Sample };
    MessageBoxRecorder boxes;
    MainProgram& program = *MainProgram::Instance();
    // Lives until the program has exited, which lets its fonts go.
    std::optional<Main> game;
};
