// Texture lookups through a material's tree of maps.
//
// A lookup takes the maps of the material in stored order and searches under
// each, depth first, for the first material that has a texture; the material's
// own Texture is never the answer. Channel names compare as ASCII without
// regard to case, never through the application's comparison. A material
// reached twice is searched once, so shared and cyclic maps end; a tree of
// more than SinewMaximumMaterialSearch materials is cut off with an error
// (origin FileReading) and what was not searched counts as not found.
#pragma once

#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewExport.h"

enum SinewMaterialTextureType : int32_t
{
    SinewAmbientColorTexture = 1,
    SinewDiffuseColorTexture = 2,
    SinewSpecularColorTexture = 3,
    SinewSelfIlluminationTexture = 4,
    SinewOpacityTexture = 5,
    SinewBumpTexture = 6,
    SinewReflectionTexture = 7,
    SinewRefractionTexture = 8,
    SinewDisplacementTexture = 9,
};

constexpr int32_t SinewMaximumMaterialSearch = 256;

SINEW_API SinewTexture* SinewGetMaterialTextureByType(const SinewMaterial* material, int32_t textureType);
SINEW_API SinewMaterial* SinewGetTexturedMaterialByChannelName(const SinewMaterial* material, const char* channelName);
SINEW_API SinewTexture* SinewGetMaterialTextureByChannelName(const SinewMaterial* material, const char* channelName);
