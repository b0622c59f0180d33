// RaceHudItem's Render: the panel, the race parts and the message queue.
#include "Game/Hud/RaceHudItem.h"

#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextStyle.h"

#include <algorithm>
#include <cmath>

void RaceHudItem::Render()
{
    if (!visible)
        return;
    obstacleBackground->Render();
    staminaIcon->Render();
    energyBar.Render();
    if (raceFlag)
        RenderRaceParts();
    RenderMessages();
}

void RaceHudItem::RenderRaceParts()
{
    clockBackground->Render();
    for (int i = 0; i < FailureSlotCount; ++i) {
        failureSlots[i]->Render();
        if (i < failures)
            failureMarks[i]->Render();
    }
    clockText.SetAlpha(alpha);
    obstacleText.SetAlpha(alpha);
    clockText.Render(Vector2(0.0f, 0.0f));
    obstacleText.Render(Vector2(0.0f, 0.0f));
    if (std::fabs(arrowAngle) > angleOffsetThreshold)
        (arrowAngle < 0.0f ? rightArrow : leftArrow)->Render();
}

// Each message rises by the movement over the fade time and fades at the
// same rate; one further down the queue is opaque until its time falls under
// the fade time.
void RaceHudItem::RenderMessages()
{
    if (messages.empty())
        return;
    TextDisplay* display = TextDisplay::Instance();
    const TextAlign savedAlign = display->GetHAlign();
    display->SetHAlign(TextAlign::Center);
    display->PushStyle();
    TextStyle& style = display->GetStyle();
    style.effectMode = TextEffect::Shadow;
    style.effectOffset = Vector2(1.0f, 1.0f);
    style.effectColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    for (Message& message : messages) {
        const float a = message.remainingTime / queueFadeTime;
        const float shown = std::clamp(a, 0.0f, 1.0f) * alpha;
        const Vector2 at = queuePosition + Vector2(0.0f, a * queueEntryMovement);
        message.text->SetAlpha(shown);
        message.text->Render(at);
        if (message.hasIcon) {
            bonusIcon->SetPosition(at + message.iconOffset);
            bonusIcon->SetCornerAlpha(shown, shown, shown, shown);
            bonusIcon->UpdateGeometry();
            bonusIcon->Render();
        }
    }
    display->PopStyle();
    display->SetHAlign(savedAlign);
}
