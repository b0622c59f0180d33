// SinewMaterial: the material of a run of triangle groups of a mesh: its
// name and the textures its maps use, each loaded from the image embedded in
// the model file or from the TGA file the texture path rule names.
//
// Contract:
// - Bindings follow the maps depth first; a second map with a usage already
//   bound ends the walk of that material's maps. Nested maps are followed at
//   most MaxMapDepth levels deep, so a cyclic material tree ends.
// - Each bound texture holds a reference, released by the destructor.
#pragma once

#include "Library/Core/Base/Uncopyable.h"

#include <cstddef>
#include <utility>
#include <vector>

struct SinewMaterial;
struct SinewTexture;
class Texture;

namespace Anim {

class SinewMaterial : public Uncopyable
{
public:
    static constexpr int MaxMapDepth = 16;

    SinewMaterial(const char* modelPath, const ::SinewMaterial* material, bool noTextures);
    ~SinewMaterial() override;

    const char* GetName() const { return name; }
    int GetTextureCount() const { return int(bindings.size()); }
    const std::pair<const char*, Texture*>& GetTextureBinding(int index) const { return bindings[size_t(index)]; }
    bool HasTexture(const char* usage) const;

    static Texture* LoadTexture(const char* modelPath, const ::SinewTexture* texture);
    // Whether any map leads to a texture, and every texture so reached.
    static bool HasAnyTexture(const ::SinewMaterial* material);
    static void CollectTextures(const ::SinewMaterial* material, std::vector<const ::SinewTexture*>& out);

private:
    void Collect(const char* modelPath, const ::SinewMaterial* material, bool noTextures, int depth);
    static void CollectAll(const ::SinewMaterial* material, std::vector<const ::SinewTexture*>& out, int depth);
    static Texture* LoadEmbedded(const ::SinewTexture* texture);

    const char* name = "";
    std::vector<std::pair<const char*, Texture*>> bindings;
};

} // namespace Anim
