/*
 * Keeps a list of texture pointers whose position is the stage number, counting one reference per
 * non-null entry, and mirrors that list into the before block. The methods that change the list or
 * replace the block finish with RefreshTextureStates.
 */
#include "Library/Graphics/Meshes/Material.h"

#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/Texture.h"

Material::~Material()
{
    for (Texture* texture : textures) {
        if (texture != nullptr)
            texture->Release();
    }
}

void Material::AddTexture(Texture* texture)
{
    if (texture != nullptr)
        texture->AddRef();
    // Null is stored too, so later textures keep their stage numbers.
    textures.push_back(texture);
    RefreshTextureStates();
}

void Material::SetTexture(int stage, Texture* texture)
{
    if (stage < 0 || stage >= GetTextureCount())
        return;
    // The reference is taken first, so setting a stage to its own texture
    // never frees it on the way.
    if (texture != nullptr)
        texture->AddRef();
    if (textures[stage] != nullptr)
        textures[stage]->Release();
    textures[stage] = texture;
    RefreshTextureStates();
}

Texture* Material::GetTexture(int stage) const
{
    return stage >= 0 && stage < GetTextureCount() ? textures[stage] : nullptr;
}

void Material::SetRenderStates(const RenderStateBlock& states)
{
    before = states;
    // The assignment replaced the whole block, stage textures included.
    RefreshTextureStates();
}

void Material::RefreshTextureStates()
{
    for (int stage = 0; stage < GetTextureCount(); ++stage)
        before.Set(RenderState::FromTexture(stage, textures[stage]));
}
