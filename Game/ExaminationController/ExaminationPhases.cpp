// The case's frame and its messages: the phases from the patient file
// through the examination and the treatment to the report, the pointing at
// the patient, and the matching of what an instrument did against the
// case's tasks.
#include "Game/ExaminationController/BodyPartGroups.h"
#include "Game/ExaminationController/ExaminationController.h"

#include "Game/Characters/PickableGameModel.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/BillboardManager.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Disease.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/ExaminationTables.h"
#include "Game/ExaminationTreatment/Instruments/Instrument.h"
#include "Game/ExaminationTreatment/Marker.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Game/Horses/Horse.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/SkyDome.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sprites/SerializableImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cstring>

namespace {

// The forceps are told apart by this kind name rather than by address, because tasks store their
// instrument as text and the same name must match both.
constexpr const char* ForcepsName = "EForceps";
// The finding texts' titles: the two empty-instrument messages, then all
// the others.
constexpr int EmptyInstrumentTitle = 107200;
constexpr int FindingTitle = 107201;
constexpr int MissingMedicinesTitle = 300817;
constexpr int MissingMedicinesBody = 300818;
constexpr int BirdLegsText = 400019;
constexpr int BeakText = 400000;
constexpr int OwnsStoolTest = DiseaseCatalogue::StoolTestItem;
constexpr int OwnsBloodTest = DiseaseCatalogue::BloodTestItem;
constexpr int OwnsMassageBall = DiseaseCatalogue::MassageBallItem;
constexpr int HorsePantCount = 6;
// The part under the cursor is no target.
const Color WrongPartColor(185, 16, 16, 255);

// Ownership here means at least one in stock: a count of 0 makes the item unavailable, and nothing
// is deducted by asking.
bool Owns(int item)
{
    return GameData::Instance()->GetItemCount(item) > 0;
}

void Play(const char* sound)
{
    SoundEngine::Instance()->PlaySound(sound);
}

// Compares exactly, case included. It serves for message names, instrument kinds and button names
// alike, whatever the parameter is called.
bool Is(const String& name, const char* message)
{
    return std::strcmp(name.CStr(), message) == 0;
}

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

} // namespace

// ---- the frame ----------------------------------------------------------------------

bool ExaminationController::Update(float dt)
{
    patientFile.Update(dt);
    const Input input = ReadInput();
    PutBackOnSecondary(input);
    UpdateHorsePanting(dt);
    StepView(input);
    // StepView above has already used last frame's value. The flag now goes back to true and the
    // phase may lower it again, so a phase that blocks turning has to do so on each frame it runs.
    // Leaving restores the old value because no phase runs to set it.
    const bool viewsBefore = viewsAllowed;
    viewsAllowed = true;
    if (phase == Leave) {
        viewsAllowed = viewsBefore;
        return false;
    }
    RunPhase(dt);
    // Until the forceps take hold of it, the splinter is put back on its anchor each frame, so it
    // follows the patient. Once grabbed, its position is left alone here.
    if (hasForcepsTask && !GetSplinter().IsGrabbed())
        GetSplinter().SetPosition(GetSplinterAnchor());
    // Ends the press before the menu bar and the pointing read the flag; a later reset would keep
    // the bar locked for one more frame after release.
    if (!input.held)
        pressActive = false;
    UpdateMenuBar(dt, input);
    // The work phases switch the help button on without looking at the hand. This check comes
    // after RunPhase so that an empty hand hides it again before it is updated.
    if (GetSelectedInstrument() == nullptr)
        GetHelpButton().SetState(ClickableItem::Invisible);
    GetHelpButton().Update(dt, true);
    if (PickableGameModel* model = GetPatientModel())
        model->Update(dt);
    // Cleared each frame, so outside the two work phases, or with the cursor off the patient, the
    // instrument is given Unknown instead of a stale part.
    pointedPart = BodyPart::Unknown;
    if ((phase == ExaminationWork || phase == TreatmentWork) && GetSelectedInstrument() != nullptr)
        Point(input);
    if (overMenu || markerBusy)
        infoText = String();
    // While a finding is on screen the press counts as used, and it stays so after the box closes
    // until the button is released. Otherwise the click that dismisses the box would also apply
    // the instrument.
    if (IsMessageBoxOpen()) {
        clickConsumed = true;
        if (!MessageBoxManager::Instance()->IsMessageBoxOpen())
            SetMessageBoxOpen(false);
    }
    UseInstrument(dt, input);
    // The names sit one place on from the mode number, so mode 1 reads entry 2. Reordering the
    // table or the modes has to keep that offset.
    modeName = ModeNames[GetMode() + 1];
    GetProgressBar().Update(dt);
    mistakeIndicator->Update(dt);
    GetCursor().Update(dt);
    GetBillboards().Update(dt);
    if (hasForcepsTask)
        GetSplinter().Update(dt);
    UpdateMarker(dt);
    // The shortage was found when the file was told to close. The box waits until the file has
    // really closed, then the case goes to the report as aborted. Clearing the flag keeps the box
    // from coming up again on the next frame.
    if (stockMissing && patientFile.IsClosed()) {
        MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(MissingMedicinesBody, MissingMedicinesTitle, 0, 9);
        stockMissing = false;
        aborted = true;
        phase = Report;
    }
    // Cleared after UseInstrument, so the frame in which the button is released is still covered
    // by the consumed click. Clearing it earlier would let the instrument see that release.
    if (!input.held)
        clickConsumed = false;
    UpdateRoom(dt);
    realTime += dt;
    return true;
}

