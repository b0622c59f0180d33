/*
 * Creates textures on the device and lists the live ones, so that files are shared by name and
 * whatever is left can be detached at exit. LoadTexture searches the list first, then either adds
 * a placeholder for LoadDeferred or reads the images at once. Both routes end in FillFromImages,
 * which has MakeTexture create the device texture and then copies the levels in. The list holds
 * plain pointers and no references of its own: a texture leaves it when its destructor calls
 * Remove. Until Init has given a device, no device texture can be made.
 */
#include "Library/Graphics/Device/TextureManager.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/LoadingProgress.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Platform/System/PlatformHooks.h"

#include <algorithm>

namespace {

const char* const DefaultTextureName = "<CP>/misc_textures/missing.tga";

String LevelFileName(const String& path, int level)
{
    return path + String(level);
}

} // namespace

void TextureManager::Init(RenderDevice& renderDevice, RenderStateCache& cache)
{
    device = &renderDevice;
    stateCache = &cache;
}

void TextureManager::Exit()
{
    if (defaultTexture) {
        Texture* dying = defaultTexture;
        // Cleared before the Release, so the member never points at a destroyed texture.
        defaultTexture = nullptr;
        dying->Release();
    }
    if (!textures.empty()) {
        Debug::Print("TextureManager:\n");
    }
    // Others still hold references to these, so the objects stay and only their device textures
    // go. Detach needs the device and the cache, which is why both are cleared last. With the list
    // empty, a later destructor finds nothing in Remove and never touches the device.
    for (Texture* texture : textures) {
        Debug::Print("Texture: %s %i\n", texture->GetName().CStr(), texture->GetReferenceCount());
        Detach(*texture);
    }
    textures.clear();
    device = nullptr;
    stateCache = nullptr;
}

Texture* TextureManager::LoadTexture(const char* name, int levels)
{
    const String path = ImageReader::Instance()->ResolveProjectPath(name);
    // Find has already added the caller's reference.
    if (Texture* loaded = Find(path.CStr())) {
        return loaded;
    }
    if (deferredLoading) {
        // Checked now, because a placeholder for a missing file could never be filled and the
        // caller would not get the default texture.
        if (!FileSystem::Instance()->Exists(path.CStr())) {
            return FallBack(name);
        }
        // Keeps the level count as asked for, 0 included, for LoadDeferred to pass on. The path is
        // set as its name at once, so a second request for the file shares this placeholder.
        Texture* placeholder = new Texture(nullptr, 1, 1, PixelFormat::A8R8G8B8, levels, true);
        placeholder->SetName(path);
        textures.push_back(placeholder);
        return placeholder;
    }
    std::vector<std::unique_ptr<Image>> images;
    Texture* texture = LoadImages(path, levels, images) ? CreateTextureFromImages(images) : nullptr;
    if (texture == nullptr) {
        return FallBack(name);
    }
    // Only the name makes the texture findable for the next LoadTexture or Release.
    texture->SetName(path);
    LoadingProgress::Advance(1, false);
    return texture;
}

Texture* TextureManager::LoadTextureIfPresent(const char* name, int levels)
{
    Texture* texture = LoadTexture(name, levels);
    // The default texture keeps its own name, so a name other than the resolved path shows that
    // LoadTexture fell back.
    if (texture == nullptr || texture->GetName() == ImageReader::Instance()->ResolveProjectPath(name))
        return texture;
    texture->Release();
    return nullptr;
}

Texture* TextureManager::FallBack(const char* name)
{
    Debug::Warning("Failed to load '%s', using default texture instead!\n", name);
    return GetDefaultTexture();
}

