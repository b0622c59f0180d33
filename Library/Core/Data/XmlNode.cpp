#include "Library/Core/Data/XmlNode.h"

const XmlNode* XmlNode::GetChild(const char* childName) const
{
    for (const XmlNode& child : children) {
        if (child.IsNamed(childName))
            return &child;
    }
    return nullptr;
}

const XmlAttribute* XmlNode::FindAttribute(const char* attributeName) const
{
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name == attributeName)
            return &attribute;
    }
    return nullptr;
}

String XmlNode::GetAttribute(const char* attributeName, const char* fallback) const
{
    const XmlAttribute* attribute = FindAttribute(attributeName);
    return attribute != nullptr ? attribute->value : String(fallback);
}

int XmlNode::GetAttributeInt(const char* attributeName, int fallback) const
{
    const XmlAttribute* attribute = FindAttribute(attributeName);
    return attribute != nullptr ? attribute->value.ToInt() : fallback;
}

float XmlNode::GetAttributeFloat(const char* attributeName, float fallback) const
{
    const XmlAttribute* attribute = FindAttribute(attributeName);
    return attribute != nullptr ? attribute->value.ToFloat() : fallback;
}

bool XmlNode::GetAttributeBool(const char* attributeName, bool fallback) const
{
    const XmlAttribute* attribute = FindAttribute(attributeName);
    return attribute != nullptr ? attribute->value.ToBool() : fallback;
}

XmlNode* XmlNode::AddChild(String childName)
{
    return &children.emplace_back(std::move(childName));
}

void XmlNode::AddAttribute(String attributeName, String value)
{
    attributes.emplace_back(XmlAttribute { std::move(attributeName), std::move(value) });
}

void XmlNode::TakeAttributes(std::vector<XmlAttribute>& from)
{
    if (from.empty())
        return;
    // A node without attributes takes the list whole, storage and all.
    if (attributes.empty()) {
        attributes.swap(from);
        return;
    }
    attributes.reserve(attributes.size() + from.size());
    for (XmlAttribute& attribute : from)
        attributes.push_back(std::move(attribute));
    from.clear();
}
