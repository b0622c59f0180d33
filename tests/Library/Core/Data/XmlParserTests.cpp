#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlParser.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::unique_ptr<XmlNode> Parse(const std::string& text)
{
    XmlParser parser;
    return parser.ParseText(text.data(), static_cast<int>(text.size()), "test.xml");
}

std::string AttributesOf(const XmlNode& node)
{
    std::string all;
    for (int i = 0; i < node.GetAttributeCount(); ++i)
        all += std::string(node.GetAttributeAt(i).name.CStr()) + "=" + node.GetAttributeAt(i).value.CStr() + ";";
    return all;
}

} // namespace

TEST(XmlParser, ReadsElementsAttributesAndChildrenInDocumentOrder)
{
    const auto root = Parse("<!-- before -->\n"
                            "<Config version=\"2\">\n"
                            "  <Common>\n"
                            "    <!-- a <Screen/> in a comment is no element -->\n"
                            "    <GameState name=\"Logo\" level=\"yard\" level=\"town\"/>\n"
                            "    <Screen width='800' height=\"600\"></Screen>\n"
                            "  </Common>\n"
                            "  <Pc/>\n"
                            "  <Pc name=\"second\"/>\n"
                            "</Config>\n");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsNamed("Config"));
    ASSERT_EQ(root->GetChildCount(), 3);
    EXPECT_EQ(root->GetChild("Pc"), root->GetChildAt(1));
    EXPECT_FALSE(root->HasChild("config"));

    const XmlNode* common = root->GetChild("Common");
    ASSERT_NE(common, nullptr);
    ASSERT_EQ(common->GetChildCount(), 2);
    const XmlNode* state = common->GetChildAt(0);
    EXPECT_EQ(AttributesOf(*state), "name=Logo;level=yard;level=town;");
    EXPECT_EQ(state->GetAttribute("level", ""), "yard");
    EXPECT_EQ(state->GetChildCount(), 0);
    const XmlNode* screen = common->GetChildAt(1);
    EXPECT_EQ(screen->GetAttributeInt("width", 0), 800);
    EXPECT_EQ(screen->GetAttributeInt("height", 0), 600);
    EXPECT_EQ(screen->GetChildCount(), 0);
}

TEST(XmlParser, AttributeValuesKeepQuotedTextAndMapBrackets)
{
    const std::string longText(300, 'x');
    const auto root = Parse("<Item"
                            " a='single \"quoted\"'"
                            " b=\"double 'quoted'\""
                            " text=\"[color 255 0 0 255]Warning[/color] a<b>c\""
                            " long=\""
        + longText + "\"\n\t c = \"spaced\"/>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetAttribute("a", ""), "single \"quoted\"");
    EXPECT_EQ(root->GetAttribute("b", ""), "double 'quoted'");
    EXPECT_EQ(root->GetAttribute("text", ""), "<color 255 0 0 255>Warning</color> a<b>c");
    EXPECT_EQ(root->GetAttribute("long", ""), longText.c_str());
    EXPECT_EQ(root->GetAttribute("c", ""), "spaced");
}

// The reader takes name="value", tags and element text in one pass each;
// every other form goes token by token and must read as it always has.
TEST(XmlParser, UncommonFormsReadTokenByToken)
{
    struct Case
    {
        const char* text;
        const char* attributes; // of the root
        const char* children; // names of the root's children
    };
    const Case cases[] = {
        { "<a b=c\"d\" e = 'f' g=\"[x]\"/>", "b=cd;e=f;g=<x>;", "" },
        { "<a na\"me\"=\"v\" x/y=\"1\" z=\"2\"/>", "name=v;x/y=1;z=2;", "" },
        { "<r>text \"a<b>\" more<c/><!-- a -- <d/> --><e/></r>", "", "c,e," },
        { "<r\n\tk\n=\n\"v\"\n>\n</r\n>", "k=v;", "" },
        { "<a k=\"v\"/><!-- a comment the text ends in", "k=v;", "" },
    };
    for (const Case& c : cases) {
        const auto root = Parse(c.text);
        ASSERT_NE(root, nullptr) << c.text;
        EXPECT_EQ(AttributesOf(*root), c.attributes) << c.text;
        std::string children;
        for (int i = 0; i < root->GetChildCount(); ++i)
            children += std::string(root->GetChildAt(i)->GetName().CStr()) + ",";
        EXPECT_EQ(children, c.children) << c.text;
    }
    // A NUL ends a name or a value, as it ends a C text.
    const std::string withNul("<a k=\"v\0w\" n\0m=\"x\"/>", 20);
    const auto root = Parse(withNul);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(AttributesOf(*root), "k=v;n=x;");
}

// Comments, names and values are searched many characters at a time; each
// length and position must read as one character at a time would, and the
// bracket mapping must stop at the value's end.
TEST(XmlParser, LongAndShortRunsReadTheSameAtEveryLength)
{
    for (int n = 0; n <= 40; ++n) {
        std::string comment, name = "n", value, mapped;
        for (int i = 0; i < n; ++i) {
            comment += i % 3 == 0 ? "-" : i % 3 == 1 ? ">" : "x";
            name += static_cast<char>('a' + i % 26);
            value += i % 5 == 0 ? "[" : i % 5 == 4 ? "]" : "v";
            mapped += i % 5 == 0 ? "<" : i % 5 == 4 ? ">" : "v";
        }
        const std::string text
            = "<r><!--" + comment + "--><e k=\"" + value + "\" " + name + "='x]' z]=\"[\"/>" + "</r>";
        const auto root = Parse(text);
        ASSERT_NE(root, nullptr) << text;
        ASSERT_EQ(root->GetChildCount(), 1) << text;
        EXPECT_EQ(AttributesOf(*root->GetChildAt(0)), "k=" + mapped + ";" + name + "=x>;z]=<;") << text;
        // The same element cut short, at every point of its value.
        const std::string cut = "<e k=\"" + value;
        EXPECT_EQ(Parse(cut), nullptr) << cut;
    }
}

