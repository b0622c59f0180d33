// Reading the attributes of a widget's screen element: numbers, points,
// rectangles, colours and alignments. A missing attribute, or one that does
// not parse, leaves its target as it was; each reader answers whether the
// attribute was there. Colours take three values, or four with alpha when
// the text holds three commas; a missing alpha is opaque.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"

class XmlNode;

namespace MenuAttributes {

bool ReadFloat(const XmlNode* element, const char* attribute, float& target);
bool ReadInt(const XmlNode* element, const char* attribute, int& target);
bool ReadVector(const XmlNode* element, const char* attribute, Vector2& target);
bool ReadRect(const XmlNode* element, const char* attribute, Rect& target);
// "position" into the rectangle's corner and "size" into its width and
// height, each only where it parses.
void ReadPositionAndSize(const XmlNode* element, Rect& target);
bool ReadColor(const XmlNode* element, const char* attribute, Color& target);
// Three values only; a fourth is not used and alpha is opaque.
bool ReadOpaqueColor(const XmlNode* element, const char* attribute, Color& target);
bool ReadText(const XmlNode* element, const char* attribute, String& target);
// "center", "left", "right" (any case) into a TextAlign value; any other
// value logs a warning with the given format (one %s for the value) and
// answers false.
bool ReadHAlign(const XmlNode* element, const char* attribute, int& target, const char* warning);
// "center", "top", "bottom" (any case).
bool ReadVAlign(const XmlNode* element, const char* attribute, int& target, const char* warning);
// "<color r g b>text</color>" with the colour's channels times 255, cut.
String WrapInColor(const Color& color, const char* text);
// The text with its colour tags switched off, so an outer colour wins.
String IgnoreColors(const String& text);

} // namespace MenuAttributes
