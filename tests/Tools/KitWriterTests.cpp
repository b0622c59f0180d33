// The kit's writers, read back with the game's own readers: pictures with
// the TGA reader, text tables with the text manager, menu XML with the XML
// parser and packs with the file system.
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/TGALoader.h"
#include "Library/Text/TextManager.h"
#include "Support/FileSystemFixture.h"
#include "tools/Kit/DataPackFolder.h"
#include "tools/Kit/MenuXml.h"
#include "tools/Kit/Picture.h"
#include "tools/Kit/TextTable.h"
#include "tools/Kit/Typeface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Copies the bytes into the vector the reader takes. The result can be null, so a test asserts it
// before use.
std::unique_ptr<Image> ReadTga(const std::string& file)
{
    return TGALoader::Decode(std::vector<uint8_t>(file.begin(), file.end()), "kit.tga");
}

} // namespace

TEST(KitPicture, EveryKindOfFileReadsBackPixelForPixel)
{
    // A picture with runs (the flat ground) and single pixels (the noise
    // band), so that both kinds of run-length packet are written.
    Kit::Picture picture(37, 5, Kit::Rgba { 10, 20, 30, 255 });
    picture.FillRect(3, 1, 30, 3, Kit::Rgba { 200, 100, 50, 255 });
    picture.Noise(5, 40);
    // The corner pixel is set after the noise, so nothing drawn later changes it. Its alpha of 128
    // shows whether a kind of file really carries alpha.
    picture.Set(36, 4, Kit::Rgba { 1, 2, 3, 128 });
    for (const auto kind :
        { Kit::Picture::Tga::Rgb24RunLength, Kit::Picture::Tga::Rgba32RunLength, Kit::Picture::Tga::Rgba32 }) {
        SCOPED_TRACE(int(kind));
        const std::unique_ptr<Image> image = ReadTga(picture.TgaFile(kind));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->GetWidth(), 37);
        // The 24-bit kind stores no alpha and must read back as opaque: the corner's 128 comes
        // back as 128 from the two 32-bit kinds and as 255 from this one.
        const bool alpha = kind != Kit::Picture::Tga::Rgb24RunLength;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 37; ++x) {
                // Rows are stepped by the image's pitch, which need not equal 37 * 4 = 148. The
                // decoded bytes stand in the order blue, green, red, alpha.
                const uint8_t* read = image->GetPixels() + y * image->GetPitch() + x * 4;
                const Kit::Rgba drawn = picture.At(x, y);
                ASSERT_EQ(read[0], drawn.b);
                ASSERT_EQ(read[1], drawn.g);
                ASSERT_EQ(read[2], drawn.r);
                ASSERT_EQ(read[3], alpha ? drawn.a : 255) << x << ", " << y;
            }
        }
    }
}

TEST(KitPicture, ShapesBlendTheirEdgesAndStayInsideThePicture)
{
    // The shapes are laid over each other in turn, so each expected value below depends on what
    // was drawn before it.
    Kit::Picture picture(20, 20, Kit::Rgba { 0, 0, 0, 0 });
    picture.Disc(10.0f, 10.0f, 6.3f, Kit::Rgba { 255, 255, 255, 255 });
    picture.Disc(0.0f, 0.0f, 30.0f, Kit::Rgba { 0, 0, 255, 10 }); // past every edge
    // An alpha of 10 leaves 245/255 of what lies beneath: 255 becomes 245 in red and green. The
    // disc's radius of 30 reaches beyond the far corner, about 28 away, so the whole picture gets
    // this layer.
    EXPECT_EQ(picture.At(10, 10).r, 255 - 10); // inside: the faint blue laid over white
    // The first disc ends at x = 10 + 6.3 = 16.3, which falls within this pixel's neighbourhood,
    // so its red lies between nothing and the full 245.
    const int edge = picture.At(16, 10).r; // on the rim: partly covered
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255 - 10);
    picture.Ring(10.0f, 10.0f, 3.0f, 6.0f, Kit::Rgba { 255, 0, 0, 255 });
    EXPECT_EQ(picture.At(10, 10).g, 245) << "the ring's hole keeps what was there";
    // This point is 5 from the centre, between the ring's radii of 3 and 6, so opaque red replaces
    // the white and green drops from 245 to 0.
    EXPECT_EQ(picture.At(10, 5).g, 0);
}

