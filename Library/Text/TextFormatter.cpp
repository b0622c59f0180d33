#include "Library/Text/TextFormatter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The next value of the kind after `used` of them, or null when none is left.
const TextFormatter::Value* NextOfKind(std::initializer_list<TextFormatter::Value> values, bool text, int& used)
{
    int seen = 0;
    for (const TextFormatter::Value& value : values) {
        if (value.IsText() != text)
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

void AppendValue(String& out, const TextFormatter::Value& value)
{
    if (value.IsText()) {
        out += value.GetText();
        return;
    }
    char digits[16];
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
    int numbersUsed = 0;
    int textsUsed = 0;
    const char* copied = text;
    for (const char* at = std::strchr(text, '%'); at != nullptr && at[1] != '\0'; at = std::strchr(at + 1, '%')) {
        if (at[1] == '%') {
            ++at; // a "%%" stays as it is, and its second "%" begins nothing
            continue;
        }
        if (at[1] != 'd' && at[1] != 's')
            continue;
        const bool isText = at[1] == 's';
        const Value* value = NextOfKind(values, isText, isText ? textsUsed : numbersUsed);
        if (value == nullptr)
            continue;
        AppendPart(out, copied, size_t(at - copied));
        AppendValue(out, *value);
        copied = at + 2;
        ++at;
    }
    out += copied;
}

String TextFormatter::Format(const char* text, std::initializer_list<Value> values)
{
    String out;
    Format(out, text, values);
    return out;
}
