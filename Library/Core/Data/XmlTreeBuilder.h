// XmlTreeBuilder: puts the elements XmlParser reads into a tree of XmlNodes
// in one XmlStore.
//
// Elements arrive in document order: opened with their name, given their
// attributes when their start tag ends, and closed. A node's children and
// attributes are gathered in the builder while they come and go to the
// store as one list each when the node is complete, so every list is
// allocated once at its final size. Of several top-level elements the last
// is the root. A builder that is begun again, or destroyed before Finish,
// drops what it built.
#pragma once

#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlStore.h"
#include "Library/Core/Data/XmlText.h"

#include <cstddef>
#include <memory>
#include <vector>

class XmlTreeBuilder
{
public:
    // A new document of length characters; the text is to be written into
    // the returned room, which has a NUL after it and lives with the tree.
    char* Begin(size_t length);
    XmlStore& Store() { return *store; }

    // The new element, the last child of the innermost open one.
    XmlNode* AddElement(XmlText name);
    void AddAttribute(XmlText name, XmlText value) { attributes.push_back(XmlAttribute { name, value }); }
    // Ends the start tag of the element added last, which takes the
    // attributes added since; with content it becomes the innermost open
    // element.
    void EndStartTag(XmlNode& element, bool hasContent);
    // Ends the innermost open element.
    void CloseElement();
    // Open elements, innermost last.
    size_t OpenCount() const { return open.size(); }
    const XmlNode& Innermost() const { return *open.back().node; }

    // The root, which owns the store from then on; null when the document
    // holds no element.
    std::unique_ptr<XmlNode> Finish();

private:
    struct OpenElement
    {
        XmlNode* node;
        size_t firstChild;
    };

    std::unique_ptr<XmlStore> store;
    std::vector<OpenElement> open;
    // The children of every open element, outermost first.
    std::vector<XmlNode*> children;
    std::vector<XmlAttribute> attributes;
    XmlNode* lastTopLevel = nullptr;
};
