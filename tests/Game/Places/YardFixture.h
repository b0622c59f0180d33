// The practice yard on an empty level folder, entered through the main
// program over the null graphics device. Tests that need the avatar write
// its model (the bare avatar skeleton: no meshes, no animations), and those
// that need horses write the generic horse and its tack and fill the
// profile's slots.
#pragma once

#include "Game/Screens/ScreensFixture.h"

#include "Game/Data/HorseData.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Places/CourtyardState.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Menu/Cursor.h"
#include "Support/NullGraphics.h"
#include "tests/Game/Horses/YardHorseFiles.h"
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/Models/Rig.h"

#include <gtest/gtest.h>

#include <string>

// The yard on an empty level folder, entered through the main program.
class YardTest : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        ConsoleCapture quiet;
        Cursor::Instance()->Init();
        folder.Write("levels/courtyard/readme.txt", "an empty level\n");
        GameData::Instance()->SetFirstPlayedShown("FirstDay", true);
    }
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            MainProgram::Instance()->Exit();
            Cursor::Instance()->Exit();
        }
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // The yard after its first frames, and what it printed on the way.
    CourtyardState* Enter(std::string* log = nullptr)
    {
        ConsoleCapture capture;
        MainProgram::Instance()->SetGame("CourtyardState", StateParameters());
        for (int i = 0; i < 100 && MainProgram::Instance()->IsSwitchPending(); ++i)
            MainProgram::Instance()->Update(0.1f);
        if (log != nullptr)
            *log = capture.Text();
        return dynamic_cast<CourtyardState*>(MainProgram::Instance()->GetCurrentState());
    }
    // The content path of a "<CP>/..." file name.
    static std::string Content(const std::string& path) { return path.substr(path.find('/') + 1); }

    void WriteAvatar()
    {
        Kit::ModelFile file("avatar.scene");
        file.AddModel(file.AddRig(Kit::Rig(AvatarData::GetRootBoneName())), {});
        folder.Write(Content(AvatarData::GetModelFileName()), file.Bytes());
    }

    // The generic horse with the first record's body, and its tack; the
    // stable gives the own horse slots.
    void WriteHorses()
    {
        const Kit::Rig horse = Kit::Rig::Horse(HorseData::GetSkeletonName());
        const HorseData record = YardHorseFiles::Record(0);
        folder.Write("models/Horse_Generic_Model.sn2", YardHorseFiles::ModelBytes(horse, ""));
        folder.Write(Content(record.GetBodyModelFile()), YardHorseFiles::ModelBytes(horse, record.GetBodyMeshName()));
        folder.Write(Content(HorseData::GetTackModelFile()),
            YardHorseFiles::ModelBytes(Kit::Rig::Tack(HorseData::GetTackName()), ""));
        GameData::Instance()->SetFacilityLevel(GameData::Stable, 2);
    }

    static void Send(CourtyardState& yard, const char* name, void* parameter = nullptr)
    {
        ConsoleCapture quiet;
        yard.OnMessage(Id(name), parameter);
    }
};

