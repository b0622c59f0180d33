// XmlNode: one element of a parsed XML document, with its name, its
// attributes and its child elements, all in document order.
//
// A node owns its children and its attributes; deleting the root deletes the
// whole tree. The children are held by value, side by side: a document is
// built with one allocation per list rather than one per node. Every lookup compares names exactly, case included, and finds
// the first of several equal names. Nodes are built by XmlParser; the game
// only reads them. Element text is not kept: nothing in the game reads it.
#pragma once

#include "Library/Core/Base/String.h"

#include <utility>
#include <vector>

struct XmlAttribute
{
    String name;
    String value;
};

class XmlNode
{
public:
    explicit XmlNode(String name)
        : name(std::move(name))
    {
    }
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    XmlNode(XmlNode&&) noexcept = default;
    XmlNode& operator=(XmlNode&&) noexcept = default;

    const String& GetName() const { return name; }
    bool IsNamed(const char* text) const { return name == text; }

    int GetChildCount() const { return static_cast<int>(children.size()); }
    const XmlNode* GetChildAt(int index) const { return &children[index]; }
    XmlNode* GetChildAt(int index) { return &children[index]; }
    const XmlNode* GetChild(const char* childName) const;
    bool HasChild(const char* childName) const { return GetChild(childName) != nullptr; }

    int GetAttributeCount() const { return static_cast<int>(attributes.size()); }
    const XmlAttribute& GetAttributeAt(int index) const { return attributes[index]; }
    // Menu macros fill the attribute values of the files they include.
    void SetAttributeValue(int index, const String& value) { attributes[index].value = value; }
    const XmlAttribute* FindAttribute(const char* attributeName) const;
    bool HasAttribute(const char* attributeName) const { return FindAttribute(attributeName) != nullptr; }

    // The value, or fallback when the node has no such attribute.
    String GetAttribute(const char* attributeName, const char* fallback) const;
    // Read as a decimal integer (0 for a text that is no number).
    int GetAttributeInt(const char* attributeName, int fallback) const;
    float GetAttributeFloat(const char* attributeName, float fallback) const;
    // True only for "true" in any letter case.
    bool GetAttributeBool(const char* attributeName, bool fallback) const;

    // The new last child. Pointers to the earlier children may move, those
    // to this node and its ancestors do not.
    XmlNode* AddChild(String childName);
    void AddAttribute(String attributeName, String value);
    // Appends all of them, leaving from empty; a node that has none yet
    // takes from's storage with them.
    void TakeAttributes(std::vector<XmlAttribute>& from);

private:
    String name;
    std::vector<XmlNode> children;
    std::vector<XmlAttribute> attributes;
};
