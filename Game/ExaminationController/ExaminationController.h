// The treatment room's controller: the room's screen (drawers, buttons,
// cursor, instruments) grown into the whole case. The yard makes one for
// as long as it is loaded, binds the room's objects into its cast, hands it
// a patient (SetCase) and starts a case; then it calls Update and the two
// render passes every frame until Update answers false, ends the case
// (Exit) and finally releases the room (Release).
//
// A case walks through phases: the patient file, the examination with its
// drawer, the treatment with its instruments and medicines, the report.
// The instrument used on a body part is matched against the case's open
// tasks; a success shows a finding, a wrong tube, syringe or blood test
// costs a mistake, and the third mistake fails the case. The report pays
// (or admits an inpatient), and Exit charges the game time the case took
// and writes the patient's records.
//
// Contract:
// - The game clock stands still during a case (time factor 0); Exit puts
//   the saved rate back after charging the case's game time.
// - Exit and Release do nothing unless a case is started; Release ends a
//   running case exactly as Exit would.
// - Start answers false, changing nothing, when the patient's species has
//   no disease it could have today.
// - A screen file with fewer than four menu buttons works: the missing
//   buttons count as invisible.
// - Main thread only; messages arrive from the updates of the buttons,
//   drawers and message boxes within the frame.
#pragma once

#include "Game/ExaminationController/ExaminationCase.h"
#include "Game/ExaminationTreatment/DiseaseCatalogue.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Game/ExaminationTreatment/ExaminationTreatmentLevelParameter.h"
#include "Game/ExaminationTreatment/PatientFileSheet.h"
#include "Game/ExaminationTreatment/Task.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Objects/MessageListener.h"

#include <array>
#include <memory>
#include <vector>

class AnimalController;
class AnimalProperties;
class Avatar;
class Camera;
class Cast;
class Disease;
class InterpolationController;
class Light;
class Marker;
class MistakeIndicator;
class PerspectiveController;
class PickableGameModel;
class ProjectedShadow;
class RenderStateBlock;
class SerializableImageSprite;
class SkyDome;
class Texture;

class ExaminationController : public ExaminationTreatment, public MessageListener
{
public:
    static constexpr const char* CastName = "ExaminationTreatment";
    static constexpr const char* MenuBarTexture = "<CP>/Levels/ExaminationTreatment/<TP>/menu.tga";
    static constexpr const char* InfoBarTexture = "<CP>/Levels/ExaminationTreatment/<TP>/infobar.tga";
    static constexpr const char* SheetTexture = "<CP>\\levels\\ExaminationTreatment\\Textures\\filessheet.tga";
    static constexpr const char* ElementsTexture = "<CP>\\Menu\\Screens\\Textures\\hudElements.tga";
    // The six views of every patient, in the order the view keys step.
    static constexpr int ViewCount = 6;
    static constexpr const char* ViewNames[ViewCount] = { "_Overview", "_Zoom", "_Head", "_Left", "_Torso", "_Right" };
    static constexpr int ZoomView = 1;
    static constexpr float ViewChangeTime = 0.25f; // seconds
    static constexpr int HorseViews = 9; // the row after the nine species
    // Where the patients stand in the room.
    static constexpr Vector3 AnimalPlace { -3.502f, 1.115f, 2.326f };
    static constexpr float AnimalHeading = 90.0f; // degrees
    static constexpr Vector3 HorsePlace { -23.5f, 0.0f, -10.58f };
    static constexpr float HorseHeading = -90.0f; // degrees
    static constexpr float FocusRadius = 10.0f;
    static constexpr float FirstPantTime = 7.0f; // seconds
    // The info bar's text, from the bar's corner.
    static constexpr Vector2 InfoTextOffset { 65.0f, 9.0f };
    static constexpr int HorseSpeciesText = 110009;
    static constexpr int FriendlyGreetingText = 120630;

    // Phases of a case; only these occur.
    enum Phase : int
    {
        StartupFile = 0,
        Examining = 1,
        ExaminationDrawerOpening = 2,
        ExaminationDrawerOpen = 3,
        ExaminationDrawerClosing = 4,
        ExaminationFile = 5,
        ExaminationWork = 6,
        TreatmentStart = 9,
        TreatmentDrawerOpening = 10,
        TreatmentDrawerOpen = 11,
        TreatmentDrawerClosing = 12,
        MedicinesDrawerOpening = 13,
        MedicinesDrawerOpen = 14,
        MedicinesDrawerClosing = 15,
        TreatmentFile = 16,
        MedicinesMissing = 17,
        TreatmentWork = 18,
        Report = 21,
        Leave = 22,
    };
    enum Mode : int
    {
        StartupMode = 0,
        ExaminationMode = 1,
        TreatmentMode = 2,
        ReportMode = 3,
    };
    // The menu buttons by their place in the screen file.
    enum MenuButton : int
    {
        InstrumentsButton = 0,
        MedicinesButton = 1,
        FilesButton = 2,
        QuitButton = 3,
        MenuButtonCount = 4,
    };
    // What the report says; the patient file words each.
    enum ReportKind : int
    {
        Treated = 0,
        Admitted = 1,
        NewFailed = 2,
        NewAborted = 3,
        InpatientTreated = 4,
        InpatientFailed = 5,
        InpatientAborted = 6,
        PickedUp = 7,
        PickUpFailed = 8,
    };
    // The table of mode names; quitting has a name but no phase.
    static constexpr const char* ModeNames[] = { "EQuit", "EModeStartup", "EModeExamination", "EModeTreatment",
        "EModeReport" };

