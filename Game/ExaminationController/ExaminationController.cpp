/*
 * Runs a case in the treatment room from the handover of a patient to its end. The constructor
 * loads what serves every case; Bind then creates the camera, lights and shadow and enters them in
 * the room's cast, and Release takes them out again. In between, SetCase stores a request, Start
 * chooses the disease, places the patient and picks the first phase, and Exit closes the case.
 * Horse and small animal share these steps: isHorse and the one pointer that is set decide which
 * records, views and light are used.
 */
#include "Game/ExaminationController/ExaminationController.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalController.h"
#include "Game/Characters/Population/NPC.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/ExaminationTreatment/BillboardManager.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/ExaminationTables.h"
#include "Game/ExaminationTreatment/Instruments/Instrument.h"
#include "Game/ExaminationTreatment/Marker.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudItem.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/VoiceManager.h"
#include "Game/World/SkyDome.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/InterpolationController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sprites/SerializableImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/LightingTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Menu/Cursor.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

namespace {

// The room's cast names of the fourteen instruments, in the room's order.
constexpr const char* InstrumentCastNames[ExaminationTreatment::ToolCount] = { "Instrument Stethoscope",
    "Instrument Glove", "Instrument MagnifyingGlass", "Instrument Thermometer", "Instrument StoolTest",
    "Instrument SwabBacterialTest", "Instrument BloodTest", "Instrument Syringe", "Instrument Tube",
    "Instrument Forceps", "Instrument Swab", "Instrument MassageBall", "Instrument Ultrasound",
    "Instrument EyeDrops" };
// Every view starts here before its settings are read.
constexpr float ViewTheta = -90.0f;
// In degrees like ViewTheta; MakeViews converts both to radians.
constexpr float ViewPhi = -25.0f;
constexpr float ViewMinimumDistance = 0.5f;
constexpr float ViewMaximumDistance = 2.0f;
constexpr Vector3 ViewOffset { 0.0f, 0.05f, 0.0f };
constexpr float NearClip = 1.0f;
constexpr float FarClip = 250.0f;
constexpr float ShadowNearClip = 0.08f;
constexpr float DefaultFieldOfView = 0.785398f;
constexpr float DefaultAspect = 4.0f / 3.0f;
// Render-state numbers of the room's block.
constexpr int CullModeState = 9;
constexpr int FillModeState = 0;
constexpr int MagFilterState = 37;
constexpr int MinFilterState = 38;
constexpr int TextureFactorState = 14;
// The customers' model rows: 0 women, 1 men.
constexpr int MaleCustomerRow = 1;

// The caller owns the sprite. A texture that does not load gives null, which is why each use of
// the two bars tests for it.
SerializableImageSprite* LoadBar(const char* path)
{
    Texture* texture = TextureManager::Instance()->LoadTexture(path, 1);
    if (texture == nullptr)
        return nullptr;
    auto* sprite = new SerializableImageSprite(texture);
    // The sprite's material holds its own reference.
    texture->Release();
    return sprite;
}

} // namespace

// What is loaded and created here outlives a single case and a single Bind; Release leaves it in
// place, so the room can be bound again.
ExaminationController::ExaminationController()
{
    menuBar.reset(LoadBar(MenuBarTexture));
    infoBar.reset(LoadBar(InfoBarTexture));
    for (int species = 0; species < AnimalData::SpeciesCount; ++species)
        AnimalData::LoadSpeciesAnimations(species);
    LoadScreen(ScreenFile);
    catalogue.Load(DiseaseFiles);
    for (int d = 0; d < ExaminationScreenFile::DrawerCount; ++d)
        GetDrawer(d).SetOwner(this);
    for (int i = 0; i < GetMenuButtonCount(); ++i)
        GetMenuButton(i).SetListener(this);
    GetHelpButton().SetListener(this);
    SetDrawerItemCounts();
    sheetTexture = TextureManager::Instance()->LoadTexture(SheetTexture, 1);
    elementsTexture = TextureManager::Instance()->LoadTexture(ElementsTexture, 1);
    marker = std::make_unique<Marker>();
    mistakeIndicator = std::make_unique<MistakeIndicator>();
    MakeViews();
}

