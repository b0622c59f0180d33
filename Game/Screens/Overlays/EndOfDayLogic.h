// The logic of the day's report ("EndOfDayState"): "InitEndOfDay" fills the
// report's placeholders of the top menu from the profile (patients and
// inpatients treated, the loan's cost, the bonus, income, expenses, the
// day's balance in red or white, the money held) and, when the report's
// overlay may be cancelled, gives its message box an end-day and a cancel
// button; "StartSaving" ends the day. Everything else goes on to the
// overlays and the world state below and is left for the menu's next logic.
// Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Menu/MenuLogic.h"

class Menu;

class EndOfDayLogic : public MenuLogic
{
public:
    static constexpr int MoneyUnitText = 10600;
    static constexpr const char* WhiteMarkup = "<color 255 255 255>%s</color>";
    static constexpr const char* RedMarkup = "<color 188 45 49>%s</color>";

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }

    // "- ", "+ " or nothing, the unit, a blank and the amount, in red below 0
    // and in white otherwise.
    static String BalanceText(int balance);
    // The unit and the bonus, in white from 1 up and plain otherwise.
    static String BonusText(int bonus);

private:
    static void FillReport(Menu& menu);
    static void OfferCancel(Menu& menu);
};
