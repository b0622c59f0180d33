/*
 * Opens one level of a device texture at a time as an Image over its locked bits. Each successful
 * Lock needs an Unlock before the next one can succeed; CopyImage makes that pair itself around
 * writing a level. The device comes from TextureManager on each call, so after the manager's Exit
 * a Lock gives null.
 */
#include "Library/Graphics/Device/Texture.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"

#include <algorithm>
#include <atomic>

namespace {

// One counter serves all textures, so two never share a stamp. The first is 1, so 0 is never
// handed out.
uint64_t NextContentStamp()
{
    static std::atomic<uint64_t> last { 0 };
    return ++last;
}

} // namespace

Texture::Texture(DeviceTexture* deviceTexture, int width, int height, int format, int levels, bool hasAlpha)
    : deviceTexture(deviceTexture)
    , width(width)
    , height(height)
    , format(format)
    , levels(levels)
    , hasAlpha(hasAlpha)
    , contentStamp(NextContentStamp())
{
}

Texture::~Texture()
{
    // Unbinds and frees the device texture while the members still exist. After the manager's Exit
    // the texture is no longer listed and nothing happens.
    TextureManager::Instance()->Remove(this);
}

int Texture::GetBitsPerPixel() const
{
    return PixelFormat::BitsPerPixel(format);
}

int Texture::GetMemorySize() const
{
    int bytes = 0;
    for (int level = 0; level < levels; ++level) {
        // A 4 x 4 texture of 32 bits with three levels takes 64 + 16 + 4 = 84 bytes.
        bytes += (width >> level) * (height >> level) * GetBitsPerPixel() / 8;
    }
    return bytes;
}

Image* Texture::Lock(const IntRect& rect, int lockMode, int level)
{
    // A side stops at 1: level 2 of an 8 x 2 texture is 2 x 1, not 2 x 0.
    const int levelWidth = std::max(width >> level, 1);
    const int levelHeight = std::max(height >> level, 1);
    if (lockedImage) {
        Debug::Print("LockedImage: %p", static_cast<void*>(lockedImage.get()));
        return nullptr;
    }
    RenderDevice* device = TextureManager::Instance()->GetDevice();
    if (device == nullptr) {
        return nullptr;
    }
    int pitch = 0;
    uint8_t* bits = device->LockTexture(deviceTexture, level, rect, lockMode, pitch);
    if (bits == nullptr) {
        return nullptr;
    }
    // Compressed levels are addressed as rows of pixels, not rows of blocks.
    if (PixelFormat::IsBlockCompressed(format)) {
        // A row of blocks covers four rows of pixels: a Dxt1 level 64 wide has 16 blocks of 8
        // bytes, so 128 becomes 32.
        pitch /= 4;
    }
    lockedImage = std::make_unique<Image>();
    lockedImage->Wrap(bits, levelWidth, levelHeight, pitch, format, hasAlpha);
    lockedLevel = level;
    // The stamp changes at the lock, whether or not anything is then written.
    if (lockMode != LockMode::ReadOnly) {
        contentStamp = NextContentStamp();
    }
    return lockedImage.get();
}

void Texture::Unlock()
{
    if (!lockedImage) {
        return;
    }
    if (RenderDevice* device = TextureManager::Instance()->GetDevice()) {
        device->UnlockTexture(deviceTexture, lockedLevel);
    }
    // The pointer Lock gave out is dead from here on.
    lockedImage.reset();
}

void Texture::CopyImage(const Image& image, int level)
{
    Image* target = Lock(IntRect(), LockMode::Write, level);
    if (target == nullptr) {
        return;
    }
    // Needs no test, as Lock has already given null when there is no device.
    const RenderDevice& device = *TextureManager::Instance()->GetDevice();
    const int imageFormat = image.GetFormat();
    // The same question MakeTexture asks when it picks the texture's format, so a palette image
    // the device refuses meets a 32-bit target and is expanded.
    const bool deviceTakesIt = device.IsTextureFormatSupported(imageFormat);
    switch (imageFormat) {
    case PixelFormat::Palette8:
        if (deviceTakesIt) {
            ImageCopy(image, *target);
        } else {
            ImageExpandPalette(image, *target);
        }
        break;
    case PixelFormat::X1R5G5B5:
    case PixelFormat::Rgb444A3:
    case PixelFormat::R5G6B5:
    case PixelFormat::A8R8G8B8:
        if (deviceTakesIt) {
            ImageCopy(image, *target);
        } else if (imageFormat == PixelFormat::X1R5G5B5) {
            ImageExpandX1R5G5B5(image, *target);
        } else if (imageFormat == PixelFormat::Rgb444A3) {
            ImageExpandFormat4(image, *target);
        }
        break;
    case PixelFormat::Dxt1:
    case PixelFormat::Dxt3:
    case PixelFormat::Dxt5:
        if (deviceTakesIt) {
            ImageCopy(image, *target);
        }
        break;
    default:
        break;
    }
    // Reached also when nothing was copied; otherwise the level would stay locked and later locks
    // would fail.
    Unlock();
}
