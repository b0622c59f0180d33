/*
 * Passes geometry updates and drawing on to the children in list order; hiding the group skips
 * them all.
 */
#include "Library/Graphics/Sprites/SpriteGroup.h"

#include <algorithm>

void SpriteGroup::Remove(Sprite* sprite)
{
    const auto found = std::find(children.begin(), children.end(), sprite);
    if (found != children.end())
        children.erase(found);
}

bool SpriteGroup::UpdateGeometry()
{
    if (!visible)
        return false;
    for (Sprite* child : children)
        child->UpdateGeometry();
    // The children's answers are dropped: a visible group reports true even when empty.
    return true;
}

void SpriteGroup::Render()
{
    if (!visible)
        return;
    for (Sprite* child : children)
        child->Render();
}