// Release comes first, so a case still running is closed and the cast lets go of this room's
// objects while they exist. The two textures were taken in the constructor and may be null.
ExaminationController::~ExaminationController()
{
    Release();
    if (sheetTexture != nullptr)
        sheetTexture->Release();
    if (elementsTexture != nullptr)
        elementsTexture->Release();
}

// Links drawer items to the item numbers their counts are kept under. Eye drops are the one
// instrument linked here. Medicines are looked up by name, and a name the table does not know is
// left as it was.
void ExaminationController::SetDrawerItemCounts()
{
    GetDrawer(ExaminationScreenFile::TreatmentInstruments).SetItemCountIndex("EEyeDrops", EyeDropsItem);
    Drawer& medicines = GetDrawer(ExaminationScreenFile::Medicines);
    for (int i = 0; i < medicines.GetItemCount(); ++i) {
        const String& name = medicines.GetItem(i)->GetName();
        if (const ExaminationTables::Medicine* medicine = ExaminationTables::FindMedicine(name.CStr()))
            medicines.SetItemCountIndex(name, medicine->item);
    }
}

// Makes one view controller per row and kind of view. The offset is only a starting value: Start
// overwrites it in the rows for the patient's kind.
void ExaminationController::MakeViews()
{
    for (auto& row : views) {
        for (auto& view : row) {
            view = std::make_unique<AnimalController>();
            view->theta = ViewTheta * DegToRad;
            view->phi = ViewPhi * DegToRad;
            view->minimumDistance = ViewMinimumDistance;
            view->maximumDistance = ViewMaximumDistance;
            view->offset = ViewOffset;
        }
    }
}

// ---- binding the room ---------------------------------------------------------------

void ExaminationController::Bind(SkyDome* dome)
{
    // Borrowed, not owned: Release only forgets the pointer.
    skyDome = dome;
    camera = std::make_unique<Camera>();
    // Small animals are seen through the first perspective and horses through the second; Start
    // hands the camera the right one.
    perspective = std::make_unique<PerspectiveController>(DefaultFieldOfView, DefaultAspect, NearClip, FarClip);
    therapyPerspective = std::make_unique<PerspectiveController>(DefaultFieldOfView, DefaultAspect, NearClip, FarClip);
    interpolation = std::make_unique<InterpolationController>();
    // The camera receives plain pointers, and both controllers remain owned here.
    camera->SetProjectionController(perspective.get());
    camera->SetController(interpolation.get());
    renderStates = std::make_unique<RenderStateBlock>();
    renderStates->Set(CullModeState, 1);
    renderStates->Set(FillModeState, 1);
    for (int stage = 0; stage < 2; ++stage) {
        renderStates->Set(MagFilterState, 1, stage);
        renderStates->Set(MinFilterState, 1, stage);
    }
    renderStates->SetColor(TextureFactorState, Color::White);
    light = std::make_unique<Light>();
    therapyLight = std::make_unique<Light>();
    // Read only here, so a changed setting takes effect at the next Bind.
    const int size = GameSettings::Instance()->GetRenderTextureSize();
    shadow = std::make_unique<ProjectedShadow>(size, size, ShadowNearClip);
    shadow->GetCasterTechnique().SetColor(levelParameter.shadowColor);
    // Set before the cast is looked up, so that Release also clears up when there is no cast and
    // the rest of Bind is skipped.
    bound = true;

    Cast* cast = CastManager::Instance()->GetCast(CastName);
    if (cast == nullptr)
        return;
    // The objects stay owned by this controller, hence the false in each Add. Release finds them
    // again by the owned flag of the cast's members.
    cast->Add(camera.get(), "Camera", false);
    cast->Add(perspective.get(), "Perspective Controller", false);
    cast->Add(therapyPerspective.get(), "Therapy Perspective Controller", false);
    // HorseViews is the row after the species, so the loop includes it. Its names begin with
    // "View_controller_Horse", followed by the name of the view.
    for (int row = 0; row <= HorseViews; ++row) {
        const String species = row == HorseViews ? String("Horse") : String(AnimalData::GetSpeciesKey(row));
        for (int v = 0; v < ViewCount; ++v) {
            const String name = String::FromFormat("View_controller_%s", species.CStr()) + ViewNames[v];
            cast->Add(views[size_t(row)][size_t(v)].get(), name.CStr(), false);
        }
    }
    cast->Add(&levelParameter, "LevelParameter", false);
    cast->Add(light.get(), "Light", false);
    cast->Add(therapyLight.get(), "Therapy Light", false);
    cast->Add(&GetProgressBar(), "Progress bar", false);
    cast->Add(mistakeIndicator.get(), "Mistake Indicator", false);
    cast->Add(marker.get(), "Marker", false);
    if (menuBar)
        cast->Add(menuBar.get(), "MenuButton Background", false);
    if (infoBar)
        cast->Add(infoBar.get(), "Infobar", false);
    cast->Add(&GetBillboards(), "Billboard Manager", false);
    cast->Add(&GetSplinter(), "Splinter", false);
    BindInstruments(*cast);
}

