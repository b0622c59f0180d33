/*
 * Writes named values and nested groups as indented text lines, or reads them back, through the
 * same Serialize calls. Reading first turns the lines into a flat table whose names and texts
 * point into the memory file, so that memory must outlive the serializer. A shared cursor then
 * moves through the table: values are looked up from it, and BeginGroup and EndGroup, which must
 * be paired, move it into and past a group. A value that is not found leaves the caller's variable
 * as it was.
 */
#include "Library/Core/Data/AsciiSerializer.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/NameHash.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/TextHelpers.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

AsciiSerializer::AsciiSerializer(File& file)
    : file(file)
    , writing(true)
{
}

AsciiSerializer::AsciiSerializer(MemFile& file, const char* sourceName)
    : file(file)
    , writing(false)
    , sourceName(sourceName)
{
    entries.reserve(64);
    BuildTable(file);
}

void AsciiSerializer::BuildTable(MemFile& memory)
{
    int depth = 0;
    int lineNumber = 0;
    // In place, a line needs no buffer, so no length limit either.
    while (char* line = ReadLineInPlace(memory, INT_MAX)) {
        ++lineNumber;
        while (*line == ' ')
            ++line;
        if (!AddLine(line, depth))
            Malformed(lineNumber);
        // The table ends where the first outermost group closes; lines after it are not read here.
        if (!entries.empty() && entries.back().kind == Kind::GroupEnd && depth <= 0)
            return;
    }
    if (depth > 0) {
        Debug::Warning("AsciiSerializer: %s ends inside a group\n", sourceName);
        damaged = true;
    }
}

// Turns one line into at most one entry by writing NULs over its delimiters. A group's begin entry
// carries the depth outside it, while its fields and its end entry carry that depth plus one; Seek
// and EndGroup rely on this.
bool AsciiSerializer::AddLine(char* line, int& depth)
{
    if (line[0] == '[') {
        char* close = std::strchr(line, ']');
        // Each search runs only if the one before succeeded, so testing end covers all three. The
        // line [Mesh] "door" gives the text "Mesh" and the name "door".
        char* open = close != nullptr ? std::strchr(close + 1, '"') : nullptr;
        char* end = open != nullptr ? std::strchr(open + 1, '"') : nullptr;
        if (end == nullptr)
            return false;
        *close = '\0';
        *end = '\0';
        entries.push_back({ Kind::GroupBegin, open + 1, line + 1, depth, NameHash(open + 1) });
        ++depth;
    } else if (line[0] == '}') {
        entries.push_back({ Kind::GroupEnd, "", "", depth, 0 });
        --depth;
    } else if (line[0] == '"') {
        char* end = std::strchr(line + 1, '"');
        if (end == nullptr)
            return false;
        *end = '\0';
        // The text is all that follows the name's closing quote, leading space included; it is
        // parsed only when the value is asked for.
        entries.push_back({ Kind::Value, line + 1, end + 1, depth, NameHash(line + 1) });
    }
    // Other lines, such as "{" and the class line SerializeObject writes, are accepted but add no
    // entry.
    return true;
}

void AsciiSerializer::Malformed(int lineNumber)
{
    Debug::Warning("AsciiSerializer: %s: line %d is malformed, skipped\n", sourceName, lineNumber);
    damaged = true;
}

template <class Matches> bool AsciiSerializer::Seek(Matches matches, uint32_t hash)
{
    const int count = static_cast<int>(entries.size());
    if (count == 0)
        return false;
    // Back to the first entry of the group at the cursor, then forward
    // through it and the groups nested in it.
    const int at = std::min(cursor, count - 1);
    // The depth at the cursor marks the group: the first shallower entry on either side bounds the
    // search. Among equal names the first in file order wins, nested groups included, and a failed
    // search leaves the cursor where it was.
    const int depth = entries[static_cast<size_t>(at)].depth;
    int i = at;
    while (i > 0 && entries[static_cast<size_t>(i) - 1].depth >= depth)
        --i;
    for (; i < count && entries[static_cast<size_t>(i)].depth >= depth; ++i) {
        const Entry& entry = entries[static_cast<size_t>(i)];
        // The hash only rules entries out cheaply; different names can share one, so matches
        // decides.
        if (entry.hash == hash && matches(entry)) {
            cursor = i;
            return true;
        }
    }
    return false;
}

