/*
 * Keeps the riding panel's state, settings and message queue, and prepares what Render draws. The
 * setters mostly store values; Update then ages the messages, moves the fade on and hands the
 * resulting alpha to the pictures and the energy bar, in that order, so a frame is drawn with its
 * own alpha. PlacePictures turns the stored positions into picture positions and has to run again
 * after one of them changes, as Serialize does. FadeIn and FadeOut only start a fade, which
 * AdvanceFade carries on and ends.
 */
#include "Game/Hud/RaceHudItem.h"

#include "Game/Hud/Hud.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

Rect WholeTexture(const Texture* texture)
{
    if (texture == nullptr)
        return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    return Rect(0.0f, 0.0f, float(texture->GetWidth()), float(texture->GetHeight()));
}

// A setting that divides: 0 or less takes the default, with a warning.
void CheckPositive(float& value, float fallback, const char* entry)
{
    if (value > 0.0f)
        return;
    Debug::Warning("RaceHudItem: \"%s\" has to be greater than 0; %g is used\n", entry, fallback);
    value = fallback;
}

} // namespace

// The three textures are declared before the pictures in the class, so they are loaded by the time
// the pictures' initialisers use them; keep that order in the header.
RaceHudItem::RaceHudItem()
    : texture(TextureManager::Instance()->LoadTexture(HudTexture, 1))
    , bonusTexture(TextureManager::Instance()->LoadTexture(BonusIconTexture, 1))
    , arrowTexture(TextureManager::Instance()->LoadTexture(ArrowTexture, 1))
    , clockBackground(HudPicture(texture, Rect(735.0f, 445.0f, 289.0f, 81.0f)))
    , obstacleBackground(HudPicture(texture, Rect(454.0f, 528.0f, 272.0f, 120.0f)))
    , staminaIcon(HudPicture(texture, Rect(588.0f, 782.0f, 88.0f, 98.0f)))
    , bonusIcon(HudPicture(bonusTexture, Rect(0.0f, 0.0f, 33.0f, 34.0f)))
    , leftArrow(HudPicture(arrowTexture, WholeTexture(arrowTexture)))
    , rightArrow(HudPicture(arrowTexture, WholeTexture(arrowTexture)))
    , angleOffsetThreshold(Pi * 25.0f / 180.0f)
    , panelTooltip(TextManager::Instance()->GetText(PanelTooltipText))
{
    SetName("RaceHud");
    clockBackground->SetRotation(Pi);
    clockBackground->SetAnchor(Anchor(Anchor::Far, Anchor::Far));
    for (int i = 0; i < FailureSlotCount; ++i) {
        failureMarks[i] = HudPicture(texture, Rect(0.0f, 799.0f, 31.0f, 31.0f));
        failureSlots[i] = HudPicture(texture, Rect(888.0f, 528.0f, 47.0f, 46.0f));
        failureSlots[i]->SetAnchor(Anchor(5.0f, 5.0f));
    }
    staminaIcon->SetAnchor(Anchor(44.0f, 49.0f));
    const Rect arrow = WholeTexture(arrowTexture);
    // A negative width mirrors the picture, so one texture serves both arrows: if it is 64 texels
    // wide, the right arrow reads from x 64 with width -64.
    rightArrow->SetTextureRect(arrow.x + arrow.width, arrow.y, -arrow.width, arrow.height);
    energyBar.Create(texture, Vector2(145.0f, 18.0f), Vector2(115.0f, 5.0f), Rect(740.0f, 538.0f, 145.0f, 18.0f),
        Rect(741.0f, 586.0f, 114.0f, 5.0f), BarFill::LeftToRight, Vector2(7.0f, 7.0f));
    messages.reserve(8);
    PlacePictures();
}

RaceHudItem::~RaceHudItem()
{
    messages.clear();
    energyBar.Release();
    // As members the pictures would outlive this body, so they are reset by hand before the
    // texture references are given up.
    for (std::unique_ptr<ImageSprite>* picture :
        { &clockBackground, &obstacleBackground, &staminaIcon, &bonusIcon, &leftArrow, &rightArrow })
        picture->reset();
    for (int i = 0; i < FailureSlotCount; ++i) {
        failureMarks[i].reset();
        failureSlots[i].reset();
    }
    for (Texture* held : { texture, bonusTexture, arrowTexture }) {
        if (held != nullptr)
            held->Release();
    }
}

void RaceHudItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("RaceHudItem", name);
    serializer.BeginGroup("General", "");
    serializer.SerializeFloat("fade in time", fadeInTime);
    serializer.SerializeFloat("fade out time", fadeOutTime);
    serializer.EndGroup();
    serializer.BeginGroup("Clock", "");
    serializer.SerializeVector2("Clock Position", clockPosition);
    serializer.SerializeObject("Clock Text", clockText);
    serializer.EndGroup();
    serializer.BeginGroup("Stamina", "");
    serializer.SerializeVector2("stamina position", staminaPosition);
    serializer.EndGroup();
    serializer.BeginGroup("Bonus", "");
    serializer.SerializeVector2("bonus icon offset", bonusIconOffset);
    serializer.SerializeVector2("bonus icon scale", bonusIconScale);
    serializer.EndGroup();
    serializer.BeginGroup("Obstacle State", "");
    serializer.SerializeVector2("os position", obstaclePosition);
    serializer.SetOptions("popup", "");
    serializer.SerializeObject("Obstacle Text", obstacleText);
    for (int i = 0; i < FailureSlotCount; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "fail item offset %d", i);
        serializer.SerializeVector2(entry, failureOffsets[i]);
    }
    serializer.EndGroup();
    serializer.BeginGroup("Race Arrows", "");
    serializer.SerializeVector2("Left Position", leftPosition);
    serializer.SerializeVector2("Right Position", rightPosition);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Angle Offset Threshold", angleOffsetThreshold);
    serializer.SerializeColor("Arrow Color", arrowColor);
    serializer.EndGroup();
    serializer.BeginGroup("Message Queue", "");
    serializer.SerializeVector2("Queue Position", queuePosition);
    serializer.SerializeVector2("Queue Entry Size", queueEntrySize);
    serializer.SerializeFloat("Queue Entry Movement", queueEntryMovement);
    serializer.SerializeFloat("Queue Fade Time", queueFadeTime);
    serializer.EndGroup();
    serializer.BeginGroup("Bars", "");
    serializer.SerializeVector2("Energy Bar Pos", energyBarPosition);
    serializer.SerializeFloat("Critical Energy", criticalEnergy);
    serializer.SerializeColor("Critical Energy Color", criticalEnergyColor);
    serializer.EndGroup();
    serializer.EndGroup();
    // ShowMessage divides by the movement and RenderMessages by the fade time, so both are checked
    // as soon as they are read. The two panel fade times need no check: with 0, AdvanceFade ends
    // the fade before it reaches its division.
    if (serializer.IsReading()) {
        CheckPositive(queueEntryMovement, DefaultQueueEntryMovement, "Queue Entry Movement");
        CheckPositive(queueFadeTime, DefaultQueueFadeSeconds, "Queue Fade Time");
    }
    PlacePictures();
}

// The stamina icon and the energy bar are placed relative to the obstacle panel, the failure slots
// and marks relative to the clock. With the defaults the stamina icon lands at (24 + 59, 463 + 63)
// = (83, 526).
void RaceHudItem::PlacePictures()
{
    clockBackground->SetPosition(clockPosition);
    staminaIcon->SetPosition(obstaclePosition + staminaPosition);
    obstacleBackground->SetPosition(obstaclePosition);
    energyBar.position = obstaclePosition + energyBarPosition;
    leftArrow->SetPosition(leftPosition);
    rightArrow->SetPosition(rightPosition);
    leftArrow->SetColor(arrowColor);
    rightArrow->SetColor(arrowColor);
    for (int i = 0; i < FailureSlotCount; ++i) {
        failureSlots[i]->SetPosition(clockPosition + failureOffsets[i]);
        failureMarks[i]->SetPosition(clockPosition + failureOffsets[i]);
    }
}

// ---- what the riding state asks -------------------------------------------------------------

void RaceHudItem::ShowMessage(int type, int number, float textScale)
{
    // Type 4 picks a text of its own per number, so number 2 gives 100112; another type, say 8,
    // gives 100108, and there the number only goes into the text.
    const int textId = type == CountMessageType ? FirstCountMessageText + number : FirstMessageText + type;
    Message message;
    if (type == BonusMessageType) {
        message.hasIcon = true;
        // One icon serves all bonus messages: its scale is set here, its place and alpha by
        // RenderMessages for each message in turn.
        bonusIcon->SetScale(bonusIconScale.x, bonusIconScale.y);
        message.iconOffset = bonusIconOffset;
    }
    const String format = TextManager::Instance()->GetText(textId);
    message.text = std::make_unique<HudText>("", Vector2(0.0f, 0.0f), queueEntrySize);
    message.text->SetText(TextFormatter::Format(format.CStr(), { number }));
    message.text->SetTextScale(textScale);
    message.remainingTime = queueFadeTime;
    if (!messages.empty()) {
        // Closer than one entry height to the newest: start one below it.
        const float entryTime = queueEntrySize.y * queueFadeTime / queueEntryMovement;
        // Time stands for distance here: with the defaults one entry height of 30 takes 30 * 2.5 /
        // 100 = 0.75 s to rise. A second message in the same frame finds newest at 2.5 and gets
        // 3.25 s, so it starts at y 230, 30 below the first at 200.
        const float newest = messages.front().remainingTime;
        if (queueFadeTime - newest < entryTime)
            message.remainingTime = newest + entryTime;
    }
    messages.insert(messages.begin(), std::move(message));
}

void RaceHudItem::SetStaminaScale(float scale)
{
    if (scale <= 0.0f) {
        staminaIcon->SetVisible(false);
        return;
    }
    staminaIcon->SetVisible(true);
    staminaIcon->SetScale(scale, scale);
}

