/*
 * Keeps a render target's size and its texture, if it has one, giving the old texture back before
 * making another.
 */
#include "Library/Graphics/Device/RenderTarget.h"

#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"

RenderTarget::~RenderTarget()
{
    ReleaseTexture();
}

void RenderTarget::SetSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
}

bool RenderTarget::Create(int newWidth, int newHeight, int format)
{
    ReleaseTexture();
    // Records the size asked for, even when the manager rounds the texture's sides up or creation
    // fails.
    SetSize(newWidth, newHeight);
    texture = TextureManager::Instance()->CreateRenderTargetTexture(newWidth, newHeight, format);
    return texture != nullptr;
}

void RenderTarget::ReleaseTexture()
{
    if (texture != nullptr) {
        texture->Release();
        texture = nullptr;
    }
}
