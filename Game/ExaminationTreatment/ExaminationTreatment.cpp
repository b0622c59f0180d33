/*
 * Makes the room's tools once, builds the clickable screen from the parsed file, and turns clicks
 * on instruments and medicines into a cursor sprite, an inventory change and a loaded tool. The
 * shared state is the selected pointer: SelectInstrument sets it, PutBack clears it, and
 * SelectMedicine either replaces it with the tube or needs the syringe or swab to be in it
 * already. Tools are reached by their Tool index, so the parallel tables here must keep that
 * order. LoadScreen comes before any use of the help button, and SetPatient before the billboards
 * and splinter are placed, as both depend on the species.
 */
#include "Game/ExaminationTreatment/ExaminationTreatment.h"

#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/BillboardManager.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/ExaminationTables.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentBloodTest.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentEyeDrops.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentForceps.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentGlove.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentMagnifyingGlass.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentMassageBall.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentStethoscope.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentStoolTest.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentSwab.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentSwabBacterialTest.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentSyringe.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentThermometer.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentTube.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentUltrasound.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/Text/TextManager.h"

#include <cstring>

namespace {

// The cursor sprite that a selected instrument sets to its first frame.
constexpr const char* FirstFrameInstruments[] = { "EGlove", "EBloodTest", "EForceps" };

struct Ointment
{
    const char* name;
    const char* cursor;
};
// An ointment needs a row here as well as in the medicine table: without one, SelectMedicine falls
// through to its syringe check, which a tube medicine fails, and the click does nothing.
constexpr Ointment Ointments[] = {
    { "EAntiparasiticOintment", "EAntiparasitic_ointment" },
    { "EHealingOintment", "EHealing_ointment" },
    { "EAntiinflammatoryOintment", "EAntiinflammatory_ointment" },
    { "EDewormerOintment", "EDewormer_ointment" },
};

// The help texts of each instrument, by the room's order.
struct Help
{
    int title;
    int body;
};
// Indexed by Tool, and the ids do not rise with it, so reordering the enum means reordering these
// rows. Tube, at index 8, gets title 300714 and body 300725.
constexpr Help Helps[ExaminationTreatment::ToolCount] = {
    { 104000, 300621 }, { 104001, 300622 }, { 104002, 300623 }, { 104003, 300624 }, { 104005, 300626 },
    { 104011, 300627 }, { 104010, 300628 }, { 104007, 300706 }, { 300714, 300725 }, { 104008, 300722 },
    { 104006, 300704 }, { 104009, 300723 }, { 104004, 300625 }, { 104012, 300724 },
};
constexpr int HelpCommonText = 400077;
constexpr int HelpClosingText = 300620;

// Where the splinter sits, by species (the last row is the horse's).
struct SplinterPlace
{
    int kind;
    float maximumDistance;
    // Passed to FindBone whole; a name with a bar in it is not split here.
    const char* bone;
    // In the bone's own space; GetSplinterAnchor carries it out to the world.
    Vector3 offset;
};
constexpr int HorseRow = AnimalData::SpeciesCount;
const SplinterPlace SplinterPlaces[AnimalData::SpeciesCount + 1] = {
    { 1, 1.0f, "bjHead", Vector3(-0.007f, 0.009f, 0.007f) },
    { 1, 1.0f, "bjLowerleg_L|bjFoot_L", Vector3(-0.025f, 0.0f, 0.0f) },
    { 1, 1.0f, "bjHead", Vector3(-0.02f, 0.029f, 0.02f) },
    { 1, 2.0f, "bjLowerleg_L|bjFoot_L", Vector3(0.0f, 0.0f, 0.0f) },
    { 1, 1.0f, "bjLowerleg_L", Vector3(-0.027f, 0.0f, -0.003f) },
    { 0, 0.5f, "bjHead", Vector3(-0.022f, 0.01f, -0.013f) },
    { 0, 0.4f, "bjHead", Vector3(0.0f, 0.009f, -0.021f) },
    { 0, 1.0f, "bjHead", Vector3(-0.025f, 0.014f, 0.041f) },
    { 0, 1.0f, "bjHead", Vector3(-0.025f, 0.014f, 0.041f) },
    { 1, 10.0f, "bjFoot1_L|bjToe1_L", Vector3(-0.043f, -0.036f, 0.064f) },
};

// Any species outside the table gets the horse's row, so -1 reads SplinterPlaces[HorseRow] and no
// index is out of range.
const SplinterPlace& PlaceOf(int species)
{
    return species >= 0 && species < AnimalData::SpeciesCount ? SplinterPlaces[species] : SplinterPlaces[HorseRow];
}

// Taking the array by reference lets N be deduced, so a table can grow without a count to
// maintain. The name must not be null.
template <size_t N>
bool Among(const char* name, const char* const (&names)[N])
{
    for (const char* candidate : names) {
        if (std::strcmp(candidate, name) == 0)
            return true;
    }
    return false;
}

} // namespace

