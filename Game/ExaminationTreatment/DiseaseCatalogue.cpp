/*
 * Turns parsed disease files into Disease objects grouped by species, and draws one of them for a
 * new patient. Loading goes from root to species element to disease to task, and values that do
 * not fit are replaced on the way, so the lookups work on names the tables know. The lookups first
 * turn species and isHorse into one list number. PickDisease then filters that list by inventory,
 * free room and the profile's recent names, and writes its choice back to the profile, so two
 * calls in a row can give different answers.
 */
#include "Game/ExaminationTreatment/DiseaseCatalogue.h"

#include "Game/Characters/PickableGameModel.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Math/MathHelpers.h"

#include <cstdint>
#include <cstring>

namespace {

// One bit for each part; the part's enum value is the shift count, so it has to stay below 32.
constexpr uint32_t Bit(BodyPart part)
{
    return 1u << unsigned(part);
}

// The parts each species lacks, by species 0..9.
constexpr uint32_t Bird
    = Bit(BodyPart::FrontLegs) | Bit(BodyPart::Whiskers) | Bit(BodyPart::Nose) | Bit(BodyPart::Ears);
constexpr uint32_t Rodent = Bit(BodyPart::Wings) | Bit(BodyPart::Tail);
constexpr uint32_t Furred = Bit(BodyPart::Wings);
constexpr uint32_t HorseLacks = Bit(BodyPart::Wings) | Bit(BodyPart::Whiskers);
// Indexed by species number, so the order matters: entry 9 is DiseaseCatalogue::Horse. A set bit
// means the part is missing.
constexpr uint32_t MissingParts[DiseaseCatalogue::SpeciesCount]
    = { Bird, Furred, Bird, Furred, Furred, Rodent, Rodent, Furred, Furred, HorseLacks };

// The history filters of the choice, strictest first.
enum Filter
{
    // PickDisease counts upward through these values, so their order is the order in which the
    // rules are relaxed.
    NotRecent,
    NotRecentlyStationary,
    AnyAvailable,
};

String ReadInstrument(const XmlNode& element, bool examination)
{
    // Used both for a missing attribute and for a name that is not in the table of this kind of
    // task; a treatment instrument in an examination task therefore becomes EGlove.
    const char* fallback = examination ? "EGlove" : "ESwab";
    const XmlAttribute* attribute = element.FindAttribute("instrument");
    if (attribute == nullptr)
        return fallback;
    const char* name = attribute->value.CStr();
    const bool known = examination ? ExaminationTables::IsExaminationInstrument(name)
                                   : ExaminationTables::IsTreatmentInstrument(name);
    return known ? attribute->value : String(fallback);
}

BodyPart ReadBodyPart(const XmlNode& element, int species)
{
    const XmlAttribute* attribute = element.FindAttribute("bodyPart");
    if (attribute == nullptr)
        return BodyPart::Chest;
    const BodyPart part = PickableGameModel::FindBodyPart(attribute->value);
    // A missing attribute gives Chest, but a part the species lacks gives Head: wings on species
    // 1, whose mask is Furred, are read as Head.
    return DiseaseCatalogue::HasBodyPart(species, part) ? part : BodyPart::Head;
}

// Whether the medicine (or none) goes with the instrument.
bool IsGivenWith(const String& medicine, const String& instrument)
{
    if (medicine == "")
        return ExaminationTables::TakesNoMedicine(instrument.CStr());
    const ExaminationTables::Medicine* found = ExaminationTables::FindMedicine(medicine.CStr());
    return found != nullptr && instrument == found->instrument;
}

Task ReadTask(const XmlNode& element, int species, bool examination)
{
    Task task;
    task.instrument = ReadInstrument(element, examination);
    task.bodyPart = ReadBodyPart(element, species);
    task.textId = element.GetAttributeInt("textId", Task::DefaultTextId);
    // Examination tasks carry a finding and return here, so the medicine check below applies to
    // treatment tasks alone.
    if (examination) {
        const XmlAttribute* message = element.FindAttribute("message");
        task.message
            = message != nullptr ? ExaminationTables::FindFinding(message->value.CStr()) : ExaminationTables::GloveOk;
        return task;
    }
    // The default goes through the same check as a written medicine. A task that leaves the
    // attribute out keeps its instrument only if EDesinfectant goes with that instrument.
    task.medicine = element.GetAttribute("medicine", "EDesinfectant");
    if (!IsGivenWith(task.medicine, task.instrument)) {
        // A pair no instrument gives becomes the plain disinfecting swab.
        task.instrument = "ESwab";
        // Both halves are replaced together, as changing one could leave another pair that does
        // not match. Body part and text id stay as read.
        task.medicine = "EDesinfectant";
    }
    return task;
}

void ReadTasks(const XmlNode& list, int species, bool examination, std::vector<Task>& tasks)
{
    for (int i = 0; i < list.GetChildCount(); ++i) {
        const XmlNode& child = *list.GetChildAt(i);
        if (child.IsNamed("Task"))
            tasks.push_back(ReadTask(child, species, examination));
    }
}

std::unique_ptr<Disease> ReadDisease(const XmlNode& element, int species)
{
    auto disease = std::make_unique<Disease>();
    disease->name = element.GetAttribute("name", "");
    disease->location = Disease::FindLocation(element.GetAttribute("location", "").CStr());
    disease->descriptionTextId = element.GetAttributeInt("descriptionTextId", 0);
    disease->firstSymptomTextId = element.GetAttributeInt("firstSymptomTextId", 0);
    disease->symptomCount = element.GetAttributeInt("symptomCount", 0);
    disease->inpatientDays = element.GetAttributeInt("inpatientDays", 0);
    disease->maximumEarnings = element.GetAttributeInt("maximumEarnings", 0);
    // Tasks are appended in file order, so a disease with two ExaminationTasks elements gets the
    // tasks of both.
    for (int i = 0; i < element.GetChildCount(); ++i) {
        const XmlNode& child = *element.GetChildAt(i);
        if (child.IsNamed("ExaminationTasks"))
            ReadTasks(child, species, true, disease->examinationTasks);
        else if (child.IsNamed("TreatmentTasks"))
            ReadTasks(child, species, false, disease->treatmentTasks);
    }
    return disease;
}

} // namespace

