/*
 * Creates textures on the device, lists the ones it made and frees their device side. The creators
 * end in MakeTexture, which adapts format and size to what the device supports, so a texture can
 * differ from what was asked for. Init must come first, because without a device creation answers
 * null; Exit reports and frees whatever is still listed.
 */
#include "Library/Graphics/TextureManager.h"

#include "Library/Core/Debug.h"
#include "Library/Core/MathHelpers.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/PixelFormat.h"
#include "Library/Graphics/RenderDevice.h"
#include "Library/Graphics/RenderStateCache.h"
#include "Library/Graphics/Texture.h"

#include <algorithm>

void TextureManager::Init(RenderDevice& renderDevice, RenderStateCache& cache)
{
    device = &renderDevice;
    stateCache = &cache;
}

void TextureManager::Exit()
{
    if (defaultTexture) {
        Texture* dying = defaultTexture;
        defaultTexture = nullptr;
        dying->Release();
    }
    if (!textures.empty()) {
        Debug::Print("TextureManager:\n");
    }
    // Frees only the device side; the Texture objects themselves are not deleted here. This needs
    // the device and the cache, so both are dropped afterwards.
    for (Texture* texture : textures) {
        Debug::Print("Texture: %s %i\n", texture->GetName().CStr(), texture->GetReferenceCount());
        FreeDeviceTexture(*texture);
    }
    textures.clear();
    device = nullptr;
    stateCache = nullptr;
}

int TextureManager::FullChainLevels(int width, int height)
{
    int levels = 1;
    // Halving stops once the shorter side is 1: 256 x 64 gives 7 levels, the last 4 x 1.
    while (width > 1 && height > 1) {
        width /= 2;
        height /= 2;
        ++levels;
    }
    return levels;
}

Texture* TextureManager::CreateTexture(int width, int height, int format, int levels)
{
    return MakeTexture(width, height, format, levels, false, true);
}

Texture* TextureManager::CreateRenderTargetTexture(int width, int height, int format)
{
    return MakeTexture(width, height, format, 1, true, false);
}

Texture* TextureManager::CreateTextureFromImage(const Image& image)
{
    Texture* texture = CreateTexture(image.GetWidth(), image.GetHeight(), image.GetFormat(), 1);
    if (texture) {
        texture->SetHasAlpha(image.HasAlpha());
        texture->CopyImage(image, 0);
    }
    return texture;
}

Texture* TextureManager::CreateTextureFromImages(const std::vector<std::unique_ptr<Image>>& images)
{
    // The list must not be empty. The first image sets size, format and alpha for the whole chain,
    // and image i becomes level i.
    const Image& first = *images.front();
    Texture* texture = CreateTexture(first.GetWidth(), first.GetHeight(), first.GetFormat(), int(images.size()));
    if (texture) {
        texture->SetHasAlpha(first.HasAlpha());
        for (size_t level = 0; level < images.size(); ++level) {
            texture->CopyImage(*images[level], int(level));
        }
    }
    return texture;
}

// With fill, an existing texture receives the new device texture and is not added to the list;
// otherwise a new Texture is made and listed. Levels 0 asks for the chain counted by
// FullChainLevels.
Texture* TextureManager::MakeTexture(
    int width, int height, int format, int levels, bool renderTarget, bool hasAlpha, Texture* fill)
{
    if (device == nullptr) {
        return nullptr;
    }
    if (levels == 0) {
        levels = FullChainLevels(width, height);
    }
    if (fill) {
        fill->levels = levels;
    }
    if (!device->IsTextureFormatSupported(format)) {
        const int converted
            = format == PixelFormat::Palette8 || format == PixelFormat::X1R5G5B5 || format == PixelFormat::Rgb444A3
            ? PixelFormat::A8R8G8B8
            : PixelFormat::Fallback;
        Debug::Print("INFO: Image format is converted from %i to %i!\n", format, converted);
        format = converted;
    }
    // Sizes become powers of two when the device needs them, or when it takes other sizes only
    // with a single level: 300 x 200 with 4 levels then becomes 512 x 256.
    if (!device->GetCapability(DeviceCapability::AnyTextureSize)
        || (!device->GetCapability(DeviceCapability::AnyOneLevelTextureSize) && levels != 1)) {
        width = NextPowerOfTwo(width);
        height = NextPowerOfTwo(height);
    }
    DeviceTexture* deviceTexture = device->CreateTexture(width, height, format, levels, renderTarget);
    if (deviceTexture == nullptr) {
        return nullptr;
    }
    if (fill) {
        fill->width = width;
        fill->height = height;
        fill->deviceTexture = deviceTexture;
        fill->format = format;
        fill->hasAlpha = hasAlpha;
        return fill;
    }
    Texture* texture = new Texture(deviceTexture, width, height, format, levels, hasAlpha);
    textures.push_back(texture);
    return texture;
}

void TextureManager::Remove(Texture* texture)
{
    // The last entry fills the gap, so the list keeps no order. An unlisted texture is left alone,
    // which also covers calls after Exit, when there is no device to free it with.
    const auto found = std::find(textures.begin(), textures.end(), texture);
    if (found == textures.end()) {
        return;
    }
    *found = textures.back();
    textures.pop_back();
    FreeDeviceTexture(*texture);
}

void TextureManager::FreeDeviceTexture(Texture& texture)
{
    if (texture.deviceTexture == nullptr) {
        return;
    }
    // Unbinding comes first, so that the cache does not go on holding a pointer to a freed device
    // texture.
    stateCache->UnbindTexture(texture.deviceTexture);
    device->FreeTexture(texture.deviceTexture);
    texture.deviceTexture = nullptr;
}
