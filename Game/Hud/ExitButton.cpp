/*
 * Draws a button picture on a background with a text beside it, and opens a query box when the
 * button is clicked or its key is active. HandleMouse settles the highlight, Update turns
 * highlight and fade into opacity, size and a formatted string, and Render draws the result and
 * measures the text. The measured rectangle feeds the next hit test, so mouse handling depends on
 * the last frame drawn.
 */
#include "Game/Hud/ExitButton.h"

#include "Game/Services/MessageBoxManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

int Byte(float channel)
{
    // The cast cuts the fraction off: 0.5 gives 127 and 1.0 gives 255. Nothing is clamped, so a
    // channel above 1 gives more than 255.
    return int(channel * 255.0f);
}

} // namespace

ExitButton::ExitButton()
    : backgroundTexture(TextureManager::Instance()->LoadTexture(BackgroundTexture, 1))
    , buttonTexture(TextureManager::Instance()->LoadTexture(ButtonTexture, 1))
    , background(HudPicture(backgroundTexture, BackgroundTexels))
    , button(HudPicture(buttonTexture, ButtonTexels))
    , text(TextManager::Instance()->GetText(textId))
{
    SetName("ExitButton");
    // The anchor is the middle of the 38 by 38 picture, (19, 19), so the highlight growth spreads
    // evenly to all sides.
    button->SetAnchor(Anchor(ButtonTexels.width / 2.0f, ButtonTexels.height / 2.0f));
    background->SetPosition(position);
    button->SetPosition(position + buttonOffset);
}

ExitButton::~ExitButton()
{
    // The sprites were built on the textures, so they go before the references are given back.
    background.reset();
    button.reset();
    for (Texture* held : { backgroundTexture, buttonTexture }) {
        if (held != nullptr)
            held->Release();
    }
}

void ExitButton::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ExitButton", name);
    serializer.SetOptions("tooltip Position for the whole HudItem", "");
    serializer.SerializeVector2("Position", position);
    serializer.SetOptions("tooltip Offset from position for the button!", "");
    serializer.SerializeVector2("Button offset", buttonOffset);
    serializer.SetOptions("tooltip Offset from position for the text!", "");
    serializer.SerializeVector2("Text offset", textOffset);
    serializer.SetOptions(
        "tooltip Time for the HudItem to fade in or fade out (has to be greater than 0) [Unit:sec]", "");
    serializer.SerializeFloat("Fade time", fade.FadeTime());
    serializer.SetOptions("tooltip CSV text id for the text on the Wii!", "");
    serializer.SerializeInt("Wii text id", consoleTextId);
    serializer.SetOptions("tooltip CSV text id for the text on the PC!", "");
    serializer.SerializeInt("PC text id", textId);
    serializer.SetOptions("tooltip Text scaling 1.0f is default normal size!", "");
    serializer.SerializeFloat("Text scale", textScale);
    serializer.SetOptions("tooltip Normal text color if HudItem isn't highlighted!", "");
    serializer.SerializeColor("Text color", textColor);
    serializer.SetOptions("tooltip Highlight text color if HudItem is selected!", "");
    serializer.SerializeColor("Highlight color", highlightColor);
    serializer.SetOptions(
        "tooltip Is used during highlight, means the minimum alpha value of highlight color during highlight!", "");
    serializer.SerializeInt("Button offset", minimumHighlightAlpha);
    serializer.EndGroup();
    if (fade.FadeTime() <= 0.0f)
        fade.FadeTime() = 1.0f;
    if (serializer.IsReading())
        text = TextManager::Instance()->GetText(textId);
    // The sprites are placed again because the values above may have changed; the text offset
    // needs no such step, as Render reads it each time.
    background->SetPosition(position);
    button->SetPosition(position + buttonOffset);
}

void ExitButton::OpenQuery() const
{
    MessageBoxManager::Instance()->ShowMessageBox(QueryBox, "", "");
}