void RaceHudItem::SetEnergy(float energy)
{
    energyBar.SetFraction(energy);
    // Only stored here; ApplyAlpha copies it to the bar at the next Update. The limit itself
    // already counts as critical.
    energyFillColor = energy <= criticalEnergy ? criticalEnergyColor : Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void RaceHudItem::SetInfoText(const char* text, int id)
{
    infoText = text;
    infoTextId = id;
}

void RaceHudItem::ClearInfoText()
{
    infoTextId = NoInfoText;
    infoText = "";
}

void RaceHudItem::SetClock(float seconds)
{
    // Fractions are cut off, not rounded: 125.9 s shows as 02:05.
    const int whole = int(seconds);
    String shown;
    shown.Format("%02d:%02d", whole / 60, whole % 60);
    clockText.SetText(shown);
}

void RaceHudItem::SetArrowAngle(float radians)
{
    // One full turn is added or taken at most, so the input has to lie within -3 pi to 3 pi to end
    // up in range. For example 3.5 becomes about -2.78; the sign later chooses the arrow in
    // RenderRaceParts.
    if (radians > Pi)
        radians -= 2.0f * Pi;
    else if (radians < -Pi)
        radians += 2.0f * Pi;
    arrowAngle = radians;
}

// ---- fades and the frame ------------------------------------------------------------------

void RaceHudItem::FadeIn()
{
    // A request during a running fade is dropped, not queued; a caller can ask IsIdle first.
    if (fadeState != HudLevelFade::Idle)
        return;
    fadeTimer = fadeInTime;
    alpha = 0.0f;
    visible = true;
    fadeState = HudLevelFade::FadingIn;
}

void RaceHudItem::FadeOut()
{
    if (fadeState != HudLevelFade::Idle)
        return;
    fadeTimer = fadeOutTime;
    alpha = 1.0f;
    // The visible flag stays set until AdvanceFade ends the fade, as Render would otherwise skip
    // the whole fade out.
    fadeState = HudLevelFade::FadingOut;
}

void RaceHudItem::Show()
{
    visible = true;
    alpha = 1.0f;
}

void RaceHudItem::Hide()
{
    visible = false;
    alpha = 0.0f;
}

void RaceHudItem::Update(float dt)
{
    for (Message& message : messages)
        message.remainingTime -= dt;
    std::erase_if(messages, [](const Message& message) { return message.remainingTime < 0.0f; });
    AdvanceFade(dt);
    ApplyAlpha();
}

void RaceHudItem::AdvanceFade(float dt)
{
    if (fadeState == HudLevelFade::Idle) {
        // Tooltips are asked for only at rest, so the panel requests none during a fade.
        ShowTooltip();
        return;
    }
    fadeTimer -= dt;
    const bool fadingIn = fadeState == HudLevelFade::FadingIn;
    if (fadeTimer <= 0.0f) {
        fadeTimer = 0.0f;
        alpha = fadingIn ? 1.0f : 0.0f;
        visible = fadingIn;
        fadeState = HudLevelFade::Idle;
    } else {
        // The timer runs down in both directions: with 0.2 s of 0.5 s left, a fade in is at 1 -
        // 0.4 = 0.6 and a fade out at 0.4.
        alpha = fadingIn ? 1.0f - fadeTimer / fadeInTime : fadeTimer / fadeOutTime;
    }
}

void RaceHudItem::ShowTooltip() const
{
    Hud* hud = Hud::Instance();
    if (!hud->shown)
        return;
    if (infoTextId != NoInfoText) {
        hud->ShowTooltip(infoText, 0, true);
        return;
    }
    const Vector2 pointer = MenuPointer::Position();
    const Rect panel(obstaclePosition, obstacleBackground->GetSize());
    if (panel.Contains(pointer.x, pointer.y))
        hud->ShowTooltip(panelTooltip, 0, true);
}

void RaceHudItem::ApplyAlpha()
{
    // The bonus icon is not in this list because RenderMessages gives it each message's own alpha;
    // the clock and obstacle texts get theirs in RenderRaceParts.
    for (ImageSprite* picture :
        { clockBackground.get(), staminaIcon.get(), obstacleBackground.get(), leftArrow.get(), rightArrow.get() }) {
        picture->SetCornerAlpha(alpha, alpha, alpha, alpha);
        picture->UpdateGeometry();
    }
    for (int i = 0; i < FailureSlotCount; ++i) {
        for (ImageSprite* picture : { failureSlots[i].get(), failureMarks[i].get() }) {
            picture->SetCornerAlpha(alpha, alpha, alpha, alpha);
            picture->UpdateGeometry();
        }
    }
    // The whole colour is copied first and its alpha then replaced, so the critical colour's own
    // alpha has no effect.
    energyBar.fillColor = energyFillColor;
    energyBar.fillColor.SetAlpha(alpha);
    energyBar.backgroundColor.SetAlpha(alpha);
    energyBar.Update(0.0f);
}
