// Opening 1,000 small files through the file system: from a pack kept open
// (plain and zlib entries), from a pack held in memory, and from disk with
// the names spelled as on disk and in another letter case.
#include "Library/Core/Files/DataPackWriter.h"
#include "Library/Core/Files/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int FileCount = 1000;

std::string FileText(int i)
{
    std::string text;
    while (text.size() < 2000)
        text += "\"Perfect Moving Speed\" " + std::to_string(i * 0.25) + "\n";
    return text;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of 1,000 files and two packs of the same files, made once.
const std::filesystem::path& Fixture()
{
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fenhaven-bench-XXXXXX").string();
        const std::filesystem::path folder = mkdtemp(pattern.data());
        DataPackWriter plain;
        DataPackWriter zlib;
        for (int i = 0; i < FileCount; ++i) {
            const std::string name = "settings\\cow" + std::to_string(i) + ".txt";
            const std::string text = FileText(i);
            plain.Add(name.c_str(), text.data(), static_cast<int>(text.size()), false);
            zlib.Add(name.c_str(), text.data(), static_cast<int>(text.size()), true);
            WriteBytes(folder / "Disk" / "Settings" / ("Cow" + std::to_string(i) + ".txt"), text);
        }
        for (const auto& [name, writer] : { std::pair { "plain.dat", &plain }, std::pair { "zlib.dat", &zlib } }) {
            const std::vector<uint8_t> bytes = writer->Build();
            WriteBytes(folder / name, std::string(bytes.begin(), bytes.end()));
        }
        std::atexit([] { std::filesystem::remove_all(Fixture()); });
        return folder;
    }();
    return root;
}

// Registers the pack (none for "") with "<PP>" on the fixture folder.
void Prepare(const char* pack, int mode)
{
    FileSystem* files = FileSystem::Instance();
    files->Shutdown();
    files->SetAlias("<PP>", Fixture().c_str());
    if (pack[0] != '\0')
        files->AddDataFile((std::string("<PP>/") + pack).c_str(), mode);
}

// Opens prefix0.txt to prefix999.txt with the pack (none for "")
// registered in the mode.
void OpenFiles(benchmark::State& state, const char* pack, int mode, const char* prefix)
{
    Prepare(pack, mode);
    std::vector<std::string> paths;
    for (int i = 0; i < FileCount; ++i)
        paths.push_back(prefix + std::to_string(i) + ".txt");
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            File* file = FileSystem::Instance()->OpenRead(path.c_str(), FileSystem::Normal);
            bytes += file->size();
            FileSystem::Close(file);
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
    state.SetBytesProcessed(bytes);
    FileSystem::Instance()->Shutdown();
}

} // namespace

BENCHMARK_CAPTURE(OpenFiles, FromPackPlain, "plain.dat", 0, "Settings/Cow")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenFiles, FromPackZlib, "zlib.dat", 0, "Settings/Cow")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenFiles, FromPackInMemoryZlib, "zlib.dat", 2, "Settings/Cow")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenFiles, FromDisk, "", 0, "<PP>/Disk/Settings/Cow")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenFiles, FromDiskOtherLetterCase, "", 0, "<PP>/disk/settings/cow")->Unit(benchmark::kMillisecond);
