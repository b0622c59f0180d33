// A tree written as a whole file by a prepared builder, as bytes the tests
// and tools can load, damage or save.
#pragma once

#include "ModelFile/Base/Memory.h"
#include "ModelFile/Writing/FileBuilder.h"

#include <cstdint>
#include <vector>

// Empty when the builder fails.
inline std::vector<uint8_t> WriteTree(sinew::FileBuilder& builder, const SinewDataTypeMember* type, const void* root)
{
    std::vector<uint8_t> bytes;
    sinew::BuiltFile built;
    if (builder.WriteRootTree(type, root) && builder.End(&built)) {
        bytes.assign(built.Bytes, built.Bytes + built.Size);
        sinew::Free(built.Bytes);
    }
    return bytes;
}