int DiseaseCatalogue::FindSpecies(const char* name)
{
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        if (std::strcmp(AnimalData::GetSpeciesKey(species), name) == 0)
            return species;
    }
    // The horse is matched by hand because the animal records' keys cover the other species only.
    return std::strcmp(name, "Horse") == 0 ? Horse : -1;
}

bool DiseaseCatalogue::HasBodyPart(int species, BodyPart part)
{
    // Has to come before the table lookup, which would otherwise read outside MissingParts.
    if (species < 0 || species >= SpeciesCount)
        return false;
    return (MissingParts[species] & Bit(part)) == 0;
}

void DiseaseCatalogue::Load(std::span<const char* const> paths)
{
    // The lists hold plain pointers into diseases, so they are emptied before their targets are
    // destroyed. References handed out by GetDisease for listed diseases end here too.
    for (std::vector<Disease*>& list : bySpecies)
        list.clear();
    diseases.clear();
    for (const char* path : paths) {
        if (const std::unique_ptr<XmlNode> root = XmlParser().ParseFile(path))
            AddFile(*root);
    }
}

void DiseaseCatalogue::AddFile(const XmlNode& root)
{
    for (int i = 0; i < root.GetChildCount(); ++i) {
        const XmlNode& speciesElement = *root.GetChildAt(i);
        const int species = FindSpecies(speciesElement.GetName().CStr());
        if (species < 0)
            continue;
        for (int d = 0; d < speciesElement.GetChildCount(); ++d) {
            diseases.push_back(ReadDisease(*speciesElement.GetChildAt(d), species));
            // The plain pointer stays good while diseases grows: the vector moves its unique_ptrs,
            // not the Disease objects they own.
            bySpecies[size_t(species)].push_back(diseases.back().get());
        }
    }
}

int DiseaseCatalogue::Resolve(int species, bool isHorse)
{
    if (isHorse)
        return Horse;
    return species >= 0 && species < SpeciesCount ? species : -1;
}

