/*
 * Reads a settings text file into memory and answers lookups of keys, optionally within a named
 * section. Load opens the file and Read stores its lines unparsed; each query then goes through
 * Walk, which splits the lines afresh and tracks which section it is in. The typed getters are
 * built on ValuesOf, which takes the first line that starts with the key. A pointer to a found
 * line points into the stored list, so it must not be kept across another Load.
 */
#include "Library/Core/Settings.h"

#include "Library/Core/Debug.h"
#include "Library/Core/StdFile.h"

namespace {

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// Seam: splits on the separators " \t" as the engine's string tokenizer
// does; to be replaced by it once it is part of the engine.
std::vector<String> Tokens(const String& line)
{
    // Runs of separators count as one, so "Speed", two spaces, "1 2" gives three tokens. With
    // trailing separators the last pass finds c still at start and adds nothing, so no token is
    // ever empty.
    std::vector<String> tokens;
    const char* c = line.CStr();
    while (*c != '\0') {
        while (IsSeparator(*c))
            ++c;
        const char* start = c;
        while (*c != '\0' && !IsSeparator(*c))
            ++c;
        if (c != start) {
            tokens.emplace_back();
            tokens.back().Assign(start, c);
        }
    }
    return tokens;
}

bool IsComment(const String& line)
{
    // Only a # in the very first column counts; after a leading space it is an ordinary token.
    return line.CStr()[0] == '#';
}

bool WantsSection(const char* section)
{
    // Null and the empty name both mean that the whole file is searched.
    return section != nullptr && section[0] != '\0';
}

} // namespace

bool Settings::Load(const char* filePath)
{
    // Set before opening, so the path is kept even when the load fails.
    path = filePath;
    // Seam: opens the disk file directly until the file system with its path
    // aliases and data packs is there to open it.
    StdFile file;
    if (!file.open(filePath, "rt")) {
        Debug::Error("Settings::Load could not open file <%s>\n", filePath);
        return false;
    }
    Read(file);
    file.close();
    return true;
}

void Settings::Read(File& file)
{
    // One more than the length passed to ReadLine.
    char line[LineCapacity + 1];
    while (!file.eof()) {
        const int before = file.tell();
        lines.emplace_back(ReadLine(file, line, LineCapacity));
        // A file that claims more than it delivers must not hold us here.
        if (file.tell() == before)
            break;
    }
}

// Offers the tokens of each candidate line to visit, in file order, and returns the first line it
// accepts, or null. Comments, blank lines and the SECTION and ENDSECTION lines are never offered.
// Without a section, lines inside and outside sections all qualify.
template <class Visit> const String* Settings::Walk(const char* section, Visit visit) const
{
    const bool anywhere = !WantsSection(section);
    bool inside = false;
    for (const String& line : lines) {
        if (IsComment(line))
            continue;
        const std::vector<String> tokens = Tokens(line);
        if (tokens.empty())
            continue;
        if (tokens[0].EqualsNoCase("SECTION")) {
            // A nameless SECTION leaves the state as it was. A named one replaces it, so sections
            // do not nest, and a section that appears twice is read as one longer section.
            if (tokens.size() < 2)
                Debug::Error("Section defined without name\n");
            else
                inside = !anywhere && tokens[1].EqualsNoCase(section);
        } else if (tokens[0].EqualsNoCase("ENDSECTION")) {
            inside = false;
        } else if ((anywhere || inside) && visit(tokens)) {
            return &line;
        }
    }
    return nullptr;
}

const String* Settings::FindLine(const char* key, const char* section) const
{
    return Walk(section, [key](const std::vector<String>& tokens) { return tokens[0].EqualsNoCase(key); });
}

const String* Settings::GetSectionLine(const char* section, int n) const
{
    // Counting needs a named section; without one there is no line to return.
    if (!WantsSection(section))
        return nullptr;
    int counted = 0;
    // The count is captured by reference to last from line to line. It starts at 0, so n = 2 gives
    // the third usable line; a negative n or one past the end gives null.
    return Walk(section, [&counted, n](const std::vector<String>&) { return counted++ == n; });
}

std::vector<String> Settings::ValuesOf(const char* key, const char* section) const
{
    const String* line = FindLine(key, section);
    if (line == nullptr)
        return {};
    std::vector<String> values = Tokens(*line);
    // FindLine matched on the first token, so there is a key to remove. A key without values gives
    // the same empty list as a missing key.
    values.erase(values.begin());
    return values;
}

String Settings::GetString(const char* key, const char* section) const
{
    const std::vector<String> values = ValuesOf(key, section);
    // Only the first value: a line "Name Black Star" answers "Black".
    return values.empty() ? String() : values[0];
}

int Settings::GetInt(const char* key, const char* section) const
{
    return GetString(key, section).ToInt();
}

float Settings::GetFloat(const char* key, const char* section) const
{
    return GetString(key, section).ToFloat();
}

bool Settings::GetBool(const char* key, const char* section) const
{
    // The value is read as a number: 0 is false, any other whole number, such as -1, true.
    return GetInt(key, section) != 0;
}

std::vector<String> Settings::ThreeOrMoreValuesOf(const char* key, const char* section, const char* kind) const
{
    std::vector<String> values = ValuesOf(key, section);
    if (values.size() >= 3)
        return values;
    // A missing key is silent; only a key with fewer than three values is reported. The null
    // section is replaced because %s needs a string.
    if (HasKey(key, section))
        Debug::Warning("Illegal %s for %s in %s\n", kind, key, section != nullptr ? section : "");
    return {};
}

Vector3 Settings::GetVector3(const char* key, const char* section) const
{
    const std::vector<String> values = ThreeOrMoreValuesOf(key, section, "Vector");
    if (values.empty())
        return Vector3();
    return Vector3(values[0].ToFloat(), values[1].ToFloat(), values[2].ToFloat());
}

Color Settings::GetColor(const char* key, const char* section) const
{
    const std::vector<String> values = ThreeOrMoreValuesOf(key, section, "Color");
    if (values.empty())
        return Color();
    Color color;
    // Alpha is optional: "Tint 1 0.5 0" gives an alpha of 1, and values after the fourth are
    // ignored.
    color.Set(
        values[0].ToFloat(), values[1].ToFloat(), values[2].ToFloat(), values.size() > 3 ? values[3].ToFloat() : 1.0f);
    return color;
}
