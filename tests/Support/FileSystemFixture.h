// A clean file system for each test: no packs, no aliases but "<PP>" on a
// fresh temporary folder, an empty preloader, and helpers that write packs
// with the engine's own pack writer and read files back whole.
#pragma once

#include "Library/Core/Files/File.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct PackItem
{
    std::string name;
    std::string contents;
    bool compress = false;
};

class FileSystemFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The bytes of a pack holding the items.
    static std::string PackBytes(const std::vector<PackItem>& items);
    // Writes a pack below the temporary folder and returns its "<PP>" path.
    std::string WritePack(const std::string& name, const std::vector<PackItem>& items) const;

    // The whole contents of a file, which is then closed; "<null>" for none.
    static std::string ReadAll(File* file);
    // ReadAll of the file system's Open with mode "rb" and the type.
    static std::string Contents(const std::string& path, int type = 1);

    TempFolder folder;
};
