// A vertex declaration: which attribute lies where in which vertex stream.
// Made only by PlatformRenderDevice::CreateVertexDeclaration, which has
// already refused element lists a back-end could not draw from.
#pragma once

#include "Library/Platform/Render/RenderTypes.h"

#include <span>
#include <vector>

namespace Gfx {

class PlatformVertexDeclaration
{
public:
    explicit PlatformVertexDeclaration(std::span<const DeclarationElement> elements);

    const std::vector<DeclarationElement>& GetElements() const { return elements; }

    // Bytes of one element of this type.
    static int ElementBytes(DeclType type);

    // Whether a list of elements can be drawn from: streams 0 to MaxStreams - 1,
    // offsets not negative, usage indices 0 to 7, and no usage with the same index twice.
    static bool IsValid(std::span<const DeclarationElement> elements);

private:
    std::vector<DeclarationElement> elements;
};

} // namespace Gfx
