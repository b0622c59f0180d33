// MenuXml: a menu screen (or any XML element tree) written by code, in the
// small XML dialect the game reads. An element keeps its attributes in the
// order they were given and writes itself indented by two spaces per
// level. The dialect has no entities: a value is written as it stands,
// between double quotes, or between apostrophes when it holds a double
// quote; a value holding both cannot be written and is refused.
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace Kit {

class XmlElement
{
public:
    explicit XmlElement(std::string name);

    // Adds the attribute (after those already there), or gives one already
    // set its new value in its place, and returns *this; a value holding
    // both kinds of quote is left out with a line on stderr.
    XmlElement& Set(const std::string& attribute, const std::string& value);
    // Adds a child element and returns it; the reference stays good while
    // more children are added, so sections can be filled in any order.
    XmlElement& Add(const std::string& name);
    XmlElement& Add(XmlElement child);

    // The element and its children, one element a line, ending in "\n".
    std::string Text(int depth = 0) const;

private:
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::list<XmlElement> children;
};

} // namespace Kit
