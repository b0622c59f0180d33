// The sample's data as the game reads it: the working folder is sample/
// (the game finds its files below its working folder, never outside it),
// "<CP>" its common folder, the null device and the model library up. A
// test fails when anything it ran printed "Failed to load".
#pragma once

#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SampleDataTest : public testing::Test
{
protected:
    static constexpr const char* Sample = FENHAVEN_SAMPLE_DIR;
    static constexpr const char* Common = "data/common";

    void SetUp() override
    {
        StartNullGraphics();
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", Common);
        scene->Init();
        console = std::make_unique<ConsoleCapture>();
    }

    void TearDown() override
    {
        const std::string printed = console->Text();
        console.reset();
        EXPECT_EQ(printed.find("Failed to load"), std::string::npos) << printed;
        testing::internal::CaptureStdout();
        scene->Shutdown();
        GraphicsManager::Instance()->Exit();
        testing::internal::GetCapturedStdout();
        FileSystem::Instance()->RemoveAlias("<CP>");
    }

    WorkingFolder working { Sample };
    Anim::Sinew* scene = Anim::Sinew::Instance();
    std::unique_ptr<ConsoleCapture> console;
};
