/*
 * Builds an XML element tree in memory and writes it out as text. Set and Add fill the tree, and
 * Text walks it depth first, so parents come before their children and siblings keep the order in
 * which they were added.
 */
#include "tools/Kit/MenuXml.h"

#include <cstdio>

namespace Kit {

namespace {

// Relies on Set having refused values that hold both kinds of quote.
std::string Quoted(const std::string& value)
{
    const char quote = value.find('"') == std::string::npos ? '"' : '\'';
    return quote + value + quote;
}

} // namespace

XmlElement::XmlElement(std::string name)
    : name(std::move(name))
{
}

XmlElement& XmlElement::Set(const std::string& attribute, const std::string& value)
{
    if (value.find('"') != std::string::npos && value.find('\'') != std::string::npos) {
        std::fprintf(
            stderr, "kit: %s=%s holds both kinds of quote and is left out\n", attribute.c_str(), value.c_str());
        return *this;
    }
    // A second Set of one attribute renames or restyles the element: two
    // copies would leave the reader the first, the one meant to go.
    for (auto& [name, held] : attributes) {
        if (name == attribute) {
            held = value;
            return *this;
        }
    }
    attributes.emplace_back(attribute, value);
    return *this;
}

XmlElement& XmlElement::Add(const std::string& childName)
{
    return Add(XmlElement(childName));
}

XmlElement& XmlElement::Add(XmlElement child)
{
    // Being a list, children never moves its elements, which keeps earlier returned references
    // good.
    children.push_back(std::move(child));
    return children.back();
}

// An element without children closes itself. At depth 1, an element "a" holding "b" indents its
// own tags by two spaces and b by four.
std::string XmlElement::Text(int depth) const
{
    const std::string indent(size_t(depth) * 2, ' ');
    std::string text = indent + "<" + name;
    for (const auto& [attribute, value] : attributes)
        text += " " + attribute + "=" + Quoted(value);
    if (children.empty())
        return text + "/>\n";
    text += ">\n";
    for (const XmlElement& child : children)
        text += child.Text(depth + 1);
    return text + indent + "</" + name + ">\n";
}

} // namespace Kit
