#include "Library/Audio/AudioRegistry.h"

#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/CastManager.h"
#include "Library/Core/Debug.h"
#include "Library/Core/Files/File.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/PerformanceTimer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int MinLineLength = 3;
constexpr int QuotesPerLine = 4;

// The whole file as text; empty when it cannot be read.
std::string ReadText(const char* path)
{
    File* file = FileSystem::Instance()->Open(path, "r", FileSystem::Whole);
    if (file == nullptr)
        return {};
    std::string text(static_cast<size_t>(std::max(file->size(), 0)), '\0');
    text.resize(static_cast<size_t>(std::max(file->read(text.data(), static_cast<int>(text.size())), 0)));
    FileSystem::Close(file);
    return text;
}

} // namespace

void AudioRegistry::Advance() const
{
    if (progress != nullptr)
        progress();
}

void AudioRegistry::LoadAudioGroup(const char* group, const char* settingsFile, int castKey)
{
    const PerformanceTimer timer;
    const String path = String::FromFormat("<CP>\\Sfx\\%s.txt", group);
    if (FileSystem::Instance()->Exists(path.CStr())) {
        const String castName = String::FromFormat("%sSFX", group);
        Cast* cast = CastManager::Instance()->CreateCast(castName.CStr(), settingsFile, castKey);
        AudioEventList* list = ReadAudioGroupFile(group, path.CStr());
        cast->Add(list, "SFX", false);
        Advance();
        groups.push_back(group);
    }
    timer.Print(group);
}

AudioEventList* AudioRegistry::ReadAudioGroupFile(const char* group, const char* path)
{
    auto* list = new AudioEventList();
    SoundEngine::Instance()->AddEventList(list);
    PerformanceTimer timer;
    const std::string text = ReadText(path);
    int at = 0;
    const int size = static_cast<int>(text.size());
    while (at < size) {
        int consumed = size - at;
        const int end = FindLineEnd(text.data() + at, size - at, size - at, consumed);
        const std::string line = text.substr(static_cast<size_t>(at), static_cast<size_t>(end < 0 ? size - at : end));
        at += consumed;
        if (static_cast<int>(line.size()) > LineCapacity) {
            Debug::Warning(
                "AudioRegistry: a line of %s is longer than %d characters and is left out\n", path, LineCapacity);
            continue;
        }
        String eventName;
        String fileName;
        if (!ParseLine(line.c_str(), eventName, fileName))
            continue;
        if (list->AddEvent(eventName.CStr()) != nullptr)
            SampleManager::Instance()->Load(eventName.CStr(), fileName.CStr(),
                SampleManager::VolumeControl | SampleManager::FrequencyControl | SampleManager::PanControl);
        Advance();
    }
    Debug::Print("Load AudioGroup: %s %f\n", group, timer.GetElapsedSeconds());
    return list;
}

bool AudioRegistry::ParseLine(const char* line, String& eventName, String& fileName)
{
    if (std::strlen(line) < MinLineLength || line[0] == '#')
        return false;
    const char* quotes[QuotesPerLine];
    const char* from = line;
    for (const char*& quote : quotes) {
        quote = std::strchr(from, '"');
        if (quote == nullptr)
            return false;
        from = quote + 1;
    }
    eventName.Assign(quotes[0] + 1, quotes[1]);
    fileName.Assign(quotes[2] + 1, quotes[3]);
    return true;
}

void AudioRegistry::PopGroup()
{
    SoundEngine::Instance()->PopEventList();
    if (!groups.empty())
        groups.pop_back();
}

void AudioRegistry::Shutdown()
{
    while (!groups.empty())
        PopGroup();
    groups = std::vector<String>();
}