ExaminationController::Input ExaminationController::ReadInput() const
{
    InputController* controller = InputController::Instance();
    Input input;
    // Two coordinates are kept: the raw pixel is used for picking the patient, while the converted
    // copy is tested against the menu bar, which works in virtual screen units.
    input.pixel = Vector2(controller->GetValue(GameAction::PointerX, 0), controller->GetValue(GameAction::PointerY, 0));
    input.pointer = input.pixel;
    SpriteManager::Instance()->PixelToVirtual(input.pointer);
    input.held = controller->GetValue(GameAction::PrimaryButton, 0) != 0.0f;
    input.secondary = controller->GetValue(GameAction::SecondaryButton, 0) != 0.0f;
    input.viewLeft = controller->GetValue(GameAction::MenuLeft, 0) != 0.0f;
    input.viewRight = controller->GetValue(GameAction::MenuRight, 0) != 0.0f;
    return input;
}

// Tells which instruments leave the hand after one use or on a secondary click. It compares
// addresses with the controller's own instruments, so a null pointer simply gives false. The
// others are reset and stay in the hand.
bool ExaminationController::PutsBackAfterUse(const Instrument* instrument) const
{
    for (const int tool : { StoolTest, BloodTest, SwabBacterialTest, Syringe, Tube, Swab, EyeDrops }) {
        if (instrument == &GetInstrument(tool))
            return true;
    }
    return false;
}

void ExaminationController::PutBackOnSecondary(const Input& input)
{
    Instrument* instrument = GetSelectedInstrument();
    if (instrument == nullptr) {
        GetCursor().pinned = false;
        return;
    }
    // A secondary click is ignored while the primary button is held, so an instrument cannot be
    // dropped in the middle of a press.
    if (input.held || !input.secondary)
        return;
    if (PutsBackAfterUse(instrument))
        SelectInstrument(nullptr);
    else
        instrument->Reset();
    GetProgressBar().Reset();
    GetCursor().pinned = false;
    infoText = String();
}

void ExaminationController::UpdateHorsePanting(float dt)
{
    if (!isHorse)
        return;
    pantTimer -= dt;
    if (pantTimer > 0.0f)
        return;
    Play(String::FromFormat("horsePant0%d", RandomRange(1, HorsePantCount + 1)).CStr());
    const BehaviourParameter* behaviour = BehaviourParameter::Instance();
    const float low = behaviour->animalNextIdleTimeMin;
    // The upper bound is raised to the lower one, so a bad pair of settings cannot give a negative
    // span. With a minimum of 8 and a maximum of 5, high becomes 8, the span 0 and the next pant
    // comes after 8.
    const float high = std::max(low, behaviour->animalNextIdleTimeMax);
    pantTimer = low + RandomFloat() * (high - low);
}

void ExaminationController::StepView(const Input& input)
{
    if (!viewsAllowed || input.held)
        return;
    // The views form a ring. Right counts down and left counts up: with four views, right from 0
    // gives 3 and left from 3 gives 0. If both are pressed, right wins.
    if (input.viewRight)
        SetView(viewIndex - 1 < 0 ? ViewCount - 1 : viewIndex - 1);
    else if (input.viewLeft)
        SetView(viewIndex + 1 >= ViewCount ? 0 : viewIndex + 1);
}

// Derives the mode from the phase number by ranges, so the order of the phase values matters. The
// limits 8 and 20 also appear in PhaseTasks, and 8 in GetFinding; a phase inserted in the list
// means changing them together.
int ExaminationController::GetMode() const
{
    if (phase <= StartupFile)
        return StartupMode;
    if (phase <= 8)
        return ExaminationMode;
    if (phase <= 20)
        return TreatmentMode;
    return ReportMode;
}

// ---- the phases ---------------------------------------------------------------------

const ExaminationController::DrawerPhases* ExaminationController::FindDrawerPhases(int phase)
{
    static constexpr DrawerPhases Drawers[] = {
        { ExaminationScreenFile::ExaminationInstruments, ExaminationDrawerOpening, ExaminationWork },
        { ExaminationScreenFile::TreatmentInstruments, TreatmentDrawerOpening, TreatmentWork },
        { ExaminationScreenFile::Medicines, MedicinesDrawerOpening, TreatmentWork },
    };
    for (const DrawerPhases& drawer : Drawers) {
        if (phase >= drawer.opening && phase <= drawer.opening + 2)
            return &drawer;
    }
    return nullptr;
}

