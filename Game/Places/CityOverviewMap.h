// CityOverviewMap ("CityOverviewMap"): the town's overview map (see
// HotspotOverviewMap). It hides the seven shop roofs while it shows, and
// hotspots 0 to 11 are the town's places, active with their texts; later
// ones stay locked as the file left them. Main thread only.
#pragma once

#include "Game/Places/HotspotOverviewMap.h"

#include <array>

class CityOverviewMap : public HotspotOverviewMap
{
public:
    static constexpr std::array<const char*, 7> Roofs = { "Academy_Roof", "Agency_Roof", "Bank_Roof", "ClothStore_Roof",
        "FoodStore_Roof", "Medicalcenter_Roof", "Pharmacy_Roof" };
    // The title text of hotspots 0 to 11; the body is the next text.
    static constexpr std::array<int, 12> TitleTexts
        = { 71900, 71910, 71920, 71930, 71940, 71950, 71960, 71970, 71900, 71900, 71980, 71980 };

    const char* GetName() const override { return "CityOverviewMap"; }
    HotspotMapParameters& GetParameters() const override;

protected:
    void HideRoofs() override;
    void ShowRoofs() override;
    void SetHotspotTexts() override;
};
