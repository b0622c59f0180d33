// Any bytes as the treatment room's files: the tree the XML reader gives
// is read as a disease file and as the screen file (whose sprites are cut
// from the default texture on a null device), and then used as the room
// uses them: every disease is looked at, checked for availability against
// a profile that owns every instrument, described and chosen from, and
// every record of the screen looks up its sprite.
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/DiseaseCatalogue.h"
#include "Game/ExaminationTreatment/ExaminationScreenFile.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Math/MathHelpers.h"
#include "fuzz/Support/NullGraphics.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

bool Prepare()
{
    NullGraphics::Start();
    GameData& data = *GameData::Instance();
    data.ResetNewGame();
    for (const int item : { DiseaseCatalogue::MassageBallItem, DiseaseCatalogue::StoolTestItem,
             DiseaseCatalogue::BloodTestItem, DiseaseCatalogue::ExerciseTherapyItem })
        data.SetItemCount(item, 1);
    data.SetFacilityLevel(GameData::Stable, 2);
    return true;
}

void UseDiseases(DiseaseCatalogue& catalogue)
{
    for (int species = 0; species < DiseaseCatalogue::SpeciesCount; ++species) {
        for (int index = 0; index < catalogue.GetDiseaseCount(species, false); ++index) {
            Disease& disease = catalogue.GetDisease(species, index, false);
            catalogue.IsAvailable(species, index, false);
            disease.GetSymptomText();
            disease.GetInpatientDays();
            for (const Task& task : disease.treatmentTasks)
                task.Matches(task.bodyPart, task.instrument.CStr(), task.medicine.CStr());
        }
        catalogue.PickDisease(species, species == DiseaseCatalogue::Horse);
    }
}

void UseScreen(const ExaminationScreenFile& screen)
{
    for (int drawer = 0; drawer < ExaminationScreenFile::DrawerCount; ++drawer) {
        for (const ExaminationScreenFile::Item& item : screen.GetDrawerItems(ExaminationScreenFile::Drawer(drawer)))
            screen.FindSprite(item.sprite.CStr());
    }
    for (const ExaminationScreenFile::Cursor& cursor : screen.GetCursors()) {
        if (SizeableFrameSprite* sprite = screen.FindSprite(cursor.sprite.CStr()))
            sprite->SetFrame(sprite->GetFrameCount());
    }
    for (const ExaminationScreenFile::Item& button : screen.GetMenuButtons())
        screen.FindSprite(button.sprite.CStr());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = Prepare();
    (void)prepared;
    if (size > 1 << 16)
        return 0;
    const std::unique_ptr<XmlNode> root
        = XmlParser().ParseText(reinterpret_cast<const char*>(data), static_cast<int>(size), "fuzz.xml");
    if (root == nullptr)
        return 0;
    SetSeed(1);
    DiseaseCatalogue catalogue;
    catalogue.AddFile(*root);
    UseDiseases(catalogue);
    ExaminationScreenFile screen;
    screen.Read(*root);
    UseScreen(screen);
    return 0;
}