// Called once a frame, so a phase's body repeats until something changes the phase. Drawer phases
// are taken out first because one routine serves the three drawers; the rest go through the
// switch.
void ExaminationController::RunPhase(float dt)
{
    if (const DrawerPhases* drawer = FindDrawerPhases(phase)) {
        RunDrawerPhase(dt, *drawer);
        return;
    }
    switch (phase) {
    case StartupFile:
    case ExaminationFile:
        RunFilePhase(PatientFileSheet::ExaminationPage);
        break;
    case Examining: {
        Enable(InstrumentsButton, true);
        Enable(QuitButton, true);
        Enable(MedicinesButton, false);
        HideHelp();
        Drawer& drawer = GetDrawer(ExaminationScreenFile::ExaminationInstruments);
        drawer.ResetItems();
        drawer.HideInstantly();
        drawer.Update(dt);
        break;
    }
    case ExaminationWork:
        RunWorkPhase(false);
        break;
    case TreatmentStart:
        GetCursor().Reset();
        SelectInstrument(nullptr);
        HideHelp();
        GetDrawer(ExaminationScreenFile::TreatmentInstruments).ResetItems();
        GetDrawer(ExaminationScreenFile::TreatmentInstruments).HideInstantly();
        GetDrawer(ExaminationScreenFile::Medicines).HideInstantly();
        // The last examination may still be showing its marker. The resets above repeat until it
        // is done, and only then does the case move on to the treatment file.
        if (markerBusy)
            break;
        Enable(MedicinesButton, true);
        // The phase changes in the same pass that adds to the statistic, so the frames spent
        // waiting for the marker do not count the case several times.
        phase = TreatmentFile;
        if (disease->IsStationary())
            GameData::Instance()->AddStatistic(GameData::Examinations, 1);
        break;
    case TreatmentFile:
        RunFilePhase(PatientFileSheet::TreatmentPage);
        break;
    case MedicinesMissing:
        drawerReturnPhase = Leave;
        Enable(InstrumentsButton, false);
        Enable(MedicinesButton, false);
        HideHelp();
        interactive = false;
        break;
    case TreatmentWork:
        RunWorkPhase(true);
        break;
    case Report:
        RunReport();
        break;
    default:
        break;
    }
}

// Fills and opens the patient file on the first frame of a file phase; later frames return early
// while it is open. Closing it is left to the message handlers, which also set the next phase.
// Turning the view is blocked throughout.
void ExaminationController::RunFilePhase(int page)
{
    viewsAllowed = false;
    if (patientFile.IsOpen())
        return;
    ShowFileButtons(false);
    const bool examination = page == PatientFileSheet::ExaminationPage;
    if (examination)
        patientFile.SetSymptomText(symptomText);
    else
        patientFile.SetDescriptionText(disease->GetDescription());
    patientFile.SetTasks(examination ? &examinationTasks : &treatmentTasks);
    patientFile.SetPage(page);
    patientFile.Open();
}

// Steps a drawer through fading in, standing open and fading out. The open step waits here for a
// click: OnDrawerItemClicked or OnItemClicked moves the phase on to closing. When the fade-out
// ends, the phase becomes the one given in the drawer's table row.
void ExaminationController::RunDrawerPhase(float dt, const DrawerPhases& phases)
{
    const int drawerIndex = phases.drawer;
    const int openPhase = phases.opening;
    const int afterClosing = phases.afterClosing;
    Drawer& drawer = GetDrawer(drawerIndex);
    const int step = phase - openPhase; // 0 opening, 1 open, 2 closing
    viewsAllowed = false;
    if (step == 0) {
        Enable(QuitButton, false);
        Enable(FilesButton, false);
        HideHelp();
        if (drawerIndex == ExaminationScreenFile::TreatmentInstruments)
            Enable(MedicinesButton, false);
        if (drawerIndex == ExaminationScreenFile::Medicines)
            Enable(InstrumentsButton, false);
    }
    // Sets where a click in the open drawer leads: to its closing phase. Outside the drawers
    // RunWorkPhase gives this field other values, so it has to be set before the drawer reaches
    // its open step.
    if (step != 1)
        drawerReturnPhase = openPhase + 2;
    if (step == 0 || step == 2) {
        // The first frame of a fade starts it and raises drawerAnimating; later frames wait for
        // FadeIdle and then advance. The flag also makes OnMessage drop item clicks, so a click
        // cannot change the phase halfway through a fade.
        if (!drawerAnimating) {
            if (step == 0) {
                PrepareDrawer(drawerIndex);
                drawer.FadeIn();
            } else {
                drawer.FadeOut();
            }
            drawerAnimating = true;
        } else if (drawer.GetFadeState() == ClickableItem::FadeIdle) {
            phase = step == 0 ? openPhase + 1 : afterClosing;
            drawerAnimating = false;
        }
    }
    drawer.Update(dt);
}

