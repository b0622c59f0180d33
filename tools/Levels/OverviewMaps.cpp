#include "tools/Levels/OverviewMaps.h"

#include "Game/Data/GameData.h"
#include "Game/Places/CityOverviewMapParameters.h"
#include "Game/Places/CourtyardOverviewMapParameters.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"

#include <string>
#include <vector>

namespace {

struct Spot
{
    const char* trigger;
    int type;
    int object;
};

constexpr int Facility = OverviewMapHotspot::Facility;
constexpr int Other = OverviewMapHotspot::Other;

// By the yard map's hotspot numbers: the stable, the paddock, the
// practice, the animal houses, the gates, the therapy house; the numbers
// the yard has no place for stay without a trigger.
const std::vector<Spot> YardSpots = {
    { "TriggerStable1", Facility, GameData::Stable },
    { "TriggerPaddock", Facility, GameData::Stable },
    { "TriggerTherapyTreatment1", Facility, GameData::Praxis },
    { "TriggerCleaningModeStable", Facility, GameData::Stable },
    { "TriggerCleaningModeDogHouse", Facility, GameData::DogHouse },
    { "TriggerCleaningModeSmallAnimalHouse", Facility, GameData::SmallAnimalHouse },
    { "TriggerCleaningModeCatHouse", Facility, GameData::CatHouse },
    { "TriggerCleaningModeBirdHouse", Facility, GameData::SmallAnimalHouse },
    { "", Other, 0 },
    { "", Other, 0 },
    { "", Other, 0 },
    { "", Other, 0 },
    { "TriggerGotoCity1", Other, 0 },
    { "TriggerGateFields", Facility, GameData::GateFields },
    { "TriggerGateWoods", Facility, GameData::GateWoods },
    { "TriggerGateBeach", Facility, GameData::GateBeach },
    { "TriggerTherapyTreatment2", Facility, GameData::TherapyHouse },
};

// By the town map's hotspot numbers: the academy's three desks share one
// text, so do the two ways back to the yard.
const std::vector<Spot> TownSpots = {
    { "TriggerAcademyStudy1", Other, 0 },
    { "TriggerFoodStoreShop", Other, 0 },
    { "TriggerPharmacyShop", Other, 0 },
    { "TriggerMedicalCenterShop", Other, 0 },
    { "TriggerBankShop", Other, 0 },
    { "TriggerAdvertisingAgencyShop", Other, 0 },
    { "TriggerGotoAvatarMenu", Other, 0 },
    { "", Other, 0 },
    { "TriggerAcademyStudy2", Other, 0 },
    { "TriggerAcademyQualification", Other, 0 },
    { "TriggerGotoYard1", Other, 0 },
    { "TriggerGotoYard2", Other, 0 },
};

std::string MapFile(HotspotMapParameters& map, const std::vector<Spot>& spots, float reach)
{
    map.constraintMin = Vector3(-reach, 0.0f, -reach);
    map.constraintMax = Vector3(reach, 0.0f, reach);
    for (const Spot& spot : spots) {
        OverviewMapHotspot hotspot;
        hotspot.triggerName = spot.trigger;
        hotspot.type = spot.type;
        hotspot.object = spot.object;
        map.hotspots.push_back(hotspot);
    }
    Kit::SettingsText text;
    text.Add("Map", map);
    return text.Text();
}

} // namespace

bool WriteOverviewMaps(const std::filesystem::path& data)
{
    // The yard's sectors reach 96 units out; the map looks at the middle.
    CourtyardOverviewMapParameters yard;
    Kit::OutputFolder courtyard(data / "common/levels/courtyard");
    courtyard.Write("overviewMap.txt", MapFile(yard, YardSpots, 30.0f));
    CityOverviewMapParameters town;
    Kit::OutputFolder city(data / "common/levels/city");
    city.Write("overviewMap.txt", MapFile(town, TownSpots, 36.0f));
    return courtyard.AllWritten() && city.AllWritten();
}