// Instruments and InstrumentCastNames are paired by index, so both must keep the same order. No
// instrument is selected afterwards.
void ExaminationController::BindInstruments(Cast& cast)
{
    for (int i = 0; i < ToolCount; ++i)
        cast.Add(&GetInstrument(i), InstrumentCastNames[i], false);
    SelectInstrument(nullptr);
}

// ---- starting a case ----------------------------------------------------------------

void ExaminationController::SetCase(const ExaminationCase& newRequest)
{
    // Only stored; a running case keeps its patient. The request is not cleared when a case ends,
    // so a new one has to be set before the next Start.
    request = newRequest;
}

// False means that no case began, either for want of a patient or because no disease could be
// found. The room and the interface are then untouched and Exit does nothing, though the patient
// pointers already name the new request.
bool ExaminationController::Start(Avatar& avatar)
{
    // The horse wins if a request names both. The other pointer is cleared, because
    // GetPatientModel goes by the pointers and other methods by isHorse.
    isHorse = request.horse != nullptr;
    animal = isHorse ? nullptr : request.animal;
    horse = isHorse ? request.horse : nullptr;
    if (animal == nullptr && horse == nullptr)
        return false;
    // The disease is chosen first: a patient who can have none today is
    // sent home before anything of the room changes.
    if (!ChooseDisease())
        return false;
    // From here on Exit has something to undo; it tests this flag first.
    started = true;
    customer = request.customer;
    // The horse's own slot says what it is (1 to 3 an inpatient); the
    // request's stall is where a new inpatient would go.
    horseSlot = isHorse ? horse->GetSlotIndex() : -1;
    // Where the horse stood before, kept now because StartHorse moves it. A small animal gets
    // zeros.
    returnPosition = isHorse ? request.horsePosition : Vector3();
    returnHeading = isHorse ? request.horseHeading : 0.0f;
    ShowRoof(isHorse);
    if (camera)
        camera->SetProjectionController(isHorse ? therapyPerspective.get() : perspective.get());
    SetupLight();
    // Either the horse's row or all species rows are set, never both. The horse's views are
    // centred on HorsePlace, those of small animals on the origin.
    for (int row = 0; row <= HorseViews; ++row) {
        const bool horseRow = row == HorseViews;
        if (horseRow != isHorse)
            continue;
        for (auto& view : views[size_t(row)])
            view->offset = isHorse ? HorsePlace : Vector3();
    }
    SaveInterface();
    SetPatient(GetPatientSpecies(), GetPatientModel()->GetModel());
    // Has to run before StartHorse or StartAnimal: it clears "failed", which PickStartPhase may
    // set for a patient being picked up.
    ResetCase();
    if (isHorse)
        StartHorse(avatar);
    else
        StartAnimal();
    patientFile.ResetScroll();
    symptomText = disease->GetSymptomText();
    CopyTasks();
    // Needs currentViews, which StartHorse and StartAnimal set, and the offsets from above.
    SetView(ZoomView);
    // SetView has just set the usual change time. Zero makes the first view appear at once instead
    // of gliding in from the camera's last place.
    if (interpolation)
        interpolation->SetDuration(0.0f);
    Vector3 at;
    // Read only now, after the patient was moved to its place in the room.
    GetPatientModel()->GetPosition(&at);
    if (shadow) {
        shadow->AddCaster(GetPatientModel()->GetModel());
        TerrainManager::Instance()->SetFocusSphere(Sphere(at, FocusRadius), shadow.get());
    }
    hasForcepsTask = HasForcepsTask();
    if (hasForcepsTask)
        ShowSplinter();
    if (customer != nullptr)
        customer->SetExaminationStatus(NPC::InExamination);
    GameData* data = GameData::Instance();
    // The old factor is saved before it is replaced by 0, which holds game time still during the
    // case.
    savedTimeRate = data->GetTimeFactor();
    data->SetTimeFactor(0.0f);
    realTime = 0.0f;
    // An inpatient's daily treatment passes without a greeting, and SayGoodbye keeps to the same
    // rule.
    if (!treatmentOnly)
        Greet();
    return true;
}

