/*
 * Answers questions about names by scanning small constant tables: a name is compared with strcmp
 * entry by entry until one matches, and a miss gives false, null or NoFinding. Findings go two
 * steps, FindFinding turning a name into its index and GetFindingTextId turning that index into a
 * text id through the table of runs. The index is the finding's value, so the order of the names
 * and the starts of the runs must change together. A name passed in must be a real string, since
 * strcmp does not accept null.
 */
#include "Game/ExaminationTreatment/ExaminationTables.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

namespace {

constexpr const char* ExaminationInstrumentNames[] = { "EStethoscope", "EGlove", "EMagnifyingGlass", "EThermometer",
    "EUltrasound", "EStoolTest", "ESwabBacterialTest", "EBloodTest" };
constexpr const char* TreatmentInstrumentNames[]
    = { "ESyringe", "EForceps", "ESwab", "EMassageball", "ETube", "EEyeDrops" };
// Each of these is also in TreatmentInstrumentNames; the other three there, ESyringe, ESwab and
// ETube, are the ones the medicine table refers to.
constexpr const char* WithoutMedicine[] = { "EForceps", "EMassageball", "EEyeDrops" };

// The last column must be spelt as in TreatmentInstrumentNames, because callers compare it as
// text. EHealingOintment, for example, consumes item 123 and goes with ETube.
constexpr ExaminationTables::Medicine Medicines[] = {
    { "EAntiparasiticOintment", 122, "ETube" },
    { "EHealingOintment", 123, "ETube" },
    { "EAntiinflammatoryOintment", 124, "ETube" },
    { "EDewormerOintment", 125, "ETube" },
    { "EAntibiotic", 126, "ESyringe" },
    { "EStrengtheningdrug", 127, "ESyringe" },
    { "EAntiparasitic", 128, "ESyringe" },
    { "EPainkiller", 129, "ESyringe" },
    { "EImmunosuppressive", 130, "ESyringe" },
    { "EThyroidinhibitor", 131, "ESyringe" },
    { "ECartilagestrengthening", 132, "ESyringe" },
    { "ESaline", 133, "ESyringe" },
    { "ETypalserum", 134, "ESyringe" },
    { "EDesinfectant", 135, "ESwab" },
};

// By finding value; each instrument's findings form one run.
constexpr const char* FindingNames[] = {
    "EMessageEmptySyringe",
    "EMessageEmptySwab",
    "EMessageStethoscopeHeartOk",
    "EMessageStethoscopeHeartWeakIrregular",
    "EMessageStethoscopeBreathingRaspyCoughs",
    "EMessageStethoscopeBreathingRapidly",
    "EMessageStethoscopeBreathingDifficulties",
    "EMessageStethoscopeBreathingDeficiencyCoughs",
    "EMessageStethoscopeBreathingSpeedIncreased",
    "EMessageGloveOk",
    "EMessageGlovePain",
    "EMessageGloveNoStrengthInMuscles",
    "EMessageGlovePlumageDullUnkempt",
    "EMessageGloveCoughs",
    "EMessageGloveUndernourished",
    "EMessageGloveGrindingTeeth",
    "EMessageGloveCoatDullUnkempt",
    "EMessageGloveEarsPokingUp",
    "EMessageGloveLegsBoneProblem",
    "EMessageGloveLegsStiffCold",
    "EMessageGloveFeatherLoss",
    "EMessageMagnifyingGlassOk",
    "EMessageMagnifyingGlassFootInflammation",
    "EMessageMagnifyingGlassPlumageDullFrazzled",
    "EMessageMagnifyingGlassRedPatches",
    "EMessageMagnifyingGlassRedSpots",
    "EMessageMagnifyingGlassRedSwollen",
    "EMessageMagnifyingGlassPlumageDullRagged",
    "EMessageMagnifyingGlassEyeWound",
    "EMessageMagnifyingGlassEyeWoundStraw",
    "EMessageMagnifyingGlassRedDamp",
    "EMessageMagnifyingGlassParasites",
    "EMessageThermometerOk",
    "EMessageThermometerSlightFever",
    "EMessageThermometerFever",
    "EMessageUltrasoundScannerOk",
    "EMessageUltrasoundScannerBlockedVessel",
    "EMessageUltrasoundScannerLungDisease",
    "EMessageUltrasoundScannerInfection",
    "EMessageUltrasoundScannerInflammation",
    "EMessageUltrasoundScannerHoofCirculation",
    "EMessageUltrasoundScannerTonsilsSwollen",
    "EMessageStoolTestOk",
    "EMessageStoolTestExcessiveVitaminE",
    "EMessageStoolTestExcessiveWater",
    "EMessageStoolTestWormEggs",
    "EMessageBacterialTestOk",
    "EMessageBacterialTestInfluenza",
    "EMessageBacterialTestBacteria",
    "EMessageBloodTestOk",
    "EMessageBloodTestWorms",
    "EMessageBloodTestFungusInfection",
    "EMessageBloodTestMoldInfection",
    "EMessageBloodTestInfluenza",
    "EMessageBloodTestThyroxine",
    "EMessageBloodTestBacteria",
    "EMessageBloodTestTetanus",
    "EMessageBloodTestLowOxygen",
    "EMessageBloodTestLiverInfection",
    "EMessageBloodTestCalciumDeficiency",
    "EMessageBloodTestVitaminADeficiency",
    "EMessageBloodTestVitaminCDeficiency",
    "EMessageBloodTestVitaminEDeficiency",
};
// Stops the build when a name is added or dropped without NoFinding following; FindFinding's loop
// runs to NoFinding and would otherwise overrun the table or miss its end. Swapped names or a
// wrong run start still compile.
static_assert(std::size(FindingNames) == size_t(ExaminationTables::NoFinding), "one name per finding");

// Where each instrument's run of findings begins, and the text of its first.
struct FindingRun
{
    int first;
    int firstTextId;
};
// Ascending by first, as the binary search needs. Text ids step by 20 from run to run and the
// longest run, 49 to 62, has 14 findings, so no run reaches into the next one's ids. Inserting a
// finding shifts the start of every later run, and GloveOk too if it goes in before 9.
constexpr FindingRun FindingRuns[] = { { 0, 107000 }, { 2, 107020 }, { 9, 107040 }, { 21, 107060 }, { 32, 107080 },
    { 35, 107100 }, { 42, 107120 }, { 46, 107140 }, { 49, 107160 } };

bool Holds(std::span<const char* const> names, const char* name)
{
    return std::any_of(names.begin(), names.end(), [name](const char* entry) { return std::strcmp(entry, name) == 0; });
}

} // namespace

