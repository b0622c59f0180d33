/*
 * Fills the end-of-day report and ends the day. "InitEndOfDay" writes the day's figures from the
 * game data into the current menu's placeholders and then decides on the cancel button;
 * "StartSaving" makes the game data end the day. Other messages go on to the main program.
 */
#include "Game/Screens/Overlays/EndOfDayLogic.h"

#include "Game/Data/GameData.h"
#include "Game/Screens/Overlays/EndOfDayState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

#include <cstdlib>

namespace {

MenuLogicFactory::Registrar<EndOfDayLogic> registerEndOfDayLogic("EndOfDayLogic");

constexpr int EndDayButton = 8;
constexpr int CancelButton = 1;

// The unit, a blank and the amount.
String Money(int amount)
{
    String text = TextManager::Instance()->GetText(EndOfDayLogic::MoneyUnitText);
    text += " ";
    text += String(amount);
    return text;
}

// Puts the value into the markup's placeholder, so the markup must be a format string with room
// for one value.
String Marked(const char* markup, const String& value)
{
    return TextFormatter::Format(markup, { value });
}

} // namespace

intptr_t EndOfDayLogic::OnMessage(int id, void* param)
{
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("InitEndOfDay")) {
        if (Menu* menu = MenuManager::Instance()->GetCurrentMenu())
            FillReport(*menu);
        return MessageAnswer::Handled;
    }
    if (id == server->GetMessageId("StartSaving")) {
        GameData::Instance()->EndDay();
        return MessageAnswer::Handled;
    }
    MainProgram::Instance()->OnMessage(id, param);
    return MessageAnswer::NotHandled;
}

// The sign stands before the unit, so the amount goes in without its own. Income 300 and expenses
// 450 give -150, shown in red as "- ", the unit and 150; zero gets no sign.
String EndOfDayLogic::BalanceText(int balance)
{
    if (balance < 0)
        return Marked(RedMarkup, String("- ") + Money(std::abs(balance)));
    if (balance == 0)
        return Marked(WhiteMarkup, Money(0));
    return Marked(WhiteMarkup, String("+ ") + Money(balance));
}

String EndOfDayLogic::BonusText(int bonus)
{
    // A bonus of 0 or less stays without markup.
    return bonus >= 1 ? Marked(WhiteMarkup, Money(bonus)) : Money(bonus);
}

void EndOfDayLogic::FillReport(Menu& menu)
{
    const GameData* data = GameData::Instance();
    menu.SetPlaceholder("%patientsTreated%", String(data->GetPatientsTreatedToday()));
    menu.SetPlaceholder("%inPatientsTreated%", String(data->GetInpatientsTreatedToday()));
    menu.SetPlaceholder("%loanCosts%", String(data->GetLoanCostsToday()));
    menu.SetPlaceholder("%bonus%", BonusText(data->GetBonusToday()));
    menu.SetPlaceholder("%moneyEarned%", Money(data->GetIncomeToday()));
    menu.SetPlaceholder("%moneySpent%", Money(data->GetExpensesToday()));
    menu.SetPlaceholder("%balance%", BalanceText(data->GetIncomeToday() - data->GetExpensesToday()));
    menu.SetPlaceholder("%money%", String(data->GetMoney()));
    OfferCancel(menu);
}

// The cancel button depends on the overlay's CanCancel. If the box or the overlay is not found, or
// cancelling is not allowed, the box keeps the buttons it has.
void EndOfDayLogic::OfferCancel(Menu& menu)
{
    auto* box = dynamic_cast<MenuMessageBox*>(menu.FindItem("MessageBox", 0));
    if (box == nullptr)
        return;
    const auto* overlay = dynamic_cast<const EndOfDayState*>(MainProgram::Instance()->FindOverlay("EndOfDayState"));
    if (overlay != nullptr && overlay->CanCancel())
        box->SetButtons(EndDayButton, CancelButton);
}
