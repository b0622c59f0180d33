// Writes the level folders below common/levels of the data folder given,
// the terrain casts with the archetypes the Models program writes:
//   courtyard/sector.txt                   the yard's ground: three by three
//                                          sectors of "Ground" around the
//                                          practice
//   courtyard/level.txt                    the practice with its roofs, the
//                                          animal houses, the stable,
//                                          houses, trees and the paddock's
//                                          fences, a smoking chimney and the
//                                          practice's sign
//   courtyard/smoke.tga                    the chimney's puff of smoke
//   courtyard/trigger.txt                  the yard's trigger volumes, each
//                                          a "Trigger_Sphere" scaled to its
//                                          place
//   courtyard/general.txt                  the yard's tuning (its paddock
//                                          way points and camera, where the
//                                          riders come back)
//   courtyard/NPCs.txt, NPCPaths.txt      the customers' constants, chairs
//                                          and paths (YardPeople)
//   courtyard/paddock.txt, paths.txt       the paddock's constants and the
//                                          four walks of its horses
//                                          (YardPaddock)
//   courtyard/examinationtreatment_pc.txt  the treatment room's cast: its
//                                          level parameters, progress bar,
//                                          ointment marks, marker, mistake
//                                          bar and splinter at their defaults,
//                                          the menu and info bars in place
//                                          (ExaminationBars)
//   courtyard/feeding.txt, PlayBall.txt    the feeding and ball games' casts
//                                          (FeedingAndBallCasts)
//   courtyard/AnimalHouses.txt             the animal houses' cages, their
//                                          positions and walks
//   courtyard/stables.txt                  the cast "Stables": the four
//                                          stalls, their boxes, troughs and
//                                          triggers (Stables)
//   courtyard/cleaning.txt, stroking.txt   the sweeping and stroking games'
//                                          casts (YardGames)
//   garden/                                the garden's level: sector,
//                                          flower beds, "Garden Path", its
//                                          tuning and sprays (Garden)
//   avatarMenu/shop_level.txt, shop_general.txt
//                                          the clothes shop's room
//                                          (AvatarShopLevel)
//   courtyard/overviewMap.txt, city/overviewMap.txt
//                                          the yard's and the town's overview
//                                          maps (OverviewMaps)
//   ExaminationTreatment/ExaminationTreatment.xml
//                                          the treatment room's screen: its
//                                          sprites (cut from the icon atlas
//                                          Pictures draws), drawers, cursors
//                                          and menu buttons
//   ExaminationTreatment/Diseases_<species>.xml
//                                          a disease or two of each species
// The intro flies over the yard's sectors and level.
//
//     Levels <data folder>
#include "Game/ExaminationTreatment/BillboardManager.h"
#include "Game/ExaminationTreatment/DiseaseCatalogue.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Game/ExaminationTreatment/ExaminationTreatmentLevelParameter.h"
#include "Game/ExaminationTreatment/Marker.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Library/World/TerrainElement.h"
#include "tools/Kit/ExaminationXml.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/AnimalHouses.h"
#include "tools/Levels/ExaminationBars.h"
#include "tools/Levels/CourtyardGeneral.h"
#include "tools/Levels/FeedingAndBallCasts.h"
#include "tools/Levels/AvatarShopLevel.h"
#include "tools/Levels/Garden.h"
#include "tools/Levels/OverviewMaps.h"
#include "tools/Levels/Stables.h"
#include "tools/Levels/YardDressing.h"
#include "tools/Levels/YardGames.h"
#include "tools/Levels/YardPaddock.h"
#include "tools/Levels/YardPeople.h"

#include <string>

namespace {

constexpr float Pi = 3.14159265f;
// One "Ground" sector is this wide, centred on its origin.
constexpr float SectorSize = 64.0f;

std::string Sectors()
{
    Kit::LevelText sectors;
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            const std::string name = "Ground_" + std::to_string(x + 1) + std::to_string(z + 1);
            sectors.Add("TerrainSector", name, "Ground", Vector3(float(x) * SectorSize, 0.0f, float(z) * SectorSize));
        }
    }
    return sectors.Text();
}

