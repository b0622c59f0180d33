// Several sprites drawn as one, in the order they were added. The group
// does not own its children, and its own placement does not move them.
#pragma once

#include "Library/Graphics/Sprites/Sprite.h"

#include <vector>

class SpriteGroup : public Sprite
{
public:
    void Add(Sprite* sprite) { children.push_back(sprite); }
    // The first occurrence.
    void Remove(Sprite* sprite);
    bool UpdateGeometry() override;
    void Render() override;
    int GetChildCount() const { return static_cast<int>(children.size()); }

private:
    std::vector<Sprite*> children;
};
