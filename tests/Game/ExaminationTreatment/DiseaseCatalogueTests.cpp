// The disease files as the room reads them (every fallback of a task and
// a disease, species spread over files, damaged and missing files), the
// name tables, and the choice of a disease for a new patient against the
// profile's inventory, stable and recent diseases.
#include "ExaminationFixture.h"

#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/DiseaseCatalogue.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Support/ConsoleCapture.h"

#include <set>
#include <string>

namespace {

// Each test writes its files with Diseases and then calls Load. Written files stay in place for
// the length of the test, so a second Load sees the earlier ones together with those replaced
// since.
class DiseaseFiles : public ExaminationFixture
{
protected:
    // GameData is one object shared by the whole run, so it is reset on both sides of a test.
    // Items, facilities and recent diseases left over would change what is available and what gets
    // picked.
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        GameData::Instance()->ResetNewGame();
    }
    void TearDown() override
    {
        GameData::Instance()->ResetNewGame();
        ExaminationFixture::TearDown();
    }

    // Writes "Diseases_<file>.xml" holding the elements, then reads all ten.
    void Diseases(const std::string& file, const std::string& elements)
    {
        RoomFile("Diseases_" + file + ".xml", "<Diseases>" + elements + "</Diseases>");
    }
    // Most tests write one or two files of the list; those not written count as missing and add no
    // diseases.
    void Load() { catalogue.Load(ExaminationTreatment::DiseaseFiles); }

    DiseaseCatalogue catalogue;
};

// Joins a task into one string, so that a failed comparison shows all five fields at once, such as
// "ETube|EHealingOintment|15|63|120302". The first part is made a std::string because two plain C
// strings can't be joined with +.
std::string Text(const Task& task)
{
    return std::string(task.instrument.CStr()) + "|" + task.medicine.CStr() + "|" + std::to_string(int(task.bodyPart))
        + "|" + std::to_string(task.message) + "|" + std::to_string(task.textId);
}

TEST_F(DiseaseFiles, TasksFallBackToTheirDefaultsAndToPartsTheSpeciesHas)
{
    // Five elements stand in the two examination lists but four tasks are expected: the Note is
    // not a Task and is skipped, although its instrument is a valid one.
    Diseases("Cat",
        "<Cat><Flu>"
        "<ExaminationTasks>"
        "<Task instrument='EStethoscope' bodyPart='Wings' message='EMessageStethoscopeHeartOk' textId='5'/>"
        "<Task bodyPart='Tail'/>"
        "<Task instrument='ESyringe' bodyPart='Snout' message='EMessageNothing'/>"
        "<Note instrument='EBloodTest'/>"
        "</ExaminationTasks>"
        "<TreatmentTasks>"
        "<Task instrument='EForceps'/>"
        "<Task instrument='EForceps' medicine=''/>"
        "<Task instrument='ESyringe' medicine='EDesinfectant'/>"
        "<Task instrument='ETube' medicine='EHealingOintment' bodyPart='bodyPart'/>"
        "<Task instrument='EStethoscope'/>"
        "</TreatmentTasks>"
        "<ExaminationTasks><Task instrument='EBloodTest' message='EMessageBloodTestWorms'/></ExaminationTasks>"
        "</Flu></Cat>");
    Load();
    ASSERT_EQ(catalogue.GetDiseaseCount(1, false), 1);
    const Disease& flu = catalogue.GetDisease(1, 0, false);
    // A missing attribute and an unreadable one fall back differently. Without a body part the
    // task gets 6, with 'Snout' it gets 15. Without a message the glove gets finding 9, while the
    // unknown 'EMessageNothing' gives 63, even though that task ends up with the glove as well.
    const std::vector<std::string> examination = {
        "EStethoscope||11|2|5", // a cat has no wings: the head
        "EGlove||7|9|120302", // the glove's finding when none is named
        "EGlove||15|63|120302", // a treatment instrument, an unknown part and finding
        "EBloodTest||6|50|120302", // a later list appends
    };
    // Instrument and medicine are judged as a pair, and a pair that fails is replaced as a whole
    // by the swab with disinfectant. Forceps pass only with medicine='' written out, since leaving
    // the attribute away does not mean an empty medicine. The body part is kept apart from this:
    // the tube holds its valid pair and still gets 15.
    const std::vector<std::string> treatment = {
        "ESwab|EDesinfectant|6|63|120302", // forceps without an empty medicine
        "EForceps||6|63|120302",
        "ESwab|EDesinfectant|6|63|120302", // a pair no instrument gives
        "ETube|EHealingOintment|15|63|120302",
        "ESwab|EDesinfectant|6|63|120302", // an examination instrument
    };
    // The sizes are asserted first because the loops below index the tasks by the expected count;
    // a shorter list would be read past its end.
    ASSERT_EQ(flu.examinationTasks.size(), examination.size());
    ASSERT_EQ(flu.treatmentTasks.size(), treatment.size());
    for (size_t i = 0; i < examination.size(); ++i)
        EXPECT_EQ(Text(flu.examinationTasks[i]), examination[i]) << i;
    for (size_t i = 0; i < treatment.size(); ++i)
        EXPECT_EQ(Text(flu.treatmentTasks[i]), treatment[i]) << i;
    EXPECT_EQ(flu.examinationTasks[0].state, Task::Open);
}