bool AsciiSerializer::FindEntry(const char* name)
{
    if (!valid) {
        Debug::Warning("AsciiSerializer::FindEntry: section not valid\n");
        return false;
    }
    const auto matches
        = [name](const Entry& entry) { return entry.kind == Kind::Value && std::strcmp(entry.name, name) == 0; };
    // Values read in the order they were written are found here without a search, and repeated
    // names are read one after another.
    if (cursor < static_cast<int>(entries.size()) && matches(entries[static_cast<size_t>(cursor)]))
        return true;
    return Seek(matches, NameHash(name));
}

bool AsciiSerializer::FindGroup(const char* groupName, const char* objectName)
{
    const auto matches = [groupName, objectName](const Entry& entry) {
        return entry.kind == Kind::GroupBegin && std::strcmp(entry.name, objectName) == 0
            && std::strcmp(entry.text, groupName) == 0;
    };
    if (cursor < static_cast<int>(entries.size())) {
        const Entry& here = entries[static_cast<size_t>(cursor)];
        // AnyObjectName stands for any name only at the cursor; the search below compares it like
        // an ordinary name.
        if (matches(here)
            || (std::strcmp(objectName, AnyObjectName) == 0 && here.kind == Kind::GroupBegin
                && std::strcmp(here.text, groupName) == 0))
            return true;
    }
    return Seek(matches, NameHash(objectName));
}

const char* AsciiSerializer::TakeValue(const char* name)
{
    if (!FindEntry(name))
        return nullptr;
    // Stepping past the value puts the cursor on the next entry, where the following read looks
    // first.
    return entries[static_cast<size_t>(cursor++)].text;
}

int AsciiSerializer::ReadFloats(const char* name, float* values, int count)
{
    const char* text = TakeValue(name);
    return text != nullptr ? ParseFloatList(text, count, values) : 0;
}

void AsciiSerializer::WriteLine(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    // The first pass only measures, so a line of any length fits. It uses up its argument list,
    // hence the copy for it.
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string line(static_cast<size_t>(indentation), ' ');
    line.resize(static_cast<size_t>(indentation + length) + 1);
    std::vsnprintf(line.data() + indentation, static_cast<size_t>(length) + 1, format, arguments);
    va_end(arguments);
    // The extra byte holds the NUL that vsnprintf writes and stays out of the file.
    file.write(line.data(), indentation + length);
}

void AsciiSerializer::WriteFloats(const char* name, const float* values, int count)
{
    std::string line = "\"";
    line.append(name).append("\"");
    char number[64];
    for (int i = 0; i < count; ++i) {
        // Six decimals are kept. The longest finite float takes 48 characters here: a space, a
        // sign, 39 digits, the point and six decimals.
        std::snprintf(number, sizeof number, " %f", static_cast<double>(values[i]));
        line += number;
    }
    WriteLine("%s\n", line.c_str());
}

void AsciiSerializer::SerializeMatrix4(const char* name, Matrix4& value)
{
    if (writing)
        WriteFloats(name, value.m, 16);
    else
        ReadFloats(name, value.m, 16);
}

void AsciiSerializer::SerializeMatrix3(const char* name, Matrix3& value)
{
    if (writing)
        WriteFloats(name, value.m, 9);
    else
        ReadFloats(name, value.m, 9);
}

void AsciiSerializer::SerializeQuaternion(const char* name, Quaternion& value)
{
    float values[4] = { value.x, value.y, value.z, value.w };
    if (writing) {
        WriteFloats(name, values, 4);
    } else if (ReadFloats(name, values, 4) > 0) {
        value = Quaternion(values[0], values[1], values[2], values[3]);
    }
}

void AsciiSerializer::SerializeColor(const char* name, Color& value)
{
    // Starting from the current components lets a short line change only the first ones: "1 0.5"
    // sets r and g and keeps b and a.
    float values[4] = { value.r, value.g, value.b, value.a };
    if (writing) {
        WriteFloats(name, values, 4);
    } else if (ReadFloats(name, values, 4) > 0) {
        value.Set(values[0], values[1], values[2], values[3]);
    }
}