int DiseaseCatalogue::GetDiseaseCount(int species, bool isHorse) const
{
    const int resolved = Resolve(species, isHorse);
    // An unknown species counts as having no diseases. GetDisease and IsAvailable rely on this:
    // their index test fails before a resolved -1 could be used to index bySpecies.
    return resolved < 0 ? 0 : int(bySpecies[size_t(resolved)].size());
}

Disease& DiseaseCatalogue::GetDisease(int species, int index, bool isHorse)
{
    if (index >= 0 && index < GetDiseaseCount(species, isHorse))
        return *bySpecies[size_t(Resolve(species, isHorse))][size_t(index)];
    Debug::Warning(
        "DiseaseCatalogue: no disease %d for species %d, using an empty one\n", index, isHorse ? int(Horse) : species);
    // Reset on every miss, so changes made through an earlier reference do not carry over. All
    // misses share this one object, and a new miss overwrites what the last caller still holds.
    spare = Disease();
    return spare;
}

bool DiseaseCatalogue::IsAvailable(int species, int index, bool isHorse) const
{
    if (index < 0 || index >= GetDiseaseCount(species, isHorse))
        return false;
    const int resolved = Resolve(species, isHorse);
    const Disease& disease = *bySpecies[size_t(resolved)][size_t(index)];
    const GameData& data = *GameData::Instance();
    if (disease.IsStationary()) {
        // An inpatient needs a free place: a stable stall for a horse,
        // a cage for any other animal.
        const bool room = resolved == Horse
            ? !data.IsHorseRemoved() && data.HasItem(ExerciseTherapyItem) && data.HasFreeHorseSlot()
            : AnimalManager::Instance()->HasRoomForSpecies(resolved);
        if (!room)
            return false;
    }
    // Each item matters only if a task of the disease uses its instrument; a disease without such
    // tasks passes whatever the inventory holds.
    if (!data.HasItem(MassageBallItem) && disease.HasTreatmentTask("EMassageball"))
        return false;
    if (!data.HasItem(BloodTestItem) && disease.HasExaminationTask("EBloodTest"))
        return false;
    return data.HasItem(StoolTestItem) || !disease.HasExaminationTask("EStoolTest");
}

bool DiseaseCatalogue::IsRecent(const Disease& disease, bool stationaryOnly) const
{
    const GameData& data = *GameData::Instance();
    const char* name = disease.name.CStr();
    // PickDisease files stationary names in list B and the others in list A, so stationaryOnly
    // means looking at B alone.
    return data.IsInRecentListB(name) || (!stationaryOnly && data.IsInRecentListA(name));
}

void DiseaseCatalogue::CollectCandidates(int species, int filter)
{
    candidates.clear();
    const std::vector<Disease*>& list = bySpecies[size_t(species)];
    for (int index = 0; index < int(list.size()); ++index) {
        // The species is already resolved here, so false is right for horses too: 9 resolves to
        // itself.
        if (IsAvailable(species, index, false)
            && (filter == AnyAvailable || !IsRecent(*list[size_t(index)], filter == NotRecentlyStationary)))
            candidates.push_back(index);
    }
}

int DiseaseCatalogue::PickDisease(int species, bool isHorse)
{
    const int resolved = Resolve(species, isHorse);
    if (resolved < 0)
        return -1;
    candidates.clear();
    // Each round refills candidates under a looser rule and stops at the first that finds
    // something. If two diseases are available and both names are in list A, NotRecent finds none
    // and NotRecentlyStationary finds both.
    for (int filter = NotRecent; filter <= AnyAvailable && candidates.empty(); ++filter)
        CollectCandidates(resolved, filter);
    if (candidates.empty())
        return -1;
    // The draw picks a place in candidates, and the value stored there is the index in the
    // species' list: with candidates 2 and 5, drawing place 1 answers 5.
    const int index = candidates[size_t(RandomInt(int(candidates.size())))];
    const Disease& chosen = *bySpecies[size_t(resolved)][size_t(index)];
    GameData* data = GameData::Instance();
    // Recorded only once a disease is certain, which leaves the profile untouched on the -1 paths
    // above. The list chosen here must agree with the ones IsRecent reads.
    if (chosen.IsStationary())
        data->AddToRecentListB(chosen.name.CStr());
    else
        data->AddToRecentListA(chosen.name.CStr());
    return index;
}