// Shared by the examination and the treatment work phases. It refreshes the buttons each frame,
// locks instrument and drawers while a marker plays, and checks whether the current task list is
// finished. Finished examinations lead to TreatmentStart; finished treatments mark the patient's
// record and lead to the report.
void ExaminationController::RunWorkPhase(bool treatment)
{
    Enable(QuitButton, true);
    Enable(FilesButton, true);
    drawerReturnPhase = treatment ? Leave : TreatmentStart;
    Enable(InstrumentsButton, !markerBusy);
    if (treatment)
        Enable(MedicinesButton, !markerBusy);
    GetHelpButton().SetState(markerBusy ? ClickableItem::Invisible : ClickableItem::DeSelected);
    interactive = !markerBusy;
    if (!treatment) {
        if (AreExaminationTasksDone())
            phase = TreatmentStart;
        return;
    }
    if (!AreTreatmentTasksDone())
        return;
    treatedFlagSet = true;
    if (isHorse) {
        // A horse may have no data record; then the stage is not stored, but the case still goes
        // on to the report.
        if (HorseData* record = horse->GetHorseData())
            record->SetCaseStage(1);
    } else {
        animal->GetAnimalData().SetCaseStage(1);
    }
    phase = Report;
}

void ExaminationController::RunReport()
{
    viewsAllowed = false;
    // The report holds back while the file or a message box is still open, so a last finding can
    // be read first. Once reportShown is set, the remaining frames do nothing and the case is not
    // finished twice.
    if (patientFile.IsOpen() || MessageBoxManager::Instance()->IsMessageBoxOpen() || reportShown)
        return;
    ShowFileButtons(true);
    SelectInstrument(nullptr);
    FinishCase();
}

// ---- the drawers --------------------------------------------------------------------

void ExaminationController::PrepareDrawer(int drawerIndex)
{
    Drawer& drawer = GetDrawer(drawerIndex);
    auto set = [&drawer](std::initializer_list<const char*> names, int state) {
        for (const char* name : names)
            drawer.SetItemState(name, state);
    };
    constexpr int Normal = ClickableItem::DeSelected;
    constexpr int Inactive = ClickableItem::InActive;
    if (drawerIndex == ExaminationScreenFile::ExaminationInstruments) {
        set({ "EStethoscope", "EGlove", "EMagnifyingGlass", "EThermometer", "EUltrasound", "ESwabBacterialTest" },
            Normal);
        set({ "EForceps", "EMassageball", "EEyeDrops" }, Inactive);
        set({ "EStoolTest" }, Owns(OwnsStoolTest) ? Normal : Inactive);
        set({ "EBloodTest" }, Owns(OwnsBloodTest) ? Normal : Inactive);
    } else if (drawerIndex == ExaminationScreenFile::TreatmentInstruments) {
        set({ "ESwab", "ESyringe", "EForceps" }, Normal);
        set({ "EStethoscope", "EGlove", "EMagnifyingGlass", "EThermometer", "EUltrasound", "EStoolTest" }, Inactive);
        set({ "EMassageball" }, Owns(OwnsMassageBall) ? Normal : Inactive);
        set({ "EEyeDrops" }, Owns(EyeDropsItem) ? Normal : Inactive);
    } else {
        PrepareMedicines();
        return;
    }
    // Done last, because the calls above overwrite the state of the same items and would wipe out
    // the mark on the instrument in hand.
    if (const Instrument* instrument = GetSelectedInstrument())
        drawer.SetItemState(instrument->GetKindName(), ClickableItem::Selected);
}

// Offers the medicines that fit the hand: injectables with the syringe, the disinfectant with the
// swab, and the remaining known medicines with another instrument or none. A fitting medicine with
// a stock of 0 is greyed out as well.
void ExaminationController::PrepareMedicines()
{
    Drawer& drawer = GetDrawer(ExaminationScreenFile::Medicines);
    const Instrument* instrument = GetSelectedInstrument();
    const bool syringe = instrument == &GetInstrument(Syringe);
    const bool swab = instrument == &GetInstrument(Swab);
    for (int i = 0; i < drawer.GetItemCount(); ++i) {
        ClickableItem& item = *drawer.GetItem(i);
        const ExaminationTables::Medicine* medicine = ExaminationTables::FindMedicine(item.GetName().CStr());
        const bool disinfectant = Is(item.GetName(), "EDesinfectant");
        const bool inSyringe = medicine != nullptr && !disinfectant && Is(String(medicine->instrument), "ESyringe");
        const bool ointment = medicine != nullptr && !disinfectant && !inSyringe;
        bool usable = ointment;
        if (syringe)
            usable = inSyringe;
        else if (swab)
            usable = disinfectant;
        int state = usable ? ClickableItem::DeSelected : ClickableItem::InActive;
        if (state == ClickableItem::DeSelected && medicine != nullptr && !Owns(medicine->item))
            state = ClickableItem::InActive;
        item.SetState(state);
    }
    drawer.ResetItems();
}

// ---- the menu buttons ---------------------------------------------------------------

ClickableItem* ExaminationController::FindMenuButton(int index) const
{
    // A screen file with fewer buttons leaves the rest invisible.
    return index >= 0 && index < GetMenuButtonCount() ? &GetMenuButton(index) : nullptr;
}

// A missing button reads as Invisible, so the click handlers, which test for DeSelected and
// Selected, do nothing for it.
int ExaminationController::GetMenuButtonState(int index) const
{
    const ClickableItem* button = FindMenuButton(index);
    return button != nullptr ? button->GetState() : int(ClickableItem::Invisible);
}

