// QuickMenuItem ("QuickMenuItem"): the quick menu disc in the upper right of
// the screen, four quarter buttons that open the lexicon (quarter 0, key 1),
// toggle the horse properties panel (1, key 2), toggle the overview map (2,
// key 3) and open the objective screen (3, key 4). A blinking notice marks
// newly marked objectives.
//
// The quarter under the pointer is found by its angle about the disc's
// centre, measured from +y towards +x plus the angle offset: with the
// default pi/4 quarter 2 is the lower quarter, 1 the right, 0 the upper and
// 3 the left. A point exactly on the rim is outside. Hovering highlights
// the quarter and renews its tooltip every frame (so it fades by itself once
// the pointer leaves); a press on a quarter uses the event, and its release
// over the same quarter chooses it ("buttonClick"). A release elsewhere
// chooses nothing but is still used. Hovering alone never uses an event.
//
// Fades keep a visible flag (HudItemFader, 0.5 s). Settings: group
// "QuickMenuItem" with the groups "item", "highlight" and "Speed Area" (its
// three positions are read and unused). The tooltip texts are looked up
// once, when the item is made. Holds one reference on the HUD texture. Main
// thread only.
#pragma once

#include "Game/Hud/FlaggedHudItem.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"

#include <array>
#include <memory>

class ImageSprite;
class Texture;

class QuickMenuItem : public FlaggedHudItem
{
public:
    static constexpr int QuarterCount = 4;
    static constexpr int NoQuarter = 5;
    static constexpr float DefaultFadeSeconds = 0.5f;
    static constexpr int TooltipTexts[QuarterCount] = { 102020, 102005, 102000, 102015 };
    static constexpr Rect BackgroundTexels { 630.0f, 892.0f, 133.0f, 132.0f };
    static constexpr Rect HighlightTexels { 385.0f, 754.0f, 125.0f, 82.0f };

    QuickMenuItem();
    ~QuickMenuItem() override;

    const char* GetClassName() const override { return "QuickMenuItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    bool HandleMouse(float x, float y, bool pressed) override;

    // Carries out a quarter's action through the HUD.
    void Activate(int quarter);
    // Highlights a quarter, NoQuarter for none.
    void SetHighlight(int quarter);
    // Whether the point lies on the disc while the item rests visible; not
    // the HudItem operation (the overview maps ask it).
    bool IsMouseOver(float x, float y) const;
    // The quarter under the point, NoQuarter off the disc.
    int QuarterAt(float x, float y) const;

    // There are newly marked objectives (the profile sets and clears it).
    bool notification = false;

    int GetHighlighted() const { return highlightedQuarter; }
    int GetPressedQuarter() const { return pressedQuarter; }
    float GetNotificationAlpha() const { return notificationAlpha; }
    const ImageSprite& GetHighlightPicture() const { return *highlightPicture; }

private:
    void PlacePictures();

    float pulseTime = 0.0f;
    bool pressed = false;
    Texture* texture;
    std::unique_ptr<ImageSprite> background;
    std::unique_ptr<ImageSprite> highlightPicture;
    std::unique_ptr<ImageSprite> notificationPicture;
    Vector2 itemPosition { 652.0f, 25.0f };
    Vector2 itemCenter { 57.0f, 57.0f };
    Vector2 normalSpeedPosition;
    Vector2 forwardPosition1;
    Vector2 forwardPosition2;
    Vector2 notificationSize;
    float itemRadius = 57.0f;
    float angleOffset;
    Vector2 notificationOffset;
    Rect notificationRect { 0.0f, 0.0f, 0.0f, 0.0f };
    std::array<Vector2, QuarterCount> highlightPositions {};
    std::array<float, QuarterCount> highlightAngles {};
    int pressedQuarter = NoQuarter;
    int highlightedQuarter = NoQuarter;
    float notificationAlpha = 0.0f;
    std::array<String, QuarterCount> tooltipTexts;
};
