/*
 * Fills one pass with the lighting switch and ambient colour, and reads the cached lighting value
 * while being constructed, so the graphics manager must already exist.
 */
#include "Library/Graphics/Techniques/LightingTechnique.h"

#include "Library/Graphics/Device/GraphicsManager.h"

using namespace RenderStateId;
using namespace RenderValue;

LightingTechnique::LightingTechnique(bool lighting, const Color& ambient)
{
    RenderStateBlock& pass = AddPass();
    pass.Set(Lighting, lighting ? On : Off);
    pass.SetColor(Ambient, ambient);
    GetClosingStates().Set(Lighting, GraphicsManager::Instance()->GetRenderStateCache(Lighting).value);
    GetClosingStates().Set(RenderStateId::AlphaTextureFilter, DrawAll);
}
