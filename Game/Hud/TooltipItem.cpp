/*
 * Shows a framed text that waits for a delay, fades in and, with keepAlive set, fades out by
 * itself once nobody asks for it. FadeIn is the request and has to be repeated to keep such a
 * tooltip up; Update runs the delay, then the fade, and checks last whether a request came since
 * its previous call. The refreshed flag links the two: FadeIn clears it and Update sets it.
 * SetStyle lays out the frame, and Render leaves behind the text rectangle that IsMouseOver tests.
 */
#include "Game/Hud/TooltipItem.h"

#include "Library/Application/MainProgram.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Text/TextDisplay.h"

TooltipItem::TooltipItem()
    : texture(TextureManager::Instance()->LoadTexture(FrameTexture, 1))
{
    SetName("TooltipItem");
    for (std::unique_ptr<ImageSprite>& picture : frame)
        picture = std::make_unique<ImageSprite>(texture);
    // Writes to the four frame pictures, so it has to come after the loop that makes them.
    SetStyle(0);
}

TooltipItem::~TooltipItem()
{
    for (std::unique_ptr<ImageSprite>& picture : frame)
        picture.reset();
    if (texture != nullptr)
        texture->Release();
}

void TooltipItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TooltipItem", name);
    for (int i = 0; i < StyleCount; ++i) {
        serializer.BeginGroup(StyleNames[i], "");
        serializer.SetOptions("tooltip Position for the whole HudItem", "");
        serializer.SerializeVector2("Position", stylePositions[i]);
        serializer.SetOptions("tooltip size for the whole HudItem", "");
        serializer.SerializeVector2("Size", styleSizes[i]);
        serializer.EndGroup();
    }
    serializer.SetOptions("tooltip Offset from position for the text!", "");
    serializer.SerializeVector2("Text offset", textOffset);
    serializer.SetOptions(
        "tooltip Time for the HudItem to fade in or fade out (has to be greater than 0) [Unit:sec]", "");
    serializer.SerializeFloat("Fade time", fade.FadeTime());
    serializer.SetOptions("tooltip Delay for the HudItem to fade in (has to be greater than 0) [Unit:sec]", "");
    serializer.SerializeFloat("Delay time", delayTime);
    serializer.SetOptions("tooltip Text scaling 1.0f is default normal size!", "");
    serializer.SerializeFloat("Text scale", textScale);
    serializer.SetOptions("tooltip Normal text color if HudItem isn't highlighted!", "");
    serializer.SerializeColor("Text color", textColor);
    serializer.EndGroup();
    if (fade.FadeTime() <= 0.0f)
        fade.FadeTime() = 1.0f;
    // A delay of exactly 0 is kept; the next Update then starts the fade in.
    if (delayTime < 0.0f)
        delayTime = 1.0f;
    SetStyle(style);
}

void TooltipItem::SetText(const String& newText)
{
    // Asked every frame with the same text: no copy then.
    if (!(text == newText))
        text = newText;
}

// The four pictures share the same texels, three of them mirrored by a negative width or height. A
// style of 200 x 100 gives quarters of 100 x 50, and the second one reads from FrameTexelY + 50
// with height -50. An index out of range leaves the style as it is.
void TooltipItem::SetStyle(int newStyle)
{
    if (newStyle < 0 || newStyle >= StyleCount)
        return;
    style = newStyle;
    const Vector2 p = stylePositions[style];
    const Vector2 h = styleSizes[style] * 0.5f;
    const struct
    {
        Vector2 at;
        Rect texels;
    } quarters[4] = {
        { p, Rect(0.0f, FrameTexelY, h.x, h.y) },
        { Vector2(p.x, p.y + h.y), Rect(0.0f, FrameTexelY + h.y, h.x, -h.y) },
        { Vector2(p.x + h.x, p.y), Rect(h.x, FrameTexelY, -h.x, h.y) },
        { Vector2(p.x + h.x, p.y + h.y), Rect(h.x, FrameTexelY + h.y, -h.x, -h.y) },
    };
    for (int i = 0; i < 4; ++i) {
        frame[i]->SetSize(h);
        frame[i]->SetPosition(quarters[i].at);
        frame[i]->SetTextureRect(
            quarters[i].texels.x, quarters[i].texels.y, quarters[i].texels.width, quarters[i].texels.height);
    }
}

