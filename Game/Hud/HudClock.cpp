/*
 * Formats the game data's hour and minute into a text the caller hands over, and reports whether
 * it wrote.
 */
#include "Game/Hud/HudClock.h"

#include "Game/Data/GameData.h"
#include "Game/Hud/HudText.h"
#include "Library/Core/Objects/CommonSettings.h"

#include <cstdio>

namespace {

constexpr int English = 0;

} // namespace

HudClock::HudClock()
    : twelveHour(CommonSettings::Instance()->GetLanguage() == English)
{
}

bool HudClock::Refresh(HudText& text)
{
    const GameData* data = GameData::Instance();
    int hour = data->GetHour();
    const int minute = data->GetMinute();
    if (twelveHour && hour > 12)
        hour -= 12;
    // The hour compared is the converted one, so 1:05 to 13:05 counts as no change on the 12-hour
    // clock; the starting values of -1 make the first call write.
    if (hour == shownHour && minute == shownMinute)
        return false;
    shownHour = hour;
    shownMinute = minute;
    char clock[16];
    std::snprintf(clock, sizeof clock, twelveHour ? "%d:%02d" : "%02d:%02d", hour, minute);
    text.SetText(clock);
    return true;
}
