/*
 * Turns the bytes of a table file into rows of id and text and answers lookups from them. LoadFile
 * reads the file into memory, ParseTable cuts it into lines, and AddLine keeps those that begin
 * with a number, with ReadId and TextField taking the two fields. LoadFile gathers the new rows in
 * a table of their own and touches the shared one only after parsing. GetText and HasText both
 * answer through FindRow, so they agree on which rows exist.
 */
#include "Library/Text/TextManager.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/FileUtil.h"
#include "Library/Core/Objects/CommonSettings.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

constexpr uint8_t CarriageReturn = 13;
constexpr uint8_t LineFeed = 10;
constexpr uint8_t NoBreakSpace = 160;
constexpr char Separator = ';';
constexpr char Quote = '"';
// Stands for a ";" inside a text, where the separator itself cannot.
constexpr char EscapedSeparator = 1;

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The decimal number at the start of the line, as "%d" reads it (leading
// blanks and a sign allowed); false when there is none. Values beyond the
// int range are held at its ends.
bool ReadId(const std::string& line, int& id)
{
    size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '-' || line[at] == '+'))
        negative = line[at++] == '-';
    if (at >= line.size() || line[at] < '0' || line[at] > '9')
        return false;
    long long value = 0;
    // The cap is 2147483648, one above INT_MAX, so that "-2147483648" is still read exactly. It
    // also keeps value * 10 far inside a long long however many digits follow.
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at)
        value = std::min<long long>(value * 10 + (line[at] - '0'), 1LL + INT_MAX);
    value = negative ? -value : value;
    id = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return true;
}

// The second field of the line with its quoting undone.
String TextField(const std::string& line)
{
    std::string text;
    size_t at = line.find(Separator);
    // An id with no separator after it still makes a row, with an empty text, so HasText answers
    // true for it.
    if (at == std::string::npos)
        return String();
    bool quoted = false;
    for (++at; at < line.size(); ++at) {
        const char c = line[at];
        // The pair is tested before the single quote, or it would switch quoting off and on and
        // leave no character. For example, "a;b ""c""" gives a;b "c", and the ";" inside it does
        // not end the field.
        if (c == Quote) {
            if (at + 1 < line.size() && line[at + 1] == Quote) {
                text += Quote;
                ++at;
            } else {
                quoted = !quoted;
            }
        } else if (c == Separator && !quoted) {
            break;
        } else {
            text += c == EscapedSeparator ? Separator : c;
        }
    }
    String field;
    field.Assign(text.data(), text.data() + text.size());
    return field;
}

void AddLine(const std::string& line, TextManager::Table& rows)
{
    int id = 0;
    if (line.empty() || line[0] == '#' || !ReadId(line, id))
        return;
    // A multimap puts a new row behind those that already have its id, which keeps them in file
    // order.
    rows.emplace(id, TextField(line));
}

} // namespace

void TextManager::ParseTable(std::span<const uint8_t> bytes, Table& rows)
{
    std::string line;
    size_t at = 0;
    while (at < bytes.size()) {
        const uint8_t c = bytes[at++];
        if (c == CarriageReturn) {
            AddLine(line, rows);
            line.clear();
            while (at < bytes.size() && (bytes[at] == CarriageReturn || bytes[at] == LineFeed))
                ++at;
        } else if (c != LineFeed) {
            line += static_cast<char>(c == NoBreakSpace ? ' ' : c);
        }
    }
    // The last line may lack a carriage return. If the file ends in one, the line is empty here
    // and AddLine drops it.
    AddLine(line, rows);
}

bool TextManager::LoadFile(const char* path)
{
    const int length = FileUtil::FileLength(path);
    if (length <= 0)
        return false;
    File* file = FileSystem::Instance()->OpenRead(path, FileSystem::Whole);
    if (file == nullptr)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    const int read = file->read(bytes.data(), length);
    FileSystem::Close(file);
    // A short read leaves only the bytes that arrived. A negative count is raised to 0 first, as
    // it would turn into a huge size.
    bytes.resize(static_cast<size_t>(std::max(read, 0)));

    Table rows;
    ParseTable(bytes, rows);
    // upper_bound jumps to the next different id, so an id with several new rows is erased once.
    // This must come before the merge, which would otherwise mix old rows with new ones.
    for (auto row = rows.begin(); row != rows.end(); row = rows.upper_bound(row->first))
        table.erase(row->first);
    table.merge(rows);
    return true;
}

bool TextManager::LoadLanguage(int languageIndex)
{
    String path;
    path.Format("<CP>\\text_%s.csv", CommonSettings::GetLanguageName(languageIndex));
    return LoadFile(path.CStr());
}

void TextManager::SetLanguage(int languageIndex)
{
    // Clearing first also removes ids the new language lacks. If its file cannot be loaded, the
    // table stays empty.
    Clear();
    LoadLanguage(languageIndex);
}

// The pointer leads into the table and holds until that row is erased, by Clear or by a load that
// mentions the id.
const String* TextManager::FindRow(int id, int line) const
{
    auto row = table.find(id);
    for (int step = 0; step < line && row != table.end(); ++step) {
        ++row;
        if (row != table.end() && row->first != id)
            row = table.end();
    }
    return row != table.end() ? &row->second : nullptr;
}

String TextManager::GetText(int id, int line) const
{
    if (const String* row = FindRow(id, line))
        return *row;
    Debug::Print("Could not find Text #%d, line %d\n", id, line);
    return String::FromFormat("(#%d)", id);
}

bool TextManager::HasText(int id, int line) const
{
    return FindRow(id, line) != nullptr;
}