ExaminationTreatment::ExaminationTreatment()
    : progressBar(std::make_unique<ProgressBar>())
    , billboards(std::make_unique<BillboardManager>())
    , splinter(std::make_unique<Splinter>())
{
    for (auto& drawer : drawers)
        drawer = std::make_unique<Drawer>();
    // The two instrument drawers select and deselect; the medicines only
    // report their clicks.
    drawers[ExaminationScreenFile::ExaminationInstruments]->SetTogglesSelection(true);
    drawers[ExaminationScreenFile::TreatmentInstruments]->SetTogglesSelection(true);
    // Has to come after the bar, billboards and splinter exist, since the tools are given raw
    // pointers to them. Those members are also declared before the instruments, so the tools are
    // destroyed first and never outlive what they point to.
    MakeInstruments();
}

// Defined here, where the owned types are complete; the header only declares them, and unique_ptr
// cannot delete an incomplete type.
ExaminationTreatment::~ExaminationTreatment() = default;

int ExaminationTreatment::GetMedicineItem(const char* name)
{
    const ExaminationTables::Medicine* medicine = ExaminationTables::FindMedicine(name);
    return medicine != nullptr ? medicine->item : DisinfectantItem;
}

void ExaminationTreatment::MakeInstruments()
{
    // The position of each tool must equal its Tool value: the casts to InstrumentTube,
    // InstrumentSwab, InstrumentSyringe and InstrumentForceps are unchecked and rely on it.
    instruments = {
        std::make_unique<InstrumentStethoscope>(),
        std::make_unique<InstrumentGlove>(),
        std::make_unique<InstrumentMagnifyingGlass>(),
        std::make_unique<InstrumentThermometer>(),
        std::make_unique<InstrumentStoolTest>(),
        std::make_unique<InstrumentSwabBacterialTest>(),
        std::make_unique<InstrumentBloodTest>(),
        std::make_unique<InstrumentSyringe>(),
        std::make_unique<InstrumentTube>(),
        std::make_unique<InstrumentForceps>(),
        std::make_unique<InstrumentSwab>(),
        std::make_unique<InstrumentMassageBall>(),
        std::make_unique<InstrumentUltrasound>(),
        std::make_unique<InstrumentEyeDrops>(),
    };
    // In the same order as the instruments above. SelectInstrument finds a tool by this name, so a
    // swapped pair would hand out the wrong tool.
    static constexpr const char* KindNames[ToolCount] = { InstrumentStethoscope::KindName, InstrumentGlove::KindName,
        InstrumentMagnifyingGlass::KindName, InstrumentThermometer::KindName, InstrumentStoolTest::KindName,
        InstrumentSwabBacterialTest::KindName, InstrumentBloodTest::KindName, InstrumentSyringe::KindName,
        InstrumentTube::KindName, InstrumentForceps::KindName, InstrumentSwab::KindName,
        InstrumentMassageBall::KindName, InstrumentUltrasound::KindName, InstrumentEyeDrops::KindName };
    for (int i = 0; i < ToolCount; ++i) {
        Instrument& instrument = *instruments[size_t(i)];
        instrument.SetProgressBar(progressBar.get());
        instrument.SetCursor(&cursor);
        if (i == Tube || i == Swab || i == EyeDrops)
            instrument.SetBillboardManager(billboards.get());
        instrument.SetKindName(KindNames[i]);
        // Last in the loop, so that the tool already has its bar, cursor and name when it resets.
        instrument.Reset();
    }
    static_cast<InstrumentForceps&>(*instruments[Forceps]).SetSplinter(splinter.get());
}

// ---- the screen -----------------------------------------------------------------------

void ExaminationTreatment::LoadScreen(const char* path)
{
    // The result is not checked: after a failed read the lists are empty, and BuildScreen still
    // makes the help button, with a null sprite.
    screen.Load(path);
    BuildScreen();
}

// Leaves the position to the caller: a drawer lays its items out, a button is placed from its
// record. The sprite may be null and stays owned by the screen file object.
std::unique_ptr<ClickableItem> ExaminationTreatment::MakeItem(
    const ExaminationScreenFile::Item& record, SizeableFrameSprite* sprite)
{
    auto item = std::make_unique<ClickableItem>();
    item->SetSprite(sprite);
    item->SetName(record.name);
    item->SetMessage(record.message);
    item->SetTextId(record.textId);
    // The number passes through unconverted, so the item's own state values have to agree with
    // ExaminationScreenFile::ItemState.
    item->SetState(record.state);
    return item;
}

