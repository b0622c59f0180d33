/*
 * Builds the tree with a stack of open elements and one list that their children share. AddElement
 * appends to that list, EndStartTag notes where the element's own children will begin, and
 * CloseElement moves that tail into the store. Begin must come first, since the nodes are placed
 * in its store.
 */
#include "Library/Core/Data/XmlTreeBuilder.h"

#include <algorithm>

char* XmlTreeBuilder::Begin(size_t length)
{
    store = std::make_unique<XmlStore>(length);
    open.clear();
    children.clear();
    attributes.clear();
    lastTopLevel = nullptr;
    return store->DocumentText();
}

XmlNode* XmlTreeBuilder::AddElement(XmlText name)
{
    XmlNode* element = ::new (store->Allocate(sizeof(XmlNode))) XmlNode(*store, name);
    if (open.empty())
        lastTopLevel = element;
    else
        children.push_back(element);
    return element;
}

void XmlTreeBuilder::EndStartTag(XmlNode& element, bool hasContent)
{
    if (!attributes.empty()) {
        element.attributeCount = static_cast<uint32_t>(attributes.size());
        element.attributes = store->AllocateArray<XmlAttribute>(attributes.size());
        std::copy(attributes.begin(), attributes.end(), element.attributes);
        attributes.clear();
    }
    // An element without content is never pushed, so it must not be closed either.
    if (hasContent)
        open.push_back(OpenElement { &element, children.size() });
}

void XmlTreeBuilder::CloseElement()
{
    const OpenElement closed = open.back();
    open.pop_back();
    // With 5 children gathered and firstChild at 3, the last 2 belong to this element. Inner
    // elements have already cut off theirs, and the 3 that stay belong to elements still open.
    const size_t count = children.size() - closed.firstChild;
    if (count == 0)
        return;
    XmlNode** list = store->AllocateArray<XmlNode*>(count);
    std::copy(children.begin() + static_cast<std::ptrdiff_t>(closed.firstChild), children.end(), list);
    children.resize(closed.firstChild);
    closed.node->children = list;
    closed.node->childCount = static_cast<uint32_t>(count);
}

std::unique_ptr<XmlNode> XmlTreeBuilder::Finish()
{
    if (lastTopLevel == nullptr)
        return nullptr;
    // From here the root's deletion frees the store.
    static_cast<void>(store.release());
    std::unique_ptr<XmlNode> root(lastTopLevel);
    lastTopLevel = nullptr;
    return root;
}
