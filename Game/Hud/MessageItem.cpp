/*
 * Runs one line of text through a fade in, a fade out and rest. FadeIn starts the sequence, Update
 * carries it through both fades and moves the text, and Render draws it with an alpha taken from
 * the level and the current state. The level counts seconds of whichever fade runs, so Update
 * changes state and level together.
 */
#include "Game/Hud/MessageItem.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Text/TextDisplay.h"

MessageItem::MessageItem()
{
    SetName("MessageItem");
}

void MessageItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("MessageItem", name);
    serializer.SerializeFloat("Text Size", textScale);
    serializer.SerializeColor("Text Color", textColor);
    serializer.SerializeFloat("FadeInTime", fadeInTime);
    serializer.SerializeFloat("FadeOutTime", fadeOutTime);
    serializer.SerializeFloat("y-movement / second", riseSpeed);
    serializer.EndGroup();
    if (serializer.IsWriting())
        return;
    CheckFadeTime(fadeInTime, DefaultFadeInSeconds, PositiveFadeTimeMessage);
    CheckFadeTime(fadeOutTime, DefaultFadeOutSeconds, PositiveFadeTimeMessage);
}

void MessageItem::Update(float dt)
{
    if (state == FadingIn) {
        level += dt;
        if (level >= fadeInTime) {
            // The level changes scale here: 0.2 of 0.2 s becomes 3.0 of 3.0 s, so the alpha stays
            // at 1 across the switch.
            level = fadeOutTime;
            state = FadingOut;
        }
    } else if (state == FadingOut) {
        level -= dt;
        if (level <= 0.0f) {
            level = 0.0f;
            state = Idle;
        }
    }
    // Tested after the state change, so the step that ends the fade out no longer moves the text.
    if (state != Idle)
        position.y -= dt * riseSpeed;
}

float MessageItem::GetAlpha() const
{
    return level / (state == FadingIn ? fadeInTime : fadeOutTime);
}

void MessageItem::Render()
{
    if (!IsVisible())
        return;
    TextDisplay* display = TextDisplay::Instance();
    display->PushStyle();
    Color color = textColor;
    color.SetAlpha(textColor.a * GetAlpha());
    TextStyle& style = display->GetStyle();
    style.topColor = color;
    style.bottomColor = color;
    style.scaleX = textScale;
    style.scaleY = textScale;
    const float width = display->GetTextWidth(text.CStr());
    // A width of 60 at x 100 starts the line at 70.
    display->Print(text.CStr(), position.x - width / 2.0f, position.y);
    display->PopStyle();
}

void MessageItem::Show()
{
    level = fadeInTime;
    state = Idle;
}

void MessageItem::Hide()
{
    level = 0.0f;
    state = Idle;
}

void MessageItem::FadeIn()
{
    if (level < fadeInTime)
        state = FadingIn;
}

void MessageItem::FadeOut()
{
    if (level > 0.0f)
        state = FadingOut;
}
