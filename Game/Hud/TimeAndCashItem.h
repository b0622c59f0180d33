// TimeAndCashItem ("TimeAndCashItem"): a panel with the game clock and the
// weekday's name on a background picture (289 x 81) at the item position.
// The HUD creates it hidden and no state shows it yet.
//
// Fades keep a visible flag (HudItemFader, 0.5 s). While the HUD's overview
// map is requested the panel neither updates nor draws. The clock follows
// HudClock; the weekday's name (text 10400 + weekday) is looked up only
// when the weekday changes. Settings: group "TimeAndCashItem", group "item"
// with "item position", "fade time", "clock" and "weekday"; reading places
// the background and refreshes both texts. Holds one reference on the HUD
// texture. Main thread only.
#pragma once

#include "Game/Hud/FlaggedHudItem.h"
#include "Game/Hud/HudClock.h"
#include "Game/Hud/HudText.h"

#include <memory>

class ImageSprite;
class Texture;

class TimeAndCashItem : public FlaggedHudItem
{
public:
    static constexpr float DefaultFadeSeconds = 0.5f;
    static constexpr int NoWeekday = 7;

    TimeAndCashItem();
    ~TimeAndCashItem() override;

    const char* GetClassName() const override { return "TimeAndCashItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;

    const HudText& GetClockText() const { return clock; }
    const HudText& GetWeekdayText() const { return weekday; }

private:
    void RefreshTexts();

    Texture* texture;
    std::unique_ptr<ImageSprite> background;
    Vector2 itemPosition { 487.0f, 503.0f };
    HudText clock { "", Vector2(201.0f, 18.0f), Vector2(0.0f, 0.0f) };
    HudText weekday { "", Vector2(50.0f, 10.0f), Vector2(0.0f, 0.0f) };
    HudClock clockText;
    int shownWeekday = NoWeekday;
};
