// The text table of the player's language: every text the player reads is
// named by a number and looked up here.
//
// A table file ("<CP>\text_<language>.csv") is read whole. Its lines end at
// carriage returns; line feeds are dropped wherever they stand, so a file
// with line feeds alone is one line. A line that does not begin with a
// decimal number (a heading, a "#" comment) is skipped. The number is the
// text id and the text is the second ";"-separated field, in which double
// quotes switch quoting on and off, two of them stand for one, and the byte
// 1 stands for ";". The no-break space (160) becomes a plain space. Bytes
// are code page 1252 and are kept as they are. Lines and texts of any
// length are read whole.
//
// One id may have several rows, kept in file order. Loading a file replaces
// every row of each id it mentions and leaves all other ids alone.
// A missing text or row answers "(#<id>)" and says so on the console.
//
// Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <cstdint>
#include <map>
#include <span>

class TextManager : public Singleton<TextManager>
{
public:
    using Table = std::multimap<int, String>;

    String GetText(int id, int line = 0) const;
    bool HasText(int id, int line = 0) const;
    // Empties the table, then loads the language's file.
    void SetLanguage(int languageIndex);
    bool LoadLanguage(int languageIndex);
    // False, with the table unchanged, when the file is missing, empty or
    // cannot be opened.
    bool LoadFile(const char* path);
    void Clear() { table.clear(); }

    int GetRowCount() const { return static_cast<int>(table.size()); }

    // The rows of a table file's bytes, in file order, added to rows.
    static void ParseTable(std::span<const uint8_t> bytes, Table& rows);

private:
    friend class Singleton<TextManager>;
    TextManager() = default;

    // The row line of id, or null.
    const String* FindRow(int id, int line) const;

    Table table;
};