    ExaminationController();
    ~ExaminationController() override;
    ExaminationController(const ExaminationController&) = delete;
    ExaminationController& operator=(const ExaminationController&) = delete;

    // Makes the room's objects and registers them in the cast of the room.
    void Bind(SkyDome* skyDome);
    void SetCase(const ExaminationCase& request);
    bool Start(Avatar& avatar);
    bool Update(float dt);
    void Render3D();
    void Render();
    void Exit();
    void Release();
    intptr_t OnMessage(int messageId, void* parameter) override;

    void ResetInstruments();
    void SetView(int view);
    int GetMode() const;
    bool IsPickUp() const;
    void CopyTasks();
    void FinishCase();
    void ChargeGameTime();
    void ShowNoRoomMessage();
    void SetActiveMenuButton(int index);
    void AskQuit();
    bool CheckMedicineStock() const;
    void SetDrawerItemCounts();

    // The tasks the phase works on: the examination's up to phase 8, the
    // treatment's up to 20, none after.
    std::vector<Task>* PhaseTasks();
    bool MatchTask(Instrument& instrument, BodyPart part);
    bool IsTaskTarget(Instrument& instrument, BodyPart part) const;
    int GetFinding(Instrument& instrument, BodyPart part) const;
    int GetDefaultFinding(Instrument& instrument) const;
    bool CountMistake();
    void ShowFinding(int message);
    bool AreExaminationTasksDone() const { return AllDone(examinationTasks); }
    bool AreTreatmentTasksDone() const { return AllDone(treatmentTasks); }
    bool HasForcepsTask() const;
    BodyPart GetForcepsBodyPart() const;
    bool IsSameBodyPartGroup(BodyPart from, BodyPart to) const;

    // What the tests and the yard read back.
    bool IsStarted() const { return started; }
    bool IsHorse() const { return isHorse; }
    bool IsTreatmentOnly() const { return treatmentOnly; }
    bool IsFailed() const { return failed; }
    bool IsAborted() const { return aborted; }
    int GetPhase() const { return phase; }
    int GetMistakes() const { return mistakes; }
    bool IsMarkerBusy() const { return markerBusy; }
    const String& GetModeName() const { return modeName; }
    const String& GetInfoText() const { return infoText; }
    int GetFindingMessage() const { return findingMessage; }
    bool IsFindingPending() const { return findingPending; }
    float GetRealTime() const { return realTime; }
    int GetReportKind() const { return reportKind; }
    int GetPay() const { return pay; }
    int GetMenuButtonState(int index) const;
    const Disease* GetDisease() const { return disease; }
    std::vector<Task>& GetExaminationTasks() { return examinationTasks; }
    std::vector<Task>& GetTreatmentTasks() { return treatmentTasks; }
    PatientFileSheet& GetPatientFile() { return patientFile; }
    DiseaseCatalogue& GetCatalogue() { return catalogue; }
    ExaminationTreatmentLevelParameter& GetLevelParameter() { return levelParameter; }
    Marker& GetMarker() const { return *marker; }
    MistakeIndicator& GetMistakeIndicator() const { return *mistakeIndicator; }
    Camera* GetCamera() const { return camera.get(); }
    ProjectedShadow* GetShadow() const { return shadow.get(); }
    int GetViewIndex() const { return viewIndex; }

protected:
    // The body part of the patient under the pointer (back-buffer pixels),
    // with the surface point and normal there; Unknown beside it.
    virtual BodyPart PickPatient(const Vector2& pixel, Vector3& point, Vector3& normal);

private:
    // A drawer's three phases (opening, open, closing) and where closing
    // leads.
    struct DrawerPhases
    {
        int drawer;
        int opening;
        int afterClosing;
    };
    struct Input
    {
        Vector2 pixel; // back buffer
        Vector2 pointer; // virtual 800 x 600 screen
        bool held = false;
        bool secondary = false;
        bool viewLeft = false;
        bool viewRight = false;
    };

