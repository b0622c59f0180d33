// Every button of the sample's menus reads: its text against what it is
// drawn on, at a contrast of at least 4.5 : 1 in each state the button can
// be in (normal, selected with its pulse at the faintest, disabled), as the
// kit computes it from the colours of the screen files and the mean of the
// pictures under the text.
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/TGALoader.h"
#include "tools/Kit/Contrast.h"
#include "tools/Kit/MenuLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Common = fs::path(FENHAVEN_SAMPLE_DIR) / "data/common";
const fs::path Textures = Common / "Menu/Screens/Textures";

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::unique_ptr<XmlNode> ReadXml(const fs::path& file)
{
    const std::string text = Bytes(file);
    return XmlParser().ParseText(text.c_str(), int(text.size()), file.string().c_str());
}

// A picture of the sample as the kit holds pictures.
const Kit::Picture& PictureOf(const std::string& name)
{
    static std::map<std::string, Kit::Picture> read;
    if (const auto found = read.find(name); found != read.end())
        return found->second;
    const std::string bytes = Bytes(Textures / name);
    const std::unique_ptr<Image> image
        = TGALoader::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), name.c_str());
    Kit::Picture picture(image ? image->GetWidth() : 1, image ? image->GetHeight() : 1, Kit::Rgba { 0, 0, 0, 0 });
    for (int y = 0; image && y < image->GetHeight(); ++y) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            const uint8_t* p = image->GetPixels() + y * image->GetPitch() + x * 4;
            picture.Set(x, y, Kit::Rgba { p[2], p[1], p[0], p[3] });
        }
    }
    return read.emplace(name, picture).first->second;
}

Kit::Rgba ColorOf(const XmlNode& element, const char* attribute, Kit::Rgba fallback)
{
    int r = 0, g = 0, b = 0;
    const String value = element.GetAttribute(attribute, "");
    if (std::sscanf(value.CStr(), "%d,%d,%d", &r, &g, &b) != 3)
        return fallback;
    return Kit::Rgba { uint8_t(r), uint8_t(g), uint8_t(b), 255 };
}

Kit::Area AreaOf(const XmlNode& element, const char* attribute)
{
    Kit::Area area { 0, 0, 0, 0 };
    std::sscanf(element.GetAttribute(attribute, "").CStr(), "%d,%d,%d,%d", &area.x, &area.y, &area.width, &area.height);
    return area;
}

// The middle of the picture's rectangle, where a centred line of text sits.
Kit::Area TextBand(const Kit::Area& area)
{
    return Kit::Area { area.x + area.width / 4, area.y + area.height / 4, area.width / 2, area.height / 2 };
}

struct Look
{
    Kit::Rgba text;
    float opacity;
    Kit::Rgba ground;
};

void ExpectReadable(const std::string& where, const char* state, const Look& look)
{
    const Kit::Rgba seen = Kit::Over(look.text, look.ground, look.opacity);
    EXPECT_GE(Kit::ContrastRatio(seen, look.ground), 4.5) << where << " " << state;
}

// A button of a screen: over its own picture, or without one over the
// grounds a menu of the sample stands on (the menus' background or black).
void CheckButton(const std::string& where, const XmlNode& button)
{
    const Kit::Rgba text = ColorOf(button, "color", Kit::Rgba { 255, 255, 255, 255 });
    const Kit::Rgba highlight = ColorOf(button, "highlightColor", Kit::Rgba { 254, 236, 41, 255 });
    const Kit::Rgba disabled = ColorOf(button, "disabledColor", Kit::Rgba { 101, 38, 0, 255 });
    const Kit::Rgba tint = ColorOf(button, "disabledButtonColor", Kit::Rgba { 255, 255, 255, 255 });
    const float pulse = float(std::atoi(button.GetAttribute("highLightAlphaBase", "155").CStr())) / 255.0f;
    const bool canBeOn = button.GetAttribute("enabled", "") != "false";
    std::vector<std::pair<Kit::Rgba, Kit::Rgba>> grounds; // plain, highlighted
    const Kit::Rgba black { 0, 0, 0, 255 };
    if (button.FindAttribute("texture") != nullptr) {
        const Kit::Rgba plain = Kit::MeanColor(
            PictureOf(button.GetAttribute("texture", "").CStr()), TextBand(AreaOf(button, "textureRect")), black);
        Kit::Rgba lit = plain;
        if (button.FindAttribute("highlightTexture") != nullptr) {
            lit = Kit::MeanColor(PictureOf(button.GetAttribute("highlightTexture", "").CStr()),
                TextBand(AreaOf(button, "highlightRect")), black);
        }
        grounds.emplace_back(plain, lit);
    } else {
        const Kit::Rgba menus = Kit::MeanColor(PictureOf("menu_bkg.tga"), Kit::Area { 0, 0, 1024, 768 }, black);
        grounds.emplace_back(menus, menus);
        grounds.emplace_back(black, black);
    }
    for (const auto& [plain, lit] : grounds) {
        ExpectReadable(where, "disabled", Look { disabled, 1.0f, Kit::Tinted(plain, tint) });
        if (!canBeOn)
            continue;
        ExpectReadable(where, "normal", Look { text, 1.0f, plain });
        ExpectReadable(where, "selected", Look { highlight, pulse, lit });
    }
}