struct Placed
{
    const char* name;
    const char* archetype;
    Vector3 position;
    float turnY;
};

// The practice stands at the yard's centre; its treatment room, the
// intro's second flight's target, is part of its model.
constexpr Placed Buildings[] = {
    { "Praxis", "Praxis", { 0.0f, 0.0f, 0.0f }, 0.0f },
    { "praxis_roof", "praxis_roof", { -2.0f, 0.0f, 2.0f }, 0.0f },
    { "therapy_roof", "therapy_roof", { -23.5f, 0.0f, -10.58f }, 0.0f },
    { "Therapy_interiorRoof", "Therapy_interiorRoof", { -23.5f, 0.0f, -10.58f }, 0.0f },
    { "Stable", "Stable", { 22.0f, 0.0f, -18.0f }, 0.0f },
    { "stable_roof", "stable_roof", { 22.0f, 0.0f, -18.0f }, 0.0f },
    { "DogHouse", "DogHouse", { 18.0f, 0.0f, 10.0f }, -0.5f * Pi },
    { "doghouse_roof", "doghouse_roof", { 18.0f, 0.0f, 10.0f }, 0.0f },
    { "CatHouse", "CatHouse", { 18.0f, 0.0f, 20.0f }, -0.5f * Pi },
    { "cathouse_roof", "cathouse_roof", { 18.0f, 0.0f, 20.0f }, 0.0f },
    { "SmallAnimalHouse", "SmallAnimalHouse", { 8.0f, 0.0f, 24.0f }, Pi },
    { "smallanimalhouse_roof", "smallanimalhouse_roof", { 8.0f, 0.0f, 24.0f }, 0.0f },
    { "BirdHouse", "BirdHouse", { -2.0f, 0.0f, 24.0f }, Pi },
    { "House01", "House", { -30.0f, 0.0f, 22.0f }, 0.25f * Pi },
    { "House02", "House", { 38.0f, 0.0f, 4.0f }, -0.5f * Pi },
    { "TreeA01", "TreeA", { -12.0f, 0.0f, 14.0f }, 0.0f },
    { "TreeA02", "TreeA", { 30.0f, 0.0f, 30.0f }, 1.0f },
    { "TreeB01", "TreeB", { -36.0f, 0.0f, -30.0f }, 0.0f },
    { "TreeB02", "TreeB", { 6.0f, 0.0f, -30.0f }, 2.0f },
};

std::string Level()
{
    Kit::LevelText level;
    for (const Placed& building : Buildings)
        level.Add("TerrainElement", building.name, building.archetype, building.position, building.turnY);
    // The paddock behind the stable: two sides of three fences.
    for (int i = 0; i < 3; ++i) {
        const float along = 14.0f + 8.0f * float(i);
        level.Add("TerrainElement", "PaddockFence0" + std::to_string(i * 2 + 1), "PaddockFence",
            Vector3(along, 0.0f, -30.0f), 0.0f);
        level.Add("TerrainElement", "PaddockFence0" + std::to_string(i * 2 + 2), "PaddockFence",
            Vector3(38.0f, 0.0f, -34.0f + 8.0f * float(i)), 0.5f * Pi);
    }
    AddChimneyAndSign(level);
    AddStallElements(level);
    return level.Text();
}

