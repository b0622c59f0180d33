// SampleWriter: where the Models program puts what it makes, below the
// common folder: model and animation files and TGA textures, each named by
// the game's path for it ("<CP>/models/..."). An animation or texture that
// several tables name is written once. It keeps a count and the bytes of
// every kind of file for the program's summary, and remembers a failed
// write so that the program fails at the end.
#pragma once

#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Picture.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

class SampleWriter
{
public:
    explicit SampleWriter(const std::filesystem::path& common);

    // The game's path of a file below "<CP>" as a path below the folder.
    static std::string Relative(const std::string& gamePath);

    void Model(const std::string& gamePath, Kit::ModelFile& file, const char* kind);
    // "<CP>/animations/<name>.sn2", the clip's one track group named
    // trackGroup; once per name.
    void Animation(const Kit::Clip& clip, const Kit::Rig& rig, const std::string& trackGroup, const char* kind);
    // Once per path.
    void Texture(const std::string& gamePath, const Kit::Picture& picture, const char* kind);
    bool HasAnimation(const std::string& name) const { return animations.count(name) != 0; }

    // One line per kind: files and bytes; then the total.
    void PrintSummary() const;
    int ExitCode() const { return out.ExitCode(); }

private:
    void Count(const char* kind, size_t bytes);

    Kit::OutputFolder out;
    std::set<std::string> animations;
    std::set<std::string> textures;
    std::map<std::string, std::pair<int, size_t>> kinds;
};
