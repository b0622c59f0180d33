/*
 * Looks up children and attributes by scanning a node's arrays in order, and converts attribute
 * values on each request. The typed getters share FindAttribute and use the fallback only when it
 * returns null.
 */
#include "Library/Core/Data/XmlNode.h"

#include "Library/Core/Data/XmlStore.h"

// A destroying delete runs before any destructor, so the store pointer is still readable here. The
// node lies inside that store and must not be touched afterwards.
void XmlNode::operator delete(XmlNode* node, std::destroying_delete_t)
{
    delete node->store;
}

// Searches direct children only, not deeper descendants.
const XmlNode* XmlNode::GetChild(const char* childName) const
{
    for (uint32_t i = 0; i < childCount; ++i) {
        if (children[i]->IsNamed(childName))
            return children[i];
    }
    return nullptr;
}

const XmlAttribute* XmlNode::FindAttribute(const char* attributeName) const
{
    for (uint32_t i = 0; i < attributeCount; ++i) {
        if (attributes[i].name == attributeName)
            return &attributes[i];
    }
    return nullptr;
}

void XmlNode::SetAttributeValue(int index, const String& value)
{
    // XmlText only refers to characters, so they are copied into the store to outlive the caller's
    // string. The index must be below GetAttributeCount().
    attributes[index].value = XmlText(store->CopyText(value.CStr(), value.Length()));
}

String XmlNode::GetAttribute(const char* attributeName, const char* fallback) const
{
    const XmlAttribute* attribute = FindAttribute(attributeName);
    return attribute != nullptr ? attribute->value.ToString() : String(fallback);
}

int XmlNode::GetAttributeInt(const char* attributeName, int fallback) const
{
    const XmlAttribute* attribute = FindAttribute(attributeName);
    // With fallback 5, a missing attribute gives 5, but one holding "abc" gives 0.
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