    static bool AllDone(const std::vector<Task>& tasks);
    PickableGameModel* GetPatientModel() const;
    AnimalProperties* GetPatientProperties() const;
    int GetPatientSpecies() const;
    int GetDiseaseIndex() const;
    void SetDiseaseIndex(int index, int textId);
    bool ChooseDisease();
    void LoadBars();
    void MakeViews();
    void BindInstruments(Cast& cast);
    void SetupLight() const;
    void SaveInterface();
    void RestoreInterface() const;
    void ResetCase();
    void StartHorse(Avatar& avatar);
    void StartAnimal();
    void PickStartPhase(bool inpatient);
    void Greet() const;
    void SayGoodbye() const;
    void ShowRoof(bool horse) const;
    void RenderInfoText() const;

    // The frame's steps.
    Input ReadInput() const;
    void PutBackOnSecondary(const Input& input);
    void UpdateHorsePanting(float dt);
    void StepView(const Input& input);
    void RunPhase(float dt);
    static const DrawerPhases* FindDrawerPhases(int phase);
    void RunDrawerPhase(float dt, const DrawerPhases& phases);
    void RunFilePhase(int page);
    void RunWorkPhase(bool treatment);
    void RunReport();
    void UpdateMenuBar(float dt, const Input& input);
    void Point(const Input& input);
    void UseInstrument(float dt, const Input& input);
    void EndUse();
    void UpdateMarker(float dt);
    void UpdateRoom(float dt);
    void PrepareDrawer(int drawer);
    void PrepareMedicines();
    void Enable(int button, bool on);
    void HideHelp();
    void ShowFileButtons(bool quitEnabled);
    void OnDrawerItemClicked(const String* name);
    void OnItemClicked(const ClickableItem& item);
    void OnFilesClicked();
    void OnQuitClicked();
    ClickableItem* FindMenuButton(int index) const;
    bool PutsBackAfterUse(const Instrument* instrument) const;

    // The results.
    void CountTreatedSpecies() const;
    void UpdateRecords();
    void UpdateHorseRecords(bool wasPickUp);
    void UpdateAnimalRecords(bool wasPickUp);
    void ApplyResult(AnimalProperties& properties) const;

    // Patient request.
    ExaminationCase request;
    // Current patient.
    bool isHorse = false;
    Animal* animal = nullptr;
    Horse* horse = nullptr;
    NPC* customer = nullptr;
    int horseSlot = -1;
    Vector3 returnPosition;
    float returnHeading = 0.0f;
    int savedAnimalMode = -1;
    // Case.
    Disease* disease = nullptr;
    String symptomText;
    std::vector<Task> examinationTasks;
    std::vector<Task> treatmentTasks;
    int mistakes = 0;
    bool failed = false;
    bool aborted = false;
    bool treatmentOnly = false;
    bool hasForcepsTask = false;
    bool treatedFlagSet = false;
    bool stockChecked = false;
    bool stockMissing = false;
    bool started = false;
    bool pickUp = false;
    bool reportShown = false;
    int reportKind = Treated;
    int pay = 0;
    // Phase machine.
    int phase = StartupFile;
    int drawerReturnPhase = ExaminationDrawerClosing;
    String modeName;
    String infoText;
    int findingMessage = ExaminationTables::NoFinding;
    bool findingPending = false;
    bool markerBusy = false;
    bool clickConsumed = false;
    bool drawerAnimating = false;
    bool pressActive = false;
    BodyPart pressBodyPart = BodyPart::Unknown;
    float pantTimer = FirstPantTime;
    bool viewsAllowed = false;
    bool interactive = false;
    bool overMenu = false;
    BodyPart pointedPart = BodyPart::Unknown;
    // Time.
    float savedTimeRate = 60.0f;
    float realTime = 0.0f; // seconds
    // The interface as the case found it.
    bool cursorWasVisible = true;
    bool timeItemWasVisible = true;
    bool moneyItemWasVisible = true;
    bool quickMenuWasVisible = true;
    // Data.
    DiseaseCatalogue catalogue;
    ExaminationTreatmentLevelParameter levelParameter;
    // Screen.
    std::unique_ptr<SerializableImageSprite> menuBar;
    std::unique_ptr<SerializableImageSprite> infoBar;
    PatientFileSheet patientFile;
    Texture* sheetTexture = nullptr;
    Texture* elementsTexture = nullptr;
    // Room objects.
    std::unique_ptr<Camera> camera;
    std::unique_ptr<PerspectiveController> perspective;
    std::unique_ptr<PerspectiveController> therapyPerspective;
    std::array<std::array<std::unique_ptr<AnimalController>, ViewCount>, HorseViews + 1> views;
    int currentViews = 0;
    int viewIndex = ZoomView;
    std::unique_ptr<InterpolationController> interpolation;
    std::unique_ptr<Light> light;
    std::unique_ptr<Light> therapyLight;
    std::unique_ptr<RenderStateBlock> renderStates;
    std::unique_ptr<ProjectedShadow> shadow;
    std::unique_ptr<MistakeIndicator> mistakeIndicator;
    std::unique_ptr<Marker> marker;
    SkyDome* skyDome = nullptr;
    bool bound = false;
};
