// The game's program on the null device over the data of the working
// folder, its saves below the folder given, its configuration read as the
// application reads it; it exits with this object. Not started: the test
// calls Init on program when its files are in place.
#pragma once

#include "Game/Main.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/InputController.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

class SampleGameProgram
{
public:
    explicit SampleGameProgram(const std::filesystem::path& saves)
    {
        setenv("XDG_DATA_HOME", saves.c_str(), 1);
        *MainProgram::Instance() = MainProgram();
        game.emplace(); // registers itself with the program
        testing::internal::CaptureStdout(); // the device's capability report
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        testing::internal::GetCapturedStdout();
        // As the application reads it, over the settings' own defaults.
        CommonSettings::Instance()->LoadConfig("data/common/config.xml", "Common");
        CommonSettings::Instance()->LoadConfig("data/common/config.xml", "Pc");
    }
    ~SampleGameProgram()
    {
        if (!program.HasExited())
            program.Exit();
        GraphicsManager::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        LoadingScreen::Instance()->Close();
    }
    SampleGameProgram(const SampleGameProgram&) = delete;
    SampleGameProgram& operator=(const SampleGameProgram&) = delete;

    MainProgram& program = *MainProgram::Instance();
    // Lives until the program has exited, which lets its fonts go.
    std::optional<Main> game;
};
