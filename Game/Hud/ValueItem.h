// ValueItem: an item that shows one number as text over a picture, the
// item bar, right-aligned in a 72 x 60 box; MoneyItem and TimeItem put
// their value into the text.
//
// Fades keep the level alone (HudLevelFade): the item is visible while the
// level is above 0. Show and Hide set the level at once and leave a running
// fade to go on from there. Every Update runs the fade, gives the bar and
// the text the alpha and calls RefreshText. Settings: group "ValueItem"
// with "Fade Time", the text ("Text") and the bar's picture ("ItemBar");
// a fade time of 0 or less gives a box and a warning and becomes 1.0.
#pragma once

#include "Game/Hud/HudItem.h"
#include "Game/Hud/HudLevelFade.h"
#include "Game/Hud/HudText.h"

#include <memory>

class SerializableImageSprite;

class ValueItem : public HudItem
{
public:
    static constexpr float DefaultFadeSeconds = 1.0f;
    static constexpr const char* FadeTimeMessage = "Fade Time has to be greater or equal 0!";

    explicit ValueItem(const char* objectName);
    ~ValueItem() override;

    const char* GetClassName() const override { return "ValueItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    void Show() override { fade.SetFull(); }
    void Hide() override { fade.SetLevel(0.0f); }
    void FadeIn() override { fade.FadeIn(); }
    void FadeOut() override { fade.FadeOut(); }
    bool IsVisible() const override { return fade.GetLevel() != 0.0f; }
    bool IsIdle() const override { return fade.IsIdle(); }

    // Puts the value into the text.
    virtual void RefreshText() = 0;

    const HudText& GetText() const { return text; }
    const HudLevelFade& GetFade() const { return fade; }

protected:
    HudText text;
    HudLevelFade fade { DefaultFadeSeconds };
    std::unique_ptr<SerializableImageSprite> itemBar;
};
