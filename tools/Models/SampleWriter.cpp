/*
 * Turns game paths into paths below the output folder, writes each file there and tallies it by
 * kind. Animation wraps a clip in a model file and passes it on to Model, while Texture writes its
 * own bytes.
 */
#include "SampleWriter.h"

#include "tools/Kit/Models/Rig.h"

#include <algorithm>
#include <cstdio>

SampleWriter::SampleWriter(const std::filesystem::path& common)
    : out(common)
{
}

std::string SampleWriter::Relative(const std::string& gamePath)
{
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string alias = "<CP>/";
    // "<CP>/models/a.sn2" becomes "models/a.sn2"; a path without the alias in front only has its
    // slashes turned.
    return path.rfind(alias, 0) == 0 ? path.substr(alias.size()) : path;
}

void SampleWriter::Count(const char* kind, size_t bytes)
{
    auto& [files, total] = kinds[kind];
    ++files;
    total += bytes;
}

void SampleWriter::Model(const std::string& gamePath, Kit::ModelFile& file, const char* kind)
{
    const std::string bytes = file.Bytes();
    if (bytes.empty()) {
        std::fprintf(stderr, "Models: the model library could not write %s\n", gamePath.c_str());
        out.Write(Relative(gamePath), "");
        // Returns before Count, so a file that could not be made is missing from the summary.
        return;
    }
    out.Write(Relative(gamePath), bytes);
    Count(kind, bytes.size());
}

void SampleWriter::Animation(
    const Kit::Clip& clip, const Kit::Rig& rig, const std::string& trackGroup, const char* kind)
{
    // The name alone decides: a later clip of the same name is dropped even when its keys, rig or
    // track group differ.
    if (!animations.insert(clip.Name()).second)
        return;
    Kit::ModelFile file(clip.Name() + ".anim");
    file.AddAnimation(clip, rig, trackGroup);
    Model("<CP>/animations/" + clip.Name() + ".sn2", file, kind);
}

void SampleWriter::Texture(const std::string& gamePath, const Kit::Picture& picture, const char* kind)
{
    // The relative path is the key, so "<CP>\a.tga" and "<CP>/a.tga" count as one texture.
    if (!textures.insert(Relative(gamePath)).second)
        return;
    const std::string bytes = picture.TgaFile(Kit::Picture::Tga::Rgb24RunLength);
    out.Write(Relative(gamePath), bytes);
    Count(kind, bytes.size());
}

void SampleWriter::PrintSummary() const
{
    size_t all = 0;
    for (const auto& [kind, count] : kinds) {
        std::printf("Models: %-28s %4d files %9zu bytes\n", kind.c_str(), count.first, count.second);
        all += count.second;
    }
    std::printf("Models: %-28s %14zu bytes\n", "all", all);
}
