// HudClock: the game clock as the head-up display writes it, "1:05" on a
// 12-hour clock (hours above 12 less 12, no AM or PM; English) or "13:05"
// on a 24-hour clock (every other language), with the hours of the 24-hour
// clock in two digits.
//
// The text is written only when the hour or the minute differs from the
// last shown, so the clock's seconds cause no work. The 12-hour choice is
// made when the clock is built, from the language then running.
#pragma once

class HudText;

class HudClock
{
public:
    HudClock();

    // Writes the game data's time into the text when it changed; true when
    // it did.
    bool Refresh(HudText& text);
    bool IsTwelveHour() const { return twelveHour; }

private:
    bool twelveHour;
    int shownHour = -1;
    int shownMinute = -1;
};
