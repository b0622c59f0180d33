/*
 * Turns a text file into a list of lines and answers queries by splitting the matching line again
 * each time, so no parsed values are stored. Reading appends lines and then indexes the new ones
 * by section; queries by key scan through Walk, while GetSectionLine uses the index. The typed
 * getters go through ValuesOf, which leaves a tokenizer standing on the first value. Line pointers
 * handed out point into the list, so a later Read may invalidate them.
 */
#include "Library/Core/Data/Settings.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Files/FileSystem.h"

#include <string>

namespace {

const char* const Separators = " \t";

// Tests the raw first character before any splitting, so " # x" counts as a setting whose key is
// "#".
bool IsComment(const String& line)
{
    return line.CStr()[0] == '#';
}

bool WantsSection(const char* section)
{
    return section != nullptr && section[0] != '\0';
}

} // namespace

// Adds to the lines already held instead of replacing them, so after loading two files a key in
// both answers from the first. The path is set even when opening fails.
bool Settings::Load(const char* filePath)
{
    path = filePath;
    File* file = FileSystem::Instance()->OpenReadText(filePath, FileSystem::Normal);
    if (file == nullptr) {
        Debug::Error("Settings::Load could not open file <%s>\n", filePath);
        return false;
    }
    Read(*file);
    FileSystem::Close(file);
    return true;
}

bool Settings::Save(const char* filePath) const
{
    // The whole text is built first so that the file is written in a single call.
    std::string text;
    for (const String& line : lines) {
        text += line.CStr();
        text += '\n';
    }
    if (!FileSystem::Instance()->SaveFile(filePath, text.data(), static_cast<int>(text.size()))) {
        Debug::Error("Settings::SAve could not create file <%s>\n", filePath);
        return false;
    }
    return true;
}

void Settings::Read(File& file)
{
    // Lines from an earlier Read are indexed already; starting here keeps them from being entered
    // twice.
    const size_t firstLine = lines.size();
    char line[LineCapacity + 1];
    while (!file.eof()) {
        const int before = file.tell();
        lines.emplace_back(ReadLine(file, line, LineCapacity));
        // A file that claims more than it delivers must not hold us here.
        if (file.tell() == before)
            break;
    }
    IndexSections(firstLine);
}

// The same reading of the markers as Walk's, without its error line.
void Settings::IndexSections(size_t firstLine)
{
    StringTokenizer tokens;
    for (size_t i = firstLine; i < lines.size(); ++i) {
        if (IsComment(lines[i]))
            continue;
        tokens.Tokenize(lines[i].CStr(), Separators);
        if (tokens.GetCount() == 0)
            continue;
        String first = tokens.NextToken();
        first.MakeUpper();
        if (first == "SECTION") {
            // A marker without a name leaves the current section open, as in Walk.
            if (tokens.GetRemaining() > 0) {
                openSection = tokens.NextToken();
                openSection.MakeUpper();
            }
        } else if (first == "ENDSECTION") {
            openSection = String();
        } else if (openSection.Length() > 0) {
            sectionLines[openSection].push_back(i);
        }
    }
}

template <class Visit> const String* Settings::Walk(const char* section, Visit visit) const
{
    const bool anywhere = !WantsSection(section);
    bool inside = false;
    StringTokenizer tokens;
    for (const String& line : lines) {
        if (IsComment(line))
            continue;
        tokens.Tokenize(line.CStr(), Separators);
        if (tokens.GetCount() == 0)
            continue;
        const String first = tokens.NextToken();
        if (first.EqualsNoCase("SECTION")) {
            // Testing anywhere first keeps a null section out of the comparison. A section with
            // another name ends the wanted one even without "ENDSECTION".
            if (tokens.GetRemaining() == 0)
                Debug::Error("Section defined without name\n");
            else
                inside = !anywhere && tokens.NextToken().EqualsNoCase(section);
        } else if (first.EqualsNoCase("ENDSECTION")) {
            inside = false;
        } else if ((anywhere || inside) && visit(first)) {
            return &line;
        }
    }
    return nullptr;
}

// Stops at the first match, so of duplicate keys the earliest line wins.
const String* Settings::FindLine(const char* key, const char* section) const
{
    return Walk(section, [key](const String& first) { return first.EqualsNoCase(key); });
}

const String* Settings::GetSectionLine(const char* section, int n) const
{
    if (!WantsSection(section) || n < 0)
        return nullptr;
    // The index holds upper-cased names, so the lookup must use the same form.
    String name(section);
    name.MakeUpper();
    const auto found = sectionLines.find(name);
    if (found == sectionLines.end() || size_t(n) >= found->second.size())
        return nullptr;
    return &lines[found->second[size_t(n)]];
}

bool Settings::ValuesOf(const char* key, const char* section, StringTokenizer& values) const
{
    const String* line = FindLine(key, section);
    if (line == nullptr)
        return false;
    values.Tokenize(line->CStr(), Separators);
    // For "size 12 14" this passes "size" and leaves two values to read.
    values.Skip(1);
    return true;
}

bool Settings::ThreeOrMoreValuesOf(
    const char* key, const char* section, const char* kind, StringTokenizer& values) const
{
    // A missing key gives false without a warning; only a line that is too short is reported.
    if (!ValuesOf(key, section, values))
        return false;
    if (values.GetRemaining() >= 3)
        return true;
    Debug::Warning("Illegal %s for %s in %s\n", kind, key, section != nullptr ? section : "");
    return false;
}

String Settings::GetString(const char* key, const char* section) const
{
    StringTokenizer values;
    return ValuesOf(key, section, values) ? values.NextToken() : String();
}

int Settings::GetInt(const char* key, const char* section) const
{
    StringTokenizer values;
    return ValuesOf(key, section, values) ? values.NextInt() : 0;
}

float Settings::GetFloat(const char* key, const char* section) const
{
    StringTokenizer values;
    return ValuesOf(key, section, values) ? values.NextFloat() : 0.0f;
}

bool Settings::GetBool(const char* key, const char* section) const
{
    return GetInt(key, section) != 0;
}

Vector3 Settings::GetVector3(const char* key, const char* section) const
{
    StringTokenizer values;
    if (!ThreeOrMoreValuesOf(key, section, "Vector", values))
        return Vector3();
    // The order in which arguments are evaluated is not fixed, so x and y are read in statements
    // of their own before the last value.
    const float x = values.NextFloat();
    const float y = values.NextFloat();
    return Vector3(x, y, values.NextFloat());
}

Color Settings::GetColor(const char* key, const char* section) const
{
    StringTokenizer values;
    if (!ThreeOrMoreValuesOf(key, section, "Color", values))
        return Color();
    const float red = values.NextFloat();
    const float green = values.NextFloat();
    const float blue = values.NextFloat();
    Color color;
    // "tint 1 0.5 0" has nothing left after blue and gets alpha 1; a fourth number would be used
    // instead.
    color.Set(red, green, blue, values.GetRemaining() > 0 ? values.NextFloat() : 1.0f);
    return color;
}