// Adds to what is there and clears nothing, so a second call would append every menu button again.
void ExaminationTreatment::BuildScreen()
{
    for (int d = 0; d < ExaminationScreenFile::DrawerCount; ++d) {
        for (const ExaminationScreenFile::Item& record : screen.GetDrawerItems(ExaminationScreenFile::Drawer(d))) {
            SizeableFrameSprite* sprite = screen.FindSprite(record.sprite.CStr());
            // Drawer icons are centred on their place.
            if (sprite != nullptr)
                sprite->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
            // After release() the room holds no owning pointer to the item; from here on it is
            // reached through the drawer.
            drawers[size_t(d)]->AddItem(MakeItem(record, sprite).release());
        }
        drawers[size_t(d)]->Layout();
    }
    for (const ExaminationScreenFile::Cursor& entry : screen.GetCursors())
        cursor.AddEntry(entry.name, screen.FindSprite(entry.sprite.CStr()), entry.type);
    for (const ExaminationScreenFile::Item& record : screen.GetMenuButtons()) {
        menuButtons.push_back(MakeItem(record, screen.FindSprite(record.sprite.CStr())));
        menuButtons.back()->SetPosition(float(record.x), float(record.y));
    }
    // The help button is not in the file's lists, so a record is made up for it and goes through
    // MakeItem like the others. The state must be set, because a fresh record is InActive.
    ExaminationScreenFile::Item help;
    help.name = HelpButtonName;
    help.message = HelpButtonName;
    help.state = ExaminationScreenFile::DeSelected;
    helpButton = MakeItem(help, screen.FindSprite(HelpButtonSprite));
    helpButton->SetPosition(HelpButtonX, HelpButtonY);
    // Comes after the entries are added, so the cursor starts out with its sprites in place.
    cursor.Reset();
}

// ---- choosing tools -------------------------------------------------------------------

void ExaminationTreatment::SelectInstrument(const char* name)
{
    if (name == nullptr) {
        PutBack();
        return;
    }
    // The instrument's name is also the name of its cursor entry, so the screen file has to use
    // the same word for both.
    cursor.SelectSprite(name);
    if (Among(name, FirstFrameInstruments))
        cursor.SetFrame(0);
    // Eye drops are used up on being picked up, as no medicine click follows that could do it.
    if (std::strcmp(name, InstrumentEyeDrops::KindName) == 0)
        GameData::Instance()->RemoveItem(EyeDropsItem);
    // The tube comes with an ointment, not from a drawer.
    for (int i = 0; i < ToolCount; ++i) {
        if (i != Tube && instruments[size_t(i)]->GetKindName() == name)
            selected = instruments[size_t(i)].get();
    }
    if (selected != nullptr)
        selected->Reset();
}

void ExaminationTreatment::PutBack()
{
    Drawer& examination = *drawers[ExaminationScreenFile::ExaminationInstruments];
    Drawer& treatment = *drawers[ExaminationScreenFile::TreatmentInstruments];
    const Instrument* tool = selected;
    // Only these six tools and the tube have their drawer items set back here; for the other seven
    // just the cursor and the selection change. With nothing selected, no branch matches, as every
    // tool pointer is non-null.
    if (tool == instruments[StoolTest].get() || tool == instruments[BloodTest].get()
        || tool == instruments[SwabBacterialTest].get())
        examination.SetItemState(tool->GetKindName(), ClickableItem::DeSelected);
    else if (tool == instruments[Syringe].get() || tool == instruments[Swab].get() || tool == instruments[EyeDrops].get())
        treatment.SetItemState(tool->GetKindName(), ClickableItem::DeSelected);
    else if (tool == instruments[Tube].get()) {
        // The selection tells that the tube is in hand but not with which ointment, so all four
        // items are set back.
        for (const Ointment& ointment : Ointments)
            drawers[ExaminationScreenFile::Medicines]->SetItemState(ointment.name, ClickableItem::DeSelected);
    }
    cursor.Reset();
    selected = nullptr;
}

