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
    serializer.SerializeFloat("Fade time", fadeTime);
    serializer.SetOptions("tooltip Delay for the HudItem to fade in (has to be greater than 0) [Unit:sec]", "");
    serializer.SerializeFloat("Delay time", delayTime);
    serializer.SetOptions("tooltip Text scaling 1.0f is default normal size!", "");
    serializer.SerializeFloat("Text scale", textScale);
    serializer.SetOptions("tooltip Normal text color if HudItem isn't highlighted!", "");
    serializer.SerializeColor("Text color", textColor);
    serializer.EndGroup();
    if (fadeTime <= 0.0f)
        fadeTime = 1.0f;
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

void TooltipItem::Show()
{
    level = fadeTime;
    delayCounter = delayTime;
    state = Idle;
}

void TooltipItem::Hide()
{
    level = 0.0f;
    delayCounter = 0.0f;
    state = Idle;
}

void TooltipItem::FadeIn()
{
    refreshed = false;
    if (state == FadingIn || (state == Idle && level >= fadeTime))
        return;
    state = Delaying;
}

void TooltipItem::FadeOut()
{
    if (state == FadingOut || (state == Idle && level <= 0.0f))
        return;
    state = FadingOut;
}

void TooltipItem::Update(float dt)
{
    if (state == Idle && !IsVisible())
        return;
    if (state == Idle && InputController::Instance()->GetValue(GameAction::LeaveMinigame, 0) > 0.0f) {
        MainProgram::Instance()->OnMessage(MessageServer::Instance()->GetMessageId("OnLeaveState"), nullptr);
        return;
    }
    switch (state) {
    case Delaying:
        delayCounter += dt;
        if (delayCounter >= delayTime) {
            delayCounter = delayTime;
            state = FadingIn;
        }
        break;
    case FadingIn:
        level += dt;
        if (level >= fadeTime) {
            level = fadeTime;
            state = Idle;
        }
        break;
    case FadingOut:
        level -= dt;
        if (level <= 0.0f) {
            level = 0.0f;
            delayCounter = 0.0f;
            state = Idle;
        }
        break;
    case Idle:
        break;
    }
    const float alpha = level / fadeTime;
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
    return textRect.Contains(float(x), float(y));
}