// Switching a button on also takes away a Selected state, since it is set to DeSelected. A button
// the screen lacks is skipped.
void ExaminationController::Enable(int index, bool on)
{
    if (ClickableItem* button = FindMenuButton(index))
        button->SetState(on ? ClickableItem::DeSelected : ClickableItem::InActive);
}

void ExaminationController::ShowFileButtons(bool quitEnabled)
{
    Enable(InstrumentsButton, false);
    Enable(MedicinesButton, false);
    Enable(FilesButton, true);
    // Enable has just put the file button into DeSelected. Without that step, a button already
    // selected would be switched off here, because SetActiveMenuButton toggles.
    SetActiveMenuButton(FilesButton);
    Enable(QuitButton, quitEnabled);
    HideHelp();
}

void ExaminationController::HideHelp()
{
    GetHelpButton().SetState(ClickableItem::Invisible);
}

// Selects one button and deselects the others, leaving inactive and invisible ones alone. Naming
// the selected button again turns it off, which is how a second click on a drawer button releases
// it. An index of -1 matches no button and so deselects the enabled ones.
void ExaminationController::SetActiveMenuButton(int index)
{
    for (int i = 0; i < GetMenuButtonCount(); ++i) {
        ClickableItem& button = GetMenuButton(i);
        const int state = button.GetState();
        if (state == ClickableItem::InActive || state == ClickableItem::Invisible)
            continue;
        button.SetState(i == index && state == ClickableItem::DeSelected ? ClickableItem::Selected
                                                                         : ClickableItem::DeSelected);
    }
}

void ExaminationController::UpdateMenuBar(float dt, const Input& input)
{
    overMenu = false;
    const bool overBar = menuBar && menuBar->ContainsPoint(input.pointer.x, input.pointer.y);
    const Instrument* instrument = GetSelectedInstrument();
    // With an instrument in hand the bar reacts only if the cursor is not pinned and no press is
    // under way, so a drag that starts on the patient and crosses the bar does not operate it.
    const bool free = instrument == nullptr || (!GetCursor().pinned && !pressActive);
    const bool interactiveBar = overBar && !clickConsumed && free;
    for (int i = 0; i < GetMenuButtonCount(); ++i)
        GetMenuButton(i).Update(dt, interactiveBar);
    overMenu = interactiveBar;
}

// ---- pointing at the patient --------------------------------------------------------

void ExaminationController::Point(const Input& input)
{
    Vector3 point;
    Vector3 normal;
    BodyPart part = PickPatient(input.pixel, point, normal);
    if (part == BodyPart::Whiskers)
        part = BodyPart::Mouth;
    if (part == BodyPart::Unknown) {
        infoText = String();
        return;
    }
    Instrument& instrument = *GetSelectedInstrument();
    bool wrong = false;
    // A press belongs to the part it began on. Drifting to another part of the same group still
    // counts as the first part; leaving the group marks the position as wrong and passes on the
    // new part.
    if (input.held && pressActive) {
        if (part != pressBodyPart) {
            if (IsSameBodyPartGroup(pressBodyPart, part))
                part = pressBodyPart;
            else
                wrong = true;
        }
    } else if (input.held) {
        pressBodyPart = part;
        pressActive = true;
    }
    pointedPart = part;
    const bool forceps = Is(instrument.GetKindName(), ForcepsName);
    if (!markerBusy) {
        // For the forceps the part of the forceps task is tested instead of the pointed one. Other
        // instruments need an open task for the pointed part and, once in use, must stay on the
        // part they are locked to.
        if (forceps)
            wrong = wrong || !hasForcepsTask || !IsTaskTarget(instrument, GetForcepsBodyPart());
        else
            wrong = wrong || !IsTaskTarget(instrument, part)
                || (instrument.GetState() == Instrument::InUse && BodyPart(instrument.GetLockedPart()) != part);
    }
    if (GetCursor().pinned)
        return;
    {
        BodyPart shown = pressActive ? pressBodyPart : part;
        // An instrument in use names the part it is locked to, even when the cursor has moved on;
        // this takes precedence over the part where the press began.
        if (!forceps && instrument.GetState() == Instrument::InUse)
            shown = BodyPart(instrument.GetLockedPart());
        const Color colour = wrong ? WrongPartColor : Color::White;
        String name;
        const int species = GetPatientSpecies();
        const bool bird = species == int(Species::Budgie) || species == int(Species::Cockatoo);
        if (bird && (shown == BodyPart::FrontLegs || shown == BodyPart::RearLegs))
            name = TextManager::Instance()->GetText(BirdLegsText);
        else if (bird && shown == BodyPart::Mouth)
            name = TextManager::Instance()->GetText(BeakText);
        else
            PickableGameModel::GetBodyPartText(&name, shown);
        // Channels are stored as fractions and the text tag wants whole numbers, so a red of 1.0
        // is written as 255.
        infoText = String::FromFormat("<color %d %d %d %d>", int(colour.r * 255.0f), int(colour.g * 255.0f),
                       int(colour.b * 255.0f), int(colour.a * 255.0f))
            + name + "</color>";
    }
    if (wrong)
        GetProgressBar().SetFillColor(WrongPartColor);
    else
        GetProgressBar().SetFillColorPreset(1);
    instrument.SetHitPoint(point);
}

