/*
 * Supplies what the town adds to the shared overview map: its parameters, the roofs to switch and
 * the hotspot texts. The texts are written into the hotspots of the program-wide parameters
 * object.
 */
#include "Game/Places/CityOverviewMap.h"

#include "Game/Places/CityOverviewMapParameters.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainElement.h"

namespace {

const GameStateFactory::Registrar<CityOverviewMap> registerCityOverviewMap("CityOverviewMap");

void ShowAll(bool visible)
{
    for (const char* roof : CityOverviewMap::Roofs) {
        if (TerrainElement* element = FindTerrainElement(roof))
            element->SetVisible(visible);
    }
}

} // namespace

HotspotMapParameters& CityOverviewMap::GetParameters() const
{
    return *CityOverviewMapParameters::Instance();
}

void CityOverviewMap::HideRoofs()
{
    ShowAll(false);
}

void CityOverviewMap::ShowRoofs()
{
    ShowAll(true);
}

void CityOverviewMap::SetHotspotTexts()
{
    std::vector<OverviewMapHotspot>& hotspots = GetParameters().hotspots;
    for (size_t i = 0; i < hotspots.size(); ++i) {
        OverviewMapHotspot& hotspot = hotspots[i];
        hotspot.kind = OverviewMapHotspot::Locked;
        // This test comes before TitleTexts is indexed, so a 13th hotspot keeps Locked and never
        // reads past the table.
        if (i >= TitleTexts.size())
            continue;
        hotspot.kind = OverviewMapHotspot::Active;
        hotspot.title = TextManager::Instance()->GetText(TitleTexts[i]);
        // Hotspot 1, for example, gets title 71910 and body 71911.
        hotspot.bodyTextId = TitleTexts[i] + 1;
    }
}