// The tree reads its names and values in its own copy of the text, so it
// outlives both the parser and the caller's text; a value set later (menu
// macros) is copied in too, not pointed at.
TEST(XmlParser, TheTreeOwnsEveryTextItHolds)
{
    std::unique_ptr<XmlNode> root;
    {
        std::string text
            = "<Menu title=\"Main\"><Button text='[b]Go[/b]' name=\"go\"/><Image\tfile=\"a.tga\"></Image></Menu>";
        XmlParser parser;
        root = parser.ParseText(text.data(), static_cast<int>(text.size()), "test.xml");
        text.assign(text.size(), 'x');
    }
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetName().CStr(), "Menu");
    EXPECT_EQ(AttributesOf(*root), "title=Main;");
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_EQ(AttributesOf(*root->GetChildAt(0)), "text=<b>Go</b>;name=go;");
    EXPECT_TRUE(root->GetChildAt(1)->IsNamed("Image"));
    {
        String macroValue("a value set from a String that is gone again");
        root->GetChildAt(0)->SetAttributeValue(1, macroValue);
        macroValue = "overwritten";
    }
    EXPECT_EQ(root->GetChildAt(0)->GetAttribute("name", ""), "a value set from a String that is gone again");
    // A caller that keeps a value keeps a String of its own.
    const String kept = root->GetChildAt(1)->GetAttributeAt(0).value;
    root.reset();
    EXPECT_EQ(kept, "a.tga");
}

// A document of many small elements needs more memory for its nodes than
// its first block holds; one parser reads documents in turn, and neither a
// later tree nor a refused document disturbs a tree handed out before.
TEST(XmlParser, TreesOutgrowTheirFirstBlockAndOutliveTheNextDocuments)
{
    constexpr int kElements = 5000;
    std::string text = "<r>";
    for (int i = 0; i < kElements; ++i)
        text += "<a k=\"" + std::to_string(i) + "\"><b/></a>";
    text += "</r>";
    XmlParser parser;
    const auto first = parser.ParseText(text.data(), static_cast<int>(text.size()), "many.xml");
    const auto second = parser.ParseText("<s t=\"u\"/>", 10, "second.xml");
    EXPECT_EQ(parser.ParseText("<r><a>", 6, "cut.xml"), nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetAttribute("t", ""), "u");
    ASSERT_EQ(first->GetChildCount(), kElements);
    for (const int i : { 0, kElements / 2, kElements - 1 }) {
        const XmlNode& element = *first->GetChildAt(i);
        EXPECT_EQ(element.GetAttributeInt("k", -1), i);
        ASSERT_EQ(element.GetChildCount(), 1);
        EXPECT_TRUE(element.GetChildAt(0)->IsNamed("b"));
    }
}

TEST(XmlParser, TypedAttributesFallBackOnlyWhenAbsent)
{
    const auto root = Parse("<a i=\"-12\" f=\"2.5\" yes=\"TRUE\" no=\"1\" word=\"x\"/>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetAttributeInt("i", 7), -12);
    EXPECT_EQ(root->GetAttributeInt("word", 7), 0);
    EXPECT_EQ(root->GetAttributeInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(root->GetAttributeFloat("f", 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(root->GetAttributeFloat("missing", 1.0f), 1.0f);
    EXPECT_TRUE(root->GetAttributeBool("yes", false));
    EXPECT_FALSE(root->GetAttributeBool("no", true));
    EXPECT_TRUE(root->GetAttributeBool("missing", true));
    EXPECT_EQ(root->GetAttribute("missing", "fallback"), "fallback");
    EXPECT_TRUE(root->HasAttribute("word"));
    EXPECT_FALSE(root->HasAttribute("Word"));
}

TEST(XmlParser, TheLastTopLevelElementIsTheRoot)
{
    const auto root = Parse("<first><child/></first>text between<second/>");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsNamed("second"));
}

TEST(XmlParser, MalformedDocumentsAreRefusedWithALogLine)
{
    std::string deep;
    for (int i = 0; i <= XmlParser::MaxDepth; ++i)
        deep += "<a>";
    const std::string cases[] = {
        "",
        "only text, no element",
        "<a",
        "<a b",
        "<a b=",
        "<a b=\"c\"",
        "<a b=\"unterminated/>",
        "<a><b/>",
        "<a></a",
        "<a></b>",
        "</a>",
        "<a/></a>",
        "<a><!-- never closed </a>",
        deep,
    };
    for (const std::string& text : cases) {
        const int errors = Debug::Instance()->GetErrorCount();
        EXPECT_EQ(Parse(text), nullptr) << text;
        EXPECT_GT(Debug::Instance()->GetErrorCount(), errors) << text;
    }
}

class XmlParserFile : public FileSystemFixture
{
};

TEST_F(XmlParserFile, ParseFileReadsThroughTheFileSystemAndRefusesAMissingFile)
{
    folder.Write("Menu/main.xml", "<Menu><Button command=\"SwitchState\"/></Menu>");
    XmlParser parser;
    const auto root = parser.ParseFile("<PP>\\menu\\Main.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChild("Button")->GetAttribute("command", ""), "SwitchState");
    EXPECT_EQ(parser.ParseFile("<PP>\\missing.xml"), nullptr);
}