// A patient keeps its disease from one visit to the next: only an index of -1, meaning none yet,
// leads to a draw. Sets "disease" when it answers true.
bool ExaminationController::ChooseDisease()
{
    const int species = isHorse ? DiseaseCatalogue::Horse : GetPatientSpecies();
    // With 12 diseases in the list, -1 and 0 to 11 are accepted, while 12 or -2 is logged and
    // treated as -1.
    int index = GetDiseaseIndex();
    // A kept index from older disease files is not trusted: it picks anew.
    if (index < -1 || index >= catalogue.GetDiseaseCount(species, isHorse)) {
        Debug::Warning("ExaminationTreatment: disease index %d of the patient is not in its list; picking again\n", index);
        index = -1;
    }
    if (index == -1) {
        // A negative answer means there is nothing to choose from. The patient's record is not
        // written in that case.
        index = catalogue.PickDisease(species, isHorse);
        if (index < 0)
            return false;
        // Stored with its text so that the next visit finds it. A horse without a record keeps
        // nothing, and its next case draws again.
        SetDiseaseIndex(index, catalogue.GetDisease(species, index, isHorse).descriptionTextId);
    }
    // Points into the catalogue, which is loaded once in the constructor, so the pointer stays
    // good for the whole case.
    disease = &catalogue.GetDisease(species, index, isHorse);
    return true;
}

// Swaps two roofs: a horse case hides the outer and shows the inner one, a small animal the
// reverse. A missing level or roof is skipped.
void ExaminationController::ShowRoof(bool horseCase) const
{
    Cast* level = CastManager::Instance()->GetCast("Level");
    if (level == nullptr)
        return;
    if (auto* roof = dynamic_cast<TerrainElement*>(level->FindNamed("therapy_roof")))
        roof->SetVisible(!horseCase);
    if (auto* inner = dynamic_cast<TerrainElement*>(level->FindNamed("Therapy_interiorRoof")))
        inner->SetVisible(horseCase);
}

// Start calls this once and Render3D before each drawing, so a change to the level parameters
// shows in the next frame and light 0 is this room's again. Both lights take the same colours.
void ExaminationController::SetupLight() const
{
    Light* room = isHorse ? therapyLight.get() : light.get();
    if (room == nullptr)
        return;
    room->SetDiffuse(levelParameter.GetLightDiffuse());
    room->SetAmbient(levelParameter.ambientColor);
    room->SetEnabled(true);
    GraphicsManager::Instance()->SetLight(0, room);
}