void CheckButtonsBelow(const std::string& file, const XmlNode& node)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const XmlNode& child = *node.GetChildAt(i);
        const String kind = child.GetName();
        const bool button = kind == "Button" || kind == "AdvancedButton" || kind == "WrappableButton";
        if (button && child.FindAttribute("text") != nullptr)
            CheckButton(file + ": " + child.GetAttribute("name", "").CStr(), child);
        CheckButtonsBelow(file, child);
    }
}

} // namespace

TEST(SampleMenus, EveryButtonTextReadsInEveryStateOfItsButton)
{
    int screens = 0;
    for (const auto& entry : fs::directory_iterator(Common / "Menu/Screens")) {
        if (entry.path().extension() != ".xml")
            continue;
        const std::unique_ptr<XmlNode> root = ReadXml(entry.path());
        ASSERT_TRUE(root) << entry.path();
        CheckButtonsBelow(entry.path().filename().string(), *root);
        ++screens;
    }
    EXPECT_GT(screens, 10);
}

// The message box's answers are text buttons drawn on the box's panel, low
// in it, grey (85, 85, 85) while disabled.
TEST(SampleMenus, TheMessageBoxAnswersReadOnTheirPanels)
{
    const std::unique_ptr<XmlNode> layout = ReadXml(Common / "Menu/Settings/MessageBox.xml");
    ASSERT_TRUE(layout);
    const XmlNode* buttons = layout->GetChild("PcButtons");
    ASSERT_NE(buttons, nullptr);
    const Kit::Picture& atlas = PictureOf("messagebox.tga");
    for (const Kit::Area& panel : { Kit::MenuLook::BigPanel, Kit::MenuLook::SmallPanel }) {
        const Kit::Rgba ground = Kit::MeanColor(
            atlas, Kit::Area { panel.x + 20, panel.y + panel.height - 60, panel.width - 40, 30 }, Kit::Rgba {});
        for (const char* name : { "FirstTextButton", "SecondTextButton" }) {
            const XmlNode* answer = buttons->GetChild(name);
            ASSERT_NE(answer, nullptr) << name;
            const float pulse = float(std::atoi(answer->GetAttribute("highLightAlphaBase", "155").CStr())) / 255.0f;
            ExpectReadable(
                name, "normal", Look { ColorOf(*answer, "color", Kit::Rgba { 255, 255, 255, 255 }), 1.0f, ground });
            ExpectReadable(name, "selected",
                Look { ColorOf(*answer, "highlightColor", Kit::Rgba { 254, 236, 41, 255 }), pulse, ground });
            ExpectReadable(name, "disabled", Look { Kit::Rgba { 85, 85, 85, 255 }, 1.0f, ground });
        }
    }
}

TEST(SampleMenus, ContrastRunsFromOneForEqualColoursToTwentyOneForBlackOnWhite)
{
    const Kit::Rgba white { 255, 255, 255, 255 };
    const Kit::Rgba black { 0, 0, 0, 255 };
    EXPECT_DOUBLE_EQ(Kit::ContrastRatio(white, white), 1.0);
    EXPECT_NEAR(Kit::ContrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(Kit::ContrastRatio(Kit::Rgba { 118, 118, 118, 255 }, white), 4.54, 0.01);
    EXPECT_EQ(Kit::Over(black, white, 0.5f).r, 128);
    Kit::Picture half(2, 1, white);
    half.Set(1, 0, Kit::Rgba { 0, 0, 0, 0 });
    EXPECT_EQ(Kit::MeanColor(half, Kit::Area { 0, 0, 2, 1 }, black).g, 128) << "a clear pixel shows the ground";
}

namespace {

std::vector<int> TextIds(const fs::path& table)
{
    std::vector<int> ids;
    std::ifstream in(table, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            ids.push_back(std::atoi(line.c_str()));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// A player who picks German on the language screen meets no missing text:
// the German table has a row for every row of the English one, and neither
// names a text twice.
TEST(SampleMenus, TheGermanTableHasEveryTextOfTheEnglishOne)
{
    const std::vector<int> english = TextIds(Common / "text_english.csv");
    const std::vector<int> german = TextIds(Common / "text_german.csv");
    EXPECT_EQ(std::adjacent_find(english.begin(), english.end()), english.end()) << "an English text twice";
    EXPECT_EQ(std::adjacent_find(german.begin(), german.end()), german.end()) << "a German text twice";
    std::vector<int> missing;
    std::set_difference(english.begin(), english.end(), german.begin(), german.end(), std::back_inserter(missing));
    for (const int id : missing)
        ADD_FAILURE() << "text " << id << " has no German row";
}

// A screen that names a text by its id shows it: the id has a row in the
// English table (and so in the German one, above).
TEST(SampleMenus, EveryTextAScreenNamesByIdIsInTheTable)
{
    const std::vector<int> english = TextIds(Common / "text_english.csv");
    const std::regex named("%([0-9]+)%");
    int ids = 0;
    for (const auto& entry : fs::directory_iterator(Common / "Menu/Screens")) {
        if (entry.path().extension() != ".xml")
            continue;
        const std::string text = Bytes(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it, ++ids) {
            EXPECT_TRUE(std::binary_search(english.begin(), english.end(), std::stoi((*it)[1].str())))
                << entry.path().filename().string() << " names text " << (*it)[1].str();
        }
    }
    EXPECT_GT(ids, 20);
}
