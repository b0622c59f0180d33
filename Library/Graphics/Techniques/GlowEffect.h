// A bloom over the finished 3D scene: the back buffer is copied into a
// small square texture, only its bright parts are kept by raising the
// colour to a power, the result is blurred across and down, and added back
// over the screen with a colour that fades from the top to the bottom.
//
// Contract:
// - Render runs in a state's 2D pass, when the back buffer holds the 3D
//   scene; RenderOverlay draws nothing before the first Render.
// - The work targets are square, of "TextureSize", a power of two the
//   device can make; other sizes are brought into range with a warning.
// - On a device with two simultaneous textures or fewer, at most two
//   darkening stages are used.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/RenderTarget.h"

class Texture;

class GlowEffect : public Object
{
public:
    struct BlurSample
    {
        float texels; // offset from the centre, in source texels
        float alpha;
    };

    GlowEffect() = default;

    static bool IsSupported();

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "GlowEffect"; }

    void CreateTargets();
    void Render();
    void RenderOverlay();

    void SetIntensity(float value) { intensity = value; }
    Texture* GetGlowTexture() const { return glowTexture; }
    int GetTextureSize() const { return textureSize; }
    int GetDarkenStages() const { return darkenStages; }
    // Sample i of the blur: its offset and its alpha.
    BlurSample GetBlurSample(int i) const;

private:
    void Darken();
    // Draws the source over the whole current target once per sample,
    // shifted across (horizontal) or down.
    void Blur(Texture* source, bool horizontal);
    void LimitDarkenStages();
    void CheckTextureSize();

    RenderTarget targetA;
    RenderTarget targetB;
    bool targetsCreated = false;
    int textureSize = 128;
    int darkenStages = 2;
    Color darkenColor { 1.0f, 1.0f, 1.0f, 1.0f };
    int filterSamples = 5;
    float filterAlphaBase = 0.5f;
    float filterAlphaDecrease = 0.07f;
    float filterDistance = 1.0f;
    Color overlayColor { 1.0f, 1.0f, 1.0f, 1.0f };
    float intensity = 1.0f;
    float overlayZ = 0.0f;
    Texture* glowTexture = nullptr;
};