// Notes what is visible before hiding it. Calling it twice without RestoreInterface between would
// note everything as hidden, and nothing would come back.
void ExaminationController::SaveInterface()
{
    Hud* hud = Hud::Instance();
    auto saveAndHide = [](HudItem* item, bool& wasVisible) {
        wasVisible = item != nullptr && item->IsVisible();
        if (item != nullptr)
            item->Hide();
    };
    saveAndHide(hud->GetTimeItem(), timeItemWasVisible);
    saveAndHide(hud->GetMoneyItem(), moneyItemWasVisible);
    saveAndHide(hud->GetQuickMenuItem(), quickMenuWasVisible);
    cursorWasVisible = Cursor::Instance()->IsVisible();
    Cursor::Instance()->Hide();
    // Not noted, so RestoreInterface does not show the animal properties again.
    if (hud->ItemsExist())
        hud->HideAnimalProperties();
}

// Shows only what SaveInterface found visible; an item hidden before the case stays hidden.
void ExaminationController::RestoreInterface() const
{
    Hud* hud = Hud::Instance();
    auto restore = [](HudItem* item, bool wasVisible) {
        if (item != nullptr && wasVisible)
            item->Show();
    };
    restore(hud->GetTimeItem(), timeItemWasVisible);
    restore(hud->GetMoneyItem(), moneyItemWasVisible);
    restore(hud->GetQuickMenuItem(), quickMenuWasVisible);
    if (cursorWasVisible)
        Cursor::Instance()->Show();
}

// Clears what the last case left behind. Phase and treatmentOnly are not touched here, since
// PickStartPhase sets them for each patient.
void ExaminationController::ResetCase()
{
    GetCursor().Reset();
    for (int d = 0; d < ExaminationScreenFile::DrawerCount; ++d)
        GetDrawer(d).ResetItems();
    SelectInstrument(nullptr);
    infoText = String();
    GetProgressBar().SetProgress(0.0f);
    mistakeIndicator->Reset();
    markerBusy = false;
    findingPending = false;
    findingMessage = ExaminationTables::NoFinding;
    clickConsumed = false;
    drawerAnimating = false;
    pressActive = false;
    pressBodyPart = BodyPart::Unknown;
    stockChecked = false;
    stockMissing = false;
    SetMessageBoxOpen(false);
    // Starts at the first pause, not at 0.
    pantTimer = FirstPantTime;
    mistakes = 0;
    failed = false;
    aborted = false;
    treatedFlagSet = false;
    reportKind = Treated;
    pay = 0;
    SetupBillboards();
    ResetInstruments();
}

void ExaminationController::ResetInstruments()
{
    for (int i = 0; i < ToolCount; ++i)
        GetInstrument(i).Reset();
}

void ExaminationController::StartHorse(Avatar& avatar)
{
    // The heading goes in twice, into the matrix and through SetAngle, so that the two agree.
    Matrix4 place = Matrix4::RotationY(HorseHeading * DegToRad);
    place.SetTranslation(HorsePlace.x, HorsePlace.y, HorsePlace.z);
    horse->SetTransform(place);
    horse->SetAngle(HorseHeading * DegToRad);
    currentViews = HorseViews;
    HorseData* record = horse->GetHorseData();
    // A horse without a record is shown with an empty name.
    patientFile.SetNames(record != nullptr ? record->GetName() : String(),
        TextManager::Instance()->GetText(HorseSpeciesText));
    // Slots 1 to 3 are the inpatient stalls; the -1 of a small animal or another slot does not
    // count.
    PickStartPhase(horseSlot >= 1 && horseSlot <= 3);
    // The avatar lets go of the horse it led or rode in.
    avatar.SetLocked(true);
    if (avatar.GetHorse() == horse) {
        // UnsaddleHorse names no horse, so it comes before ReleaseHorse, while the avatar still
        // holds this one.
        if (horse->IsSaddled())
            avatar.UnsaddleHorse();
        avatar.ReleaseHorse();
    }
    horse->ResetRidingAnimations();
    horse->StopTurnAnimations();
    avatar.SetLocked(false);
    avatar.ResumeWalking();
    // Last, so that the bounds match the new place and the reset animations.
    horse->RecomputeBounds();
}

