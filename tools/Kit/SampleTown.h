// The sample's town as both the Levels and the Settings programs see it:
// one street along x at z = StreetZ, four shops on its north side, each a
// house with its roof and a roof trigger in front of its door, and the
// gate back to the yard at the street's east end, past where the avatar
// arrives (40.97, 0, -25.86). The roof fades while the avatar stands in
// the shop's roof trigger.
#pragma once

namespace Kit {

struct SampleShop
{
    const char* house; // the building's element
    const char* roof; // the roof's element, faded near the door
    const char* roofTrigger;
    float x; // the house's centre along the street
};

constexpr float SampleStreetZ = -26.0f;
// The houses stand this far north of the street's middle, their doors
// face it.
constexpr float SampleHouseSetBack = 9.0f;
constexpr float SampleGateX = 56.0f;

constexpr SampleShop SampleShops[] = {
    { "FoodStore", "FoodStore_roof", "RoofTriggerFoodStore1", 28.0f },
    { "Bank", "Bank_roof", "RoofTriggerBank1", 12.0f },
    { "Pharmacy", "Pharmacy_roof", "RoofTriggerPharmacy1", -4.0f },
    { "Academy", "Academy_roof", "RoofTriggerAcademy1", -20.0f },
};

} // namespace Kit
