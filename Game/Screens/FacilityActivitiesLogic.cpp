/*
 * Connects the facility offer box to the player's money and the game clock. Both handlers read the
 * offer from FacilityActivitiesMessageBoxManager, so its Show must have stored the values first.
 * Filling only writes placeholders into the current menu; confirming changes GameData.
 */
#include "Game/Screens/FacilityActivitiesLogic.h"

#include "Game/Data/GameData.h"
#include "Game/Screens/FacilityActivitiesMessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"

namespace {

MenuLogicFactory::Registrar<FacilityActivitiesLogic> registerFacilityActivitiesLogic("FacilityActivitiesLogic");

} // namespace

intptr_t FacilityActivitiesLogic::OnMessage(int id, void* param)
{
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("InitFacilityActivitiesMessageBox"))
        FillBox();
    else if (id == server->GetMessageId("ProcessFacilityActivity"))
        ProcessActivity();
    else
        return MainProgram::Instance()->OnMessage(id, param);
    return MessageAnswer::Handled;
}

void FacilityActivitiesLogic::FillBox()
{
    Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    if (menu == nullptr)
        return;
    const FacilityActivitiesMessageBoxManager* offer = FacilityActivitiesMessageBoxManager::Instance();
    const TextManager* texts = TextManager::Instance();
    const int money = GameData::Instance()->GetMoney();
    String price = String::FromFormat("%d", offer->GetCost());
    // Having exactly the cost is enough: with 500 in hand, a price of 500 stays plain and 501 is
    // coloured.
    if (money < offer->GetCost())
        price = String(ShortOfMoneyColour) + price + ColourEnd;
    menu->SetPlaceholder("%cash%", String::FromFormat("%d", money));
    // Titles are consecutive texts in order of type, so type 2 shows text 31012; a new type needs
    // its title at the matching id.
    menu->SetPlaceholder(
        "%titleText%", texts->GetText(FacilityActivitiesMessageBoxManager::TitleText + offer->GetType()));
    menu->SetPlaceholder("%offerText%", texts->GetText(offer->GetOfferTextId()));
    menu->SetPlaceholder("%offerCashText%", price);
    menu->SetPlaceholder("%descriptionText%", texts->GetText(offer->GetDescriptionTextId()));
}

void FacilityActivitiesLogic::ProcessActivity()
{
    const FacilityActivitiesMessageBoxManager* offer = FacilityActivitiesMessageBoxManager::Instance();
    GameData* data = GameData::Instance();
    // The money is compared again here because filling the box only colours the price and does not
    // block confirming. Returning early also leaves the box open.
    if (data->GetMoney() < offer->GetCost())
        return;
    data->SpendMoney(offer->GetCost());
    data->SetFacilityUnderConstruction(offer->GetFacility(), true);
    data->AddTime(offer->GetGameTime());
    // Reached only after payment, so the menus close just when the works have started.
    MenuManager::Instance()->CloseMenu();
}
