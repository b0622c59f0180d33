/*
 * Supplies the treatment room's two quit questions as screens and its messages and names as
 * numbered texts. Write hands the screens to the caller's function, both built by QuitQuery and
 * differing only in their body. AddTexts fills the caller's table from the lists here: findings
 * and body parts get consecutive numbers counted up from a first one, so their order is part of
 * the data, while the species and the single messages carry their numbers themselves.
 */
#include "tools/Menus/ExaminationMessages.h"

#include "tools/Menus/MenuParts.h"

#include <string>

namespace ExaminationMessages {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

// Yes ends the case (the room hears it through the running state); no
// leaves the player in the room.
XmlElement QuitQuery(const char* body)
{
    // Both answers close the box. Yes sends ExitExaminationTreatment first and closes second; no
    // only closes, so nothing reaches the room.
    return BoxScreen(Screen("PassThroughMenuLogic"), BigBox, "Leave the treatment room?", body,
        Answer { 0, "%11058%", "ExitExaminationTreatment;CloseImmediately" },
        Answer { 1, "%11060%", "CloseImmediately" });
}

struct Run
{
    // Number of the run's first finding; the others follow without gaps. The run at 107040 has
    // twelve findings and so takes 107040 to 107051. The blocks start 20 apart, so a run with
    // another block 20 above it can hold at most 20 findings before it runs into that one.
    int firstText;
    // The list does not own its strings' array. It stays valid because the runs are initialised in
    // place in a table that lives as long as the program; a list kept from a temporary would
    // dangle.
    std::initializer_list<const char*> findings;
};

// The findings of each instrument, in the order of the room's finding
// table; each run starts on its own block of text numbers.
const Run Findings[] = {
    { 107000, { "Fill the syringe with a medicine first.", "Soak the swab in disinfectant first." } },
    { 107020,
        { "The heart beats strong and even.", "The heartbeat is weak and irregular.",
            "The breathing rasps, with a cough now and then.", "The patient breathes very fast.",
            "The patient has trouble breathing.", "The breathing is shallow, with coughing.",
            "The breathing is faster than it should be." } },
    { 107040,
        { "Nothing hurts where you feel.", "The patient flinches: this hurts.", "The muscles have no strength.",
            "The plumage feels dull and unkempt.", "The patient coughs when you press here.",
            "The patient is undernourished.", "The patient grinds its teeth.", "The coat is dull and unkempt.",
            "The ears stand up stiffly.", "The leg bones do not feel right.", "The legs are stiff and cold.",
            "Feathers come out at a touch." } },
    { 107060,
        { "Nothing unusual to see.", "The foot is inflamed.", "The plumage is dull and frayed.",
            "There are red patches on the skin.", "There are small red spots on the skin.",
            "The skin is red and swollen.", "The plumage is dull and ragged.", "There is a wound on the eye.",
            "A piece of straw has hurt the eye.", "The skin is red and damp.", "Parasites crawl in the coat." } },
    { 107080, { "The temperature is normal.", "The patient has a slight fever.", "The patient has a fever." } },
    { 107100,
        { "The scan shows nothing unusual.", "A blood vessel is blocked.", "The lungs show a disease.",
            "The scan shows an infection.", "The scan shows an inflammation.", "The hoof is poorly supplied with blood.",
            "The tonsils are swollen." } },
    { 107120,
        { "The stool is normal.", "The stool shows too much vitamin E.", "The stool is very watery.",
            "There are worm eggs in the stool." } },
    { 107140, { "The culture grows nothing unusual.", "The culture shows influenza.", "The culture shows bacteria." } },
    { 107160,
        { "The blood values are normal.", "The blood shows worms.", "The blood shows a fungus infection.",
            "The blood shows a mould infection.", "The blood shows influenza.", "The thyroid value is too high.",
            "The blood shows bacteria.", "The blood shows tetanus.", "The blood carries too little oxygen.",
            "The liver is infected.", "The patient lacks calcium.", "The patient lacks vitamin A.",
            "The patient lacks vitamin C.", "The patient lacks vitamin E." } },
};

// By species; both rabbits go by one name of their own.
struct SpeciesName
{
    int id;
    const char* name;
};
// The numbers are written out because they are not consecutive: 110007 and 110008 have no entry
// here, and the rabbits' name lies far from the rest. Dog stands twice because two numbers carry
// that name.
const SpeciesName SpeciesNames[] = { { 110000, "Budgie" }, { 110001, "Cat" }, { 110002, "Cockatoo" },
    { 110003, "Dog" }, { 110004, "Dog" }, { 110005, "Guinea pig" }, { 110006, "Hamster" }, { 110009, "Horse" },
    { 201257, "Rabbit" } };

// The body parts the info bar names under the pointer, by their codes
// from the first text on.
constexpr int FirstBodyPartText = 110020;
// The position in this list is the body part's code: "Front legs" is 110020, "Mouth" 110025 and
// "Back" 110034. Inserting or reordering a name would shift the ones after it onto wrong numbers,
// so a new part belongs at the end.
constexpr const char* BodyPartNames[] = { "Front legs", "Whiskers", "Hind legs", "Belly", "Wings", "Mouth", "Chest",
    "Tail", "Rear", "Nose", "Neck", "Head", "Eyes", "Ears", "Back" };

} // namespace

void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen)
{
    screen("ExitExaminationTreatmentQuery",
        QuitQuery("The examination ends here and the customer takes the patient home unpaid."));
    screen("ExitInpatientTreatmentQuery", QuitQuery("Today's treatment of this inpatient ends unfinished."));
}

void AddTexts(Kit::TextTable& table)
{
    for (const Run& run : Findings) {
        // The count starts afresh for each run, so lengthening one run leaves the numbers of the
        // others unchanged.
        int id = run.firstText;
        for (const char* finding : run.findings)
            table.Add(id++, finding, "examination: finding");
    }
    table.Add(107200, "Not ready yet", "examination: title of an empty instrument's box");
    table.Add(107201, "Finding", "examination: title of a finding's box");
    table.Add(201028, "No room", "examination: title of the no-room box");
    table.Add(201029, "There is no free place for this patient. It goes home with its owner today.",
        "examination: no room for a stationary patient");
    table.Add(300817, "Medicines missing", "examination: title of the missing-medicines box");
    table.Add(300818, "You do not have the medicines this treatment needs. Buy them in town and treat the patient again.",
        "examination: the treatment cannot be done");
    // A bird's beak and legs have numbers of their own, outside the consecutive body parts, so the
    // general "Mouth" and the two pairs of legs keep their wording for the other animals.
    table.Add(400000, "Beak", "examination: a bird's mouth");
    table.Add(400019, "Legs", "examination: a bird's legs");
    for (const SpeciesName& species : SpeciesNames)
        table.Add(species.id, species.name, "species name");
    // Counts on from the first number in step with the list, one number for each name.
    int id = FirstBodyPartText;
    for (const char* part : BodyPartNames)
        table.Add(id++, part, "examination: the body part under the pointer");
}

} // namespace ExaminationMessages
