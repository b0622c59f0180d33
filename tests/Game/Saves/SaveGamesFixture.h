// A save manager on a fresh player folder: $XDG_DATA_HOME points into a
// temporary folder, so the save folder is <temp>/Wexo/Larkmoorstead. The
// game data starts as a new game and the random fill is seeded.
#pragma once

#include "Game/Data/GameData.h"
#include "Game/Saves/SaveGameManager.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class SaveGamesFixture : public testing::Test
{
protected:
    SaveGamesFixture()
    {
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        SetSeed(7);
        GameData::Instance()->ResetNewGame();
        manager.Init();
    }
    ~SaveGamesFixture() override { manager.Exit(); }

    std::filesystem::path SaveFolder() const { return folder.Path() / "Wexo" / "Larkmoorstead"; }
    std::string Bytes(const char* name) const
    {
        std::ifstream in(SaveFolder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const char* name, const std::string& bytes) const
    {
        std::ofstream out(SaveFolder() / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    TempFolder folder;
    SaveGameManager& manager = *SaveGameManager::Instance();
};
