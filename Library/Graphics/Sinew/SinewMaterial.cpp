/*
 * Walks the tree of maps under a file material and binds each usage name it meets to a texture.
 * Collect does the walk for the constructor and calls LoadTexture, which takes the pixels from a
 * separate file or, through LoadEmbedded, from the model file itself. CollectAll walks the same
 * tree without loading and serves the two static queries. The name and usage strings are kept as
 * pointers into the file's data, so the file must outlive the material.
 */
#include "Library/Graphics/Sinew/SinewMaterial.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Sinew/Sinew.h"

#include "ModelFile/Api/Sinew.h"

#include <algorithm>
#include <cstring>

namespace Anim {

SinewMaterial::SinewMaterial(const char* modelPath, const ::SinewMaterial* material, bool noTextures)
{
    if (material == nullptr)
        return;
    if (material->Name != nullptr)
        name = material->Name;
    Collect(modelPath, material, noTextures, 0);
}

SinewMaterial::~SinewMaterial()
{
    // A binding holds null when textures were not wanted or the load failed.
    for (auto& [usage, texture] : bindings)
        if (texture != nullptr)
            texture->Release();
}

bool SinewMaterial::HasTexture(const char* usage) const
{
    return std::any_of(bindings.begin(), bindings.end(),
        [usage](const auto& binding) { return std::strcmp(binding.first, usage) == 0; });
}

void SinewMaterial::Collect(const char* modelPath, const ::SinewMaterial* material, bool noTextures, int depth)
{
    // The constructor starts at depth 0, so depths 0 to 15 are walked and 16 is refused.
    if (depth >= MaxMapDepth)
        return;
    for (int i = 0; i < material->Maps.Count; ++i) {
        const SinewMaterialMap& map = material->Maps.Items[i];
        if (map.Map == nullptr)
            continue;
        // A map with a texture of its own is bound and not followed further; CollectAll, in
        // contrast, also goes on below it.
        if (map.Map->Texture != nullptr) {
            const char* usage = map.Usage != nullptr ? map.Usage : "";
            // Only the walk at this depth ends; the caller goes on with its next map.
            if (HasTexture(usage))
                return;
            // With noTextures the usage is still recorded, so HasTexture and the texture count
            // work without loading.
            bindings.emplace_back(usage, noTextures ? nullptr : LoadTexture(modelPath, map.Map->Texture));
        } else {
            Collect(modelPath, map.Map, noTextures, depth + 1);
        }
    }
}

bool SinewMaterial::HasAnyTexture(const ::SinewMaterial* material)
{
    std::vector<const ::SinewTexture*> found;
    CollectAll(material, found, 0);
    return !found.empty();
}

void SinewMaterial::CollectTextures(const ::SinewMaterial* material, std::vector<const ::SinewTexture*>& out)
{
    CollectAll(material, out, 0);
}

void SinewMaterial::CollectAll(const ::SinewMaterial* material, std::vector<const ::SinewTexture*>& out, int depth)
{
    if (material == nullptr || depth >= MaxMapDepth)
        return;
    for (int i = 0; i < material->Maps.Count; ++i) {
        const ::SinewMaterial* map = material->Maps.Items[i].Map;
        if (map == nullptr)
            continue;
        // Copied out first: the packed record's pointer may lie unaligned.
        if (const ::SinewTexture* texture = map->Texture; texture != nullptr)
            out.push_back(texture);
        // Nothing is filtered, so a texture reached through two maps is listed twice.
        CollectAll(map, out, depth + 1);
    }
}

Texture* SinewMaterial::LoadTexture(const char* modelPath, const ::SinewTexture* texture)
{
    // No embedded image means the pixels are in a file of their own, one is decoded here, and more
    // than one gives null.
    if (texture->Images.Count == 0) {
        const String path = Sinew::Instance()->ResolveTexturePath(
            modelPath, texture->FromFileName != nullptr ? texture->FromFileName : "");
        return TextureManager::Instance()->LoadTexture(path.CStr(), 0);
    }
    if (texture->Images.Count == 1)
        return LoadEmbedded(texture);
    return nullptr;
}

Texture* SinewMaterial::LoadEmbedded(const ::SinewTexture* texture)
{
    const char* fileName = texture->FromFileName != nullptr ? texture->FromFileName : "";
    Debug::Print("\nLoad texture from sinew file: %s", fileName);
    const int levels = std::max(1, texture->Images.Items[0].MIPLevels.Count);
    Texture* result
        = TextureManager::Instance()->CreateTexture(texture->Width, texture->Height, PixelFormat::A8R8G8B8, levels);
    if (result == nullptr)
        return nullptr;
    const bool alpha = SinewTextureHasAlpha(texture);
    result->SetHasAlpha(alpha);
    result->SetName(fileName);
    const SinewPixelLayout* layout = Sinew::Instance()->GetPixelLayout(PixelFormat::A8R8G8B8);
    for (int level = 0; level < levels; ++level) {
        // A level is never narrower or lower than one pixel.
        const int w = std::max(1, texture->Width >> level);
        // A 256 by 64 texture at level 7 has width 256 >> 7 = 2, while 64 >> 7 = 0 is raised to 1.
        const int h = std::max(1, texture->Height >> level);
        Image image;
        image.Create(w, h, PixelFormat::A8R8G8B8, alpha, 0);
        uint8_t* pixels = image.GetPixels();
        if (pixels == nullptr)
            continue;
        SinewCopyTextureImage(texture, 0, level, layout, w, h, w * 4, pixels);
        // Without alpha in the source the fourth byte of each pixel is filled with 255, making it
        // opaque.
        if (!alpha)
            for (int p = 0; p < w * h; ++p)
                pixels[p * 4 + 3] = 255;
        result->CopyImage(image, level);
    }
    return result;
}

} // namespace Anim
