// MessageItem ("MessageItem"): the floating message of the head-up
// display: one line of text, centred on a screen point with its top there,
// that fades in quickly, then fades out slowly while it drifts upwards.
//
// Its fade keeps the level alone, with a fade in (0.2 s) that turns into a
// fade out (3.0 s) by itself; the level runs up to the fade in time, then
// restarts from the fade out time down to 0, and the alpha is the level over
// the time of the fade running. While a fade runs the point rises by the
// rise speed (40 per second), so a message lasts 3.2 s and rises 128. A new
// message while the old one still fades out above the fade in time does not
// start again: it takes the old one's alpha and fades out from there.
//
// Settings: group "MessageItem" with "Text Size", "Text Color",
// "FadeInTime", "FadeOutTime" and "y-movement / second". A fade time of 0 or
// less gives a box and a warning and takes its default.
#pragma once

#include "Game/Hud/HudItem.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"

class MessageItem : public HudItem
{
public:
    enum State : int
    {
        Idle = 0,
        FadingIn = 1,
        FadingOut = 2,
    };
    static constexpr float DefaultFadeInSeconds = 0.2f;
    static constexpr float DefaultFadeOutSeconds = 3.0f;

    MessageItem();

    const char* GetClassName() const override { return "MessageItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    void Show() override;
    void Hide() override;
    void FadeIn() override;
    void FadeOut() override;
    bool IsVisible() const override { return level != 0.0f; }
    bool IsIdle() const override { return state == Idle; }

    // What Hud::ShowMessage hands over before it fades the message in.
    void SetText(const String& newText) { text = newText; }
    void SetPosition(const Vector2& at) { position = at; }
    const String& GetText() const { return text; }
    const Vector2& GetPosition() const { return position; }
    State GetState() const { return state; }
    float GetLevel() const { return level; }

private:
    float GetAlpha() const;

    State state = Idle;
    float level = 1.0f; // seconds
    float fadeInTime = DefaultFadeInSeconds;
    float fadeOutTime = DefaultFadeOutSeconds;
    Vector2 position { 100.0f, 100.0f }; // virtual screen: the text's top centre
    float textScale = 1.0f;
    float riseSpeed = 40.0f; // virtual pixels per second
    Color textColor { 1.0f, 1.0f, 1.0f, 1.0f };
    String text;
};
