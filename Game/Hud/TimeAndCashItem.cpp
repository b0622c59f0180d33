/*
 * Draws the clock and weekday panel with one shared alpha. Update moves the fade on, passes its
 * alpha to the background and both texts and then refreshes the texts, while Render only draws
 * what is ready. Both texts take the item position at drawing time, so after a change only the
 * background has to be placed again.
 */
#include "Game/Hud/TimeAndCashItem.h"

#include "Game/Data/GameData.h"
#include "Game/Hud/Hud.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

TimeAndCashItem::TimeAndCashItem()
    : FlaggedHudItem(DefaultFadeSeconds)
    , texture(TextureManager::Instance()->LoadTexture(HudTexture, 1))
    , background(std::make_unique<ImageSprite>(texture))
{
    SetName("TimeAndCashItem");
    background->SetSize(289.0f, 81.0f);
    background->SetTextureRect(735.0f, 447.0f, 289.0f, 81.0f);
    background->SetPosition(itemPosition);
}

TimeAndCashItem::~TimeAndCashItem()
{
    // The picture goes before the reference on the texture it was made from.
    background.reset();
    if (texture != nullptr)
        texture->Release();
}

void TimeAndCashItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TimeAndCashItem", name);
    serializer.BeginGroup("item", "");
    serializer.SerializeVector2("item position", itemPosition);
    serializer.SerializeFloat("fade time", fader.FadeTime());
    serializer.SerializeObject("clock", clock);
    serializer.SerializeObject("weekday", weekday);
    serializer.EndGroup();
    serializer.EndGroup();
    if (serializer.IsReading())
        CheckFadeTime(fader.FadeTime(), DefaultFadeSeconds, PositiveFadeTimeMessage);
    background->SetPosition(itemPosition);
    RefreshTexts();
}

void TimeAndCashItem::Update(float dt)
{
    // The fade stands still meanwhile and goes on from the same point once the map is no longer
    // requested.
    if (Hud::Instance()->IsOverviewMapRequested())
        return;
    const float alpha = fader.Advance(dt);
    background->SetColor(Color(1.0f, 1.0f, 1.0f, alpha));
    background->UpdateGeometry();
    clock.SetAlpha(alpha);
    weekday.SetAlpha(alpha);
    RefreshTexts();
}

void TimeAndCashItem::RefreshTexts()
{
    clockText.Refresh(clock);
    const int day = GameData::Instance()->GetWeekday();
    // shownWeekday starts at NoWeekday (7), so the first call with a day from 0 to 6 looks its
    // name up.
    if (day == shownWeekday)
        return;
    shownWeekday = day;
    weekday.SetText(TextManager::Instance()->GetText(GameData::GetWeekdayTextId(day)));
}

void TimeAndCashItem::Render()
{
    if (!IsVisible() || Hud::Instance()->IsOverviewMapRequested())
        return;
    background->Render();
    TextDisplay* display = TextDisplay::Instance();
    // The alignment belongs to the shared display, so it is put back for whatever draws next.
    const TextAlign saved = display->GetHAlign();
    display->SetHAlign(TextAlign::Center);
    clock.Render(itemPosition);
    display->SetHAlign(TextAlign::Left);
    weekday.Render(itemPosition);
    display->SetHAlign(saved);
}