namespace ExaminationTables {

bool IsExaminationInstrument(const char* name)
{
    return Holds(ExaminationInstrumentNames, name);
}

bool IsTreatmentInstrument(const char* name)
{
    return Holds(TreatmentInstrumentNames, name);
}

bool TakesNoMedicine(const char* instrument)
{
    return Holds(WithoutMedicine, instrument);
}

// The result points into the constant table: it stays valid for the whole run and is not to be
// freed.
const Medicine* FindMedicine(const char* name)
{
    for (const Medicine& medicine : Medicines) {
        if (std::strcmp(medicine.name, name) == 0)
            return &medicine;
    }
    return nullptr;
}

int FindFinding(const char* name)
{
    for (int finding = 0; finding < NoFinding; ++finding) {
        if (std::strcmp(FindingNames[finding], name) == 0)
            return finding;
    }
    return NoFinding;
}

int GetFindingTextId(int finding)
{
    // Shutting out negatives also keeps the step back below in bounds: the first run starts at 0,
    // so the search never returns the first element.
    if (finding < 0 || finding >= NoFinding)
        return 0;
    // The search finds the first run that starts after the finding, so the one before it holds the
    // finding. Finding 23 stops at the run from 32, steps back to the one from 21 and gives 107060
    // + 23 - 21 = 107062.
    const FindingRun* run = std::prev(std::upper_bound(std::begin(FindingRuns), std::end(FindingRuns), finding,
        [](int value, const FindingRun& r) { return value < r.first; }));
    return run->firstTextId + finding - run->first;
}

} // namespace ExaminationTables
