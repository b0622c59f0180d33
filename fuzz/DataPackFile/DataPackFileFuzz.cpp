// Any bytes as a pack on disk, registered with the file system both ways the
// game registers packs: kept open with entries read on demand, and read whole
// into memory. Every entry the directory names is then opened by that name
// through the file system and read to its end, as the game opens its files.
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/FileSystem.h"
#include "fuzz/Support/ScratchFolder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The names the pack's directory holds, or none when it is refused.
std::vector<String> EntryNames(const uint8_t* data, size_t size)
{
    MemFile view;
    view.setBuffer(const_cast<uint8_t*>(data), static_cast<int>(size), nullptr);
    DataPack pack("names.dat", std::unique_ptr<File>(view.clone()));
    std::vector<String> names;
    if (pack.ReadDirectory()) {
        for (int i = 0; i < pack.GetEntryCount(); ++i)
            names.emplace_back(pack.GetEntry(i).name);
    }
    return names;
}

void ReadToTheEnd(File* file)
{
    if (file == nullptr)
        return;
    char block[4096];
    while (file->read(block, sizeof block) > 0) { }
    FileSystem::Close(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24 || ScratchFolder::Write("fuzz.dat", data, size).empty())
        return 0;
    const std::vector<String> names = EntryNames(data, size);
    FileSystem& files = *FileSystem::Instance();
    for (const int mode : { 0, 1 }) {
        files.SetAlias("<PP>", ScratchFolder::Path().c_str());
        if (files.AddDataFile("<PP>/fuzz.dat", mode)) {
            // Only names the packs hold: any other would be looked for on disk.
            for (const String& name : names) {
                if (files.FindPackEntry(files.ResolvePath(name.CStr())))
                    ReadToTheEnd(files.OpenRead(name.CStr(), FileSystem::Normal));
            }
        }
        files.Shutdown();
    }
    return 0;
}