void ExaminationController::StartAnimal()
{
    String nickname;
    String species;
    patientFile.SetNames(*animal->GetNickname(&nickname), *animal->GetSpeciesName(&species));
    // Read before SetMode, which would otherwise leave ExaminedMode as the mode to go back to.
    savedAnimalMode = animal->GetMode();
    animal->SetMode(Animal::ExaminedMode);
    animal->SetTransform(Matrix4::Translation(AnimalPlace));
    animal->SetHeading(AnimalHeading * DegToRad);
    // A small animal's species number is also its row in the views.
    currentViews = animal->GetSpecies();
    // Cages count from 0, unlike the horses' stalls, and a negative index means no cage.
    PickStartPhase(animal->GetAnimalData().GetCageIndex() >= 0);
}

// A pick-up is tested first, because its patient still has its cage or stall and would also pass
// as an inpatient. With a customer, cage 2 and 0 days left the case opens with the report; without
// a customer it is a treatment; without a cage it starts at the file.
void ExaminationController::PickStartPhase(bool inpatient)
{
    treatmentOnly = false;
    if (IsPickUp()) {
        AnimalProperties* properties = GetPatientProperties();
        // Health exactly at the threshold still passes, and a patient without properties does not
        // count as failed.
        failed = properties != nullptr
            && properties->GetValue(AnimalProperties::Health) < BehaviourParameter::Instance()->healthThreshold;
        phase = Report;
    } else if (inpatient) {
        treatmentOnly = true;
        phase = TreatmentStart;
    } else {
        phase = StartupFile;
    }
}

// The case works on its own copies, so the progress it marks never reaches the catalogue, where
// the next patient with this disease finds the tasks untouched.
void ExaminationController::CopyTasks()
{
    examinationTasks = disease->examinationTasks;
    treatmentTasks = disease->treatmentTasks;
    for (Task& task : examinationTasks)
        task.state = Task::Open;
    for (Task& task : treatmentTasks)
        task.state = Task::Open;
}

void ExaminationController::Greet() const
{
    const bool male = GameData::Instance()->GetAvatarData().IsMale();
    VoiceManager* voices = VoiceManager::Instance();
    // Queued ahead of the customer's answer; it is spoken even when no customer came.
    voices->EnqueueVoice(male ? "avt_m_aufruf1" : "avt_w1_aufruf1");
    if (customer == nullptr)
        return;
    // One disease, known by its description text, is greeted like a pick-up.
    const bool hello = IsPickUp() || disease->descriptionTextId == FriendlyGreetingText;
    // The numbers run from 1 to 3 for a hello and to 5 for the others; the
    // upper bound of the draw is not taken.
    const int last = hello ? 3 : 5;
    // A hello passes 1 and 4 and so draws 1, 2 or 3; the others pass 1 and 6.
    if (customer->GetModelRow() == MaleCustomerRow)
        voices->EnqueueRandomVoice(hello ? "bes_m_hello" : "bes_m_rep", 1, last + 1);
    else
        voices->EnqueueRandomVoice(hello ? "bes_w_hello" : "bes_w_rep", 1, last + 1);
}

// ---- the patient --------------------------------------------------------------------

PickableGameModel* ExaminationController::GetPatientModel() const
{
    // Null before the first Start. Exit does not clear the pointers, so a model alone does not
    // mean that a case is running.
    if (horse != nullptr)
        return horse;
    return animal;
}

// Null only for a horse without a record. Needs a patient, as the animal is used without a test.
AnimalProperties* ExaminationController::GetPatientProperties() const
{
    if (isHorse) {
        HorseData* record = horse->GetHorseData();
        return record != nullptr ? &record->GetProperties() : nullptr;
    }
    return &animal->GetAnimalData().GetProperties();
}

int ExaminationController::GetPatientSpecies() const
{
    return isHorse ? AnimalData::HorseSpecies : animal->GetSpecies();
}

