// The values of the offer box for building, upgrading or renovating a
// facility of the practice, kept from the moment the yard opens the box
// until its confirm button is pressed: the kind of activity (the title is
// text 31010 + type), the facility, the offer and description texts, the
// cost and the game time the work takes. Before the first Show the values
// are the initial ones (cost -1). Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"

class MenuMessageBox;

class FacilityActivitiesMessageBoxManager : public Singleton<FacilityActivitiesMessageBoxManager>
{
public:
    static constexpr const char* BoxName = "FacilityActivitiesMessageBox";
    static constexpr int TitleText = 31010;

    // Keeps the values and opens the box with empty title and body; the
    // box the message-box manager opened, null when it could not.
    MenuMessageBox* Show(
        int newType, int newFacility, int newOfferTextId, int newDescriptionTextId, int newCost, float newGameTime);

    int GetType() const { return type; }
    int GetFacility() const { return facility; }
    int GetCost() const { return cost; }
    int GetOfferTextId() const { return offerTextId; }
    int GetDescriptionTextId() const { return descriptionTextId; }
    float GetGameTime() const { return gameTime; }

private:
    friend class Singleton<FacilityActivitiesMessageBoxManager>;
    FacilityActivitiesMessageBoxManager() = default;

    int type = 0;
    int facility = 0;
    int cost = -1;
    int offerTextId = -1;
    int descriptionTextId = -1;
    float gameTime = 0.0f;
};
