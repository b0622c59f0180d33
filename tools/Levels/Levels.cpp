// Writes the level folders below common/levels of the data folder given,
// the terrain casts with the archetypes the Models program writes, laid out
// on the yard's plan (YardLayout):
//   courtyard/sector.txt                   the yard's ground: 80 by 80 m of
//                                          grass and sand, the stable's
//                                          straw (YardGround)
//   courtyard/level.txt                    the practice with its roofs, the
//                                          animal houses, the stable,
//                                          houses, trees, the paddock's
//                                          fences, gates, garden, bed and
//                                          wardrobe, a smoking chimney and
//                                          the practice's sign (YardLevel)
//   courtyard/smoke.tga                    the chimneys' puff of smoke
//   courtyard/trigger.txt                  the yard's trigger volumes, each
//                                          a "Trigger_Sphere" scaled to its
//                                          place (YardTriggers)
//   courtyard/particles.txt                the second chimney (YardDressing)
//   courtyard/blocker.txt                  the horse blockers (YardBlockers)
//   courtyard/signs.txt                    the six facility signs
//                                          (YardSigns)
//   courtyard/positions.txt                where the avatar waits at the
//                                          paddock's gate (YardPaddock)
//   courtyard/general.txt                  the level's light and fog, the
//                                          yard's tuning, sun and sky
//                                          (CourtyardGeneral)
//   courtyard/NPCs.txt, NPCPaths.txt      the customers' constants, chairs
//                                          and paths (YardPeople)
//   courtyard/paddock.txt, paths.txt       the paddock's constants, the
//                                          four walks of its horses and the
//                                          sweeping game's walks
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
//   city/...                              the town's street (CityLevel)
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
#include "tools/Kit/ExaminationXml.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/AnimalHouses.h"
#include "tools/Levels/AvatarShopLevel.h"
#include "tools/Levels/CityLevel.h"
#include "tools/Levels/CourtyardGeneral.h"
#include "tools/Levels/ExaminationBars.h"
#include "tools/Levels/ExaminationViews.h"
#include "tools/Levels/FeedingAndBallCasts.h"
#include "tools/Levels/FieldsCourse.h"
#include "tools/Levels/Garden.h"
#include "tools/Levels/OverviewMaps.h"
#include "tools/Levels/Stables.h"
#include "tools/Levels/YardBlockers.h"
#include "tools/Levels/YardDressing.h"
#include "tools/Levels/YardGames.h"
#include "tools/Levels/YardGround.h"
#include "tools/Levels/YardLevel.h"
#include "tools/Levels/YardPaddock.h"
#include "tools/Levels/YardPeople.h"
#include "tools/Levels/YardSigns.h"
#include "tools/Levels/YardTriggers.h"

#include <filesystem>
#include <string>

namespace {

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
    AddExaminationViews(cast);
    return cast.Text();
}

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Levels");
    if (data.empty())
        return 2;
    Kit::OutputFolder courtyard(data / "common/levels/courtyard");
    courtyard.Write("sector.txt", YardSectors());
    courtyard.Write("level.txt", YardLevel());
    courtyard.Write("smoke.tga", SmokePicture());
    courtyard.Write("trigger.txt", YardTriggerVolumes());
    courtyard.Write("particles.txt", YardParticles());
    courtyard.Write("blocker.txt", YardBlockers());
    courtyard.Write("signs.txt", YardSigns());
    courtyard.Write("positions.txt", YardPositions());
    courtyard.Write("general.txt", CourtyardGeneral());
    courtyard.Write("examinationtreatment_pc.txt", ExaminationCast());
    courtyard.Write("AnimalHouses.txt", AnimalHousesCast());
    courtyard.Write("feeding.txt", FeedingCast());
    courtyard.Write("PlayBall.txt", PlayBallCast());
    courtyard.Write("NPCs.txt", YardNPCs());
    courtyard.Write("NPCPaths.txt", YardNPCPaths());
    courtyard.Write("paddock.txt", PaddockConstants());
    courtyard.Write("paths.txt", YardPaths());
    courtyard.Write("stables.txt", StablesCast());
    courtyard.Write("cleaning.txt", CleaningCast());
    courtyard.Write("stroking.txt", StrokingCast());

    Kit::OutputFolder room(data / "common/levels/ExaminationTreatment");
    // "ExaminationTreatment.xml", as the room names its file.
    room.Write(
        std::filesystem::path(ExaminationTreatment::ScreenFile).filename().string(), Kit::ExaminationScreenFile());
    for (int species = 0; species < DiseaseCatalogue::SpeciesCount; ++species)
        room.Write("Diseases_" + Kit::SpeciesKey(species) + ".xml", Kit::DiseaseFile(species));
    Kit::OutputFolder garden(data / "common/levels/garden");
    const bool gardenWritten = WriteGarden(garden);
    const bool maps = WriteOverviewMaps(data);
    const bool fields = WriteFieldsCourse(data);
    Kit::OutputFolder shop(data / "common/levels/avatarMenu");
    const bool shopWritten = WriteAvatarShopLevel(shop);
    const bool town = WriteCityLevel(data);
    return courtyard.AllWritten() && room.AllWritten() && gardenWritten && maps && fields && shopWritten && town ? 0 : 1;
}
