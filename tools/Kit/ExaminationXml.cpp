/*
 * Writes the treatment room's data as XML text: the diseases of a species, and the screen file
 * with its sprites, drawers, cursors and buttons. Both the disease files and the disease texts
 * come from the one Diseases table, and they agree on text ids because each numbers a species'
 * diseases in table order. The screen file takes sprite rectangles from the atlas and items from
 * the icon list, so instruments and medicines are told apart by index. Sprites are referred to by
 * name, so a cursor's or button's sprite name must match one in the atlas.
 */
#include "tools/Kit/ExaminationXml.h"

#include "Game/Data/AnimalData.h"
#include "tools/Kit/MenuXml.h"

#include <initializer_list>
#include <vector>

namespace Kit {

namespace {

// An examination task: instrument, body part, finding.
struct Finding
{
    // Instrument names here and in Cure are spelled as in the icon list; they are plain strings,
    // so a misspelling is not caught when compiling.
    const char* instrument;
    const char* bodyPart;
    const char* message;
};
// A treatment task: instrument, medicine (empty for none), body part.
struct Cure
{
    const char* instrument;
    // An empty string is still written as an attribute, so a task without a medicine has
    // medicine="" and does not lack it.
    const char* medicine;
    const char* bodyPart;
};
// One disease with its tasks, which are written out in the order listed.
struct SampleDisease
{
    // Must be 0 to 9: DiseaseTexts uses it as an index into an array of DiseaseCatalogueSpecies
    // counters, and 9 stands for the horse.
    int species;
    const char* name;
    const char* location;
    // With 0 the attribute is left out of the file; in the table only "Stationary" diseases have a
    // value above 0.
    int inpatientDays;
    int maximumEarnings;
    // An initializer_list does not own its elements. They last here because the table's entries
    // are initialised directly with braces, which ties the lists' arrays to the lifetime of the
    // table.
    std::initializer_list<Finding> findings;
    std::initializer_list<Cure> cures;
};

// The entries of a species need not stand together, but their order counts: a disease's place is
// the number of earlier entries of its species, and its text ids follow from it. A new disease
// should come after the others of its species, or theirs are renumbered. A species can have ten at
// most, since an eleventh would take the next species' ids.
const SampleDisease Diseases[] = {
    { 0, "Mites", "Ambulant", 0, 40,
        { { "EMagnifyingGlass", "Wings", "EMessageMagnifyingGlassParasites" },
            { "EGlove", "Chest", "EMessageGlovePlumageDullUnkempt" } },
        { { "ETube", "EAntiparasiticOintment", "Wings" } } },
    { 0, "Cold", "Ambulant", 0, 35,
        { { "EStethoscope", "Chest", "EMessageStethoscopeBreathingRapidly" },
            { "EThermometer", "Rear", "EMessageThermometerSlightFever" } },
        { { "ESyringe", "EAntibiotic", "Chest" } } },
    { 1, "Flu", "Ambulant", 0, 60,
        { { "EThermometer", "Rear", "EMessageThermometerFever" },
            { "ESwabBacterialTest", "Nose", "EMessageBacterialTestInfluenza" } },
        { { "ESyringe", "EAntibiotic", "Neck" }, { "EEyeDrops", "", "Eyes" } } },
    { 1, "BrokenLeg", "Stationary", 3, 90,
        { { "EGlove", "FrontLegs", "EMessageGloveLegsBoneProblem" },
            { "EUltrasound", "FrontLegs", "EMessageUltrasoundScannerInflammation" } },
        { { "ESyringe", "EPainkiller", "FrontLegs" } } },
    { 2, "FeatherPlucking", "Therapy", 0, 70,
        { { "EMagnifyingGlass", "Back", "EMessageMagnifyingGlassPlumageDullRagged" },
            { "EBloodTest", "Chest", "EMessageBloodTestVitaminADeficiency" } },
        { { "ESyringe", "EStrengtheningdrug", "Chest" } } },
    { 3, "Worms", "Ambulant", 0, 80,
        { { "EStoolTest", "Rear", "EMessageStoolTestWormEggs" }, { "EGlove", "Abdomen", "EMessageGlovePain" } },
        { { "ESyringe", "EAntiparasitic", "Abdomen" } } },
    { 3, "SplinterInPaw", "Ambulant", 0, 65,
        { { "EMagnifyingGlass", "FrontLegs", "EMessageMagnifyingGlassFootInflammation" } },
        { { "EForceps", "", "FrontLegs" }, { "ETube", "EHealingOintment", "FrontLegs" } } },
    { 4, "EarInfection", "Ambulant", 0, 55,
        { { "EMagnifyingGlass", "Ears", "EMessageMagnifyingGlassRedSwollen" },
            { "ESwabBacterialTest", "Ears", "EMessageBacterialTestBacteria" } },
        { { "ESwab", "EDesinfectant", "Ears" }, { "ETube", "EAntiinflammatoryOintment", "Ears" } } },
    { 5, "Scurvy", "Ambulant", 0, 45,
        { { "EGlove", "Chest", "EMessageGloveCoatDullUnkempt" },
            { "EBloodTest", "Neck", "EMessageBloodTestVitaminCDeficiency" } },
        { { "ESyringe", "EStrengtheningdrug", "Neck" } } },
    { 5, "EyeWound", "Ambulant", 0, 40, { { "EMagnifyingGlass", "Eyes", "EMessageMagnifyingGlassEyeWoundStraw" } },
        { { "EForceps", "", "Eyes" }, { "EEyeDrops", "", "Eyes" } } },
    { 6, "WetTail", "Stationary", 2, 50,
        { { "EThermometer", "Rear", "EMessageThermometerFever" },
            { "EStoolTest", "Rear", "EMessageStoolTestExcessiveWater" } },
        { { "ESyringe", "ESaline", "Abdomen" } } },
    { 7, "OvergrownTeeth", "Ambulant", 0, 45, { { "EGlove", "Mouth", "EMessageGloveGrindingTeeth" } },
        { { "ESyringe", "EPainkiller", "Mouth" } } },
    { 8, "Mange", "Ambulant", 0, 50,
        { { "EMagnifyingGlass", "Back", "EMessageMagnifyingGlassRedPatches" },
            { "EBloodTest", "Neck", "EMessageBloodTestFungusInfection" } },
        { { "ETube", "EAntiparasiticOintment", "Back" } } },
    // From the first day every species can bring a disease that asks for no
    // bought instrument and no free cage.
    { 2, "BeakInjury", "Ambulant", 0, 55, { { "EMagnifyingGlass", "Mouth", "EMessageMagnifyingGlassRedSwollen" } },
        { { "ETube", "EHealingOintment", "Mouth" } } },
    { 6, "SkinMites", "Ambulant", 0, 40,
        { { "EMagnifyingGlass", "Back", "EMessageMagnifyingGlassParasites" },
            { "EGlove", "Back", "EMessageGloveCoatDullUnkempt" } },
        { { "ETube", "EAntiparasiticOintment", "Back" } } },
    { 8, "Cold", "Ambulant", 0, 45,
        { { "EStethoscope", "Chest", "EMessageStethoscopeBreathingRaspyCoughs" },
            { "EThermometer", "Rear", "EMessageThermometerSlightFever" } },
        { { "ESyringe", "EAntibiotic", "Neck" } } },
    // A new game owns no medicine and meets guinea pigs and hamsters first:
    // each has a disease that the free instruments find and the forceps
    // alone cure, the guinea pig's kept in a cage overnight.
    { 5, "ThornInFoot", "Stationary", 1, 70,
        { { "EMagnifyingGlass", "FrontLegs", "EMessageMagnifyingGlassFootInflammation" },
            { "EThermometer", "Rear", "EMessageThermometerSlightFever" } },
        { { "EForceps", "", "FrontLegs" } } },
    { 6, "CheekPouchSplinter", "Ambulant", 0, 60,
        { { "EGlove", "Mouth", "EMessageGlovePain" },
            { "EMagnifyingGlass", "Mouth", "EMessageMagnifyingGlassRedSwollen" } },
        { { "EForceps", "", "Mouth" } } },
    { 9, "Colic", "Stationary", 3, 150,
        { { "EStethoscope", "Abdomen", "EMessageStethoscopeHeartWeakIrregular" },
            { "EUltrasound", "Abdomen", "EMessageUltrasoundScannerBlockedVessel" } },
        { { "ESyringe", "EPainkiller", "Neck" }, { "EMassageball", "", "Back" } } },
    { 9, "Laminitis", "Therapy", 0, 120,
        { { "EUltrasound", "FrontLegs", "EMessageUltrasoundScannerHoofCirculation" },
            { "EGlove", "FrontLegs", "EMessageGloveLegsStiffCold" } },
        { { "ETube", "EAntiinflammatoryOintment", "FrontLegs" } } },
};

// Text ids of the sample's diseases: a description and three symptoms each,
// numbered by species and place.
constexpr int FirstDescriptionText = 301000;
// Each disease has a block of five ids, of which three are used. The highest key, 99, gives 302495
// to 302497, while the descriptions end at 301099, so the two ranges do not meet.
constexpr int FirstSymptomText = 302000;
// The nine species and the horse.
constexpr int DiseaseCatalogueSpecies = 10;

// Builds one disease's element; place counts from 0 within the species and must be the one
// DiseaseTexts arrives at for the same entry.
XmlElement Disease(const SampleDisease& sample, int place)
{
    // ThornInFoot is the third entry of species 5, so its place is 2 and its key 52: its
    // description is text 301052 and its symptoms are 302260 to 302262.
    const int key = sample.species * 10 + place;
    XmlElement disease(sample.name);
    disease.Set("name", sample.name).Set("location", sample.location);
    disease.Set("descriptionTextId", std::to_string(FirstDescriptionText + key));
    disease.Set("firstSymptomTextId", std::to_string(FirstSymptomText + key * 5)).Set("symptomCount", "3");
    if (sample.inpatientDays > 0)
        disease.Set("inpatientDays", std::to_string(sample.inpatientDays));
    disease.Set("maximumEarnings", std::to_string(sample.maximumEarnings));
    XmlElement& examination = disease.Add("ExaminationTasks");
    for (const Finding& finding : sample.findings)
        examination.Add("Task")
            .Set("instrument", finding.instrument)
            .Set("bodyPart", finding.bodyPart)
            .Set("message", finding.message);
    XmlElement& treatment = disease.Add("TreatmentTasks");
    for (const Cure& cure : sample.cures)
        treatment.Add("Task")
            .Set("instrument", cure.instrument)
            .Set("medicine", cure.medicine)
            .Set("bodyPart", cure.bodyPart);
    return disease;
}

// The name texts of the instruments, by their place in the icons.
constexpr int InstrumentTexts[] = { 104000, 104001, 104002, 104003, 104004, 104005, 104011, 104010, 104007, 104008,
    104006, 104009, 300714, 104012 };
// The first eight icons, EStethoscope to EBloodTest, go into the examination drawer; the other
// six, from ESyringe on, go into the treatment drawer. Reordering the icons moves items between
// the drawers and also pairs them with the wrong entries of InstrumentTexts.
constexpr int ExaminationInstrumentCount = 8;
constexpr int InstrumentCount = InstrumentIconCount;
// The ointments lead the medicines in the icon list, so the medicines that can fill a syringe
// begin at 14 + 4 = 18.
constexpr int OintmentCount = 4;
constexpr int MedicineCount = MedicineIconCount;

// Adds a drawer item whose name, sprite and message are all the icon's name. A textId of 0 means
// no name text, and the attribute is then left out. The returned reference is to the item inside
// the section.
XmlElement& Item(XmlElement& section, const ExaminationIcon& icon, int textId)
{
    XmlElement& item = section.Add("Item").Set("name", icon.name).Set("sprite", icon.name).Set("message", icon.name);
    if (textId != 0)
        item.Set("textid", std::to_string(textId));
    return item.Set("state", "EStateDeSelected");
}

void Cursor(XmlElement& section, const std::string& name, const std::string& sprite)
{
    section.Add("Cursor").Set("name", name).Set("sprite", sprite).Set("type", "EStatic");
}

// The rectangle covers frame 0 alone; the other frames lie to its right and are given by their
// number. The number of frames and the anchor are written only when they differ from one frame and
// a top-left anchor.
void Sprite(XmlElement& group, const AtlasSprite& sprite)
{
    XmlElement& element = group.Add("SizeableFrameSprite")
                              .Set("name", sprite.name)
                              .Set("rectX", std::to_string(sprite.x))
                              .Set("rectY", std::to_string(sprite.y))
                              .Set("rectWidth", std::to_string(sprite.width))
                              .Set("rectHeight", std::to_string(sprite.height));
    if (sprite.frames > 1)
        element.Set("numFrames", std::to_string(sprite.frames));
    if (sprite.centred)
        element.Set("anchorX", "1").Set("anchorY", "1");
}

} // namespace

// The menu buttons with their sprites and x positions; they share the height ButtonRow. The name
// also serves as the button's message. The atlas has a sprite but_tutorial as well, which is not
// among these.
const std::vector<ExaminationButton>& ExaminationButtons()
{
    static const std::vector<ExaminationButton> buttons = { { "EInstrumentsDrawer", "but_instruments", 40 },
        { "EMedicinesDrawer", "but_medicines", 120 }, { "EFiles", "but_files", 200 }, { "EQuit", "but_quit", 720 } };
    return buttons;
}

// An index from SpeciesCount up gives "Horse", so GetSpeciesKey is asked only for the species
// below it.
std::string SpeciesKey(int species)
{
    return species < AnimalData::SpeciesCount ? AnimalData::GetSpeciesKey(species) : "Horse";
}

// The place advances only on entries of the wanted species, which matches the counter DiseaseTexts
// keeps per species. A species with no entries still gives a file, with an empty list.
std::string DiseaseFile(int species)
{
    XmlElement root("Diseases");
    XmlElement& list = root.Add(SpeciesKey(species));
    int place = 0;
    for (const SampleDisease& sample : Diseases) {
        if (sample.species == species)
            list.Add(Disease(sample, place++));
    }
    return root.Text();
}

namespace {

// "ThornInFoot" as "Thorn in foot".
std::string InWords(const char* name)
{
    // The first letter stays as it is because words is still empty then; each later capital gets a
    // space before it and becomes lower case. Two capitals in a row would give two words.
    std::string words;
    for (const char* c = name; *c != '\0'; ++c) {
        const bool capital = *c >= 'A' && *c <= 'Z';
        if (capital && !words.empty())
            words += ' ';
        words += capital && !words.empty() ? char(*c - 'A' + 'a') : *c;
    }
    return words;
}

// Every disease gets these same three sentences. Their number is repeated in the symptomCount
// attribute and in the loop of DiseaseTexts, so the three must change together.
constexpr const char* Symptoms[] = { "It has not been itself since yesterday.", "It is off its food and keeps still.",
    "Something is wrong with it; please have a look." };

} // namespace

std::vector<DiseaseText> DiseaseTexts()
{
    std::vector<DiseaseText> texts;
    // One counter per species, all starting at 0, lets a single pass give each entry the place
    // that DiseaseFile gives it.
    int places[DiseaseCatalogueSpecies] = {};
    for (const SampleDisease& sample : Diseases) {
        const int key = sample.species * 10 + places[sample.species]++;
        texts.push_back({ FirstDescriptionText + key, InWords(sample.name) });
        for (int s = 0; s < 3; ++s)
            texts.push_back({ FirstSymptomText + key * 5 + s, Symptoms[s] });
    }
    return texts;
}

// Builds the whole screen file from the atlas, the icons and the buttons. The drawers' loops and
// the cursors' loops walk the same icon list with the same bounds, so a change to its order or
// counts affects them all.
std::string ExaminationScreenFile()
{
    const std::vector<ExaminationIcon>& icons = ExaminationIcons();
    XmlElement root("ExaminationTreatment");
    XmlElement& group = root.Add("Sprites").Add("Group").Set("texture", IconAtlas);
    for (const AtlasSprite& sprite : ExaminationAtlas())
        Sprite(group, sprite);
    XmlElement& examination = root.Add("ExaminationInstrumentsDrawer");
    // Both drawers are held while items are added to either, so XmlElement::Add must leave
    // references to earlier children valid.
    XmlElement& treatment = root.Add("TreatmentInstrumentsDrawer");
    for (int i = 0; i < InstrumentCount; ++i)
        Item(i < ExaminationInstrumentCount ? examination : treatment, icons[size_t(i)], InstrumentTexts[i]);
    XmlElement& medicines = root.Add("MedicinesDrawer");
    // Medicines follow the instruments in the icon list, at 14 to 27; they pass 0 and so get no
    // textid.
    for (int i = InstrumentCount; i < InstrumentCount + MedicineCount; ++i)
        Item(medicines, icons[size_t(i)], 0);

    // The instruments' cursors, the ointment tubes, the loaded swab, hands
    // up to the 26th, the default cursor, then the loaded syringes; each
    // a sprite of its own, never a drawer item's.
    XmlElement& cursors = root.Add("Cursors");
    // The cursor is named after the instrument itself, and only its sprite has the "_cursor"
    // ending.
    for (int i = 0; i < InstrumentCount; ++i)
        Cursor(cursors, icons[size_t(i)].name, CursorSpriteOf(icons[size_t(i)].name));
    for (const char* tube :
        { "EAntiparasitic_ointment", "EHealing_ointment", "EAntiinflammatory_ointment", "EDewormer_ointment" })
        Cursor(cursors, tube, tube);
    Cursor(cursors, "EDesinfectantSwab", "EDesinfectantSwab");
    // The 14 instruments, 4 tubes and the swab fill cursors 0 to 18; the hands EHand19 to EHand24
    // fill up to 24, so that EDefault is number 25, the 26th. If the count of instruments or
    // ointments changes, the number of hands adjusts and EDefault keeps its place.
    for (int hand = InstrumentCount + OintmentCount + 1; hand < 25; ++hand)
        Cursor(cursors, "EHand" + std::to_string(hand), "EHand");
    Cursor(cursors, "EDefault", "EHand");
    // Runs from 18 to 26, nine medicines, leaving out the four ointments before them and the
    // disinfectant after them. With EDefault at 25, the loaded syringes are cursors 26 to 34. The
    // atlas makes its syringe sprites over the same range, so both loops must be changed together.
    for (int i = InstrumentCount + OintmentCount; i < InstrumentCount + MedicineCount - 1; ++i) {
        const std::string loaded = std::string(icons[size_t(i)].name) + "_syringe";
        Cursor(cursors, loaded, loaded);
    }

    XmlElement& buttons = root.Add("MenuButtons");
    for (const ExaminationButton& button : ExaminationButtons()) {
        buttons.Add("Button")
            .Set("name", button.name)
            .Set("sprite", button.sprite)
            .Set("message", button.name)
            .Set("xpos", std::to_string(button.x))
            .Set("ypos", std::to_string(ButtonRow))
            .Set("state", "EStateDeSelected");
    }
    return root.Text();
}

} // namespace Kit