bool ExaminationController::IsSameBodyPartGroup(BodyPart from, BodyPart to) const
{
    return BodyPartGroups::IsSameGroup(GetPatientSpecies(), from, to);
}

// ---- using the instrument -----------------------------------------------------------

void ExaminationController::UseInstrument(float dt, const Input& input)
{
    Instrument* instrument = GetSelectedInstrument();
    if (!interactive || clickConsumed || instrument == nullptr)
        return;
    const bool empty = (instrument == &GetInstrument(Syringe) || instrument == &GetInstrument(Swab))
        && !instrument->IsLoaded();
    // An unloaded syringe or swab does not work on the patient. Pressing it on a part opens the
    // medicines drawer instead and queues message 0 for the syringe or 1 for the swab.
    if (empty) {
        if (input.held && pointedPart != BodyPart::Unknown) {
            phase = MedicinesDrawerOpening;
            SetActiveMenuButton(MedicinesButton);
            findingMessage = instrument == &GetInstrument(Syringe) ? 0 : 1;
            findingPending = true;
        }
        return;
    }
    if (!instrument->Update(dt, input.held, int(pointedPart)))
        return;
    const bool forceps = Is(instrument->GetKindName(), ForcepsName);
    const BodyPart target = forceps ? GetForcepsBodyPart() : BodyPart(instrument->GetCompletedPart());
    // MatchTask also writes the result into the task, so it must be called once per use.
    // GetFinding can still find the task afterwards because it ignores the state.
    if (MatchTask(*instrument, target)) {
        const bool success = instrument->GetState() == Instrument::Succeeded;
        marker->Show(!success);
        markerBusy = true;
        if (success) {
            findingMessage = GetFinding(*instrument, target);
            findingPending = true;
            Play("markerSuccess");
        } else {
            CountMistake();
            Play("markerFailure");
        }
    } else if (CountMistake()) {
        marker->Show(true);
        markerBusy = true;
        Play("markerFailure");
    } else {
        findingMessage = GetDefaultFinding(*instrument);
        findingPending = true;
    }
    // Comes last because it resets the instrument, whose state, completed part and substance are
    // read above, and may empty the hand that CountMistake looks at.
    EndUse();
}

void ExaminationController::EndUse()
{
    clickConsumed = true;
    Instrument* instrument = GetSelectedInstrument();
    instrument->Reset();
    GetProgressBar().Reset();
    infoText = String();
    GetCursor().pinned = false;
    if (PutsBackAfterUse(instrument))
        SelectInstrument(nullptr);
}

void ExaminationController::UpdateMarker(float dt)
{
    if (markerBusy) {
        if (marker->Update(dt)) {
            markerBusy = false;
            // The third mistake fails the case: counts of 1 and 2 pass, 3 is greater than 2. The
            // check waits for the marker to end, so the player sees the failure before the report.
            if (mistakes > 2) {
                failed = true;
                phase = Report;
            }
        }
    }
    if (!markerBusy && findingPending) {
        ShowFinding(findingMessage);
        findingPending = false;
    }
}

void ExaminationController::UpdateRoom(float dt)
{
    SetupLight();
    if (camera) {
        camera->Update(dt);
        camera->Apply();
    }
    if (PickableGameModel* model = GetPatientModel()) {
        Vector3 at;
        model->GetPosition(&at);
        TerrainManager::Instance()->SetFocusSphere(Sphere(at, FocusRadius), shadow.get());
    }
    TerrainManager::Instance()->Update(dt);
    if (skyDome != nullptr)
        skyDome->Update(dt);
}

// ---- tasks --------------------------------------------------------------------------

bool ExaminationController::AllDone(const std::vector<Task>& tasks)
{
    return std::all_of(tasks.begin(), tasks.end(), [](const Task& task) { return task.state == Task::Done; });
}

// Gives the list the current phase works on, or null in the report phases, where no use can match
// a task.
std::vector<Task>* ExaminationController::PhaseTasks()
{
    if (phase <= 8)
        return &examinationTasks;
    return phase <= 20 ? &treatmentTasks : nullptr;
}

// Finds the task that fits part, instrument and substance and stores the outcome. Failed tasks
// stay open for another try. If a treatment lists the same injection twice, the first use closes
// the first entry and the second use skips it and closes the second. False sends UseInstrument on
// to the mistake or the default finding.
bool ExaminationController::MatchTask(Instrument& instrument, BodyPart part)
{
    std::vector<Task>* tasks = PhaseTasks();
    if (tasks == nullptr)
        return false;
    const bool examination = tasks == &examinationTasks;
    for (Task& task : *tasks) {
        if (!task.Matches(part, instrument.GetKindName().CStr(), instrument.GetSubstance().CStr()))
            continue;
        // An examination task matches once, done or not; a treatment task
        // only while it is still to do.
        if (task.state == Task::Done) {
            if (examination)
                return false;
            continue;
        }
        task.state = instrument.GetState() == Instrument::Succeeded ? Task::Done : Task::Failed;
        return true;
    }
    return false;
}

