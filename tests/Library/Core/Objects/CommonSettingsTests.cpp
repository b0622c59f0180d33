/*
 * Loads small XML configurations into a CommonSettings and checks what it then holds, followed by
 * its serialized form and its language tables. LoadConfig reads one named section per call into
 * the same object, so the tests load Common first and a platform section after it, whose values
 * lie over the earlier ones. The fixture writes the file and hands back its path. The malformed
 * case runs in a child process because it ends the program.
 */
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Data/ObjectSettings.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Platform/System/Platform.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Common holds a second GameState that must lose to the first, and a Name attribute that must not
// count as a parameter. Pc gives a Screen without a height, and Mac a GameState with one new
// parameter.
const char* const config = "<Config>\n"
                           "  <Common>\n"
                           "    <GameState name=\"LogoState\" level=\"yard\" Name=\"ignored\" mode=\"dress\"/>\n"
                           "    <GameState name=\"NotTheFirst\"/>\n"
                           "    <ProjectPath name=\"data\\fenhaven\"/>\n"
                           "    <CommonPath name=\"data\\common\"/>\n"
                           "    <BreakPoint value=\"77\"/>\n"
                           "  </Common>\n"
                           "  <Pc>\n"
                           "    <Screen width=\"800\" vsync=\"False\"/>\n"
                           "  </Pc>\n"
                           "  <Mac>\n"
                           "    <GameState name=\"MacState\" extra=\"1\"/>\n"
                           "  </Mac>\n"
                           "</Config>\n";

class CommonSettingsConfig : public FileSystemFixture
{
protected:
    // Returns the path of the file just written in the form LoadConfig is given, with a PP prefix
    // and backslashes, so the tests also go through the path translation.
    std::string Write(const char* text) const
    {
        folder.Write("data/common/config.xml", text);
        return "<PP>\\data\\common\\config.xml";
    }

    // GoogleTest builds a new fixture for each test, so nothing loaded in one test is left for the
    // next.
    CommonSettings settings;
};

// Joins the pairs in the order the settings hold them, so one comparison checks names, values and
// order. Without parameters it gives an empty string.
std::string Parameters(const CommonSettings& settings)
{
    std::string all;
    for (const auto& [name, value] : settings.GetStartStateParameters())
        all += std::string(name.CStr()) + "=" + value.CStr() + ";";
    return all;
}

} // namespace

TEST_F(CommonSettingsConfig, ThePcSectionOverridesOnlyWhatItNames)
{
    const std::string path = Write(config);
    EXPECT_TRUE(settings.LoadConfig(path.c_str(), "Common"));
    EXPECT_FALSE(settings.IsGameMode());
    EXPECT_TRUE(settings.LoadConfig(path.c_str(), "Pc"));
    EXPECT_EQ(settings.GetStartStateName(), "LogoState");
    EXPECT_EQ(Parameters(settings), "level=yard;mode=dress;");
    EXPECT_EQ(settings.GetProjectPath(), "data\\fenhaven");
    EXPECT_EQ(settings.GetCommonPath(), "data\\common");
    EXPECT_EQ(settings.GetBreakPointValue(), 77);
    EXPECT_TRUE(settings.IsGameMode());
    EXPECT_EQ(settings.GetScreenWidth(), 800);
    // Pc names no height, so the default of 768 stays beside the new width of 800.
    EXPECT_EQ(settings.GetScreenHeight(), 768);
    EXPECT_FALSE(settings.GetVerticalSync());

    // A later GameState replaces the name and adds its parameters.
    EXPECT_TRUE(settings.LoadConfig(path.c_str(), "Mac"));
    EXPECT_EQ(settings.GetStartStateName(), "MacState");
    EXPECT_EQ(Parameters(settings), "level=yard;mode=dress;extra=1;");

    settings.Clear();
    EXPECT_EQ(settings.GetStartStateName(), "");
    EXPECT_EQ(Parameters(settings), "");
    EXPECT_EQ(settings.GetProjectPath(), "");
    EXPECT_EQ(settings.GetFontsFolder(), "");
}

