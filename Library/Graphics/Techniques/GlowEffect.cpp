/*
 * Makes a glow from the back buffer with two square work textures that take turns as source and
 * target. Render copies the screen into targetA, darkens it into targetB, blurs that across into
 * targetA and then down into targetB, whose texture becomes glowTexture. RenderOverlay later adds
 * that texture over the current render target. The targets are made when settings are read, or by
 * the first Render if they do not exist yet.
 */
#include "Library/Graphics/Techniques/GlowEffect.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Sprites/Render2d.h"

#include <algorithm>

using namespace RenderStateId;
using namespace RenderValue;

namespace {

// Smaller targets blur nothing worth seeing.
constexpr int MinTextureSize = 16;
// Used when the device reports no limit of its own.
constexpr int FallbackMaxTextureSize = 2048;

RenderStateBlock AdditiveStates()
{
    RenderStateBlock states;
    states.Set(AlphaBlend, On);
    states.Set(SourceBlend, BlendSourceAlpha);
    states.Set(DestinationBlend, BlendOne);
    return states;
}

} // namespace

bool GlowEffect::IsSupported()
{
    // Render shrinks the screen into a small square with a stretching copy, and does not ask for
    // this capability itself.
    return GraphicsManager::Instance()->GetCapability(DeviceCapability::StretchRectFilter);
}

void GlowEffect::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GlowEffect", name);
    serializer.SerializeInt("TextureSize", textureSize);
    serializer.SerializeInt("DarkenStages", darkenStages);
    serializer.SerializeColor("DarkenColor", darkenColor);
    serializer.SerializeInt("FilterSamples", filterSamples);
    serializer.SerializeFloat("FilterAlphaBase", filterAlphaBase);
    serializer.SerializeFloat("FilterAlphaDecrease", filterAlphaDecrease);
    serializer.SerializeFloat("FilterDistance", filterDistance);
    serializer.SerializeColor("OverlayColor", overlayColor);
    serializer.SerializeFloat("OverlayZ", overlayZ);
    serializer.EndGroup();
    // Reading may have changed the size, so the targets are made anew.
    if (serializer.IsReading())
        CreateTargets();
    LimitDarkenStages();
}

void GlowEffect::LimitDarkenStages()
{
    // A zero or negative count ends up as 1, which leaves plain darkenColor times texel without
    // squaring.
    if (GraphicsManager::Instance()->GetCapabilityValue(DeviceCapability::MaxSimultaneousTextures) <= 2)
        darkenStages = std::min(darkenStages, 2);
    // Stages past the device's eight do not exist.
    darkenStages = std::clamp(darkenStages, 1, TextureStageCount);
}

void GlowEffect::CheckTextureSize()
{
    const int deviceMax = GraphicsManager::Instance()->GetCapabilityValue(DeviceCapability::MaxTextureWidth);
    // A reported limit below 16, zero included, counts as none given; this also keeps the clamp's
    // lower bound from exceeding its upper one.
    const int largest = deviceMax >= MinTextureSize ? deviceMax : FallbackMaxTextureSize;
    int size = std::clamp(textureSize, MinTextureSize, largest);
    // Clearing the lowest set bit until one is left rounds down to a power of two: 200 becomes
    // 192, then 128. The result cannot fall below 16, itself a power of two.
    while ((size & (size - 1)) != 0)
        size &= size - 1;
    if (size != textureSize) {
        Debug::Warning("GlowEffect: TextureSize %d is not a power of two from %d to %d; using %d\n", textureSize,
            MinTextureSize, largest, size);
        textureSize = size;
    }
}

void GlowEffect::CreateTargets()
{
    CheckTextureSize();
    targetA.Create(textureSize, textureSize, PixelFormat::A8R8G8B8);
    targetB.Create(textureSize, textureSize, PixelFormat::A8R8G8B8);
    targetsCreated = true;
}

GlowEffect::BlurSample GlowEffect::GetBlurSample(int i) const
{
    // Centres the samples on zero: five give f from -2 to 2, four give -1.5 to 1.5. With the
    // default values the five alphas are 0.22, 0.43, 0.5, 0.43 and 0.22.
    const float f = float(i) - float(filterSamples) * 0.5f + 0.5f;
    return { f * filterDistance, filterAlphaBase - f * f * filterAlphaDecrease };
}

