// ExitButton ("ExitButton"): a button with a text that asks to leave a
// mini-game; a click or Space while it rests shown opens the message box
// "ExitMinigameQuery". The HUD makes and hides it like every item; no game
// state shows it yet.
//
// A click needs a press that begins while the pointer already rests on the
// button (the click latch follows the button off it). While highlighted the
// button grows and its text takes the highlight colour. Fades keep the level
// alone (HudLevelFade, 1 s). Settings: group "ExitButton" with "Position",
// "Button offset", "Text offset", "Fade time" (0 or less becomes 1
// silently), "Wii text id" (the console's text, read and unused), "PC text
// id", "Text scale" (read, unused), "Text color", "Highlight color" and a
// second "Button offset", an int: the minimum highlight alpha (read,
// unused). Holds one reference on each of its two textures. Main thread
// only.
#pragma once

#include "Game/Hud/HudItem.h"
#include "Game/Hud/HudLevelFade.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"

#include <memory>

class ImageSprite;
class Texture;

class ExitButton : public HudItem
{
public:
    static constexpr const char* QueryBox = "ExitMinigameQuery";
    static constexpr const char* BackgroundTexture = "<CP>/Menu/Screens/Textures/hudElements.tga";
    static constexpr const char* ButtonTexture = "<CP>/Menu/Screens/Textures/pc_buttons_alt.tga";
    static constexpr Rect BackgroundTexels { 448.0f, 442.0f, 284.0f, 82.0f };
    static constexpr Rect ButtonTexels { 38.0f, 0.0f, 38.0f, 38.0f };
    static constexpr int DefaultTextId = 11056;

    ExitButton();
    ~ExitButton() override;

    const char* GetClassName() const override { return "ExitButton"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    void Show() override { fade.SetFull(); }
    void Hide() override { fade.SetLevel(0.0f); }
    void FadeIn() override { fade.FadeIn(); }
    void FadeOut() override { fade.FadeOut(); }
    bool IsVisible() const override { return fade.GetLevel() > 0.0f; }
    bool IsIdle() const override { return fade.IsIdle(); }
    bool HandleMouse(float x, float y, bool pressed) override;
    bool IsMouseOver(int x, int y) const override { return IsOver(float(x), float(y)); }

    bool IsHighlighted() const { return highlighted; }
    float GetHighlightLevel() const { return highlightLevel; }
    const String& GetDisplayText() const { return displayText; }
    int GetConsoleTextId() const { return consoleTextId; }
    int GetMinimumHighlightAlpha() const { return minimumHighlightAlpha; }

private:
    bool IsOver(float x, float y) const;
    void OpenQuery() const;
    void RebuildDisplayText(float scale);

    bool highlighted = false;
    bool clickLatch = false;
    HudLevelFade fade { 1.0f };
    Vector2 position;
    Vector2 buttonOffset;
    Vector2 textOffset;
    Texture* backgroundTexture;
    Texture* buttonTexture;
    std::unique_ptr<ImageSprite> background;
    std::unique_ptr<ImageSprite> button;
    int consoleTextId = DefaultTextId;
    int textId = DefaultTextId;
    float textScale = 1.0f;
    Color textColor { 1.0f, 1.0f, 1.0f, 1.0f };
    Color highlightColor { 1.0f, 0.0f, 0.0f, 1.0f };
    int minimumHighlightAlpha = 200;
    float highlightGrowth = 0.15f;
    float highlightLevel = 0.0f; // 0 .. 1
    String text; // of the text id, looked up when the id is read
    String displayText;
    Rect textRect { 0.0f, 0.0f, 1.0f, 1.0f };
};
