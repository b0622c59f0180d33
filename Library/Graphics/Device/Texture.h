// One texture of the program: a device texture with its size, engine pixel
// format, level count, name and whether its alpha means anything.
//
// Textures are made only by TextureManager and are reference counted; the
// last Release destroys the texture, which takes it out of the manager's
// list and frees its device texture. A texture whose loading was deferred
// has no device texture until the manager fills it, and binds as none.
// One level can be locked at a time.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Graphics/Device/ReferencedObject.h"

#include <cstdint>
#include <memory>

class Image;
class IntRect;
struct DeviceTexture;

class Texture : public ReferencedObject
{
public:
    Texture(DeviceTexture* deviceTexture, int width, int height, int format, int levels, bool hasAlpha);
    ~Texture() override;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetFormat() const { return format; }
    int GetBitsPerPixel() const;
    // The bytes of every level on the device.
    int GetMemorySize() const;
    int GetLevelCount() const { return levels; }
    const String& GetName() const { return name; }
    void SetName(const String& newName) { name = newName; }
    bool HasAlpha() const { return hasAlpha; }
    void SetHasAlpha(bool alpha) { hasAlpha = alpha; }
    DeviceTexture* GetDeviceTexture() const { return deviceTexture; }

    // An image over the locked bits of a level (a rectangle of width below 1
    // is the whole level), or null when a level is already locked or the
    // device refuses. The image stays the texture's.
    Image* Lock(const IntRect& rect, int lockMode, int level);
    void Unlock();
    // Writes a whole image into a level, converting what the device cannot
    // take; formats without a conversion leave the level as it is.
    void CopyImage(const Image& image, int level);
    // Changes whenever the pixels may have through a lock (and differs
    // between any two textures): what was drawn with it can be drawn again
    // from a picture while it stays. Render targets change without it.
    uint64_t GetContentStamp() const { return contentStamp; }

private:
    friend class TextureManager;

    DeviceTexture* deviceTexture;
    int width;
    int height;
    int format;
    int levels;
    String name;
    std::unique_ptr<Image> lockedImage;
    int lockedLevel = 0;
    bool hasAlpha;
    uint64_t contentStamp;
};