// Tries ointments first, then the disinfectant, then syringe medicines. An ointment works whatever
// is selected; the others do nothing unless their tool is in hand, and then nothing is taken from
// the inventory.
void ExaminationTreatment::SelectMedicine(const char* name)
{
    for (const Ointment& ointment : Ointments) {
        if (std::strcmp(ointment.name, name) != 0)
            continue;
        cursor.SelectSprite(ointment.cursor);
        cursor.SetFrame(0);
        auto& tube = static_cast<InstrumentTube&>(*instruments[Tube]);
        selected = &tube;
        // Reset before Load, so that clearing the old use cannot touch the new ointment.
        // EHealingOintment shows the cursor EHealing_ointment and loads item 123.
        tube.Reset();
        // The tube uses the unit up on its first frame of use.
        tube.Load(name, GetMedicineItem(name));
        return;
    }
    if (std::strcmp(name, "EDesinfectant") == 0) {
        // Returns whether or not the swab is selected, so the disinfectant never reaches the
        // syringe check.
        if (selected == instruments[Swab].get())
            FillWith("EDesinfectantSwab", name, Swab);
        return;
    }
    const ExaminationTables::Medicine* medicine = ExaminationTables::FindMedicine(name);
    // The table check keeps tube and swab medicines out of the syringe. EPainkiller passes it,
    // shows the cursor EPainkiller_syringe and consumes item 129.
    if (medicine != nullptr && selected == instruments[Syringe].get()
        && std::strcmp(medicine->instrument, InstrumentSyringe::KindName) == 0)
        FillWith((String(name) + "_syringe").CStr(), name, Syringe);
}

// The caller has checked that the tool is selected; any value other than Swab is treated as the
// syringe.
void ExaminationTreatment::FillWith(const char* cursorSprite, const char* medicine, int tool)
{
    GameData::Instance()->RemoveItem(GetMedicineItem(medicine));
    cursor.SelectSprite(cursorSprite);
    // The last frame is asked for after the sprite is chosen, because it depends on that sprite.
    // The filling is shown by playing the frames backwards, from last to first, over
    // FillAnimation.
    cursor.SetFrame(cursor.GetLastFrame());
    cursor.AnimateToFirstFrame(FillAnimation);
    if (tool == Swab)
        static_cast<InstrumentSwab&>(*instruments[Swab]).Load(medicine);
    else
        static_cast<InstrumentSyringe&>(*instruments[Syringe]).Load(medicine);
}

void ExaminationTreatment::ShowInstrumentHelp()
{
    for (int i = 0; i < ToolCount; ++i) {
        // Each tool is a separate object, so at most one matches and one box opens; with nothing
        // selected none does.
        if (selected != instruments[size_t(i)].get())
            continue;
        TextManager* texts = TextManager::Instance();
        const String body = texts->GetText(Helps[i].body) + "<br><br>" + texts->GetText(HelpCommonText) + "<br><br>"
            + texts->GetText(HelpClosingText);
        MessageBoxManager::Instance()->ShowGenericMessageBox(body, texts->GetText(Helps[i].title), 0, 9);
        // Only ever set here; whoever handles the box's closing must clear it through
        // SetMessageBoxOpen.
        messageBoxOpen = true;
    }
}

// ---- the patient ----------------------------------------------------------------------

void ExaminationTreatment::SetPatient(int species, Anim::SinewModel* model)
{
    patientSpecies = species;
    // Kept as a plain pointer and not owned, so the model must live until another, or null, is
    // set.
    patientModel = model;
}

void ExaminationTreatment::SetupBillboards()
{
    const bool bigDog = patientSpecies == int(Species::DogBig);
    // The same range test as PlaceOf: -1 and anything past the table count as the horse. A horse
    // gets side 64 and 10, a big dog 96 and 2, the rest 64 and 2.
    const bool horse = patientSpecies < 0 || patientSpecies >= AnimalData::SpeciesCount;
    const float side = bigDog ? 96.0f : 64.0f;
    billboards->SetBillboardSize(Vector2(side, side), horse ? 10.0f : 2.0f);
}

void ExaminationTreatment::ShowSplinter()
{
    const SplinterPlace& place = PlaceOf(patientSpecies);
    // The anchor is worked out once, from the bone matrix at the time of the call.
    splinter->Show(place.kind, GetSplinterAnchor(), place.maximumDistance);
}

// Goes from bone space through the bone's matrix, then through the model's world transform.
// Without a model or skeleton the bare offset is returned, and a model with no transform gives the
// point as the bone matrix left it.
Vector3 ExaminationTreatment::GetSplinterAnchor() const
{
    const SplinterPlace& place = PlaceOf(patientSpecies);
    if (patientModel == nullptr || patientModel->GetSkeleton() == nullptr)
        return place.offset;
    // A model without the bone anchors on its first.
    const int found = patientModel->GetSkeleton()->FindBone(place.bone);
    Matrix4 bone;
    patientModel->GetBoneMatrix(found >= 0 ? found : 0, bone);
    Vector3 onBone;
    bone.TransformPoint(onBone, place.offset);
    Vector3 inWorld = onBone;
    if (const Matrix4* world = patientModel->GetTransform())
        world->TransformPoint(inWorld, onBone);
    return inWorld;
}
