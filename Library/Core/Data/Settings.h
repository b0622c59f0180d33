// Settings: a plain key-value text file held in memory as its lines.
//
// One setting per line: the key, then its values, separated by spaces or
// tabs. Lines starting with "#" are comments (a "#" after white space is
// not); "SECTION name" and "ENDSECTION" lines group settings into named
// sections, which do not nest. Keys, section names and the two markers are
// compared without regard to case. Lines are kept up to 255 characters; a
// longer line becomes several. A query by key walks the lines again, so the
// file is small by nature (the fonts' info files); the lines of each section
// are indexed as the file is read, so that asking for a section's lines one
// after another stays linear however long the section is.
//
// A query for a key the file lacks answers an empty or zero value; callers
// that must tell the difference ask HasKey first. Vectors and colours with
// fewer than three values are reported as warnings and answered as zero.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"

#include <map>
#include <vector>

class File;
class StringTokenizer;

class Settings
{
public:
    static constexpr int LineCapacity = 255;

    bool Load(const char* path);
    // Writes every line back, each ended by "\n", replacing the file whole so
    // that a failed write leaves the old one; false, with an error line, when
    // it cannot be written.
    bool Save(const char* path) const;
    // Appends the lines of an open file, from its position to its end.
    void Read(File& file);

    // section null or empty searches the whole file, sections included.
    bool HasKey(const char* key, const char* section = nullptr) const { return FindLine(key, section) != nullptr; }
    const String* FindLine(const char* key, const char* section = nullptr) const;
    // The n-th setting line (from 0) inside the section, or null. Reports no
    // "SECTION" line without a name; the queries by key do.
    const String* GetSectionLine(const char* section, int n) const;

    String GetString(const char* key, const char* section = nullptr) const;
    int GetInt(const char* key, const char* section = nullptr) const;
    float GetFloat(const char* key, const char* section = nullptr) const;
    // An integer value other than 0.
    bool GetBool(const char* key, const char* section = nullptr) const;
    Vector3 GetVector3(const char* key, const char* section = nullptr) const;
    // Alpha is 1 when the line has only three values; the colour counts as
    // having alpha either way.
    Color GetColor(const char* key, const char* section = nullptr) const;

    // One character in upper or lower case; control codes stay as they are.
    static char ToUpperChar(char c) { return String::ToUpper(c); }
    static char ToLowerChar(char c) { return String::ToLower(c); }

    const String& GetPath() const { return path; }
    int GetLineCount() const { return static_cast<int>(lines.size()); }

private:
    // Calls visit(first token) for each setting line inside the section (or
    // anywhere when none is asked for) until visit answers true; returns
    // that line or null.
    template <class Visit> const String* Walk(const char* section, Visit visit) const;
    // The line that FindLine finds, tokenized, with the key passed over;
    // false when there is none.
    bool ValuesOf(const char* key, const char* section, StringTokenizer& values) const;
    // As ValuesOf, but false with a warning ("Illegal <kind> for ...") when
    // fewer than three values follow the key.
    bool ThreeOrMoreValuesOf(const char* key, const char* section, const char* kind, StringTokenizer& values) const;

    // Puts the setting lines from the given one on into sectionLines.
    void IndexSections(size_t firstLine);

    String path;
    std::vector<String> lines;
    // The indices in lines of each section's setting lines, in file order,
    // by upper-cased section name; a section opened twice has both parts.
    std::map<String, std::vector<size_t>> sectionLines;
    // The upper-cased name of the section open after the last line read, or
    // empty, so that a second Read carries on where the first ended.
    String openSection;
};
