/*
 * Takes memory for one document from a linked list of blocks, moving a cursor through the newest
 * and leaving the unused rest of older ones.
 */
#include "Library/Core/Data/XmlStore.h"

#include "Library/Core/Data/XmlCharacters.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t SmallestBlockBytes = 4096;

} // namespace

XmlStore::XmlStore(size_t documentLength)
{
    // A text of 10000 characters gets a block of 20064 bytes; one of 100 gets the minimum of 4096.
    AddBlock(std::max(SmallestBlockBytes, 2 * documentLength + 64));
    document = static_cast<char*>(Allocate(documentLength + XmlCharacters::ReadPastEnd));
    std::memset(document + documentLength, 0, XmlCharacters::ReadPastEnd);
}

XmlStore::~XmlStore()
{
    while (blocks != nullptr) {
        // Read before the delete, because the link lies inside the block being freed.
        Block* next = blocks->next;
        ::operator delete(blocks);
        blocks = next;
    }
}

// Each block is twice the last, so a document whose nodes outgrow the
// first block still takes few.
void* XmlStore::AllocateInNewBlock(size_t bytes)
{
    // A request above the doubled size sets the block's size itself, so the retry below fits.
    AddBlock(std::max(nextBlockBytes, bytes));
    return Allocate(bytes);
}

void XmlStore::AddBlock(size_t bytes)
{
    Block* block = static_cast<Block*>(::operator new(sizeof(Block) + bytes));
    block->next = blocks;
    blocks = block;
    cursor = reinterpret_cast<char*>(block + 1);
    end = cursor + bytes;
    nextBlockBytes = 2 * bytes;
}