int ExaminationController::GetDiseaseIndex() const
{
    if (isHorse) {
        const HorseData* record = horse->GetHorseData();
        // A horse without a record answers like one that has no disease yet.
        return record != nullptr ? record->GetDiseaseIndex() : -1;
    }
    return animal->GetAnimalData().GetDiseaseIndex();
}

void ExaminationController::SetDiseaseIndex(int index, int textId)
{
    if (isHorse) {
        if (HorseData* record = horse->GetHorseData()) {
            record->SetDiseaseIndex(index);
            record->SetDiseaseTextId(textId);
        }
        return;
    }
    animal->GetAnimalData().SetDiseaseIndex(index);
    animal->GetAnimalData().SetDiseaseTextId(textId);
}

// A pick-up needs a customer, an inpatient place and no days left. It relies on customer and
// horseSlot, so Start sets both before the phase is picked.
bool ExaminationController::IsPickUp() const
{
    if (customer == nullptr)
        return false;
    if (isHorse) {
        const HorseData* record = horse->GetHorseData();
        return horseSlot >= 1 && horseSlot <= 3 && record != nullptr && record->GetInpatientDaysRemaining() == 0;
    }
    const AnimalData& record = animal->GetAnimalData();
    return record.GetCageIndex() >= 0 && record.GetInpatientDaysRemaining() == 0;
}

// Two separate picks at the same pixel: one for the body part, one for the point and normal on the
// surface. Without a model, point and normal are left as they were.
BodyPart ExaminationController::PickPatient(const Vector2& pixel, Vector3& point, Vector3& normal)
{
    PickableGameModel* model = GetPatientModel();
    if (model == nullptr)
        return BodyPart::Unknown;
    const BodyPart part = model->PickBodyPart(pixel.x, pixel.y);
    model->PickSurface(pixel, &point, &normal);
    return part;
}

// ---- the views ----------------------------------------------------------------------

void ExaminationController::SetView(int view)
{
    viewIndex = view;
    AnimalController& next = *views[size_t(currentViews)][size_t(view)];
    // Before GetView is read below, so that changed settings of the view are taken in.
    next.ComputeView();
    if (!interpolation)
        return;
    // Begins at the camera's present view, so a change ordered in the middle of another carries on
    // from there without a jump.
    interpolation->SetFrom(camera ? camera->GetViewMatrix() : next.GetView());
    interpolation->SetTo(next.GetView());
    interpolation->SetDuration(ViewChangeTime);
    interpolation->Restart();
}

// ---- ending a case ------------------------------------------------------------------

void ExaminationController::Exit()
{
    // Makes a second call harmless: Release calls Exit as well, and so does the destructor through
    // it.
    if (!started)
        return;
    started = false;
    // Asked before UpdateRecords, so the answer rests on the record as it was during the case.
    const bool wasPickUp = IsPickUp();
    pickUp = wasPickUp;
    SayGoodbye();
    // Undoes the AddCaster of Start, so that the shadow does not hold a patient's model after the
    // case.
    if (shadow)
        shadow->RemoveCaster(GetPatientModel()->GetModel());
    // Takes back the shadow pointer given in Start; otherwise the terrain manager would still hold
    // it once Release destroys the shadow.
    TerrainManager::Instance()->SetFocusSphere(Sphere(), nullptr);
    // Before the customer arrivals are updated, so that they follow the time this case took.
    ChargeGameTime();
    NPCManager::Instance()->UpdateCustomerArrivals();
    examinationTasks.clear();
    treatmentTasks.clear();
    UpdateRecords();
    if (customer != nullptr) {
        customer->SetExaminationStatus(NPC::Examined);
        customer->OnExaminationClosed();
    }
    RestoreInterface();
}

// The avatar speaks after a failed or aborted case too, but the customer then stays silent. As in
// Greet the upper bound is not drawn: 1 to 5 for the avatar, 1 to 4 for the customer.
void ExaminationController::SayGoodbye() const
{
    if (treatmentOnly)
        return;
    const bool male = GameData::Instance()->GetAvatarData().IsMale();
    VoiceManager* voices = VoiceManager::Instance();
    voices->EnqueueRandomVoice(male ? "avt_m_bye" : "avt_w1_bye", 1, 6);
    if (failed || aborted || customer == nullptr)
        return;
    voices->EnqueueRandomVoice(customer->GetModelRow() == MaleCustomerRow ? "bes_m_bye" : "bes_w_bye", 1, 5);
}

