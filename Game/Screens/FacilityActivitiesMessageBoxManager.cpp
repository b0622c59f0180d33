/*
 * Stores the offer and opens its box, whose logic reads the values back from here.
 */
#include "Game/Screens/FacilityActivitiesMessageBoxManager.h"

#include "Game/Services/MessageBoxManager.h"

MenuMessageBox* FacilityActivitiesMessageBoxManager::Show(
    int newType, int newFacility, int newOfferTextId, int newDescriptionTextId, int newCost, float newGameTime)
{
    type = newType;
    facility = newFacility;
    offerTextId = newOfferTextId;
    descriptionTextId = newDescriptionTextId;
    cost = newCost;
    gameTime = newGameTime;
    // Opened last, so a handler that runs during opening already finds the new values.
    return MessageBoxManager::Instance()->ShowMessageBox(BoxName, "", "");
}
