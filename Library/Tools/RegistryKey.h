// A key of the tools' own settings store under the current user: a small
// text file in the player's configuration folder,
// $XDG_CONFIG_HOME/Fenhaven/ (by default ~/.config/Fenhaven/), named after
// the last name of the key's path ("software\FHV\WindowPositions" is the
// file "WindowPositions").
//
// Each line holds one binary value: its name, "=", and its bytes as pairs
// of hexadecimal digits. Names are compared exactly. A value is read from
// the file and written to it at once, so two keys open on one file never
// undo each other's values; a write replaces the whole file through a
// temporary one, so a crash leaves the old file or the new one, never half
// of either. A damaged line is passed over with a warning and dropped at the
// next write; a file past MaxFileBytes is not read. Main thread only.
#pragma once

#include "Library/Core/Base/String.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class RegistryKey
{
public:
    static constexpr const char* FolderAlias = "<TC>";
    static constexpr const char* ApplicationFolder = "Fenhaven";
    static constexpr int MaxFileBytes = 65536;

    // Opens the key, making the configuration folder when it is missing;
    // null when there is no configuration folder.
    static std::unique_ptr<RegistryKey> Create(const char* keyPath);

    // False when the value is not stored.
    bool QueryValue(const char* name, std::vector<uint8_t>& bytes) const;
    // False, with a warning from the file system, when the file cannot be
    // written; the file then stays as it was.
    bool SetValue(const char* name, const std::vector<uint8_t>& bytes) const;

    // The engine path of the key's file.
    const String& GetPath() const { return path; }

private:
    using Values = std::vector<std::pair<String, std::vector<uint8_t>>>;

    explicit RegistryKey(const String& filePath);
    Values ReadValues() const;
    void ParseLine(const String& line, int number, Values& values) const;

    String path;
};
