/*
 * Holds a copy of a vertex element list, with static helpers for element sizes and list checks.
 * The constructor checks nothing, so IsValid has to be asked before a declaration is made.
 */
#include "Library/Platform/Render/PlatformVertexDeclaration.h"

#include <algorithm>

namespace Gfx {

PlatformVertexDeclaration::PlatformVertexDeclaration(std::span<const DeclarationElement> elements)
    : elements(elements.begin(), elements.end())
{
}

int PlatformVertexDeclaration::ElementBytes(DeclType type)
{
    switch (type) {
    case DeclType::Float1:
    case DeclType::Color:
    case DeclType::Short2:
        return 4;
    case DeclType::Float2:
    case DeclType::Short4:
        return 8;
    case DeclType::Float3:
        return 12;
    case DeclType::Float4:
        return 16;
    }
    return 0;
}

bool PlatformVertexDeclaration::IsValid(std::span<const DeclarationElement> elements)
{
    for (size_t i = 0; i < elements.size(); ++i) {
        const DeclarationElement& e = elements[i];
        if (e.stream < 0 || e.stream >= MaxStreams || e.offset < 0 || e.usageIndex < 0
            || e.usageIndex >= MaxTextureStages) {
            return false;
        }
        const auto sameUsage = [&e](const DeclarationElement& other) {
            return other.usage == e.usage && other.usageIndex == e.usageIndex;
        };
        // Looking only at earlier elements still finds every duplicate pair. The same usage with
        // another index passes, such as TexCoord 0 beside TexCoord 1; an empty list passes too.
        if (std::any_of(elements.begin(), elements.begin() + i, sameUsage)) {
            return false;
        }
    }
    return true;
}

} // namespace Gfx
