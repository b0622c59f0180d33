/*
 * Keeps the fog switch, colour and distances together in one pass that the setters write to
 * directly.
 */
#include "Library/Graphics/Techniques/FogTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

FogTechnique::FogTechnique(float start, float end, const Color& color)
{
    // The pass has to exist before the setters run, since each writes into pass 0.
    AddPass().Set(Fog, On);
    SetColor(color);
    SetStart(start);
    SetEnd(end);
    GetClosingStates().Set(Fog, Off);
}

void FogTechnique::SetStart(float start)
{
    GetPass(0).Set(RenderState::FromFloat(FogStart, start));
}

void FogTechnique::SetEnd(float end)
{
    GetPass(0).Set(RenderState::FromFloat(FogEnd, end));
}

void FogTechnique::SetColor(const Color& color)
{
    GetPass(0).SetColor(FogColor, color);
}