void GlowEffect::Render()
{
    if (!targetsCreated)
        CreateTargets();
    GraphicsManager* graphics = GraphicsManager::Instance();
    Render2d* render2d = Render2d::Instance();
    const IntRect whole(0, 0, graphics->GetScreenWidth(), graphics->GetScreenHeight());
    graphics->CopyBackBuffer(
        &targetA, whole, IntRect(0, 0, textureSize, textureSize), false, false, Color(0.0f, 0.0f, 0.0f, 1.0f));

    graphics->SetRenderTarget(&targetB, true, Color(1.0f, 1.0f, 1.0f, 1.0f));
    render2d->Begin2D();
    Darken();

    const Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // targetB is taken off the device before its texture is read, because a texture cannot be
    // reliably sampled while it is being drawn into. The same goes for targetA below.
    graphics->SetRenderTarget(nullptr, false, black);
    graphics->SetRenderTarget(&targetA, true, black);
    Blur(targetB.GetTexture(), true);
    graphics->SetRenderTarget(nullptr, false, black);
    graphics->SetRenderTarget(&targetB, true, black);
    Blur(targetA.GetTexture(), false);
    graphics->SetRenderTarget(nullptr, false, black);

    graphics->SetRenderState(RenderState(DepthTest, On));
    graphics->SetRenderState(RenderState(DepthWrite, On));
    render2d->End2D();
    glowTexture = targetB.GetTexture();
}

void GlowEffect::Darken()
{
    RenderStateBlock states;
    states.Set(AlphaBlend, Off);
    states.Set(ColorOperation, OperationModulate, 0);
    states.Set(ColorArgument1, ArgumentTexture, 0);
    states.Set(ColorArgument2, ArgumentDiffuse, 0);
    states.Set(AlphaOperation, OperationModulate, 0);
    states.Set(AlphaArgument1, ArgumentTexture, 0);
    states.Set(AlphaArgument2, ArgumentDiffuse, 0);
    // Each further stage squares the colour: (darkenColor x texel) raised to
    // 2^(stages - 1) keeps only the bright parts.
    for (int stage = 1; stage < darkenStages; ++stage) {
        // With the default two stages a channel of 0.5 drops to 0.25 while 1.0 stays 1.0.
        states.Set(ColorOperation, OperationModulate, stage);
        states.Set(ColorArgument1, ArgumentCurrent, stage);
        states.Set(ColorArgument2, ArgumentCurrent, stage);
    }
    // With all eight stages in use there is no further stage to switch off.
    if (darkenStages < TextureStageCount)
        states.Set(ColorOperation, OperationDisable, darkenStages);
    states.Set(AlphaOperation, OperationDisable, 1);
    GraphicsManager::Instance()->SetRenderStates(states);
    Render2d::Instance()->DrawQuad(
        IntRect(0, 0, textureSize, textureSize), targetA.GetTexture(), darkenColor, nullptr, 0.0f);
}

void GlowEffect::Blur(Texture* source, bool horizontal)
{
    RenderStateBlock states = AdditiveStates();
    // Darken may have left stage 1 multiplying the colour by itself, which would darken the
    // samples again.
    states.Set(ColorOperation, OperationDisable, 1);
    GraphicsManager::Instance()->SetRenderStates(states);
    // The width serves the vertical pass too, since the work textures are square; at 128 texels a
    // shift of 2 is 0.015625 either way.
    const float width = source != nullptr ? float(source->GetWidth()) : float(textureSize);
    const IntRect whole(0, 0, textureSize, textureSize);
    for (int i = 0; i < filterSamples; ++i) {
        const BlurSample sample = GetBlurSample(i);
        const float offset = sample.texels / width;
        const float u = horizontal ? offset : 0.0f;
        const float v = horizontal ? 0.0f : offset;
        const Vector2 uv[4]
            = { Vector2(u, v), Vector2(u + 1.0f, v), Vector2(u + 1.0f, v + 1.0f), Vector2(u, v + 1.0f) };
        // Each draw adds the shifted picture times its alpha. The default alphas sum to 1.8, so an
        // even area gets brighter in each direction until it saturates.
        Render2d::Instance()->DrawQuad(whole, source, Color(1.0f, 1.0f, 1.0f, sample.alpha), uv, 0.0f);
    }
}

void GlowEffect::RenderOverlay()
{
    if (glowTexture == nullptr)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    RenderStateBlock states = AdditiveStates();
    states.Set(DepthTest, On);
    states.Set(DepthFunction, CompareLessEqual);
    Color top = overlayColor;
    top.a = overlayColor.a * intensity;
    Color bottom = overlayColor;
    bottom.a = 0.0f;
    // The top pair carries the alpha and the bottom pair has none; as the blend scales the source
    // by its alpha, the glow fades to nothing there.
    const Color corners[4] = { top, top, bottom, bottom };
    const RenderTarget* target = graphics->GetRenderTarget();
    const IntRect whole(0, 0, target->GetWidth(), target->GetHeight());
    Render2d::Instance()->Begin2D();
    graphics->SetRenderStates(states);
    Render2d::Instance()->DrawQuadColors(whole, glowTexture, corners, nullptr, overlayZ);
    Render2d::Instance()->End2D();
}
