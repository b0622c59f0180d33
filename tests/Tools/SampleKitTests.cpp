// The sample the kit writes: its fonts as the game reads them, every
// program's output the same bytes on every run, the sample small enough to
// keep, and the pack writer's refusal to leave a file out.
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Images/Image.h" // Font.h's reader deletes images inline
#include "Library/Text/Font.h"
#include "Support/TempFolder.h"
#include "tools/Kit/GlyphStrip.h"
#include "tools/Kit/Typeface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every file below the folder, by its relative path.
std::map<std::string, std::string> FilesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()]
            = { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    return files;
}

// The paths of a list of the kit's programs (joined by "|").
std::vector<std::string> Programs(const char* list)
{
    std::vector<std::string> programs;
    std::istringstream paths(list);
    for (std::string program; std::getline(paths, program, '|');)
        programs.push_back(program);
    return programs;
}

// The program's exit status, given the folder as its one argument.
int RunProgram(const std::string& program, const fs::path& folder)
{
    return std::system(("'" + program + "' '" + folder.string() + "' > /dev/null 2>&1").c_str());
}

std::string PackWriter()
{
    for (const std::string& program : Programs(FENHAVEN_SAMPLE_PROGRAMS)) {
        if (fs::path(program).filename() == "PackWriter")
            return program;
    }
    return "PackWriter";
}

// Runs every program of the kit: the sample programs on root/data, the
// seed programs on root/fuzz (laid out with a corpus folder for each fuzz
// target, as in the source tree); false when one of them fails.
bool WriteKitOutput(const fs::path& root)
{
    for (const auto& target : fs::directory_iterator(fs::path(FENHAVEN_SOURCE_DIR) / "fuzz")) {
        if (target.is_directory())
            fs::create_directories(root / "fuzz" / target.path().filename() / "corpus");
    }
    for (const std::string& program : Programs(FENHAVEN_SAMPLE_PROGRAMS)) {
        if (RunProgram(program, root / "data") != 0)
            return false;
    }
    for (const std::string& program : Programs(FENHAVEN_SEED_PROGRAMS)) {
        if (RunProgram(program, root / "fuzz") != 0)
            return false;
    }
    return true;
}

// What the target "sample" keeps in sample/: the packs and the
// configuration the game reads before any pack opens.
bool KeptInSample(const std::string& name)
{
    const fs::path path(name);
    return name == "data/common/config.xml" || (path.parent_path() == "data" && path.extension() == ".dat");
}

// How many characters of the default set the font reader finds in the
// strip, each under its own character.
int GlyphsFound(const fs::path& strip)
{
    FileSystem::Instance()->SetAlias("<STRIPS>", strip.parent_path().c_str());
    Font font;
    font.Create(("<STRIPS>\\" + strip.filename().string()).c_str(), Font::DefaultCharset);
    int found = 0;
    for (const char* c = Font::DefaultCharset; *c != '\0'; ++c) {
        const auto character = static_cast<unsigned char>(*c);
        found += font.FindGlyph(character) != nullptr && font.FindGlyph(character)->character == character;
    }
    return found;
}

} // namespace

TEST(SampleKit, EveryFontStripOfTheSampleGivesTheReaderEveryGlyph)
{
    const int expected = int(std::char_traits<char>::length(Font::DefaultCharset));
    const fs::path strips = fs::path(FENHAVEN_SAMPLE_DIR) / "data/common/misc/fonts/Textures";
    for (const char* name : { "debug.tga", "heading.tga", "normal.tga", "symbols.tga" }) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(strips / name));
        EXPECT_EQ(GlyphsFound(strips / name), expected);
    }
}

TEST(SampleKit, StripsOfEveryFaceAndSizeReadBackGlyphForGlyph)
{
    // Small sizes crowd the glyphs and wide ones ("W", the quotation mark)
    // have gaps in their ink: both must still read as one glyph each.
    TempFolder folder;
    for (const char* file : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSerif.ttf" }) {
        for (const int size : { 9, 14, 32 }) {
            SCOPED_TRACE(testing::Message() << file << " at " << size);
            const Kit::Typeface face(Kit::DejaVuFile(file), size);
            ASSERT_TRUE(face.IsOpen());
            folder.Write("strip.tga", Kit::GlyphStripTga(face));
            EXPECT_TRUE(Kit::GlyphStripReadsBack(folder / "strip.tga"));
        }
    }
}

TEST(SampleKit, EveryProgramWritesTheSameBytesTwiceAndTheSampleStaysUnderTenMegabytes)
{
    TempFolder first, second;
    ASSERT_TRUE(WriteKitOutput(first.Path()));
    ASSERT_TRUE(WriteKitOutput(second.Path()));
    const auto firstFiles = FilesBelow(first.Path());
    const auto secondFiles = FilesBelow(second.Path());
    size_t sampleBytes = 0;
    size_t seeds = 0;
    for (const auto& [name, contents] : firstFiles) {
        const auto other = secondFiles.find(name);
        ASSERT_NE(other, secondFiles.end()) << name;
        EXPECT_TRUE(other->second == contents) << name << " differs between two runs";
        if (KeptInSample(name))
            sampleBytes += contents.size();
        else if (!name.starts_with("data/"))
            ++seeds;
    }
    EXPECT_EQ(firstFiles.size(), secondFiles.size());
    EXPECT_TRUE(firstFiles.contains("data/Startup.dat"));
    EXPECT_GT(seeds, 0u);
    EXPECT_LT(sampleBytes, 10u * 1024u * 1024u) << "sample/ keeps the packs and config.xml";
}

TEST(SampleKit, PackWriterPacksTheSubFoldersOnlyAndRefusesAFileThatNoPackTakes)
{
    TempFolder data;
    data.Write("common/settings/global.txt", "global");
    ASSERT_EQ(RunProgram(PackWriter(), data.Path()), 0);
    const std::string settings = data.Read("Settings.dat");
    ASSERT_EQ(RunProgram(PackWriter(), data.Path()), 0) << "the packs of the first run are no content";
    EXPECT_EQ(data.Read("Settings.dat"), settings);

    data.Write("common/scratch/notes.txt", "no row takes it");
    fs::remove(data / "Settings.dat");
    EXPECT_NE(RunProgram(PackWriter(), data.Path()), 0);
    EXPECT_FALSE(fs::exists(data / "Settings.dat")) << "no pack is written while a file would go missing";
}
