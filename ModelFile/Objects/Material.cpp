/*
 * Finds textures through the maps of a material. A search takes the material's own maps in stored
 * order, looks beneath each for the first textured material, and then asks whether that map's
 * usage fits, either by texture type through kChannels or by channel name directly. Usages of maps
 * further down play no part, nor does a texture on the starting material itself. Results point
 * into the given tree, and null means that nothing was found.
 */
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StlAllocator.h"
#include "ModelFile/Base/StringComparison.h"

#include <functional>
#include <new>
#include <set>
#include <vector>

namespace sinew {

using MaterialTextureType = SinewMaterialTextureType;

namespace {

struct Channel
{
    MaterialTextureType type;
    const char* name;
};

// The channel names of several art tools, searched in this order.
const Channel kChannels[] = {
    { SinewDiffuseColorTexture, "color" },
    { SinewSpecularColorTexture, "specularColor" },
    { SinewBumpTexture, "normalCamera" },
    { SinewSelfIlluminationTexture, "incandescence" },
    { SinewAmbientColorTexture, "Ambient Color" },
    { SinewDiffuseColorTexture, "Diffuse Color" },
    { SinewSpecularColorTexture, "Specular Color" },
    { SinewSpecularColorTexture, "Specular Level" },
    { SinewSelfIlluminationTexture, "Self-Illumination" },
    { SinewOpacityTexture, "Opacity" },
    { SinewBumpTexture, "Bump" },
    { SinewReflectionTexture, "Reflection" },
    { SinewRefractionTexture, "Refraction" },
    { SinewDisplacementTexture, "Displacement" },
    { SinewAmbientColorTexture, "BaseColor" },
    { SinewDiffuseColorTexture, "BaseColor" },
    { SinewSpecularColorTexture, "Specularity" },
    { SinewSelfIlluminationTexture, "Luminosity" },
    { SinewOpacityTexture, "Transparency" },
    { SinewBumpTexture, "Bump" },
    { SinewReflectionTexture, "ReflectionImage" },
    { SinewRefractionTexture, "RefractionImage" },
    { SinewAmbientColorTexture, "ambience" },
    { SinewAmbientColorTexture, "ambient" },
    { SinewDiffuseColorTexture, "diffuse" },
    { SinewSpecularColorTexture, "specular" },
    { SinewSelfIlluminationTexture, "incandescence" },
    { SinewSelfIlluminationTexture, "radiance" },
    { SinewOpacityTexture, "transparency" },
    { SinewBumpTexture, "Bump" },
    { SinewReflectionTexture, "reflectivity" },
    { SinewRefractionTexture, "index_of_refraction" },
};

// Type and name must match in the same row, since one name can stand for two types: "BaseColor"
// asked for as diffuse passes over the ambient row and matches the one after it.
bool UsageNamesType(const char* usage, MaterialTextureType textureType)
{
    for (const Channel& channel : kChannels) {
        if (channel.type == textureType && CompareIgnoringAsciiCase(usage, channel.name) == 0)
            return true;
    }
    return false;
}

template <typename T> using Vector = std::vector<T, StlAllocator<T>>;
using MaterialSet = std::set<const SinewMaterial*, std::less<const SinewMaterial*>, StlAllocator<const SinewMaterial*>>;

// The first textured material under a map's material, depth first in stored
// order. The walk keeps its own stack, so a long chain cannot exhaust the
// call stack, and searches each material once, so shared and cyclic maps end
// however many materials the tree holds.
SinewMaterial* TexturedMaterialUnder(SinewMaterial* top)
{
    Vector<SinewMaterial*> pending;
    MaterialSet searched;
    pending.push_back(top);
    while (!pending.empty()) {
        SinewMaterial* material = pending.back();
        pending.pop_back();
        // Insertion doubles as the test for a material already searched; without it, a cycle of
        // maps would keep the stack filled for ever.
        if (material == nullptr || !searched.insert(material).second)
            continue;
        // Tested before the maps are stacked, so a material's own texture wins over those beneath
        // it, and the top material can be the answer.
        if (material->Texture)
            return material;
        // Pushed last to first because the stack gives back the newest entry: of three maps, 2, 1
        // and 0 go in and 0 comes out first, with its whole subtree searched before 1.
        for (int32_t i = material->Maps.Count - 1; i >= 0; --i)
            pending.push_back(material->Maps.Items[i].Map);
    }
    return nullptr;
}

template <typename MapMatches> SinewMaterial* FirstTexturedMaterial(const SinewMaterial* material, MapMatches matches)
{
    if (material == nullptr)
        return nullptr;
    for (int32_t i = 0; i < material->Maps.Count; ++i) {
        const SinewMaterialMap& map = material->Maps.Items[i];
        SinewMaterial* found = nullptr;
        try {
            found = TexturedMaterialUnder(map.Map);
        } catch (const std::bad_alloc&) {
            // Running out of memory ends the whole lookup, so later maps are not tried, and the
            // caller gets the same null as when nothing matches.
            SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Out of memory while searching the maps of material %s",
                material->Name ? material->Name : "(unnamed)");
            return nullptr;
        }
        // A map with a fitting usage but no texture beneath it does not end the search; a later
        // map with the same usage can still answer.
        if (found && matches(map.Usage))
            return found;
    }
    return nullptr;
}

} // namespace

SINEW_API SinewTexture* SinewGetMaterialTextureByType(const SinewMaterial* material, MaterialTextureType textureType)
{
    SinewMaterial* found = FirstTexturedMaterial(
        material, [textureType](const char* usage) { return UsageNamesType(usage, textureType); });
    return found ? found->Texture : nullptr;
}

// Compares the usage with the given name alone, apart from ASCII case. The kChannels table is not
// consulted, so "color" does not find a map named "Diffuse Color".
SINEW_API SinewMaterial* SinewGetTexturedMaterialByChannelName(const SinewMaterial* material, const char* channelName)
{
    return FirstTexturedMaterial(
        material, [channelName](const char* usage) { return CompareIgnoringAsciiCase(usage, channelName) == 0; });
}

SINEW_API SinewTexture* SinewGetMaterialTextureByChannelName(const SinewMaterial* material, const char* channelName)
{
    SinewMaterial* found = SinewGetTexturedMaterialByChannelName(material, channelName);
    // A material is found only if it has a texture, so null here means no match.
    return found ? found->Texture : nullptr;
}

} // namespace sinew
