/*
 * Loads a whole list file into memory, closes it, then cuts it into lines and keeps those from
 * which ParseLine gets two quoted names. Repeated names are all kept.
 */
#include "Library/Audio/SoundListFile.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/File.h"
#include "Library/Core/Files/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int MinLineLength = 3;
constexpr int QuotesPerLine = 4;

} // namespace

bool SoundListFile::Read(const char* path, std::vector<Entry>& entries)
{
    entries.clear();
    File* file = FileSystem::Instance()->Open(path, "r", FileSystem::Whole);
    if (file == nullptr)
        return false;
    std::string text(static_cast<size_t>(std::max(file->size(), 0)), '\0');
    // Cut to the bytes really read; a failed read (negative) leaves an empty text, and Read still
    // returns true, with no entries.
    text.resize(static_cast<size_t>(std::max(file->read(text.data(), static_cast<int>(text.size())), 0)));
    FileSystem::Close(file);
    int at = 0;
    const int size = static_cast<int>(text.size());
    while (at < size) {
        int consumed = size - at;
        const int end = FindLineEnd(text.data() + at, size - at, size - at, consumed);
        // A negative end means no line end was found, so the last line runs to the end of the
        // text.
        const std::string line = text.substr(static_cast<size_t>(at), static_cast<size_t>(end < 0 ? size - at : end));
        at += consumed;
        if (static_cast<int>(line.size()) > LineCapacity) {
            Debug::Warning("%s: a line is longer than %d characters and is left out\n", path, LineCapacity);
            continue;
        }
        Entry entry;
        if (ParseLine(line.c_str(), entry.name, entry.file))
            entries.push_back(entry);
    }
    return true;
}

bool SoundListFile::ParseLine(const char* line, String& name, String& file)
{
    if (std::strlen(line) < MinLineLength || line[0] == '#')
        return false;
    const char* quotes[QuotesPerLine];
    const char* from = line;
    // In "door" "door.wav" the quotes stand at 0, 5, 7 and 16. A missing quote returns before
    // either output is touched.
    for (const char*& quote : quotes) {
        quote = std::strchr(from, '"');
        if (quote == nullptr)
            return false;
        from = quote + 1;
    }
    name.Assign(quotes[0] + 1, quotes[1]);
    file.Assign(quotes[2] + 1, quotes[3]);
    return true;
}
