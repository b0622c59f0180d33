// XmlStore: the memory of one parsed XML document: its text, its nodes, its
// attribute lists and any name or value that could not be read in place.
//
// Everything is taken from a few large blocks in order and given back all
// at once when the store is deleted, which its tree's root does; nothing
// is freed piece by piece. The first block holds the document's text and
// about as much again, which is what a menu screen's nodes and attributes
// need, so most documents take one block. Main thread only, as the reader.
#pragma once

#include <cstddef>
#include <cstring>

class XmlStore
{
public:
    explicit XmlStore(size_t documentLength);
    ~XmlStore();
    XmlStore(const XmlStore&) = delete;
    XmlStore& operator=(const XmlStore&) = delete;

    // Room for the document's text, followed by XmlCharacters::ReadPastEnd
    // NULs for the reader's searches.
    char* DocumentText() const { return document; }

    // Eight-byte aligned, uninitialised.
    void* Allocate(size_t bytes)
    {
        bytes = (bytes + 7) & ~size_t(7);
        if (bytes > static_cast<size_t>(end - cursor))
            return AllocateInNewBlock(bytes);
        void* at = cursor;
        cursor += bytes;
        return at;
    }
    template <class T> T* AllocateArray(size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    // A NUL-terminated copy.
    char* CopyText(const char* text, size_t length)
    {
        char* copy = static_cast<char*>(Allocate(length + 1));
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        return copy;
    }

private:
    struct Block
    {
        Block* next;
    };

    void* AllocateInNewBlock(size_t bytes);
    void AddBlock(size_t bytes);

    Block* blocks = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
    size_t nextBlockBytes = 0;
    char* document = nullptr;
};