bool ExaminationController::IsTaskTarget(Instrument& instrument, BodyPart part) const
{
    // The cast is needed because PhaseTasks hands out a changeable list; it merely picks one, and
    // nothing is modified here.
    const std::vector<Task>* tasks = const_cast<ExaminationController*>(this)->PhaseTasks();
    if (tasks == nullptr)
        return false;
    return std::any_of(tasks->begin(), tasks->end(), [&](const Task& task) {
        return task.state != Task::Done
            && task.Matches(part, instrument.GetKindName().CStr(), instrument.GetSubstance().CStr());
    });
}

int ExaminationController::GetFinding(Instrument& instrument, BodyPart part) const
{
    if (phase > 8)
        return ExaminationTables::NoFinding;
    for (const Task& task : examinationTasks) {
        if (task.Matches(part, instrument.GetKindName().CStr(), instrument.GetSubstance().CStr()))
            return task.message;
    }
    return ExaminationTables::NoFinding;
}

// The finding for a use that matched no open task. Instruments missing from the table give
// NoFinding, for which ShowFinding opens no box. The blood test needs no row, since CountMistake
// takes it first.
int ExaminationController::GetDefaultFinding(Instrument& instrument) const
{
    struct Healthy
    {
        int tool;
        int finding;
    };
    static constexpr Healthy Findings[] = { { Stethoscope, 2 }, { Glove, 9 }, { MagnifyingGlass, 21 },
        { Thermometer, 32 }, { StoolTest, 42 }, { SwabBacterialTest, 46 }, { Ultrasound, 35 } };
    for (const Healthy& healthy : Findings) {
        if (&instrument == &GetInstrument(healthy.tool))
            return healthy.finding;
    }
    return ExaminationTables::NoFinding;
}

// Only the tube, the syringe and the blood test cost a mistake; with other instruments it returns
// false and changes nothing. UseInstrument relies on that result to choose between a failure
// marker and a default finding.
bool ExaminationController::CountMistake()
{
    const Instrument* instrument = GetSelectedInstrument();
    if (instrument != &GetInstrument(Tube) && instrument != &GetInstrument(Syringe)
        && instrument != &GetInstrument(BloodTest))
        return false;
    ++mistakes;
    mistakeIndicator->AddMistake();
    return true;
}

void ExaminationController::ShowFinding(int message)
{
    if (message == ExaminationTables::NoFinding)
        return;
    TextManager* texts = TextManager::Instance();
    const int title = message == 0 || message == 1 ? EmptyInstrumentTitle : FindingTitle;
    MessageBoxManager::Instance()->ShowGenericMessageBox(
        texts->GetText(ExaminationTables::GetFindingTextId(message)), texts->GetText(title), 4, 9);
    // Tells Update that a box is up, so it swallows clicks until the box has closed.
    SetMessageBoxOpen(true);
}

bool ExaminationController::HasForcepsTask() const
{
    return std::any_of(treatmentTasks.begin(), treatmentTasks.end(),
        [](const Task& task) { return Is(task.instrument, ForcepsName); });
}

// Returns the part of the first forceps task, done or not, and Unknown if the treatment has none.
BodyPart ExaminationController::GetForcepsBodyPart() const
{
    for (const Task& task : treatmentTasks) {
        if (Is(task.instrument, ForcepsName))
            return task.bodyPart;
    }
    return BodyPart::Unknown;
}

// Checks whether the stock covers the open treatment tasks together, not one at a time. With one
// dose in stock and two tasks using it, the first needs 1 and passes, the second raises the need
// to 2 and the check fails. Nothing is taken from the stock.
bool ExaminationController::CheckMedicineStock() const
{
    std::vector<std::pair<int, int>> need; // item, count
    for (const Task& task : treatmentTasks) {
        if (task.state == Task::Done)
            continue;
        // Eye drops are not counted per task: owning one is enough for several. The massage ball
        // and the forceps below use up no medicine and are skipped.
        if (Is(task.instrument, "EEyeDrops")) {
            if (!Owns(EyeDropsItem))
                return false;
            continue;
        }
        if (Is(task.instrument, "EMassageball") || Is(task.instrument, ForcepsName))
            continue;
        const int item = GetMedicineItem(task.medicine.CStr());
        auto found = std::find_if(need.begin(), need.end(), [item](const auto& entry) { return entry.first == item; });
        // The insertion may move the list in memory, so the iterator has to be taken from its
        // result before the count is raised.
        if (found == need.end())
            found = need.insert(need.end(), { item, 0 });
        ++found->second;
        if (GameData::Instance()->GetItemCount(item) < found->second)
            return false;
    }
    return true;
}

// ---- messages -----------------------------------------------------------------------

