#include "ModelFile/Objects/Material.h"

#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StringComparison.h"

namespace sinew {

namespace {

struct Channel
{
    int32_t type;
    const char* name;
};

// The channel names of several art tools, searched in this order.
const Channel kChannels[] = {
    { 2, "color" },
    { 3, "specularColor" },
    { 6, "normalCamera" },
    { 4, "incandescence" },
    { 1, "Ambient Color" },
    { 2, "Diffuse Color" },
    { 3, "Specular Color" },
    { 3, "Specular Level" },
    { 4, "Self-Illumination" },
    { 5, "Opacity" },
    { 6, "Bump" },
    { 7, "Reflection" },
    { 8, "Refraction" },
    { 9, "Displacement" },
    { 1, "BaseColor" },
    { 2, "BaseColor" },
    { 3, "Specularity" },
    { 4, "Luminosity" },
    { 5, "Transparency" },
    { 6, "Bump" },
    { 7, "ReflectionImage" },
    { 8, "RefractionImage" },
    { 1, "ambience" },
    { 1, "ambient" },
    { 2, "diffuse" },
    { 3, "specular" },
    { 4, "incandescence" },
    { 4, "radiance" },
    { 5, "transparency" },
    { 6, "Bump" },
    { 7, "reflectivity" },
    { 8, "index_of_refraction" },
};

bool UsageNamesType(const char* usage, int32_t textureType)
{
    for (const Channel& channel : kChannels) {
        if (channel.type == textureType && CompareIgnoringAsciiCase(usage, channel.name) == 0)
            return true;
    }
    return false;
}

// The materials one lookup has already searched.
class SearchedMaterials
{
public:
    // False when the material was searched before or the search is full.
    bool Enter(const SinewMaterial* material)
    {
        for (int32_t i = 0; i < count; ++i) {
            if (searched[i] == material)
                return false;
        }
        if (count == MaximumMaterialSearch) {
            if (!reportedFull)
                SINEW_LOG_ERROR(SinewFileReadingLogMessage,
                    "Material tree holds more than %d materials; the rest is not searched", MaximumMaterialSearch);
            reportedFull = true;
            return false;
        }
        searched[count++] = material;
        return true;
    }

private:
    const SinewMaterial* searched[MaximumMaterialSearch];
    int32_t count = 0;
    bool reportedFull = false;
};

SinewMaterial* TexturedMaterialUnder(SinewMaterial* material, SearchedMaterials& searched)
{
    if (material == nullptr || !searched.Enter(material))
        return nullptr;
    if (material->Texture)
        return material;
    for (int32_t i = 0; i < material->Maps.Count; ++i) {
        if (SinewMaterial* found = TexturedMaterialUnder(material->Maps.Items[i].Map, searched))
            return found;
    }
    return nullptr;
}

template <typename MapMatches> SinewMaterial* FirstTexturedMaterial(const SinewMaterial* material, MapMatches matches)
{
    if (material == nullptr)
        return nullptr;
    for (int32_t i = 0; i < material->Maps.Count; ++i) {
        const SinewMaterialMap& map = material->Maps.Items[i];
        SearchedMaterials searched;
        SinewMaterial* found = TexturedMaterialUnder(map.Map, searched);
        if (found && matches(map.Usage))
            return found;
    }
    return nullptr;
}

} // namespace

SINEW_API SinewTexture* SinewGetMaterialTextureByType(const SinewMaterial* material, int32_t textureType)
{
    SinewMaterial* found = FirstTexturedMaterial(
        material, [textureType](const char* usage) { return UsageNamesType(usage, textureType); });
    return found ? found->Texture : nullptr;
}

SINEW_API SinewMaterial* SinewGetTexturedMaterialByChannelName(const SinewMaterial* material, const char* channelName)
{
    return FirstTexturedMaterial(
        material, [channelName](const char* usage) { return CompareIgnoringAsciiCase(usage, channelName) == 0; });
}

SINEW_API SinewTexture* SinewGetMaterialTextureByChannelName(const SinewMaterial* material, const char* channelName)
{
    SinewMaterial* found = SinewGetTexturedMaterialByChannelName(material, channelName);
    return found ? found->Texture : nullptr;
}

} // namespace sinew
