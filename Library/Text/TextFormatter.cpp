#include "Library/Text/TextFormatter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The next value of the kind after `used` of them, or null when none is left.
const TextFormatter::Value* NextOfKind(
    std::initializer_list<TextFormatter::Value> values, TextFormatter::Kind kind, int& used)
{
    int seen = 0;
    for (const TextFormatter::Value& value : values) {
        if (value.GetKind() != kind)
            continue;
        if (seen++ == used) {
            ++used;
            return &value;
        }
    }
    return nullptr;
}

// Appends count bytes of a longer text through a small buffer, so the
// string grows in place.
void AppendPart(String& out, const char* first, size_t count)
{
    char part[128];
    while (count > 0) {
        const size_t n = std::min(count, sizeof part - 1);
        std::memcpy(part, first, n);
        part[n] = '\0';
        out += part;
        first += n;
        count -= n;
    }
}

// A specifier this formatter fills: its kind, its length in the text and,
// for a real number, its decimals.
struct Specifier
{
    TextFormatter::Kind kind = TextFormatter::Number;
    int length = 0;
    int decimals = 6;
};

// The specifier that begins at the "%", or one of length 0.
Specifier ReadSpecifier(const char* at)
{
    if (at[1] == 'd')
        return { TextFormatter::Number, 2 };
    if (at[1] == 's')
        return { TextFormatter::Text, 2 };
    if (at[1] == 'f')
        return { TextFormatter::Real, 2, 6 };
    if (at[1] == '.' && at[2] >= '0' && at[2] <= '9' && at[3] == 'f')
        return { TextFormatter::Real, 4, at[2] - '0' };
    return {};
}

void AppendValue(String& out, const TextFormatter::Value& value, int decimals)
{
    if (value.IsText()) {
        out += value.GetText();
        return;
    }
    // The program never sets a locale, so the point stays a ".".
    char digits[352];
    if (value.GetKind() == TextFormatter::Real)
        std::snprintf(digits, sizeof digits, "%.*f", decimals, value.GetReal());
    else
        std::snprintf(digits, sizeof digits, "%d", value.GetNumber());
    out += digits;
}

bool PointsInto(const String& text, const char* pointer)
{
    return pointer >= text.CStr() && pointer <= text.CStr() + text.Length();
}

} // namespace

void TextFormatter::Format(String& out, const char* text, std::initializer_list<Value> values)
{
    if (text == nullptr)
        text = "";
    bool aliased = PointsInto(out, text);
    for (const Value& value : values)
        aliased = aliased || (value.IsText() && PointsInto(out, value.GetText()));
    if (aliased) {
        String separate;
        FormatInto(separate, text, values);
        out = separate;
        return;
    }
    FormatInto(out, text, values);
}

void TextFormatter::FormatInto(String& out, const char* text, std::initializer_list<Value> values)
{
    out.Resize(0, ' ');
    int used[3] = { 0, 0, 0 };
    const char* copied = text;
    for (const char* at = std::strchr(text, '%'); at != nullptr && at[1] != '\0'; at = std::strchr(at + 1, '%')) {
        if (at[1] == '%') {
            ++at; // a "%%" stays as it is, and its second "%" begins nothing
            continue;
        }
        const Specifier specifier = ReadSpecifier(at);
        if (specifier.length == 0)
            continue;
        const Value* value = NextOfKind(values, specifier.kind, used[specifier.kind]);
        if (value == nullptr)
            continue;
        AppendPart(out, copied, size_t(at - copied));
        AppendValue(out, *value, specifier.decimals);
        copied = at + specifier.length;
        at += specifier.length - 1;
    }
    out += copied;
}

String TextFormatter::Format(const char* text, std::initializer_list<Value> values)
{
    String out;
    Format(out, text, values);
    return out;
}