void ExaminationController::Release()
{
    // First, since closing a case still uses the shadow and the patient.
    Exit();
    if (!bound)
        return;
    // The members leave the cast before they are destroyed below, or it would keep pointers to
    // dead objects.
    if (Cast* cast = CastManager::Instance()->GetCast(CastName)) {
        // The index moves on only past a member that stays; after a removal the next one has taken
        // its position.
        for (int i = 0; i < cast->GetMemberCount();) {
            // Only this room's own objects leave the cast.
            if (cast->GetMemberAt(i).owned)
                ++i;
            else
                cast->Remove(cast->GetMemberAt(i).object);
        }
    }
    shadow.reset();
    light.reset();
    therapyLight.reset();
    renderStates.reset();
    interpolation.reset();
    perspective.reset();
    therapyPerspective.reset();
    camera.reset();
    skyDome = nullptr;
    bound = false;
}

// ---- drawing ------------------------------------------------------------------------

void ExaminationController::Render()
{
    // Sprites are drawn from back to front, so the order of the calls decides what covers what:
    // billboards lie at the bottom and the cursor on top.
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    GetBillboards().Render();
    if (hasForcepsTask)
        GetSplinter().Render();
    patientFile.Render();
    // Only some phases belong to a drawer; in the others none is drawn.
    if (const DrawerPhases* open = FindDrawerPhases(phase))
        GetDrawer(open->drawer).Render();
    if (Instrument* instrument = GetSelectedInstrument())
        instrument->Hook();
    if (menuBar)
        menuBar->Render();
    GetHelpButton().Render();
    if (infoBar)
        infoBar->Render();
    for (int i = 0; i < GetMenuButtonCount(); ++i)
        GetMenuButton(i).Render();
    if (infoText.Length() > 0)
        RenderInfoText();
    GetProgressBar().Render();
    mistakeIndicator->Render();
    if (markerBusy)
        marker->Render();
    GetCursor().Render();
    sprites->End();
}

void ExaminationController::RenderInfoText() const
{
    // Without the info bar the offset counts from the screen's origin.
    const Vector2 at = (infoBar ? infoBar->GetPosition() : Vector2()) + InfoTextOffset;
    Drawer::PrintWhite(infoText, at.x, at.y, false);
}

void ExaminationController::Render3D()
{
    PickableGameModel* model = GetPatientModel();
    // Tests "started" as well, because the patient pointers outlast the case.
    if (!started || model == nullptr)
        return;
    // Ahead of the shadow, so that shadow and picture show the horse in the same pose.
    if (isHorse)
        model->UpdateBoneMatrices();
    SetupLight();
    GraphicsManager* graphics = GraphicsManager::Instance();
    if (renderStates)
        graphics->SetRenderStates(*renderStates);
    // The shadow is made before the room's lighting is applied. It is aimed anew each frame from
    // the patient's position, with offset and direction chosen by species.
    if (shadow) {
        const int species = isHorse ? DiseaseCatalogue::Horse : GetPatientSpecies();
        Vector3 at;
        model->GetPosition(&at);
        shadow->Aim(at + levelParameter.GetShadowOffset(species), levelParameter.GetShadowDirection(species));
        shadow->GetCasterTechnique().SetColor(levelParameter.shadowColor);
        shadow->Begin();
        // The horse casts its shadow with its normal drawing, a small animal with a separate one.
        if (isHorse)
            model->Render();
        else
            animal->RenderShadow();
        shadow->End();
    }
    // Covers both the sky dome and the patient and is ended after them.
    LightingTechnique lighting(true, Color::White);
    lighting.Apply(true);
    if (skyDome != nullptr)
        skyDome->Render();
    model->Render();
    lighting.End();
}