TEST(KitTypeface, CodePage1252BytesMapToTheirCharacters)
{
    struct Case
    {
        unsigned char byte;
        uint32_t character;
    };
    // Bytes from 0x80 to 0x9F are where the code page departs from Unicode's first 256 characters,
    // such as 0x80 for the euro sign. 0x81 has no character there and passes through unchanged, as
    // do the bytes from 0xA0 up.
    for (const Case c :
        { Case { 'A', 'A' }, Case { 0x80, 0x20AC }, Case { 0x8A, 0x160 }, Case { 0x8C, 0x152 }, Case { 0x92, 0x2019 },
            Case { 0x9C, 0x153 }, Case { 0x9F, 0x178 }, Case { 0x81, 0x81 }, Case { 0xE9, 0xE9 }, Case { 0xFF, 0xFF } })
        EXPECT_EQ(Kit::Typeface::CodePoint(c.byte), c.character) << int(c.byte);
}

TEST(KitTypeface, TextIsDrawnOnItsBaselineWithTheFontsAdvance)
{
    const Kit::Typeface face(Kit::DejaVuFile("DejaVuSans.ttf"), 20);
    ASSERT_TRUE(face.IsOpen());
    Kit::Picture picture(200, 40, Kit::Rgba { 0, 0, 0, 255 });
    const int width = picture.DrawText(face, "Hl", 10, 30, Kit::Rgba { 255, 255, 255, 255 });
    EXPECT_EQ(width, face.TextWidth("Hl"));
    int lowest = 0, rightmost = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Only pixels more than about half lit count, so the faint smoothing at a letter's
            // edge does not move the measured limits.
            if (picture.At(x, y).r > 128) {
                lowest = std::max(lowest, y);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_EQ(lowest, 29) << "letters without descenders end on the row above the baseline";
    EXPECT_LE(rightmost, 10 + width);
    // A font that cannot be opened leaves a closed face and throws nothing, so callers have to ask
    // IsOpen.
    EXPECT_FALSE(Kit::Typeface("/no/such/font.ttf", 12).IsOpen());
}

// The fixture supplies the folder that the test writes to and the file system reaches as <PP>.
class KitTextTable : public FileSystemFixture
{
};

TEST_F(KitTextTable, RowsEndInCarriageReturnsAndReadBackWithTheirSigns)
{
    Kit::TextTable table;
    table.Add(10, "plain", "a note");
    table.Add(11, "one; two", "semicolon");
    table.Add(12, "say \"hello\"", "quotes; and a semicolon");
    table.Add(13, "caf\xE9", "code page 1252");
    // The refused row must leave no trace: the count of line ends and HasText(14) below both rely
    // on that.
    EXPECT_FALSE(table.Add(14, "two\r\nlines", "")) << "a line end cannot be read back";
    const std::string csv = table.Csv();
    // The header's 12 characters and its two line-end bytes make the 14 compared.
    EXPECT_EQ(csv.substr(0, 14), "ID;Text;Note\r\n");
    size_t lineFeeds = 0;
    for (size_t at = csv.find('\n'); at != std::string::npos; at = csv.find('\n', at + 1)) {
        ++lineFeeds;
        // Looking one byte back is in range because the header puts text before the first line
        // feed.
        EXPECT_EQ(csv[at - 1], '\r');
    }
    // One header and the four accepted rows.
    EXPECT_EQ(lineFeeds, 5u);

    folder.Write("text.csv", csv);
    TextManager* texts = TextManager::Instance();
    // The text manager is one shared instance, so it is emptied before loading and again at the
    // end. The first call also covers an earlier test that stopped at a failed ASSERT before its
    // own clean-up.
    texts->Clear();
    ASSERT_TRUE(texts->LoadFile("<PP>\\text.csv"));
    EXPECT_EQ(std::string(texts->GetText(10).CStr()), "plain");
    EXPECT_EQ(std::string(texts->GetText(11).CStr()), "one; two");
    EXPECT_EQ(std::string(texts->GetText(12).CStr()), "say \"hello\"");
    EXPECT_EQ(std::string(texts->GetText(13).CStr()), "caf\xE9");
    EXPECT_FALSE(texts->HasText(14));
    texts->Clear();
}

TEST(KitMenuXml, AttributesComeBackAsWrittenThroughTheParser)
{
    Kit::XmlElement screen("Screen");
    screen.Set("OnLoad", "ChangeBackground");
    // Add returns the new child and Set returns the element it was called on, so the chain fills
    // the button and not the screen.
    screen.Add("Button").Set("name", "play").Set("text", "Fish & chips \"hot\"").Set("OnSelect", "Say it's 5 > 4");
    screen.Add("Logic").Set("name", "MainMenuLogic").Set("both", "\"'");
    const std::string text = screen.Text();
    XmlParser parser;
    const std::unique_ptr<XmlNode> root = parser.ParseText(text.c_str(), int(text.size()), "kit.xml");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_EQ(std::string(root->FindAttribute("OnLoad")->value.CStr()), "ChangeBackground");
    const XmlNode* button = root->GetChildAt(0);
    EXPECT_EQ(std::string(button->FindAttribute("text")->value.CStr()), "Fish & chips \"hot\"");
    EXPECT_EQ(std::string(button->FindAttribute("OnSelect")->value.CStr()), "Say it's 5 > 4");
    EXPECT_EQ(std::string(root->GetChildAt(1)->FindAttribute("name")->value.CStr()), "MainMenuLogic");
    // A value with one kind of quote can be enclosed in the other kind. With both kinds the
    // attribute alone is left out, and the element keeps its name.
    EXPECT_FALSE(root->GetChildAt(1)->HasAttribute("both")) << "no quoting carries both quotes";
}

// A part made by a shared helper and renamed afterwards: the screen's
// code finds the item by the later name alone.
TEST(KitMenuXml, AnAttributeSetAgainTakesTheLaterValueOnce)
{
    Kit::XmlElement heading("Button");
    heading.Set("name", "title").Set("text", "%Category%").Set("name", "category");
    const std::string text = heading.Text();
    EXPECT_EQ(text.find("title"), std::string::npos) << text;
    // Equal first and last positions mean a single occurrence. Both would also be equal if there
    // were none, which the next check rules out, as npos is less than no position.
    EXPECT_EQ(text.find("name="), text.rfind("name=")) << text;
    EXPECT_LT(text.find("name="), text.find("text=")) << "in its first place: " << text;
    // The parser is a temporary that is gone after this statement, so the returned tree has to
    // stand without it.
    const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), int(text.size()), "kit.xml");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->GetAttribute("name", "").CStr(), "category");
}

