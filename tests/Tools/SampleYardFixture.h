// The game started on the sample's data on the null device, its saves in a
// fresh folder, for the suite SampleYard: what the practice yard reads from
// the sample. Enter switches to the yard as the game does and answers what
// the switch printed.
#pragma once

#include "Game/Data/GameData.h"
#include "Game/Places/CourtyardState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"
#include "Tools/SampleGameProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

class SampleYard : public testing::Test
{
protected:
    static constexpr const char* Sample = FENHAVEN_SAMPLE_DIR;

    SampleYard()
    {
        ConsoleCapture quiet;
        program.Init();
        // The start seeds the game's one generator from the clock; the
        // tests give it a seed of their own, so that the day's schedule
        // (who comes when, with which animal) is the same on every run.
        SetSeed(1);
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
    SampleGameProgram started { saves.Path() };
    MainProgram& program = started.program;
    std::optional<Main>& game = started.game;
};
