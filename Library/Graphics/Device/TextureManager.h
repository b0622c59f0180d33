// Makes every texture of the program and keeps a list of the live ones.
//
// Textures made from images are converted to a format the device takes
// (palette and 16-bit formats become 32-bit) and their sides are rounded up
// to powers of two. Every texture starts with one reference for whoever
// asked for it.
//
// Contract:
// - Init gives the manager the device it makes textures on (and the state
//   cache, so a texture is unbound before it is freed); Exit, before the
//   device goes, releases the default texture, lists the textures still
//   referenced and frees their device textures, so a late Release never
//   reaches a destroyed device.
// - A texture the device cannot make is never handed out half-made.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <memory>
#include <span>
#include <vector>

class Image;
class RenderDevice;
class RenderStateCache;
class Texture;

class TextureManager : public Singleton<TextureManager>
{
public:
    void Init(RenderDevice& device, RenderStateCache& stateCache);
    void Exit();
    RenderDevice* GetDevice() const { return device; }

    // A texture from an image file, shared by resolved path, with one more
    // reference for the caller; levels 0 takes as many mip levels as there
    // are numbered level files ("grass.tga1", ...). A file that cannot be
    // loaded gives the default texture. Each texture read moves the loading
    // screen on by one, as LoadDeferred does for each placeholder it fills.
    Texture* LoadTexture(const char* name, int levels);
    // The same, but null for a file that cannot be loaded: for callers that
    // keep what they load or leave things as they were, the default
    // texture's reference is given back at once (nobody would ever release
    // it under the file's name).
    Texture* LoadTextureIfPresent(const char* name, int levels);
    // The texture named exactly so, with a reference added, or null.
    Texture* Find(const char* name) const;
    // Releases one reference of the texture LoadTexture gave for the name.
    bool Release(const char* name);
    // The texture shown for files that cannot be loaded, with a reference
    // added.
    Texture* GetDefaultTexture();

    // While on, LoadTexture hands out 1 x 1 placeholders for existing files;
    // LoadDeferred then reads them all at once, after queueing their files
    // for preloading when asked to.
    void SetDeferredLoading(bool deferred) { deferredLoading = deferred; }
    bool IsDeferredLoading() const { return deferredLoading; }
    void LoadDeferred(bool preload);

    // levels 0 is the full chain. Null when the device cannot make it.
    Texture* CreateTexture(int width, int height, int format, int levels);
    // One level, no alpha.
    Texture* CreateRenderTargetTexture(int width, int height, int format);
    // Level i from image i; null when the device cannot make it.
    Texture* CreateTextureFromImages(const std::vector<std::unique_ptr<Image>>& images);
    Texture* CreateTextureFromImage(const Image& image);

    // Called by the texture's destructor only.
    void Remove(Texture* texture);

    int GetTextureCount() const { return int(textures.size()); }
    // The texture at that place of the list, with a reference added; null
    // outside the list.
    Texture* GetTexture(int index) const;
    // The memory of every texture of the list, in bytes.
    int GetTotalMemorySize() const;

    // 1 plus the number of times both sides can be halved while both are
    // above 1.
    static int FullChainLevels(int width, int height);

private:
    friend class Singleton<TextureManager>;
    TextureManager() = default;

    Texture* MakeTexture(
        int width, int height, int format, int levels, bool renderTarget, bool hasAlpha, Texture* fill = nullptr);
    void Detach(Texture& texture);
    Texture* FillFromImages(std::span<const Image* const> images, Texture* fill);
    static std::vector<const Image*> Levels(const std::vector<std::unique_ptr<Image>>& images);
    static bool LoadImages(const String& path, int levels, std::vector<std::unique_ptr<Image>>& images);
    Texture* FallBack(const char* name);
    Texture* MakeDefaultTexture();

    RenderDevice* device = nullptr;
    RenderStateCache* stateCache = nullptr;
    std::vector<Texture*> textures;
    Texture* defaultTexture = nullptr;
    bool deferredLoading = false;
};