TEST_F(DiseaseFiles, BodyPartsFollowWhatEachSpeciesHas)
{
    // Species run from 0 to 9. Within that range Unknown counts as a part the animal has, whereas
    // 10 and -1 are refused for every part asked here, even Unknown and the head.
    const struct
    {
        int species;
        BodyPart part;
        bool has;
    } cases[] = {
        { 0, BodyPart::Nose, false },
        { 0, BodyPart::Wings, true },
        { 5, BodyPart::Tail, false },
        { 9, BodyPart::Whiskers, false },
        { 9, BodyPart::Tail, true },
        { 9, BodyPart::Unknown, true },
        { 10, BodyPart::Unknown, false },
        { -1, BodyPart::Head, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiseaseCatalogue::HasBodyPart(c.species, c.part), c.has) << c.species << " " << int(c.part);
}

TEST_F(DiseaseFiles, ADiseaseReadsItsAttributesAndOnlyAnExactStationaryKeepsThePatient)
{
    // Cough has the same three inpatient days as Colic and differs in the case of its location, so
    // the 0 days expected below can only come from the location.
    Diseases("Horse",
        "<Horse>"
        "<Colic name='Colic' location='Stationary' descriptionTextId='300' firstSymptomTextId='310'"
        " symptomCount='4' inpatientDays='3' maximumEarnings='250'/>"
        "<Cough name='Cough' location='stationary' inpatientDays='3'/>"
        "<Bare/>"
        "</Horse>");
    Load();
    // Species 4 and 0 with isHorse, and species 9 without it, all reach the same list.
    ASSERT_EQ(catalogue.GetDiseaseCount(4, true), 3) << "isHorse selects the horse whatever the species";
    const Disease& colic = catalogue.GetDisease(0, 0, true);
    EXPECT_STREQ(colic.name.CStr(), "Colic");
    EXPECT_EQ(colic.location, Disease::Stationary);
    EXPECT_EQ(colic.descriptionTextId, 300);
    EXPECT_EQ(colic.maximumEarnings, 250);
    EXPECT_EQ(colic.GetInpatientDays(), 3);
    const Disease& cough = catalogue.GetDisease(9, 1, false);
    EXPECT_EQ(cough.location, Disease::OtherLocation);
    EXPECT_EQ(cough.GetInpatientDays(), 0) << "a lower-case location keeps no one";
    const Disease& bare = catalogue.GetDisease(9, 2, false);
    EXPECT_STREQ(bare.name.CStr(), "");
    EXPECT_EQ(bare.location, int(Disease::OtherLocation));
    // Attributes left out read as 0, not as leftovers of the diseases before.
    for (const int value : { bare.descriptionTextId, bare.firstSymptomTextId, bare.symptomCount, bare.inpatientDays,
             bare.maximumEarnings })
        EXPECT_EQ(value, 0);

    // Ids 310..312: the last of the four is never drawn. A missing text
    // answers with its id.
    ConsoleCapture quiet;
    // The draw is first id plus 0 to count - 2, here 310 + 0..2. Sixty draws from three ids make
    // it practically certain that each turns up, so the set can be compared exactly.
    std::set<std::string> shown;
    for (int i = 0; i < 60; ++i)
        shown.insert(colic.GetSymptomText().CStr());
    EXPECT_EQ(shown, (std::set<std::string> { "(#310)", "(#311)", "(#312)" }));
    // A count of 0 leaves nothing to draw from, so the first id itself has to be the answer.
    EXPECT_STREQ(bare.GetSymptomText().CStr(), "(#0)");
}

TEST_F(DiseaseFiles, ASpeciesSpreadOverFilesIsOneListAndBadFilesAddNothing)
{
    // The element decides the species, not the file name: the budgie file adds a cat. Cow is no
    // known species and its disease is dropped.
    Diseases("Budgie", "<Cat><A name='A'/></Cat><Cow><Moo name='Moo'/></Cow><Budgie><B name='B'/></Budgie>");
    Diseases("Cat", "<Cat><C name='C'/><D name='D'/></Cat>");
    Diseases("Cockatoo", "<Cat><E name='E'/></Cat"); // ends inside a tag
    Diseases("DogBig", "");
    // The capture has to begin before Load, which is when the reader reports the damaged file.
    ConsoleCapture console;
    Load();
    EXPECT_NE(console.Text().find("Diseases_Cockatoo.xml"), std::string::npos) << "the reader names the file";
    // A from the budgie file, C and D from the cat file. E stood complete before the break, yet
    // nothing of a damaged file is kept. The order is that of the file list, and it matters
    // because a disease is addressed by its index.
    ASSERT_EQ(catalogue.GetDiseaseCount(1, false), 3);
    const char* order[] = { "A", "C", "D" };
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(catalogue.GetDisease(1, i, false).name.CStr(), order[i]);
    EXPECT_EQ(catalogue.GetDiseaseCount(0, false), 1);

    // Loading again starts afresh.
    Diseases("Budgie", "<Cat/>");
    // A was in the replaced file, so two cats remain. Without clearing first, the list would hold
    // the old three and the new two, five in all.
    Load();
    EXPECT_EQ(catalogue.GetDiseaseCount(1, false), 2);
    EXPECT_EQ(catalogue.GetDiseaseCount(0, false), 0);
}

TEST_F(DiseaseFiles, ADiseaseIndexOutsideItsListGivesAnEmptyDisease)
{
    Diseases("Cat", "<Cat><A name='A'><ExaminationTasks><Task/></ExaminationTasks></A></Cat>");
    Load();
    ConsoleCapture console;
    // One index past the end, one below zero, and one species outside the table.
    for (const auto& [species, index] : { std::pair { 1, 1 }, { 1, -1 }, { 12, 0 } }) {
        Disease& none = catalogue.GetDisease(species, index, false);
        EXPECT_STREQ(none.name.CStr(), "");
        EXPECT_TRUE(none.examinationTasks.empty());
        // Writes into the disease handed out, so the next turn of the loop shows that it comes
        // back empty and does not carry a caller's changes along.
        none.examinationTasks.emplace_back();
    }
    EXPECT_NE(console.Text().find("no disease 1 for species 1"), std::string::npos) << console.Text();
    // An empty disease asks for no instrument and no room, so it would pass as available if the
    // index were not checked.
    EXPECT_FALSE(catalogue.IsAvailable(1, 1, false));
}

TEST_F(DiseaseFiles, AvailabilityFollowsTheBoughtInstrumentsAndARoomForAnInpatient)
{
    // The indexes used below follow this order: Ambulant 0, Colic 1, Stiff 2, Worms 3, Eggs 4.
    Diseases("Horse",
        "<Horse><Ambulant name='Ambulant'/><Colic name='Colic' location='Stationary'/>"
        "<Stiff name='Stiff'><TreatmentTasks><Task instrument='EMassageball' medicine=''/></TreatmentTasks></Stiff>"
        "<Worms name='Worms'><ExaminationTasks><Task instrument='EBloodTest'/></ExaminationTasks></Worms>"
        "<Eggs name='Eggs'><ExaminationTasks><Task instrument='EStoolTest'/></ExaminationTasks></Eggs>"
        "</Horse>"
        "<Cat><Kept name='Kept' location='Stationary'/></Cat>");
    Load();
    GameData& data = *GameData::Instance();
    EXPECT_TRUE(catalogue.IsAvailable(0, 0, true));
    EXPECT_FALSE(catalogue.IsAvailable(1, 0, false)) << "no animal house has a free cage yet";
    // Pairs the shop item with the one disease that needs it. Items stay bought through the loop,
    // so the check before each purchase also shows that an earlier instrument doesn't open a later
    // disease.
    const struct
    {
        int item;
        int disease;
    } instruments[] = { { 162, 2 }, { 164, 3 }, { 163, 4 } };
    for (const auto& c : instruments) {
        EXPECT_FALSE(catalogue.IsAvailable(0, c.disease, true)) << c.item;
        data.SetItemCount(c.item, 1);
        EXPECT_TRUE(catalogue.IsAvailable(0, c.disease, true)) << c.item;
    }

    // A stationary horse needs the qualification, a free stall other than
    // the own horse's, and no inpatient horse gone home today.
    EXPECT_FALSE(catalogue.IsAvailable(0, 1, true));
    // The conditions are met one at a time, and the answer turns true only with the last of them.
    data.SetItemCount(DiseaseCatalogue::ExerciseTherapyItem, 1);
    EXPECT_FALSE(catalogue.IsAvailable(0, 1, true)) << "no stable";
    data.SetFacilityLevel(GameData::Stable, 2);
    EXPECT_TRUE(catalogue.IsAvailable(0, 1, true));
    // The level is untouched, so the refusal comes from the horse that left today; NewDay lifts
    // it.
    data.RemoveHorse(2);
    EXPECT_FALSE(catalogue.IsAvailable(0, 1, true));
    data.NewDay();
    EXPECT_TRUE(catalogue.IsAvailable(0, 1, true));
}

TEST_F(DiseaseFiles, TheChoiceAvoidsRecentDiseasesAsLongAsItCanAndRecordsItsPick)
{
    // Element and name differ on purpose: the recent lists hold the name attribute, while the pick
    // is an index.
    Diseases("Cat", "<Cat><A name='Flu'/><B name='Mange'/><C name='Worms'/></Cat>");
    Diseases("Horse", "<Horse><Colic name='Colic' location='Stationary'/></Horse>");
    Load();
    GameData& data = *GameData::Instance();
    data.AddToRecentListA("Flu");
    data.AddToRecentListB("Mange");
    SetSeed(7);
    // Flu is in list A and Mange in list B, which leaves index 2 whatever the seed.
    EXPECT_EQ(catalogue.PickDisease(1, false), 2) << "the one in neither list";
    EXPECT_TRUE(data.IsInRecentListA("Worms"));

    // Every one is recent now: only the stationary list still counts.
    std::set<int> picked;
    // Worms joined list A with the pick above. The second round ignores list A and still avoids
    // list B, so Mange, index 1, must not turn up. Many seeds are tried because one draw can show
    // only one of the two left.
    for (int seed = 0; seed < 20; ++seed) {
        SetSeed(uint32_t(seed));
        picked.insert(catalogue.PickDisease(1, false));
    }
    EXPECT_EQ(picked, (std::set<int> { 0, 2 }));
    // Now all three are in list B as well, and the last round drops that list too.
    for (const char* name : { "Flu", "Worms" })
        data.AddToRecentListB(name);
    picked.clear();
    for (int seed = 0; seed < 30; ++seed) {
        SetSeed(uint32_t(seed));
        picked.insert(catalogue.PickDisease(1, false));
    }
    EXPECT_EQ(picked, (std::set<int> { 0, 1, 2 })) << "at last any available one";

    // Colic is stationary and needs both the qualification and a stall before it can be picked at
    // all.
    data.SetItemCount(DiseaseCatalogue::ExerciseTherapyItem, 1);
    data.SetFacilityLevel(GameData::Stable, 2);
    EXPECT_EQ(catalogue.PickDisease(-1, true), 0);
    // A stationary pick is recorded in list B alone, unlike the Worms above, which went to list A.
    EXPECT_TRUE(data.IsInRecentListB("Colic"));
    EXPECT_FALSE(data.IsInRecentListA("Colic"));
}

TEST_F(DiseaseFiles, WithNothingToChooseTheProfileIsLeftAlone)
{
    Diseases("Cat", "<Cat><Kept name='Kept' location='Stationary'/></Cat>");
    Load();
    GameData& data = *GameData::Instance();
    // Species 1 has a disease but no free cage for it, species 6 has none at all, and 12 and -1
    // lie outside the table. All four answer -1, and the name of the refused disease must not get
    // into either list.
    for (const int species : { 1, 6, 12, -1 })
        EXPECT_EQ(catalogue.PickDisease(species, false), -1) << species;
    EXPECT_FALSE(data.IsInRecentListA("Kept"));
    EXPECT_FALSE(data.IsInRecentListB("Kept"));
}

TEST(ExaminationNames, MedicinesFindingsAndTasksCompareExactly)
{
    // 135 is the item of the disinfectant and also the answer for a name that isn't found, so a
    // wrong case falls back to it instead of failing.
    const struct
    {
        const char* medicine;
        int item;
    } medicines[] = { { "EAntiparasiticOintment", 122 }, { "EAntibiotic", 126 }, { "ETypalserum", 134 },
        { "EDesinfectant", 135 }, { "eantibiotic", 135 }, { "", 135 } };
    for (const auto& m : medicines)
        EXPECT_EQ(ExaminationTreatment::GetMedicineItem(m.medicine), m.item) << m.medicine;

    // Findings are numbered from 0 to 62, and 63 stands for a name not found, with text id 0. The
    // 9 of the glove and the 63 are the same numbers the task fallbacks give.
    const struct
    {
        const char* name;
        int finding, textId;
    } findings[] = { { "EMessageEmptySyringe", 0, 107000 }, { "EMessageStethoscopeBreathingSpeedIncreased", 8, 107026 },
        { "EMessageGloveOk", 9, 107040 }, { "EMessageBacterialTestBacteria", 48, 107142 },
        { "EMessageBloodTestVitaminEDeficiency", 62, 107173 }, { "emessagegloveok", 63, 0 } };
    for (const auto& f : findings) {
        EXPECT_EQ(ExaminationTables::FindFinding(f.name), f.finding) << f.name;
        EXPECT_EQ(ExaminationTables::GetFindingTextId(f.finding), f.textId) << f.name;
    }

    Task task;
    task.bodyPart = BodyPart::Eyes;
    task.instrument = "ETube";
    task.medicine = "EHealingOintment";
    // Each refusal changes a single field from the matching call. An empty medicine is compared
    // like any other and does not match everything.
    EXPECT_TRUE(task.Matches(BodyPart::Eyes, "ETube", "EHealingOintment"));
    EXPECT_FALSE(task.Matches(BodyPart::Ears, "ETube", "EHealingOintment"));
    EXPECT_FALSE(task.Matches(BodyPart::Eyes, "ETUBE", "EHealingOintment"));
    EXPECT_FALSE(task.Matches(BodyPart::Eyes, "ETube", ""));
    EXPECT_EQ(Disease::FindLocation("Therapy"), Disease::Therapy);
    EXPECT_EQ(DiseaseCatalogue::FindSpecies("RabbitEarsUp"), 8);
    EXPECT_EQ(DiseaseCatalogue::FindSpecies("Horse"), 9);
    EXPECT_EQ(DiseaseCatalogue::FindSpecies("horse"), -1);
}

} // namespace
