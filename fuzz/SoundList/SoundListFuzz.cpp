// Any bytes as a sound list file on disk, read the way the game reads its
// audio groups and its music list: each entry becomes an event of a group
// (at most 512) and a cue of the music player (at most 64). An entry's two
// names come from one line between its first four double quotes, so they
// hold none and are shorter than a line may be.
#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Audio/SoundListFile.h"
#include "Library/Core/Files/FileSystem.h"
#include "fuzz/Support/ScratchFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* ListPath = "<PP>\\list.txt";

bool Prepare()
{
    FileSystem::Instance()->SetAlias("<PP>", ScratchFolder::Path().c_str());
    return true;
}

bool IsName(const String& name)
{
    return std::strchr(name.CStr(), '"') == nullptr && int(name.Length()) < SoundListFile::LineCapacity;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = Prepare();
    (void)prepared;
    if (size > 1 << 20 || ScratchFolder::Write("list.txt", data, size).empty())
        return 0;
    std::vector<SoundListFile::Entry> entries;
    if (!SoundListFile::Read(ListPath, entries))
        std::abort();
    AudioEventList group;
    for (const SoundListFile::Entry& entry : entries) {
        if (!IsName(entry.name) || !IsName(entry.file))
            std::abort();
        if (group.AddEvent(entry.name.CStr()) != nullptr && group.FindEvent(entry.name.CStr()) == nullptr)
            std::abort();
    }
    MusicPlayer* music = MusicPlayer::Instance();
    music->LoadMusicList(ListPath);
    for (const SoundListFile::Entry& entry : entries)
        music->HasCue(entry.name.CStr());
    return 0;
}