intptr_t ExaminationController::OnMessage(int messageId, void* parameter)
{
    if (messageId == MessageId("ExitExaminationTreatment")) {
        aborted = true;
        // The report opens once the file is out of the way.
        patientFile.Close();
        phase = Report;
        return 0;
    }
    if (drawerAnimating)
        return 0;
    // The type behind the parameter depends on the message: a name for a drawer click, which may
    // be null, and the item itself for a button click. Sending the wrong type would be cast
    // without a check.
    if (messageId == MessageId("OnDrawerItemClicked"))
        OnDrawerItemClicked(static_cast<const String*>(parameter));
    else if (messageId == MessageId("OnItemClicked") && parameter != nullptr)
        OnItemClicked(*static_cast<const ClickableItem*>(parameter));
    return 0;
}

// Picking an instrument or a medicine takes it and starts closing the drawer. A null name in an
// instrument drawer empties the hand and leaves the drawer open; in the medicines drawer it
// changes nothing.
void ExaminationController::OnDrawerItemClicked(const String* name)
{
    Play("buttonClick");
    // The button is still down when the pick arrives. Marking the press as used keeps the new
    // instrument from being applied with the same click.
    if (name != nullptr)
        clickConsumed = true;
    if (phase == ExaminationDrawerOpen || phase == TreatmentDrawerOpen) {
        if (name != nullptr) {
            SelectInstrument(name->CStr());
            SetActiveMenuButton(InstrumentsButton);
            phase = drawerReturnPhase;
        } else {
            SelectInstrument(nullptr);
        }
        GetProgressBar().Reset();
    } else if (phase == MedicinesDrawerOpen && name != nullptr) {
        SelectMedicine(name->CStr());
        SetActiveMenuButton(MedicinesButton);
        phase = drawerReturnPhase;
        GetProgressBar().Reset();
    }
}

void ExaminationController::OnItemClicked(const ClickableItem& item)
{
    Play("buttonSwitch");
    const String& name = item.GetName();
    if (Is(name, "EInstrumentsDrawer")) {
        // The state is read before SetActiveMenuButton toggles it below. A deselected button opens
        // its drawer, a selected one sends the open drawer to its closing phase, and an inactive
        // one leaves the phase alone.
        const int state = GetMenuButtonState(InstrumentsButton);
        if (state == ClickableItem::DeSelected) {
            if (GetMode() <= ExaminationMode)
                phase = ExaminationDrawerOpening;
            else if (GetMode() == TreatmentMode)
                phase = TreatmentDrawerOpening;
        } else if (state == ClickableItem::Selected) {
            phase = drawerReturnPhase;
        }
        SetActiveMenuButton(InstrumentsButton);
    } else if (Is(name, "EMedicinesDrawer")) {
        const int state = GetMenuButtonState(MedicinesButton);
        if (state == ClickableItem::DeSelected)
            phase = MedicinesDrawerOpening;
        else if (state == ClickableItem::Selected)
            phase = drawerReturnPhase;
        SetActiveMenuButton(MedicinesButton);
    } else if (Is(name, "EQuit")) {
        OnQuitClicked();
    } else if (Is(name, "EFiles")) {
        OnFilesClicked();
    } else if (Is(name, HelpButtonName)) {
        if (GetHelpButton().GetState() == ClickableItem::DeSelected)
            ShowInstrumentHelp();
    }
}

// Before the report this only asks, and the phase stays as it is. In the report it closes the file
// and leaves, with the no-room message unless the case was aborted.
void ExaminationController::OnQuitClicked()
{
    SetActiveMenuButton(-1);
    if (GetMode() != ReportMode) {
        AskQuit();
        return;
    }
    patientFile.Close();
    if (!aborted)
        ShowNoRoomMessage();
    phase = Leave;
}

void ExaminationController::AskQuit()
{
    MessageBoxManager::Instance()->ShowMessageBox(
        treatmentOnly ? "ExitInpatientTreatmentQuery" : "ExitExaminationTreatmentQuery", String(), String());
}

// Opens or closes the file according to the mode. Closing it starts the examination, resumes the
// work, or, in the report, ends the case in the same way as the quit button.
void ExaminationController::OnFilesClicked()
{
    SetActiveMenuButton(-1);
    const bool open = patientFile.IsOpen();
    switch (GetMode()) {
    case StartupMode:
        patientFile.Close();
        phase = Examining;
        break;
    case ExaminationMode:
        if (open) {
            patientFile.Close();
            phase = ExaminationWork;
        } else {
            phase = ExaminationFile;
        }
        break;
    case TreatmentMode:
        if (!open) {
            phase = TreatmentFile;
            break;
        }
        patientFile.Close();
        phase = TreatmentWork;
        // The stock is checked once, when the treatment file is first closed. Later closings skip
        // it, so medicine used up during the treatment does not abort the case. On a shortage
        // MedicinesMissing holds the controls until Update shows the message.
        if (!stockChecked && !CheckMedicineStock()) {
            stockMissing = true;
            phase = MedicinesMissing;
        }
        stockChecked = true;
        break;
    default:
        patientFile.Close();
        if (!aborted)
            ShowNoRoomMessage();
        phase = Leave;
        break;
    }
}