// Sphere triggers: radius 1, scaled to the size of the spot.
constexpr Placed Triggers[] = {
    { "TriggerTherapyTreatment1", "Trigger_Sphere", { -3.5f, 0.0f, 0.8f }, 0.0f },
    { "TriggerTherapyTreatment2", "Trigger_Sphere", { -23.5f, 0.0f, -6.0f }, 0.0f },
    { "TriggerStable1", "Trigger_Sphere", { 22.0f, 0.0f, -12.0f }, 0.0f },
    { "TriggerCleaningModeStable", "Trigger_Sphere", { 16.0f, 0.0f, -12.0f }, 0.0f },
    { "TriggerCleaningModeDogHouse", "Trigger_Sphere", { 14.0f, 0.0f, 10.0f }, 0.0f },
    { "TriggerCleaningModeCatHouse", "Trigger_Sphere", { 14.0f, 0.0f, 20.0f }, 0.0f },
    { "TriggerCleaningModeSmallAnimalHouse", "Trigger_Sphere", { 8.0f, 0.0f, 20.0f }, 0.0f },
    { "TriggerCleaningModeBirdHouse", "Trigger_Sphere", { -2.0f, 0.0f, 20.0f }, 0.0f },
    { "TriggerPaddock", "Trigger_Sphere", { 26.0f, 0.0f, -28.0f }, 0.0f },
    { "TriggerGotoCity1", "Trigger_Sphere", { 0.0f, 0.0f, -44.0f }, 0.0f },
    { "TriggerGateFields", "Trigger_Sphere", { 44.0f, 0.0f, 0.0f }, 0.0f },
    { "TriggerGateWoods", "Trigger_Sphere", { -44.0f, 0.0f, 0.0f }, 0.0f },
    { "TriggerGateBeach", "Trigger_Sphere", { 0.0f, 0.0f, 44.0f }, 0.0f },
};
constexpr float TriggerScale = 4.0f;

std::string TriggerVolumes()
{
    Kit::LevelText triggers;
    for (const Placed& trigger : Triggers)
        triggers.Add("TerrainTrigger", trigger.name, trigger.archetype, trigger.position, trigger.turnY,
            Vector3(TriggerScale, TriggerScale, TriggerScale));
    AddStallTriggers(triggers);
    return triggers.Text();
}

// The treatment room's objects as its cast names them; their pictures are
// not needed to write their settings.
std::string ExaminationCast()
{
    ExaminationTreatmentLevelParameter level;
    ProgressBar bar;
    BillboardManager marks;
    Marker marker;
    MistakeIndicator mistakes;
    Splinter splinter;
    Kit::SettingsText cast;
    cast.Add("LevelParameter", level);
    cast.Add("Progress bar", bar);
    cast.Add("Billboard Manager", marks);
    cast.Add("Marker", marker);
    cast.Add("Mistake Indicator", mistakes);
    cast.Add("Splinter", splinter);
    AddExaminationBars(cast);
    return cast.Text();
}

// "ExaminationTreatment.xml", as the room names its file.
std::string FileName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Levels");
    if (data.empty())
        return 2;
    Kit::OutputFolder courtyard(data / "common/levels/courtyard");
    courtyard.Write("sector.txt", Sectors());
    courtyard.Write("level.txt", Level());
    courtyard.Write("smoke.tga", SmokePicture());
    courtyard.Write("trigger.txt", TriggerVolumes());
    courtyard.Write("general.txt", CourtyardGeneral());
    courtyard.Write("examinationtreatment_pc.txt", ExaminationCast());
    courtyard.Write("AnimalHouses.txt", AnimalHousesCast());
    courtyard.Write("feeding.txt", FeedingCast());
    courtyard.Write("PlayBall.txt", PlayBallCast());
    courtyard.Write("NPCs.txt", YardNPCs());
    courtyard.Write("NPCPaths.txt", YardNPCPaths());
    courtyard.Write("paddock.txt", PaddockConstants());
    courtyard.Write("paths.txt", PaddockPaths());
    courtyard.Write("stables.txt", StablesCast());
    courtyard.Write("cleaning.txt", CleaningCast());
    courtyard.Write("stroking.txt", StrokingCast());

    Kit::OutputFolder room(data / "common/levels/ExaminationTreatment");
    room.Write(FileName(ExaminationTreatment::ScreenFile), Kit::ExaminationScreenFile());
    for (int species = 0; species < DiseaseCatalogue::SpeciesCount; ++species)
        room.Write("Diseases_" + Kit::SpeciesKey(species) + ".xml", Kit::DiseaseFile(species));
    Kit::OutputFolder garden(data / "common/levels/garden");
    const bool gardenWritten = WriteGarden(garden);
    const bool maps = WriteOverviewMaps(data);
    Kit::OutputFolder shop(data / "common/levels/avatarMenu");
    const bool shopWritten = WriteAvatarShopLevel(shop);
    return courtyard.AllWritten() && room.AllWritten() && gardenWritten && maps && shopWritten ? 0 : 1;
}