// Only the first image is required. The chain ends quietly at the first level file that is missing
// or unreadable, so fewer images than levels can come back. With levels 0, a 64 x 64 "grass.tga"
// allows seven images: itself and "grass.tga1" to "grass.tga6".
bool TextureManager::LoadImages(const String& path, int levels, std::vector<std::unique_ptr<Image>>& images)
{
    std::unique_ptr<Image> first = ImageReader::Instance()->Load(path.CStr());
    if (!first) {
        return false;
    }
    if (levels == 0) {
        levels = FullChainLevels(first->GetWidth(), first->GetHeight());
    }
    images.push_back(std::move(first));
    for (int level = 1; level < levels; ++level) {
        const String levelPath = LevelFileName(path, level);
        if (!FileSystem::Instance()->Exists(levelPath.CStr())) {
            break;
        }
        std::unique_ptr<Image> image = ImageReader::Instance()->Load(levelPath.CStr());
        if (!image) {
            break;
        }
        images.push_back(std::move(image));
    }
    return true;
}

// Compares names exactly, so callers looking for a file have to resolve its path first. Each hit
// adds a reference that somebody must release.
Texture* TextureManager::Find(const char* name) const
{
    for (Texture* texture : textures) {
        if (texture->GetName() == name) {
            texture->AddRef();
            return texture;
        }
    }
    return nullptr;
}

bool TextureManager::Release(const char* name)
{
    const String path = ImageReader::Instance()->ResolveProjectPath(name);
    // The default texture is listed under its own name, so a file name that fell back to it is not
    // found here.
    Texture* texture = Find(path.CStr());
    if (texture == nullptr) {
        return false;
    }
    // One for the Find, one for the caller's.
    texture->Release();
    texture->Release();
    return true;
}

// The manager keeps the first reference and adds one for each caller, so the texture lives until
// Exit even when all callers have released theirs. A failure is not remembered; the next call
// tries again.
Texture* TextureManager::GetDefaultTexture()
{
    if (defaultTexture == nullptr) {
        defaultTexture = MakeDefaultTexture();
        if (defaultTexture == nullptr) {
            return nullptr;
        }
        defaultTexture->SetName(DefaultTextureName);
    }
    defaultTexture->AddRef();
    return defaultTexture;
}

// The missing-texture picture, or one magenta pixel when even that file
// cannot be read, so that nobody is ever handed a texture that is not there.
Texture* TextureManager::MakeDefaultTexture()
{
    BeginLoading(true);
    std::unique_ptr<Image> image = ImageReader::Instance()->LoadResolved(DefaultTextureName);
    // Comes before the test, so the pair is closed whether or not the picture was read.
    EndLoading();
    if (!image) {
        Debug::Warning(
            "TextureManager: '%s' cannot be loaded, the default texture is plain magenta\n", DefaultTextureName);
        image = std::make_unique<Image>();
        image->Create(1, 1, PixelFormat::A8R8G8B8, false, PaletteFormat::Unset);
        const uint8_t magenta[4] = { 0xFF, 0x00, 0xFF, 0xFF };
        std::copy(magenta, magenta + 4, image->GetPixels());
    }
    return CreateTextureFromImage(*image);
}

void TextureManager::LoadDeferred(bool preload)
{
    FileSystem& files = *FileSystem::Instance();
    // A pass of its own, so that all files are queued before the first is read.
    if (preload) {
        for (const Texture* texture : textures) {
            if (texture->deviceTexture || !files.Exists(texture->GetName().CStr())) {
                continue;
            }
            files.Preload(texture->GetName().CStr(), "rb");
            // Follows the numbered files up to the first gap, whatever level count the placeholder
            // holds.
            for (int level = 1; files.Exists(LevelFileName(texture->GetName(), level).CStr()); ++level) {
                files.Preload(LevelFileName(texture->GetName(), level).CStr(), "rb");
            }
        }
    }
    // Filling changes the placeholder itself, so pointers already handed out stay valid, and adds
    // nothing to the list being walked. A placeholder whose file cannot be read keeps no device
    // texture and is tried again by the next LoadDeferred.
    for (Texture* texture : textures) {
        if (texture->deviceTexture) {
            continue;
        }
        std::vector<std::unique_ptr<Image>> images;
        if (LoadImages(texture->GetName(), texture->levels, images)) {
            FillFromImages(Levels(images), texture);
            LoadingProgress::Advance(1, false);
        }
    }
}

