/*
 * Collects rows of id, text and note, then writes them as one semicolon-separated text. Add
 * refuses line ends, so Csv can rely on one line per row; rows keep the order they were added in,
 * and a repeated id is written twice unless the caller asks Has first.
 */
#include "tools/Kit/TextTable.h"

#include <algorithm>

#include <cstdio>

namespace Kit {

namespace {

bool HasLineEnd(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// Quotes only where needed: a;b becomes "a;b", and a lone double quote becomes four.
std::string Field(const std::string& text)
{
    if (text.find_first_of(";\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

bool TextTable::Add(int id, const std::string& text, const std::string& note)
{
    if (HasLineEnd(text) || HasLineEnd(note)) {
        std::fprintf(stderr, "kit: text %d holds a line end and is left out\n", id);
        return false;
    }
    rows.push_back({ id, text, note });
    return true;
}

bool TextTable::Has(int id) const
{
    return std::any_of(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
}

std::string TextTable::Csv() const
{
    std::string csv = "ID;Text;Note\r\n";
    for (const Row& row : rows)
        csv += std::to_string(row.id) + ";" + Field(row.text) + ";" + Field(row.note) + "\r\n";
    return csv;
}

} // namespace Kit
