/*
 * Fills the start-up configuration from one named section of an XML file, and serialises the
 * tuning values separately. LoadConfig finds the section and hands it to ParseConfigSection, which
 * changes only the fields whose element is present, so a later section leaves alone what it does
 * not mention. The language lookups are static and share one constant table, with an index check
 * that turns unknown indices into a fallback.
 */
#include "Library/Core/Objects/CommonSettings.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"

#include <iterator>

namespace {

struct Language
{
    const char* name;
    const char* prefix;
    const char* suffix;
    int textId;
};

// The row number is the language index and row 0 is the fallback, so new rows belong at the end.
// The text ids do not follow the rows: index 0 has 10454, index 3 has 10450.
constexpr Language languages[] = {
    { "english", "eng_", "eng", 10454 },
    { "french", "fre_", "fre", 10451 },
    { "italian", "ita_", "ita", 10453 },
    { "german", "ger_", "ger", 10450 },
    { "spanish", "spa_", "spa", 10452 },
};

bool IsKnownLanguage(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(languages));
}

const Language& LanguageAt(int index)
{
    return languages[IsKnownLanguage(index) ? index : 0];
}

} // namespace

bool CommonSettings::LoadConfig(const char* path, const char* sectionName)
{
    if (!FileSystem::Instance()->Exists(path))
        return false;
    XmlParser parser;
    const std::unique_ptr<XmlNode> root = parser.ParseFile(path);
    if (root == nullptr)
        Debug::Fatal("CommonSettings: the configuration <%s> cannot be read\n", path);
    const XmlNode* section = root->GetChild(sectionName);
    if (section == nullptr)
        return false;
    ParseConfigSection(*section);
    return true;
}

void CommonSettings::ParseConfigSection(const XmlNode& section)
{
    if (const XmlNode* state = section.GetChild("GameState")) {
        startStateName = state->GetAttribute("name", "");
        for (int i = 0; i < state->GetAttributeCount(); ++i) {
            const XmlAttribute& attribute = state->GetAttributeAt(i);
            if (!attribute.name.EqualsNoCase("name"))
                startStateParameters.emplace_back(attribute.name, attribute.value);
        }
    }
    if (const XmlNode* screen = section.GetChild("Screen")) {
        // An attribute left out takes the default given here, not the value from an earlier
        // section: after width 1280, a Screen with only a height gives 1024 again.
        screenWidth = screen->GetAttributeInt("width", 1024);
        screenHeight = screen->GetAttributeInt("height", 768);
        verticalSync = screen->GetAttributeBool("vsync", true);
        gameMode = true;
    }
    if (const XmlNode* project = section.GetChild("ProjectPath"))
        projectPath = project->GetAttribute("name", "");
    if (const XmlNode* common = section.GetChild("CommonPath"))
        commonPath = common->GetAttribute("name", "");
    if (const XmlNode* breakPoint = section.GetChild("BreakPoint"))
        breakPointValue = breakPoint->GetAttributeInt("value", 0);
}

void CommonSettings::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CommonSettings", name);
    serializer.SerializeFloat("minGameElemDisplayDist", minGameElemDisplayDist);
    // The labels stand in the order of the Quality values 0, 1 and 2, so both must change
    // together.
    serializer.SetOptions("combobox [Low][Medium][High]", nullptr);
    serializer.SerializeInt("quality", quality);
    serializer.SerializeFloat("gameSpeedFactor", gameSpeedFactor);
    serializer.SerializeBool("gameIsPaused", gameIsPaused);
    serializer.SerializeBool("physicsActive", physicsActive);
    serializer.SerializeBool("gameIsFixedFrameRate", gameIsFixedFrameRate);
    serializer.EndGroup();
}

// The screen, language and tuning fields keep their values. The fonts folder ends up empty, not
// back at its initial path.
void CommonSettings::Clear()
{
    startStateName.Clear();
    startStateParameters.clear();
    workingFolder.Clear();
    projectPath.Clear();
    commonPath.Clear();
    fontsFolder.Clear();
}

const char* CommonSettings::GetLanguageName(int index)
{
    return LanguageAt(index).name;
}

const char* CommonSettings::GetLanguagePrefix(int index)
{
    return LanguageAt(index).prefix;
}

// Does not go through LanguageAt, which would answer "eng" for an unknown index: 4 gives "spa", 5
// gives "_eng".
const char* CommonSettings::GetLanguageSuffix(int index)
{
    // The one table whose fallback differs from english's entry.
    return IsKnownLanguage(index) ? languages[index].suffix : "_eng";
}

int CommonSettings::GetLanguageTextId(int index)
{
    return LanguageAt(index).textId;
}
