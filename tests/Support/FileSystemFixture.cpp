/*
 * Gives each test a file system reset before and after it, with one alias onto the temporary
 * folder. Packs are built in memory by the engine's writer, stored in that folder and named by
 * alias path, so reads go through the same Open as other files.
 */
#include "Support/FileSystemFixture.h"

#include "Library/Core/Files/DataPackWriter.h"
#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/FileSystem.h"

void FileSystemFixture::SetUp()
{
    FilePreloader::Instance()->Clear();
    FileSystem::Instance()->Shutdown();
    FileSystem::Instance()->SetAlias("<PP>", folder.Path().c_str());
}

void FileSystemFixture::TearDown()
{
    FilePreloader::Instance()->Clear();
    FileSystem::Instance()->Shutdown();
}

std::string FileSystemFixture::PackBytes(const std::vector<PackItem>& items)
{
    DataPackWriter writer;
    // A refused item marks the test as failed, but the remaining items are still packed.
    for (const PackItem& item : items)
        EXPECT_TRUE(
            writer.Add(item.name.c_str(), item.contents.data(), static_cast<int>(item.contents.size()), item.compress));
    const std::vector<uint8_t> bytes = writer.Build();
    return std::string(bytes.begin(), bytes.end());
}

std::string FileSystemFixture::WritePack(const std::string& name, const std::vector<PackItem>& items) const
{
    folder.Write(name, PackBytes(items));
    return "<PP>/" + name;
}

std::string FileSystemFixture::ReadAll(File* file)
{
    if (file == nullptr)
        return "<null>";
    std::string bytes(static_cast<size_t>(file->size()), '\0');
    file->seek(0, File::FromStart);
    // Cut to the count read, so a short read shows as shorter text, not as trailing zeros.
    bytes.resize(static_cast<size_t>(file->read(bytes.data(), file->size())));
    FileSystem::Close(file);
    return bytes;
}

std::string FileSystemFixture::Contents(const std::string& path, int type)
{
    return ReadAll(FileSystem::Instance()->Open(path.c_str(), "rb", type));
}
