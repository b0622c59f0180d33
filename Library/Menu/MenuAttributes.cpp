/*
 * Turns the attribute text of a screen element into numbers, vectors, colours and alignments. A
 * reader looks its attribute up, parses the text with sscanf or a name table, and changes its
 * target only once the wanted values are there, so a caller can put its default into the target
 * beforehand. Two further helpers write colour tags into text or switch them off.
 */
#include "Library/Menu/MenuAttributes.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Text/TextStyle.h"

#include <cstdio>

namespace MenuAttributes {

namespace {

struct AlignName
{
    const char* text;
    TextAlign align;
};

constexpr AlignName HAlignNames[]
    = { { "center", TextAlign::Center }, { "left", TextAlign::Left }, { "right", TextAlign::Right } };
constexpr AlignName VAlignNames[]
    = { { "center", TextAlign::Center }, { "top", TextAlign::Top }, { "bottom", TextAlign::Bottom } };

// The parameter takes tables of exactly three entries, so adding a name to one table means
// changing the size here and the other table with it. A missing attribute answers false without a
// warning; only an unknown value is logged.
bool ReadAlign(
    const XmlNode* element, const char* attribute, const AlignName (&names)[3], int& target, const char* warning)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    if (found == nullptr)
        return false;
    for (const AlignName& entry : names) {
        if (found->value.EqualsNoCase(entry.text)) {
            target = static_cast<int>(entry.align);
            return true;
        }
    }
    Debug::Warning(warning, found->value.CStr());
    return false;
}

int Channel(float value)
{
    // The cast cuts and does not round: 1.0 gives 255, 0.5 gives 127 out of 127.5.
    return static_cast<int>(value * 255.0f);
}

} // namespace

bool ReadFloat(const XmlNode* element, const char* attribute, float& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    // sscanf stops at the first character that does not fit, so "12px" reads as 12.
    return found != nullptr && std::sscanf(found->value.CStr(), "%f", &target) == 1;
}

bool ReadInt(const XmlNode* element, const char* attribute, int& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    return found != nullptr && std::sscanf(found->value.CStr(), "%d", &target) == 1;
}

bool ReadVector(const XmlNode* element, const char* attribute, Vector2& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    if (found == nullptr)
        return false;
    // Parsed into a local first: with "10,abc" sscanf stores x before it fails on y, which would
    // leave target half changed.
    Vector2 read;
    if (std::sscanf(found->value.CStr(), "%f,%f", &read.x, &read.y) != 2)
        return false;
    target = read;
    return true;
}

bool ReadRect(const XmlNode* element, const char* attribute, Rect& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    if (found == nullptr)
        return false;
    Rect read;
    if (std::sscanf(found->value.CStr(), "%f,%f,%f,%f", &read.x, &read.y, &read.width, &read.height) != 4)
        return false;
    target = read;
    return true;
}

void ReadPositionAndSize(const XmlNode* element, Rect& target)
{
    // Both locals start from the current values, so the answers of ReadVector can be ignored. A
    // target of 10,20,100,50 with only size="200,80" becomes 10,20,200,80.
    Vector2 at(target.x, target.y);
    ReadVector(element, "position", at);
    Vector2 size(target.width, target.height);
    ReadVector(element, "size", size);
    target = Rect(at, size);
}

bool ReadColor(const XmlNode* element, const char* attribute, Color& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    if (found == nullptr)
        return false;
    int r = 0, g = 0, b = 0, a = 255;
    // The comma count picks the format: "255,0,0" has two and needs three numbers, "255,0,0,128"
    // has three and needs four. "255,0,0," also has three commas but yields three numbers, so it
    // is refused.
    const int wanted = found->value.Count(',') == 3 ? 4 : 3;
    const int read = wanted == 4 ? std::sscanf(found->value.CStr(), "%d,%d,%d,%d", &r, &g, &b, &a)
                                 : std::sscanf(found->value.CStr(), "%d,%d,%d", &r, &g, &b);
    if (read != wanted)
        return false;
    target = Color(r, g, b, a);
    return true;
}

bool ReadOpaqueColor(const XmlNode* element, const char* attribute, Color& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    int r = 0, g = 0, b = 0;
    if (found == nullptr || std::sscanf(found->value.CStr(), "%d,%d,%d", &r, &g, &b) != 3)
        return false;
    target = Color(r, g, b, 255);
    return true;
}

bool ReadText(const XmlNode* element, const char* attribute, String& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    if (found == nullptr)
        return false;
    target = found->value;
    return true;
}

bool ReadHAlign(const XmlNode* element, const char* attribute, int& target, const char* warning)
{
    return ReadAlign(element, attribute, HAlignNames, target, warning);
}

bool ReadVAlign(const XmlNode* element, const char* attribute, int& target, const char* warning)
{
    return ReadAlign(element, attribute, VAlignNames, target, warning);
}

String WrapInColor(const Color& color, const char* text)
{
    // Red 1, green 0.5 and blue 0 around "Go" give "<color 255 127 0>Go</color>"; alpha is not
    // written.
    return String::FromFormat("<color %d %d %d>%s</color>", Channel(color.r), Channel(color.g), Channel(color.b), text);
}

String IgnoreColors(const String& text)
{
    String out = text;
    // This catches the closing tag and the next line the opening one: "<color 255 0 0>Hi</color>"
    // becomes "<ignore 255 0 0>Hi</ignore>".
    out.ReplaceNoCase("color>", "ignore>", 0, true);
    out.ReplaceNoCase("<color", "<ignore", 0, true);
    return out;
}

} // namespace MenuAttributes