void ExitButton::Update(float dt)
{
    // A hidden button at rest stops here, before the key is looked at, so the key cannot open the
    // box for it.
    if (fade.IsIdle() && !IsVisible())
        return;
    // During a fade the key is ignored and the highlight level stands still.
    if (!fade.IsIdle()) {
        fade.Advance(dt);
    } else if (InputController::Instance()->GetValue(GameAction::LeaveMinigame, 0) > 0.0f) {
        OpenQuery();
        return;
    } else {
        // Rises by 4 a second and falls by 2, so growing takes 0.25 s and shrinking back 0.5 s;
        // the clamp keeps a long frame from overshooting.
        highlightLevel = std::clamp(highlightLevel + (highlighted ? 4.0f * dt : -2.0f * dt), 0.0f, 1.0f);
    }
    const float alpha = fade.GetAlpha();
    background->SetCornerAlpha(alpha, alpha, alpha, alpha);
    button->SetCornerAlpha(alpha, alpha, alpha, alpha);
    // A quarter sine wave eases the growth: with the default growth, level 0 gives scale 1.0, 0.5
    // about 1.106 and 1 gives 1.15.
    const float scale = 1.0f + highlightGrowth * std::fabs(std::sin(Pi * highlightLevel * 0.5f));
    button->SetScale(scale, scale);
    background->UpdateGeometry();
    button->UpdateGeometry();
    RebuildDisplayText(scale);
}

void ExitButton::RebuildDisplayText(float scale)
{
    // The colour switches at once with the highlight, while the size follows the slower level.
    const Color& color = highlighted ? highlightColor : textColor;
    displayText.Format("<scale %1.2f><color %d %d %d %d>%s</color></scale>", scale, Byte(color.r), Byte(color.g),
        Byte(color.b), Byte(highlightColor.a), text.CStr());
}

void ExitButton::Render()
{
    if (!IsVisible())
        return;
    background->Render();
    button->Render();
    TextDisplay* display = TextDisplay::Instance();
    display->PushAlignment();
    const Vector2 at = position + textOffset;
    const float x = std::clamp(at.x, 1.0f, 800.0f);
    const float y = std::clamp(at.y, 1.0f, 600.0f);
    // The area runs from the text's corner to the screen edge: a corner at x 500 leaves a width of
    // 300. The lower limit of 1 keeps the area from becoming empty or negative.
    display->SetArea(Rect(x, y, std::clamp(800.0f - at.x, 1.0f, 800.0f), std::clamp(600.0f - at.y, 1.0f, 600.0f)));
    display->SetHAlign(TextAlign::Left);
    display->SetVAlign(TextAlign::Center);
    display->SetBlockAlign(TextAlign::Center);
    // Measured only after the area and alignment are set, since IsOver tests the pointer against
    // this rectangle until the next Render.
    textRect = display->GetTextRect(displayText.CStr());
    display->Print(displayText.CStr());
    display->PopAlignment();
}

bool ExitButton::IsOver(float x, float y) const
{
    return button->ContainsPoint(x, y) || textRect.Contains(x, y);
}

bool ExitButton::HandleMouse(float x, float y, bool pressed)
{
    if (!IsVisible())
        return false;
    if (IsOver(x, y)) {
        // The sound plays only on the step from outside to inside, not on each call while the
        // pointer rests here.
        if (!highlighted)
            SoundEngine::Instance()->PlaySound("buttonSwitch");
        highlighted = true;
    } else {
        highlighted = false;
        clickLatch = true;
    }
    if (!highlighted)
        return false;
    // A press carried in from outside finds the latch set and does nothing. Releasing over the
    // button clears the latch, and the next press gets through.
    if (!pressed || clickLatch) {
        clickLatch = pressed;
        return false;
    }
    SoundEngine::Instance()->PlaySound("buttonClick");
    OpenQuery();
    // Holding the mouse button down must not open the box again; a release has to come first.
    clickLatch = true;
    return true;
}