TEST_F(CommonSettingsConfig, WithoutAScreenTheGameRunsInToolModeAtTheDefaultSize)
{
    const std::string path = Write("<Config><Common><GameState name=\"Logo\"/></Common></Config>");
    EXPECT_TRUE(settings.LoadConfig(path.c_str(), "Common"));
    EXPECT_FALSE(settings.LoadConfig(path.c_str(), "Pc"));
    // A missing section and a missing file both return false and leave what Common set, as the
    // last check of the start state shows.
    EXPECT_FALSE(settings.LoadConfig("<PP>\\missing.xml", "Common"));
    EXPECT_FALSE(settings.IsGameMode());
    EXPECT_EQ(settings.GetScreenWidth(), 1024);
    EXPECT_EQ(settings.GetScreenHeight(), 768);
    EXPECT_TRUE(settings.GetVerticalSync());
    EXPECT_EQ(settings.GetStartStateName(), "Logo");
}

TEST_F(CommonSettingsConfig, AMalformedConfigurationStopsTheProgramNamingTheFile)
{
    const std::string path = Write("<Config><Common><Screen width=\"800\"</Common></Config>");
    // EXPECT_EXIT runs the block in a child process, so neither the hook nor the exit touches the
    // other tests. It matches the pattern against stderr, which is why the hook prints the box
    // text there.
    EXPECT_EXIT(
        {
            Platform::SetMessageBoxHook(
                [](const char* text) -> int { return std::fprintf(stderr, "box: %s", text) > 0; });
            settings.LoadConfig(path.c_str(), "Common");
        },
        testing::ExitedWithCode(1), "box: CommonSettings: the configuration <.*config.xml> cannot be read");
}

TEST(CommonSettings, SerializesTheTuningValuesInOrder)
{
    CommonSettings source;
    source.SetQuality(CommonSettings::QualityLow);
    source.SetGameSpeedFactor(2.5f);
    source.SetGamePaused(true);
    source.SetPhysicsActive(false);
    source.SetFixedFrameRate(true);
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject("Common Settings", source);
    const std::string written = text.Text();
    size_t at = written.find("[CommonSettings] \"Common Settings\"");
    for (const char* field : { "minGameElemDisplayDist", "quality", "gameSpeedFactor", "gameIsPaused", "physicsActive",
             "gameIsFixedFrameRate" }) {
        // The first occurrence of each name must lie beyond that of the name before it, starting
        // from the group header.
        const size_t next = written.find(field);
        EXPECT_GT(next, at) << field;
        at = next;
    }
    EXPECT_EQ(at, written.rfind("gameIsFixedFrameRate"));

    CommonSettings copy;
    CopyObjectSettings(source, copy);
    EXPECT_EQ(copy.GetQuality(), CommonSettings::QualityLow);
    EXPECT_FLOAT_EQ(copy.GetGameSpeedFactor(), 2.5f);
    EXPECT_TRUE(copy.IsGamePaused());
    EXPECT_FALSE(copy.IsPhysicsActive());
    EXPECT_TRUE(copy.IsFixedFrameRate());
}

TEST(CommonSettings, LanguageTablesFallBackToEnglish)
{
    struct Case
    {
        int index;
        const char* name;
        const char* prefix;
        const char* suffix;
        int textId;
    };
    // Indexes 7 and -1 have no language of their own and get the English name, prefix and text id.
    // Their suffix differs from that of index 0, though: it is _eng with an underscore, not eng.
    const Case cases[] = {
        { 0, "english", "eng_", "eng", 10454 },
        { 1, "french", "fre_", "fre", 10451 },
        { 2, "italian", "ita_", "ita", 10453 },
        { 3, "german", "ger_", "ger", 10450 },
        { 4, "spanish", "spa_", "spa", 10452 },
        { 7, "english", "eng_", "_eng", 10454 },
        { -1, "english", "eng_", "_eng", 10454 },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(CommonSettings::GetLanguageName(c.index), c.name);
        EXPECT_STREQ(CommonSettings::GetLanguagePrefix(c.index), c.prefix);
        EXPECT_STREQ(CommonSettings::GetLanguageSuffix(c.index), c.suffix);
        EXPECT_EQ(CommonSettings::GetLanguageTextId(c.index), c.textId);
    }
}
