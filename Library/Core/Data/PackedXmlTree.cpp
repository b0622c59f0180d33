/*
 * Loads the block into memory and hands out its root as a view, leaving all checks of the content
 * to PackedXmlNode.
 */
#include "Library/Core/Data/PackedXmlTree.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"

#include <memory>

bool PackedXmlTree::Load(const char* path)
{
    Free();
    std::unique_ptr<File> file(FileSystem::Instance()->OpenRead(path, FileSystem::Whole));
    MemFile* memory = dynamic_cast<MemFile*>(file.get());
    if (memory == nullptr) {
        Debug::Warning("PackedXmlTree::Load: %s cannot be read\n", path);
        return false;
    }
    // Copied, because the file and its buffer go away on return.
    block.assign(memory->Data(), memory->Data() + memory->size());
    return true;
}

void PackedXmlTree::Free()
{
    block = {};
}

PackedXmlNode PackedXmlTree::GetRoot() const
{
    const int size = GetSize();
    return PackedXmlNode(block.data(), size, 0, size);
}
