// The bar that shows how far the current task has come: the examination's
// instruments and each yard activity fill one. Its position and size come
// from the settings of the cast its owner registers it in ("Progress bar").
//
// Three sprites on one texture ("ProgressBar.tga"): the frame, 160 x 32
// texels at (0, 32), whose track starts 11 texels in and is 137 long; the
// fill, cut from the track as far as the progress goes; and the remainder,
// the rest of the track. On screen everything scales with the bar size
// while the texture rectangles stay in texels. Without the texture no
// sprite exists and the bar draws nothing.
//
// Positions are top-left corners on the 800 x 600 virtual screen. Main
// thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"

#include <memory>

class ImageSprite;

class ProgressBar : public Object
{
public:
    static constexpr const char* TextureFile = "<CP>/Levels/ExaminationTreatment/Textures/ProgressBar.tga";
    // The bar's parts in texels of its texture.
    static constexpr float FrameTexels = 160.0f;
    static constexpr float TrackStart = 11.0f;
    static constexpr float TrackTexels = 137.0f;
    static constexpr float TexelHeight = 32.0f;
    // The fill colours of SetFillColorPreset.
    enum Preset : int
    {
        Red = 0,
        Orange = 1,
    };

    ProgressBar();
    ~ProgressBar() override;

    const char* GetClassName() const override { return "ProgressBar"; }
    // "X position", "Y position", "Bar size"; reading lays the bar out anew.
    void Serialize(Serializer& serializer, const char* name) override;

    // Clamped to 0..1; cuts the fill and the remainder and lays them out.
    void SetProgress(float p);
    float GetProgress() const { return progress; }
    void SetPosition(float x, float y);
    // Sizes the frame, the fill and the remainder to the bar size and
    // progress.
    void Layout();
    bool Update(float dt);
    // The frame, the remainder, then the fill while there is progress, in
    // one sprite batch.
    void Render();
    // No progress and the orange fill.
    void Reset();
    void SetFillColor(const Color& color);
    // Orange, red, or white for any other preset.
    void SetFillColorPreset(int preset);

    const ImageSprite* GetFrame() const { return frame.get(); }
    const ImageSprite* GetFill() const { return fill.get(); }
    const ImageSprite* GetRemainder() const { return remainder.get(); }

private:
    float TrackLeft() const { return x + barSize.x * TrackStart / FrameTexels; }
    float TrackWidth() const { return barSize.x * TrackTexels / FrameTexels; }

    std::unique_ptr<ImageSprite> frame;
    std::unique_ptr<ImageSprite> remainder;
    std::unique_ptr<ImageSprite> fill;
    float progress = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    Vector2 barSize { 200.0f, 40.0f };
};
