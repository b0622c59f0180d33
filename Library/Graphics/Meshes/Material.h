// How one batch of geometry is drawn: the textures of its texture stages
// and two render-state blocks, one applied before the geometry and one
// after it.
//
// The material holds one reference on every texture of its stages and
// releases them when destroyed. The before block always carries one stage
// texture state per stage, so no block set from outside can drop them.
// Main thread only.
#pragma once

#include "Library/Core/Base/Uncopyable.h"
#include "Library/Graphics/Device/RenderStateBlock.h"

#include <vector>

class Texture;

class Material : public Uncopyable
{
public:
    Material() = default;
    ~Material() override;

    // Appends a stage; null is an empty stage (untextured drawing).
    void AddTexture(Texture* texture);
    // Replaces the texture of a stage that exists; other stages are ignored.
    void SetTexture(int stage, Texture* texture);
    Texture* GetTexture(int stage) const;
    int GetTextureCount() const { return static_cast<int>(textures.size()); }

    // The before block becomes a copy of states, plus the stage textures.
    void SetRenderStates(const RenderStateBlock& states);
    const RenderStateBlock& GetStates() const { return before; }
    RenderStateBlock& GetStates() { return before; }
    const RenderStateBlock& GetPostStates() const { return after; }
    RenderStateBlock& GetPostStates() { return after; }
    void RefreshTextureStates();

private:
    std::vector<Texture*> textures;
    RenderStateBlock before;
    RenderStateBlock after;
};
