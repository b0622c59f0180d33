/*
 * Fills a text table with the English words of the practice yard. AddTexts runs the helpers one
 * after the other and then copies in the diseases' words from the kit's list. Apart from the
 * objectives' rows, an id the table already holds is left as it is, so what was added earlier wins
 * over what comes later. Rows with ids of their own are written out as lists, while the facility
 * boxes, the animals' names and the objectives get their ids by counting up from a first id. The
 * note handed over with each row says what kind of text it is.
 */
#include "tools/Menus/YardTexts.h"

#include "Game/Data/AnimalData.h"
#include "Game/Data/ObjectiveTable.h"
#include "tools/Kit/ExaminationXml.h"
#include "tools/Kit/ObjectiveTexts.h"

#include <initializer_list>
#include <iterator>
#include <string>

namespace YardTexts {

namespace {

// One line of a written-out list. The text is a bare pointer that is not owned here; the lists
// below fill it with string literals, which live as long as the program.
struct Row
{
    int id;
    const char* text;
};

// Adds a list under one shared note, skipping ids that are already in the table. The check is made
// again for each row, so a table that holds part of a list still receives the rest of it.
void AddRows(Kit::TextTable& table, std::initializer_list<Row> rows, const char* note)
{
    for (const Row& row : rows) {
        if (!table.Has(row.id))
            table.Add(row.id, row.text, note);
    }
}

// The places of the yard: what the context list is titled, its entries,
// and the title and body of the box a refused entry opens.
void AddPlaces(Kit::TextTable& table)
{
    // The same word may stand under two ids, such as "Stroke" under 60042 and 201952. These are
    // separate rows, and changing one leaves the other as it was.
    AddRows(table,
        { { 10300, "Wardrobe" }, { 10301, "Change clothes" }, { 32100, "Saddle rack" }, { 32102, "Put the saddle back" },
            { 32110, "Standard saddle" }, { 32111, "Quality saddle" }, { 32112, "Sports saddle" },
            { 60030, "Paddock" }, { 60031, "Put the horse in the paddock" }, { 60070, "Food store" },
            { 60071, "Put the bucket back" }, { 201500, "Standard food" }, { 201501, "Premium food" },
            { 201502, "Supreme food" }, { 201900, "Practice" }, { 201901, "Stable" }, { 201902, "Therapy centre" },
            { 201903, "Dog house" }, { 201904, "Cat house" }, { 201905, "Small animal house" },
            { 201906, "Give the horse its therapy" }, { 31010, "Buy" }, { 31011, "Build" }, { 31012, "Extend" },
            { 31013, "Renovate" }, { 60050, "Bed" }, { 60051, "Go to bed" }, { 201800, "Office" },
            { 201801, "Look at the practice's figures" }, { 60055, "Gate" }, { 60056, "Ride out" },
            { 203005, "Waiting customer" }, { 300824, "Examine the patient" }, { 201950, "Feed" },
            { 201952, "Stroke" }, { 201953, "Treat" }, { 201960, "Play ball" }, { 80000, "Flower bed" },
            { 80001, "Sow" }, { 80002, "Water" }, { 201965, "Dirty floor" }, { 201966, "Clean" }, { 60046, "Horse" },
            { 60042, "Stroke" }, { 60043, "Dismount" }, { 60045, "Mount" }, { 203039, "Stop" } },
        "yard: context caption");
    // Many refusals are a pair, the title first and the body under the next id: 60550 "Saddled"
    // goes with 60551. Others, such as 400032 or 60200, have only a sentence and no title beside
    // it, so a neighbouring id can't be taken for a title without looking.
    AddRows(table,
        { { 60570, "Hands full" }, { 60571, "You cannot take a saddle while you lead a horse and carry the bucket." },
            { 60585, "Hands full" }, { 60586, "Put the bucket down before you take a saddle." },
            { 60550, "Saddled" }, { 60551, "Take the saddle off before the horse goes into the paddock." },
            { 60552, "No horse" }, { 60553, "Lead a horse here first." }, { 60560, "No standard food" },
            { 60561, "Buy hay in the town's food store." }, { 60562, "No premium food" },
            { 60563, "Buy oats in the town's food store." }, { 60564, "No supreme food" },
            { 60565, "Buy pellets in the town's food store." }, { 60650, "No horse" },
            { 60651, "Ride out on a saddled horse." }, { 60660, "Not saddled" },
            { 60661, "Saddle the horse before you ride out." }, { 60640, "Not saddled" },
            { 60641, "Saddle the horse before you mount." }, { 70100, "Feeding" },
            { 400032, "The animal is not hungry." }, { 400033, "The animal is busy just now." },
            { 60200, "You have no food for this animal." }, { 201030, "Treated" },
            { 201031, "This patient has had its treatment today." }, { 201032, "No inpatient" },
            { 201033, "Only inpatients get a daily treatment." }, { 201024, "Playing ball" },
            { 201025, "Only dogs play ball." }, { 80005, "Flower bed" }, { 80006, "You have no flower seeds." },
            { 400060, "The bed is sown already." }, { 400061, "Sow the bed before you water it." },
            { 80105, "Hands full" }, { 80106, "Put down what you carry first." },
            { 400004, "Your own horse needs no therapy." }, { 201034, "Not qualified" },
            { 201035, "You need the horse qualification to treat horses." } },
        "yard: refused action");
    // The facilities' upgrade boxes: a title per facility, a body per level.
    const char* const facilities[] = { "The practice", "The stable", "The therapy centre", "The dog house",
        "The cat house", "The small animal house" };
    // The bound must match the number of facilities above, and their order fixes the ids, so a new
    // name belongs at the end of the array.
    for (int f = 0; f < 6; ++f) {
        // Each facility has a block of ten ids. The therapy centre has f = 2, which gives the
        // title 31050 and the bodies 31051 to 31054.
        const int title = 31030 + f * 10;
        if (!table.Has(title))
            table.Add(title, facilities[f], "yard: facility box title");
        // The bodies use title + 1 to title + 4, which stays below the next facility's title at
        // title + 10. Up to nine levels would fit before the blocks ran into each other.
        for (int level = 0; level < 4; ++level) {
            if (!table.Has(title + 1 + level))
                table.Add(title + 1 + level, "Make it bigger: more room for more patients.", "yard: facility box body");
        }
    }
}

// The day's hints and the mini-games' lines.
void AddHints(Kit::TextTable& table)
{
    // The gift of flower seeds has two wordings, 400070 when medicines run out and 400074 when
    // money is short, so a change to what the beds bring in belongs in both.
    AddRows(table,
        { { 120630, "Good morning! Just a quick check today, please." }, { 120302, "Use the instrument here." },
            { 202542, "The floor is clean!" }, { 400064, "The cleaning was stopped." }, { 204002, "Fetched!" },
            { 400001, "The game of ball is over." }, { 80200, "The bowl is full and the animal is eating." },
            { 400075, "A gift" },
            { 400070, "Your medicines are running out. Take these flower seeds: the beds bring in a bonus." },
            { 400074, "Money is short. Take these flower seeds: the beds bring in a bonus." },
            { 400071, "New instruments" },
            { 400072, "The medical centre in town sells a massage ball, a stool test and a blood test." },
            { 202900, "Your first objective" }, { 202901, "A new objective" }, { 202902, "Objective reached" },
            { 202903, "Objectives" }, { 202904, "Done" }, { 202905, "Well done" }, { 201100, "Robin" },
            { 201101, "Sam" } },
        "yard: hint");
}

// What the avatar is told when the stable keeps the saddle or the bucket it
// carried out of the door.
void AddCarryNotes(Kit::TextTable& table)
{
    AddRows(table,
        { { 103100, "The saddle stays in the stable." }, { 103101, "The bucket stays in the stable." } },
        "yard: carried out of the stable");
}

// A species' animals are called by one of twenty names, the horses too;
// 110090 stands for an animal without one.
void AddNames(Kit::TextTable& table)
{
    // These rows go in before the nicknames below, so they would keep their words even if a
    // nickname's id fell on one of them.
    AddRows(table, { { 110007, "Rabbit" }, { 110008, "Rabbit" }, { 110090, "No name" } }, "species name");
    // The loop below counts to 20 and wraps at 20, so both numbers must change along with the
    // length of this list.
    const char* const names[] = { "Pip", "Bella", "Max", "Luna", "Charlie", "Daisy", "Milo", "Coco", "Rosie", "Oscar",
        "Hazel", "Toby", "Willow", "Pepper", "Buttons", "Ginger", "Nutmeg", "Sunny", "Biscuit", "Maple" };
    // Runs one step past the last species on purpose: the extra turn, where species equals
    // SpeciesCount, is the horses'.
    for (int species = 0; species <= AnimalData::SpeciesCount; ++species) {
        // SpeciesCount is no species itself, so on the extra turn the horses' own constant is
        // passed in its place.
        const int first = AnimalData::GetFirstNicknameId(species == AnimalData::SpeciesCount ? AnimalData::HorseSpecies : species);
        for (int n = 0; n < 20; ++n) {
            const int id = first + n;
            // Each species starts three names further into the list, so neighbouring species
            // differ at the same n. For species 2 and n = 18 the index is 24 % 20 = 4, "Charlie".
            // The wrap still gives every species all twenty names, each once.
            if (!table.Has(id))
                table.Add(id, names[(n + species * 3) % 20], "animal name");
        }
    }
}

// The words of one objective. They make three texts, as the description is used a second time in
// the message that begins the objective.
struct ObjectiveWords
{
    const char* name;
    // Must be a full sentence that also reads well after "Your next goal: ".
    const char* description;
};

// A row's place in this array is the offset of its text ids, so the rows must stand in the order
// of the Objective values. Moving a row gives its words to another objective.
const ObjectiveWords Objectives[] = {
    { "Welcome", "Look around your practice." },
    { "Buy medicine", "Buy medicines at the pharmacy in town." },
    { "Treat an animal", "Examine and treat a customer's animal." },
    { "Treat a guinea pig", "Treat a guinea pig." },
    { "Treat a rabbit", "Treat a rabbit." },
    { "Treat a budgie", "Treat a budgie." },
    { "Build the small animal house", "Build a house for small animals that must stay." },
    { "Extend the small animal house", "Give the small animal house more cages." },
    { "Cat qualification", "Earn the qualification for cats at the academy." },
    { "Treat a cat", "Treat a cat." },
    { "Extend the practice", "Make the practice bigger." },
    { "Build the cat house", "Build a house for cats that must stay." },
    { "Dog qualification", "Earn the qualification for dogs at the academy." },
    { "Treat a dog", "Treat a dog." },
    { "Build the dog house", "Build a house for dogs that must stay." },
    { "Build the stable", "Build a stable for horses." },
    { "Open the fields", "Open the gate to the fields." },
    { "Ride to the fields", "Saddle your horse and ride out to the fields." },
    { "Horse qualification", "Earn the qualification for horses at the academy." },
    { "Open the woods", "Open the gate to the woods." },
    { "Ride to the woods", "Ride out to the woods." },
    { "Build the therapy centre", "Build a therapy centre for horses." },
    { "Treat a horse", "Treat a horse." },
    { "Open the beach", "Open the gate to the beach." },
    { "Ride to the beach", "Ride out to the beach." },
    { "Therapy qualification", "Earn the qualification for exercise therapy." },
    { "Your own practice", "Everything is built. Enjoy your practice." },
};
// Catches a missing or surplus row when the enum changes. It compares only the counts, so two
// swapped rows still compile.
static_assert(std::size(Objectives) == size_t(Objective::Count));

// Writes three rows per objective, at the same offset from three base ids. These rows are added
// without asking whether the table holds them.
void AddObjectives(Kit::TextTable& table)
{
    for (int i = 0; i < int(std::size(Objectives)); ++i) {
        table.Add(Kit::ObjectiveNameText + i, Objectives[i].name, "objective: name");
        table.Add(Kit::ObjectiveDescriptionText + i, Objectives[i].description, "objective: description");
        // For i = 1 this gives "Your next goal: Buy medicines at the pharmacy in town." The
        // std::string is needed because two plain character pointers can't be joined with +.
        table.Add(Kit::ObjectiveBeginText + i, std::string("Your next goal: ") + Objectives[i].description,
            "objective: begin message");
    }
}

} // namespace

// Call it after the texts that should take precedence are in the table, since the checked rows
// only fill gaps.
void AddTexts(Kit::TextTable& table)
{
    AddPlaces(table);
    AddHints(table);
    AddCarryNotes(table);
    AddNames(table);
    AddObjectives(table);
    // The ids come with the list rather than from a count, so a disease added to the kit needs no
    // change here.
    for (const Kit::DiseaseText& disease : Kit::DiseaseTexts()) {
        if (!table.Has(disease.id))
            table.Add(disease.id, disease.text, "disease: description or symptom");
    }
}

} // namespace YardTexts