void AsciiSerializer::SerializeVector2(const char* name, Vector2& value)
{
    float values[2] = { value.x, value.y };
    if (writing) {
        WriteFloats(name, values, 2);
    } else if (ReadFloats(name, values, 2) > 0) {
        value = Vector2(values[0], values[1]);
    }
}

void AsciiSerializer::SerializeVector3(const char* name, Vector3& value)
{
    float values[3] = { value.x, value.y, value.z };
    if (writing) {
        WriteFloats(name, values, 3);
    } else if (ReadFloats(name, values, 3) > 0) {
        value = Vector3(values[0], values[1], values[2]);
    }
}

void AsciiSerializer::SerializeFloat(const char* name, float& value)
{
    if (writing)
        WriteFloats(name, &value, 1);
    else
        ReadFloats(name, &value, 1);
}

void AsciiSerializer::SerializeString(const char* name, String& value)
{
    if (writing) {
        WriteLine("\"%s\" \"%s\"\n", name, value.CStr());
        return;
    }
    const char* text = TakeValue(name);
    if (text == nullptr)
        return;
    // The outermost quotes delimit the value, so quotes inside it survive. The two pointers are
    // equal when there is no quote at all or just one.
    const char* first = std::strchr(text, '"');
    const char* last = std::strrchr(text, '"');
    if (first == last) {
        Debug::Warning("AsciiSerializer: %s: the value of \"%s\" is not a quoted text, kept\n", sourceName, name);
        damaged = true;
        return;
    }
    value.Assign(first + 1, last);
}

void AsciiSerializer::SerializeBool(const char* name, bool& value)
{
    // Stored as 1 or 0. The number starts from the current value, so a missing entry changes
    // nothing, and any number other than 0 reads as true.
    int number = value ? 1 : 0;
    SerializeInt(name, number);
    value = number != 0;
}

void AsciiSerializer::SerializeInt(const char* name, int& value)
{
    if (writing) {
        WriteLine("\"%s\" %d\n", name, value);
        return;
    }
    if (const char* text = TakeValue(name))
        ParseIntList(text, 1, &value);
}

void AsciiSerializer::SerializeObject(const char* name, Object& object)
{
    if (writing) {
        // Reading skips this line when the table is built, so the class name is not compared with
        // the object's.
        WriteLine("class type: \"class %s\"\n", object.GetClassName());
        object.Serialize(*this, name);
    } else if (!entries.empty()) {
        object.Serialize(*this, name);
    }
}

void AsciiSerializer::BeginGroup(const char* groupName, const char* objectName)
{
    if (writing) {
        WriteLine("[%s] \"%s\"\n", groupName, objectName);
        WriteLine("{\n");
        indentation += 4;
        return;
    }
    // A missing group still pushes a marker, so that its EndGroup has something to pop. Until then
    // valid is false, so value lookups fail and nested groups count as missing too.
    if (!valid || !FindGroup(groupName, objectName)) {
        valid = false;
        openGroups.push_back(-1);
        return;
    }
    indentation += 4;
    // This is the depth of the group's fields and of its end entry. Moving the cursor inside keeps
    // searches within the group, even an empty one, whose end entry has that same depth.
    openGroups.push_back(entries[static_cast<size_t>(cursor)].depth + 1);
    ++cursor;
}

void AsciiSerializer::EndGroup()
{
    if (writing) {
        indentation -= 4;
        WriteLine("}\n\n");
        return;
    }
    if (openGroups.empty())
        return;
    const int fieldDepth = openGroups.back();
    openGroups.pop_back();
    if (fieldDepth < 0) {
        // Reading resumes only when no enclosing group is missing either.
        valid = std::find(openGroups.begin(), openGroups.end(), -1) == openGroups.end();
        return;
    }
    indentation -= 4;
    // Past the group's own end; a truncated file has none and leaves the
    // cursor at the end of the table.
    const int count = static_cast<int>(entries.size());
    // Fields and nested groups that were not read are passed over; the ends of nested groups lie
    // deeper and do not stop the loop.
    while (cursor < count
        && !(entries[static_cast<size_t>(cursor)].kind == Kind::GroupEnd
            && entries[static_cast<size_t>(cursor)].depth == fieldDepth))
        ++cursor;
    cursor = std::min(cursor + 1, count);
}
