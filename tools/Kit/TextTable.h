// TextTable: a language's text table as the game reads it: a heading line,
// then one row a line of id, text and a note for the translators,
// separated by ";", every line ending in CR LF (the reader ends lines at
// carriage returns and drops line feeds). A text holding ";" or a double
// quote is quoted, its quotes doubled. Texts are code page 1252 bytes.
#pragma once

#include <string>
#include <vector>

namespace Kit {

class TextTable
{
public:
    // False (and the row left out) for a text or note holding a line end,
    // which no reader could take back.
    bool Add(int id, const std::string& text, const std::string& note);
    // Whether a row of the id was added.
    bool Has(int id) const;
    std::string Csv() const;

private:
    struct Row
    {
        int id;
        std::string text;
        std::string note;
    };
    std::vector<Row> rows;
};

} // namespace Kit
