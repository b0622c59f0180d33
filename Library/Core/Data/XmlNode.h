// XmlNode: one element of a parsed XML document, with its name, its
// attributes and its child elements, all in document order.
//
// A whole document lives in one XmlStore: its nodes, their lists and their
// names and values (XmlText, read in place), so a document is built and
// freed in a few blocks, not a String and a list per node. The tree belongs
// to its root: deleting the root (as the std::unique_ptr that XmlParser
// hands out does) frees every node, list and text of the document at once,
// and nothing of it may be used afterwards. Every lookup compares names
// exactly, case included, and finds the first of several equal names. Nodes
// are built by XmlTreeBuilder; the game only reads them. Element text is not
// kept: nothing in the game reads it.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Data/XmlText.h"

#include <cstddef>
#include <cstdint>
#include <new>

class XmlStore;

struct XmlAttribute
{
    XmlText name;
    XmlText value;
};

class XmlNode
{
public:
    // A node of no document, without attributes or children: a stand-in
    // for an element a document lacks. The name must outlive the node, as
    // a literal does.
    explicit XmlNode(const char* name)
        : name(name)
    {
    }
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    // Nodes live in their document's store or, as stand-ins, in place.
    static void* operator new(size_t) = delete;
    // Frees the store, this node's memory with it; only roots are deleted.
    static void operator delete(XmlNode* node, std::destroying_delete_t);

    XmlText GetName() const { return name; }
    bool IsNamed(const char* text) const { return name == text; }

    int GetChildCount() const { return static_cast<int>(childCount); }
    const XmlNode* GetChildAt(int index) const { return children[index]; }
    XmlNode* GetChildAt(int index) { return children[index]; }
    const XmlNode* GetChild(const char* childName) const;
    bool HasChild(const char* childName) const { return GetChild(childName) != nullptr; }

    int GetAttributeCount() const { return static_cast<int>(attributeCount); }
    const XmlAttribute& GetAttributeAt(int index) const { return attributes[index]; }
    // Menu macros fill the attribute values of the files they include; the
    // value is copied into this document.
    void SetAttributeValue(int index, const String& value);
    const XmlAttribute* FindAttribute(const char* attributeName) const;
    bool HasAttribute(const char* attributeName) const { return FindAttribute(attributeName) != nullptr; }

    // The value, or fallback when the node has no such attribute.
    String GetAttribute(const char* attributeName, const char* fallback) const;
    // Read as a decimal integer (0 for a text that is no number).
    int GetAttributeInt(const char* attributeName, int fallback) const;
    float GetAttributeFloat(const char* attributeName, float fallback) const;
    // True only for "true" in any letter case.
    bool GetAttributeBool(const char* attributeName, bool fallback) const;

private:
    friend class XmlTreeBuilder;

    XmlNode(XmlStore& store, XmlText name)
        : name(name)
        , store(&store)
    {
    }

    XmlText name;
    XmlStore* store = nullptr;
    XmlAttribute* attributes = nullptr;
    XmlNode* const* children = nullptr;
    uint32_t attributeCount = 0;
    uint32_t childCount = 0;
};