int TextureManager::GetTotalMemorySize() const
{
    int total = 0;
    for (const Texture* texture : textures) {
        total += texture->GetMemorySize();
    }
    return total;
}

Texture* TextureManager::GetTexture(int index) const
{
    if (index < 0 || index >= GetTextureCount()) {
        return nullptr;
    }
    textures[size_t(index)]->AddRef();
    return textures[size_t(index)];
}

int TextureManager::FullChainLevels(int width, int height)
{
    int levels = 1;
    // Stops as soon as one side reaches 1: 256 x 64 is halved six times down to 4 x 1, which makes
    // seven levels.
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
    const Image* only[] = { &image };
    return FillFromImages(only, nullptr);
}

Texture* TextureManager::CreateTextureFromImages(const std::vector<std::unique_ptr<Image>>& images)
{
    return FillFromImages(Levels(images), nullptr);
}

// The pointers are borrowed, so the vector of images has to outlive the result.
std::vector<const Image*> TextureManager::Levels(const std::vector<std::unique_ptr<Image>>& images)
{
    std::vector<const Image*> levels;
    for (const std::unique_ptr<Image>& image : images) {
        levels.push_back(image.get());
    }
    return levels;
}

// Level i from image i, into a new texture or the placeholder to fill.
Texture* TextureManager::FillFromImages(std::span<const Image* const> images, Texture* fill)
{
    // Needs at least one image. The first one decides size, format and alpha for the whole chain.
    const Image& first = *images.front();
    Texture* texture = MakeTexture(
        first.GetWidth(), first.GetHeight(), first.GetFormat(), int(images.size()), false, first.HasAlpha(), fill);
    if (texture) {
        for (size_t level = 0; level < images.size(); ++level) {
            texture->CopyImage(*images[level], int(level));
        }
    }
    return texture;
}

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
        // The three formats that CopyImage can expand become 32-bit; anything else gets the
        // fallback format.
        const int converted
            = format == PixelFormat::Palette8 || format == PixelFormat::X1R5G5B5 || format == PixelFormat::Rgb444A3
            ? PixelFormat::A8R8G8B8
            : PixelFormat::Fallback;
        Debug::Print("INFO: Image format is converted from %i to %i!\n", format, converted);
        format = converted;
    }
    // Sides are rounded up when the device wants powers of two for everything, or for textures of
    // more than one level and this is one. A 100 x 60 image then gets a 128 x 64 texture, which
    // reports the rounded size.
    if (!device->GetCapability(DeviceCapability::AnyTextureSize)
        || (!device->GetCapability(DeviceCapability::AnyOneLevelTextureSize) && levels != 1)) {
        width = NextPowerOfTwo(width);
        height = NextPowerOfTwo(height);
    }
    DeviceTexture* deviceTexture = device->CreateTexture(width, height, format, levels, renderTarget);
    if (deviceTexture == nullptr) {
        return nullptr;
    }
    // Size, format and alpha change only once the device texture exists. The placeholder is in the
    // list already, so it is not added again.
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
    // The last texture moves into the gap, which saves shifting the rest but means that an index
    // for GetTexture does not hold across a removal.
    const auto found = std::find(textures.begin(), textures.end(), texture);
    if (found == textures.end()) {
        return;
    }
    *found = textures.back();
    textures.pop_back();
    Detach(*texture);
}

// Unbinds the texture (a placeholder can be bound too, without any device
// texture) and frees its device texture.
void TextureManager::Detach(Texture& texture)
{
    // Unbinding comes first, so that no stage still uses the device texture when it is freed and
    // the cache keeps no pointer to a texture about to go.
    if (stateCache) {
        stateCache->UnbindTexture(&texture);
    }
    if (texture.deviceTexture) {
        device->FreeTexture(texture.deviceTexture);
        // Set to null so that a second Detach cannot free it twice.
        texture.deviceTexture = nullptr;
    }
}
