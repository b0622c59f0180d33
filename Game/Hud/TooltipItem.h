// TooltipItem ("TooltipItem"): the single tooltip of the head-up display, a
// framed box with a centred text in one of four placements (styles 0
// "StyleTop", 1 "StyleBottom", 2 "StyleOverviewMap", 3
// "StyleHorseProperty").
//
// Its level fades as the other items' (HudLevelFade), with a delay before
// a fade in: FadeIn waits the delay, then fades in. The delay counter is only emptied by a
// complete fade out (or Hide), so a tooltip asked for again while it still
// fades out comes back at once. With keep-alive set it fades out by itself
// in the first update in which nobody asked for it again, so a caller that
// wants it kept asks every frame. While it rests fully shown, Space (action
// 106) sends "OnLeaveState" to the game states.
//
// The frame is one quarter of a box, stored at texel (0, 840) of the HUD
// texture, drawn four times mirrored. Settings: group "TooltipItem" with a
// group per style ("Position", "Size"), then "Text offset", "Fade time",
// "Delay time", "Text scale" (read, unused) and "Text color". A fade time
// of 0 or less and a delay below 0 become 1 silently. Main thread only.
#pragma once

#include "Game/Hud/HudItem.h"
#include "Game/Hud/HudLevelFade.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"

#include <array>
#include <memory>

class ImageSprite;
class Texture;

class TooltipItem : public HudItem
{
public:
    enum State : int
    {
        Idle = 0,
        Delaying = 1,
        FadingIn = 2,
        FadingOut = 3,
    };
    static constexpr int StyleCount = 4;
    static constexpr const char* StyleNames[StyleCount]
        = { "StyleTop", "StyleBottom", "StyleOverviewMap", "StyleHorseProperty" };
    static constexpr const char* FrameTexture = "<CP>/Menu/Screens/Textures/hudElements.tga";
    static constexpr float FrameTexelY = 840.0f;

    TooltipItem();
    ~TooltipItem() override;

    const char* GetClassName() const override { return "TooltipItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    void Show() override;
    void Hide() override;
    void FadeIn() override;
    void FadeOut() override;
    bool IsVisible() const override { return fade.GetLevel() > 0.0f; }
    bool IsIdle() const override { return GetState() == Idle; }
    bool IsMouseOver(int x, int y) const override;

    // Selects the placement and lays the frame out.
    void SetStyle(int newStyle);
    void SetText(const String& newText);
    void SetKeepAlive(bool on) { keepAlive = on; }

    State GetState() const;
    float GetLevel() const { return fade.GetLevel(); }
    int GetStyle() const { return style; }
    const String& GetText() const { return text; }
    const Rect& GetTextRect() const { return textRect; }

private:
    // The level's fade; while the delay runs it rests and delaying is set.
    HudLevelFade fade { 0.5f };
    bool delaying = false;
    float delayTime = 1.0f;
    float delayCounter = 1.0f;
    std::array<Vector2, StyleCount> stylePositions {};
    Vector2 textOffset;
    Texture* texture;
    // Top-left, bottom-left, top-right, bottom-right quarter of the box.
    std::array<std::unique_ptr<ImageSprite>, 4> frame;
    float textScale = 1.0f;
    Color textColor { 0.0f, 0.0f, 0.0f, 1.0f };
    String text;
    Rect textRect { 0.0f, 0.0f, 1.0f, 1.0f };
    std::array<Vector2, StyleCount> styleSizes {};
    bool keepAlive = true;
    bool refreshed = false;
    int style = 0;
};
