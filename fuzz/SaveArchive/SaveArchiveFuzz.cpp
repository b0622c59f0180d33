// Any bytes as the plain contents of a settings file: they are enciphered as
// a save would leave them and read twice, once as the game's settings and
// once by a reader that walks chunks and values of every kind. Whatever the
// file held, the settings must come out in their ranges and save again
// without an error, and no read may pass the end of the buffer.
#include "Game/Services/GameSettings.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Base/String.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int FileBytes = 5088;

std::vector<uint8_t> Enciphered(const uint8_t* bytes, size_t size)
{
    std::vector<uint8_t> file(bytes, bytes + size);
    SaveCipher(SaveGameArchive::DefaultKey, file.data(), int(file.size()));
    return file;
}

void CheckRanges(const GameSettings& settings)
{
    const bool volumes = settings.GetMusicVolume() >= 0.0f && settings.GetMusicVolume() <= 1.0f
        && settings.GetSoundVolume() >= 0.0f && settings.GetSoundVolume() <= 1.0f;
    const bool screen = settings.GetScreenWidth() >= GameSettings::MinScreenEdge
        && settings.GetScreenWidth() <= GameSettings::MaxScreenEdge
        && settings.GetScreenHeight() >= GameSettings::MinScreenEdge
        && settings.GetScreenHeight() <= GameSettings::MaxScreenEdge;
    const bool choices = settings.GetLanguage() >= 0 && settings.GetLanguage() < GameSettings::LanguageCount
        && settings.GetQuality() >= GameSettings::QualityLow && settings.GetQuality() <= GameSettings::QualityHigh;
    if (!volumes || !screen || !choices)
        std::abort();
}

void LoadSettings(const uint8_t* bytes, size_t size)
{
    std::vector<uint8_t> file = Enciphered(bytes, size);
    GameSettings settings;
    SaveGameArchive loading;
    loading.BeginLoad(file.data(), int(file.size()));
    settings.SerializeChunks(loading);
    loading.EndLoad();
    if (loading.HasError())
        settings.Reset();
    CheckRanges(settings);

    std::vector<uint8_t> saved(FileBytes);
    SaveGameArchive saving;
    saving.BeginSave(saved.data(), FileBytes);
    settings.SerializeChunks(saving);
    saving.EndSave();
    if (saving.HasError())
        std::abort();
}

// The first byte of each step picks the call.
void Walk(const uint8_t* bytes, size_t size)
{
    std::vector<uint8_t> file = Enciphered(bytes, size);
    SaveGameArchive archive;
    archive.BeginLoad(file.data(), int(file.size()));
    int integer = 0;
    float real = 0.0f;
    bool flag = false;
    String text;
    for (size_t step = 0; step < 64 && !archive.HasError(); ++step) {
        switch (file[(8 + step) % file.size()] % 6) {
        case 0:
            archive.BeginChunk("Game");
            break;
        case 1:
            archive.EndChunk();
            break;
        case 2:
            archive.SerializeInt(integer);
            break;
        case 3:
            archive.SerializeFloat(real);
            break;
        case 4:
            archive.SerializeBool(flag);
            break;
        default:
            archive.SerializeString(text);
            break;
        }
        if (text.Length() > uint32_t(SaveGameArchive::MaxStringBytes))
            std::abort();
    }
    archive.EndLoad();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > size_t(2 * FileBytes))
        return 0;
    LoadSettings(bytes, size);
    if (size > 0)
        Walk(bytes, size);
    return 0;
}
