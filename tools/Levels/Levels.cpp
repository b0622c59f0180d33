// Writes the level folders below common/levels of the data folder given:
//   courtyard/sector.txt, level.txt        the yard's sector and level casts,
//                                          which the intro flies over: empty
//                                          until the yard has elements
//   courtyard/examinationtreatment_pc.txt  the treatment room's cast: its
//                                          level parameters, progress bar,
//                                          ointment marks, marker, mistake
//                                          bar and splinter at their defaults
//   ExaminationTreatment/ExaminationTreatment.xml
//                                          the treatment room's screen: its
//                                          sprites (cut from the icon atlas
//                                          Pictures draws), drawers, cursors
//                                          and menu buttons
//   ExaminationTreatment/Diseases_<species>.xml
//                                          a disease or two of each species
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
    courtyard.Write("sector.txt", "# The yard's sectors; none yet.\n");
    courtyard.Write("level.txt", "# The yard's elements; none yet.\n");
    courtyard.Write("examinationtreatment_pc.txt", ExaminationCast());

    Kit::OutputFolder room(data / "common/levels/ExaminationTreatment");
    room.Write(FileName(ExaminationTreatment::ScreenFile), Kit::ExaminationScreenFile());
    for (int species = 0; species < DiseaseCatalogue::SpeciesCount; ++species)
        room.Write("Diseases_" + Kit::SpeciesKey(species) + ".xml", Kit::DiseaseFile(species));
    return courtyard.AllWritten() && room.AllWritten() ? 0 : 1;
}