TooltipItem::State TooltipItem::GetState() const
{
    // Asked first because the fade itself is idle during the delay.
    if (delaying)
        return Delaying;
    switch (fade.GetState()) {
    case HudLevelFade::FadingIn:
        return FadingIn;
    case HudLevelFade::FadingOut:
        return FadingOut;
    case HudLevelFade::Idle:
        break;
    }
    return Idle;
}

void TooltipItem::Show()
{
    fade.SetFull();
    fade.Start(HudLevelFade::Idle);
    // Counts the delay as already served, so a FadeIn during a later fade out does not wait again.
    delayCounter = delayTime;
    delaying = false;
}

void TooltipItem::Hide()
{
    fade.SetLevel(0.0f);
    fade.Start(HudLevelFade::Idle);
    delayCounter = 0.0f;
    delaying = false;
}

void TooltipItem::FadeIn()
{
    // Cleared before the early return, so that a request for a tooltip already waiting, fading in
    // or full still keeps it alive.
    refreshed = false;
    const State now = GetState();
    if (now == Delaying || now == FadingIn || (now == Idle && fade.GetLevel() >= fade.FadeTime()))
        return;
    // A fade out stops where it is while the delay runs.
    fade.Start(HudLevelFade::Idle);
    delaying = true;
}

void TooltipItem::FadeOut()
{
    const State now = GetState();
    if (now == FadingOut || (now == Idle && fade.GetLevel() <= 0.0f))
        return;
    // A delay still running is dropped, and going through the fade out lets Update empty its
    // counter.
    delaying = false;
    fade.Start(HudLevelFade::FadingOut);
}

void TooltipItem::Update(float dt)
{
    if (GetState() == Idle && !IsVisible())
        return;
    // Read only while the tooltip is visible with no delay or fade running; the return also skips
    // the keep-alive check for this frame.
    if (GetState() == Idle && InputController::Instance()->GetValue(GameAction::LeaveMinigame, 0) > 0.0f) {
        MainProgram::Instance()->OnMessage(MessageServer::Instance()->GetMessageId("OnLeaveState"), nullptr);
        return;
    }
    if (delaying) {
        delayCounter += dt;
        if (delayCounter >= delayTime) {
            delayCounter = delayTime;
            delaying = false;
            fade.Start(HudLevelFade::FadingIn);
        }
    } else {
        // Noted before Advance, which can end the fade and with it this state.
        const bool fadingOut = fade.GetState() == HudLevelFade::FadingOut;
        fade.Advance(dt);
        // Only a complete fade out empties the delay, so a tooltip asked for
        // again while it fades comes back at once.
        if (fadingOut && fade.IsIdle())
            delayCounter = 0.0f;
    }
    const float alpha = fade.GetAlpha();
    for (std::unique_ptr<ImageSprite>& picture : frame) {
        picture->SetCornerAlpha(alpha, alpha, alpha, alpha);
        picture->UpdateGeometry();
    }
    textColor.SetAlpha(alpha);
    if (refreshed && keepAlive)
        FadeOut();
    refreshed = true;
}

void TooltipItem::Render()
{
    if (!IsVisible())
        return;
    for (std::unique_ptr<ImageSprite>& picture : frame)
        picture->Render();
    TextDisplay* display = TextDisplay::Instance();
    display->PushAlignment();
    display->PushStyle();
    // Inset by the text offset on both sides: a width of 200 with an offset of 10 leaves 180.
    display->SetArea(Rect(stylePositions[style] + textOffset, styleSizes[style] - textOffset * 2.0f));
    display->SetHAlign(TextAlign::Center);
    display->SetVAlign(TextAlign::Center);
    display->SetBlockAlign(TextAlign::Center);
    display->GetStyle().topColor = textColor;
    display->GetStyle().bottomColor = textColor;
    textRect = display->GetTextRect(text.CStr());
    display->Print(text.CStr());
    display->PopStyle();
    display->PopAlignment();
}

bool TooltipItem::IsMouseOver(int x, int y) const
{
    // The rectangle comes from the last Render, so it covers the text rather than the frame and
    // stays unchanged while the tooltip is not drawn.
    return textRect.Contains(float(x), float(y));
}