TEST(KitMenuXml, ASectionFilledAfterItsSiblingsWereAddedKeepsItsChildren)
{
    // Enough siblings to make any growing storage move the first.
    Kit::XmlElement screen("Screen");
    // This reference is used after 40 more calls of Add, so an element must stay at its address
    // while its parent grows. If it moved, the item would be added through a dangling reference.
    Kit::XmlElement& first = screen.Add("First");
    for (int i = 0; i < 40; ++i)
        screen.Add("Sibling");
    first.Add("Item").Set("name", "kept");
    const std::string text = screen.Text();
    const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), int(text.size()), "kit.xml");
    ASSERT_TRUE(root);
    // Children keep the order in which they were added, so index 0 is still the section.
    ASSERT_EQ(root->GetChildAt(0)->GetChildCount(), 1) << text;
    EXPECT_STREQ(root->GetChildAt(0)->GetChildAt(0)->GetAttribute("name", "").CStr(), "kept");
}

class KitDataPack : public FileSystemFixture
{
};

TEST_F(KitDataPack, FilesBelowTheFolderAreFoundUnderThePrefix)
{
    // Written before a.txt although it sorts after it, so the listing cannot pass by following the
    // order of creation.
    folder.Write("content/settings/cow.txt", std::string(3000, 'c'));
    folder.Write("content/a.txt", "first");
    const auto files = Kit::FilesBelow(folder / "content");
    ASSERT_TRUE(files);
    EXPECT_EQ(*files, (std::vector<std::filesystem::path> { "a.txt", "settings/cow.txt" })) << "in name order";
    const auto pack = Kit::PackFiles(folder / "content", *files, "data\\common");
    ASSERT_TRUE(pack);
    EXPECT_EQ(Kit::PackFiles(folder / "content", *files, "data\\common"), pack) << "the same files, the same bytes";
    // The pack is binary and may hold zero bytes, so the string is built from both ends and not
    // from a bare pointer.
    folder.Write("sample.dat", std::string(pack->begin(), pack->end()));
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile("<PP>/sample.dat", 0));
    // With the source files gone, the contents read next can only come from the pack. The missing
    // folder also serves the two failure checks at the end.
    std::filesystem::remove_all(folder / "content");
    EXPECT_EQ(Contents("data\\common\\settings\\cow.txt"), std::string(3000, 'c'));
    // The pack was made with a backslash prefix, yet either kind of slash must find its files.
    EXPECT_EQ(Contents("data/common/a.txt"), "first");
    EXPECT_FALSE(Kit::FilesBelow(folder / "content"));
    EXPECT_FALSE(Kit::PackFiles(folder / "content", *files, "")) << "a file that cannot be read";
}
