// XmlCharacters: what the XML reader asks of the characters of a document:
// each character's class, and the searches it makes most often (the end of
// a word, of element text, of a quoted value, of a comment).
//
// The searches over runs that may be long look at sixteen characters at a
// time and so may read up to fifteen past the end of the text; they are
// only given texts followed by ReadPastEnd NUL bytes (an XmlStore's
// document is), and never answer a position past the end. Every answer is
// the one a character-by-character walk would give.
#pragma once

#include <algorithm>
#include <array>
#include <emmintrin.h>

namespace XmlCharacters {

constexpr int ReadPastEnd = 16;

// Quotes and "<" are the only characters that matter in element text.
constexpr unsigned char MarkClass = 0;
constexpr unsigned char SpaceClass = 1;
constexpr unsigned char WordClass = 2;
constexpr unsigned char TextStopClass = 3;

constexpr std::array<unsigned char, 256> Classes = [] {
    std::array<unsigned char, 256> classes {};
    for (int c = 0; c < 256; ++c)
        classes[c] = WordClass;
    for (const unsigned char space : { ' ', '\t', '\n', '\r' })
        classes[space] = SpaceClass;
    for (const unsigned char mark : { '>', '=', '/' })
        classes[mark] = MarkClass;
    for (const unsigned char stop : { '"', '\'', '<' })
        classes[stop] = TextStopClass;
    return classes;
}();

inline unsigned char ClassOf(char c)
{
    return Classes[static_cast<unsigned char>(c)];
}

inline __m128i Load(const char* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

inline unsigned Matches(__m128i sixteen, char c)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8(c))));
}

// The end of the run of word characters from at. Names are short, and a
// walk one at a time lets the processor run ahead into what follows, where
// a search sixteen at a time would make it wait for the answer.
inline int WordEnd(const char* text, int at, int length)
{
    while (at < length && ClassOf(text[at]) == WordClass)
        ++at;
    return at;
}

// The first "<" or quote from at, or length.
inline int TextStop(const char* text, int at, int length)
{
    while (at < length) {
        const __m128i sixteen = Load(text + at);
        const unsigned stops = Matches(sixteen, '<') | Matches(sixteen, '"') | Matches(sixteen, '\'');
        if (stops != 0)
            return std::min(at + __builtin_ctz(stops), length);
        at += 16;
    }
    return length;
}

// The first quote from at, or length.
inline int QuoteEnd(const char* text, int at, int length, char quote)
{
    for (; at < length; at += 16) {
        const unsigned quotes = Matches(Load(text + at), quote);
        if (quotes != 0)
            return std::min(at + __builtin_ctz(quotes), length);
    }
    return length;
}

// Whether a value holds a square bracket.
inline bool HoldsBracket(const char* value, int size)
{
    for (int at = 0; at < size; at += 16) {
        const __m128i sixteen = Load(value + at);
        const unsigned squares = Matches(sixteen, '[') | Matches(sixteen, ']');
        const unsigned inside = size - at >= 16 ? 0xFFFFu : (1u << (size - at)) - 1;
        if ((squares & inside) != 0)
            return true;
    }
    return false;
}

// Where "-->" begins from at, or length when it is nowhere.
inline int CommentEnd(const char* text, int at, int length)
{
    while (at + 2 < length) {
        const unsigned ends
            = Matches(Load(text + at), '-') & Matches(Load(text + at + 1), '-') & Matches(Load(text + at + 2), '>');
        // The NULs past the end are no part of one.
        if (ends != 0)
            return at + __builtin_ctz(ends);
        at += 16;
    }
    return length;
}

// Menu texts write their mark-up tags with square brackets, which an
// attribute value could not otherwise hold. Sixteen at a time: each "[" and
// "]" moves by its distance to "<" or ">", every other character by none,
// and nothing past the value is changed.
inline void MapBrackets(char* value, int size)
{
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (int at = 0; at < size; at += 16) {
        const __m128i sixteen = Load(value + at);
        const __m128i inside = _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(std::min(size - at, 16))));
        const __m128i opens = _mm_and_si128(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8('[')), _mm_set1_epi8('<' - '['));
        const __m128i closes = _mm_and_si128(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8(']')), _mm_set1_epi8('>' - ']'));
        const __m128i moved = _mm_add_epi8(sixteen, _mm_and_si128(inside, _mm_or_si128(opens, closes)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(value + at), moved);
    }
}

} // namespace XmlCharacters
