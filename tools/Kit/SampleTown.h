// The sample's town as the Levels and the Settings programs see it: one
// street along x at z = StreetZ, its seven shops on both sides, each a
// house with its roof, a roof trigger before its door (the roof fades
// while the avatar stands in it; the town greets by it) and its door
// trigger, which opens the shop's offer; its shopkeeper stands inside.
// The avatar arrives at (40.97, 0, -25.86); the ways back to the yard lie
// at the street's ends; pedestrians come from (-11.39, 0, -42.21), a lane
// south between the shops, and stroll the street.
#pragma once

namespace Kit {

struct SampleShop
{
    const char* house; // the building's element
    const char* roof; // the roof's element, faded near the door
    const char* roofTrigger;
    const char* door; // the trigger that opens the shop's offer
    const char* keeperPosition; // where its shopkeeper stands
    int keeperType; // the shopkeeper's type
    const char* controller; // the follow controller of its lane
    float x; // the house's centre along the street
    bool south; // on the street's south side, its door facing north
};

constexpr float SampleStreetZ = -26.0f;
// The houses stand this far from the street's middle, their doors face it.
constexpr float SampleHouseSetBack = 9.0f;
constexpr float SampleGateX = 56.0f;
constexpr float SampleWestGateX = -60.0f;

constexpr SampleShop SampleShops[] = {
    { "FoodStore", "FoodStore_roof", "RoofTriggerFoodStore1", "TriggerFoodStoreShop", "Shopkeeper_FoodStore", 2,
        "FoodStore controller", 28.0f, false },
    { "Bank", "Bank_roof", "RoofTriggerBank1", "TriggerBankShop", "Shopkeeper_Bank", 1, "Bank controller", 12.0f,
        false },
    { "Pharmacy", "Pharmacy_roof", "RoofTriggerPharmacy1", "TriggerPharmacyShop", "Shopkeeper_Pharmacy", 4,
        "Pharmacy controller", -4.0f, false },
    { "Academy", "Academy_roof", "RoofTriggerAcademy1", "TriggerAcademyStudy1", "Shopkeeper_Academy", 0,
        "Academy controller", -20.0f, false },
    { "MedicalCenter", "MedicalCenter_roof", "RoofTriggerMedicalCenter1", "TriggerMedicalCenterShop",
        "Shopkeeper_MedicalCenter", 3, "MedicalCenter controller", 24.0f, true },
    { "Agency", "Agency_roof", "RoofTriggerAgency1", "TriggerAdvertisingAgencyShop", "Shopkeeper_Agency", 6,
        "Agency controller", 6.0f, true },
    { "ClothingStore", "ClothingStore_roof", "RoofTriggerClothingStore1", "TriggerGotoAvatarMenu",
        "Shopkeeper_ClothingStore", 5, "ClothingStore controller", -32.0f, true },
};

// The academy's place in the list.
constexpr int SampleAcademy = 3;

// The doors lie this far in front of the houses' centres.
constexpr float SampleDoorOffset = 6.0f;

constexpr float SampleHouseZ(const SampleShop& shop)
{
    return SampleStreetZ + (shop.south ? -SampleHouseSetBack : SampleHouseSetBack);
}

// The door faces the street: its roof trigger and its own trigger are
// there, at the house's x.
constexpr float SampleDoorZ(const SampleShop& shop)
{
    return SampleHouseZ(shop) + (shop.south ? SampleDoorOffset : -SampleDoorOffset);
}

// The academy's two more desks beside its door: the second study desk and
// the exams, along the street from the first.
constexpr const char* SampleAcademyDesks[] = { "TriggerAcademyStudy2", "TriggerAcademyQualification" };

} // namespace Kit
