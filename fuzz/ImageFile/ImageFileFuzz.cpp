// Any bytes as an image file and its numbered mip-level files on disk, loaded
// as a texture on a null render device: the reader is chosen by the file's
// extension and the levels come from "name.ext1", "name.ext2", ... as long
// as they exist and read.
//
// Input: one byte choosing the extension (see Extensions) and the levels
// asked for (0, the full chain, to 4), then the files one after another,
// each ending where Separator begins.
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "fuzz/Support/NullGraphics.h"
#include "fuzz/Support/ScratchFolder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const Extensions[] = { ".tga", ".wii", ".pc", ".TGA", "", ".png" };
constexpr int ExtensionCount = sizeof Extensions / sizeof Extensions[0];
constexpr std::string_view Separator = "|mip|";
// More files than any level count asked for, so a left-over file of an
// earlier input is always removed.
constexpr int MaxFiles = 8;

bool Prepare()
{
    NullGraphics::Start();
    std::filesystem::create_directories(ScratchFolder::Path() / "common");
    FileSystem::Instance()->SetAlias("<CP>", (ScratchFolder::Path() / "common").c_str());
    FileSystem::Instance()->SetAlias("<PP>", (ScratchFolder::Path() / "project").c_str());
    return true;
}

std::vector<std::string_view> Files(std::string_view rest)
{
    std::vector<std::string_view> files;
    while (files.size() < MaxFiles) {
        const size_t end = rest.find(Separator);
        files.push_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + Separator.size());
    }
    return files;
}

std::string FileName(const char* extension, int level)
{
    return std::string("common/fuzz") + extension + (level > 0 ? std::to_string(level) : "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = Prepare();
    (void)prepared;
    if (size < 1 || size > 1 << 20)
        return 0;
    const char* extension = Extensions[data[0] % ExtensionCount];
    const int levels = data[0] / ExtensionCount % 5;
    const std::vector<std::string_view> files = Files({ reinterpret_cast<const char*>(data + 1), size - 1 });
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = FileName(extension, int(i));
        ScratchFolder::Write(name.c_str(), reinterpret_cast<const uint8_t*>(files[i].data()), files[i].size());
    }
    const std::string path = "<CP>/fuzz" + std::string(extension);
    if (Texture* texture = TextureManager::Instance()->LoadTexture(path.c_str(), levels))
        texture->Release();
    for (int i = 0; i < MaxFiles; ++i)
        ScratchFolder::Remove(FileName(extension, i).c_str());
    return 0;
}
