// The sample the kit writes: its fonts as the game reads them, and the
// programs' output, the same bytes on every run and small enough to keep.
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

// Runs every program that writes the sample into the folder; false when
// one of them fails.
bool WriteSample(const fs::path& data)
{
    std::istringstream programs(FENHAVEN_SAMPLE_PROGRAMS);
    for (std::string program; std::getline(programs, program, '|');) {
        if (std::system(("'" + program + "' '" + data.string() + "' > /dev/null").c_str()) != 0)
            return false;
    }
    return true;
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
    const fs::path strips = fs::path(FENHAVEN_SOURCE_DIR) / "sample/data/common/misc/fonts/Textures";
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

TEST(SampleKit, TwoRunsWriteTheSameBytesAndStayUnderTenMegabytes)
{
    TempFolder first, second;
    ASSERT_TRUE(WriteSample(first.Path()));
    ASSERT_TRUE(WriteSample(second.Path()));
    const auto firstFiles = FilesBelow(first.Path());
    const auto secondFiles = FilesBelow(second.Path());
    ASSERT_FALSE(firstFiles.empty());
    size_t bytes = 0;
    for (const auto& [name, contents] : firstFiles) {
        const auto other = secondFiles.find(name);
        ASSERT_NE(other, secondFiles.end()) << name;
        EXPECT_TRUE(other->second == contents) << name << " differs between two runs";
        bytes += contents.size();
    }
    EXPECT_EQ(firstFiles.size(), secondFiles.size());
    EXPECT_LT(bytes, 10u * 1024u * 1024u);
}
