// The treatment room: where its screen and disease files lie (the ten
// disease files in the order the room reads them), the inventory items its
// medicines consume, and its screen: the named sprites of the screen file,
// the three drawers, the menu buttons and the help button, the tool cursor
// and the fourteen instruments, with the choice of instrument and medicine
// (a medicine is used up when it is chosen, an ointment on the tube's first
// use). The room's phases, its messages and its results are the
// examination's controller's, which grows from this class.
//
// Main thread only.
#pragma once

#include "Game/ExaminationTreatment/ExaminationScreenFile.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Library/Core/Math/Vector3.h"

#include <array>
#include <memory>
#include <vector>

class BillboardManager;
class ClickableItem;
class Drawer;
class Instrument;
class ProgressBar;
class Splinter;

namespace Anim {
class SinewModel;
}

class ExaminationTreatment
{
public:
    static constexpr const char* ScreenFile = "<CP>/Levels/ExaminationTreatment/ExaminationTreatment.xml";
    static constexpr const char* DiseaseFiles[] = {
        "<CP>/Levels/ExaminationTreatment/Diseases_Budgie.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Cat.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Cockatoo.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_DogBig.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_DogSmall.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_GuineaPig.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Hamster.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Horse.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_RabbitEarsDown.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_RabbitEarsUp.xml",
    };
    // What a medicine of no known name consumes.
    static constexpr int DisinfectantItem = 135;
    static constexpr int EyeDropsItem = 136;
    // The help button's place and names.
    static constexpr const char* HelpButtonName = "ETutorialButton";
    static constexpr const char* HelpButtonSprite = "but_tutorial";
    static constexpr float HelpButtonX = 660.0f;
    static constexpr float HelpButtonY = 44.0f;
    // How long a syringe's or swab's cursor takes to show the filling.
    static constexpr float FillAnimation = 0.25f;

    // The fourteen instruments, in the order the room makes them.
    enum Tool : int
    {
        Stethoscope,
        Glove,
        MagnifyingGlass,
        Thermometer,
        StoolTest,
        SwabBacterialTest,
        BloodTest,
        Syringe,
        Tube,
        Forceps,
        Swab,
        MassageBall,
        Ultrasound,
        EyeDrops,
        ToolCount,
    };

    // The instruments, set up with the room's bar, cursor, billboards and
    // splinter, and reset.
    ExaminationTreatment();
    ~ExaminationTreatment();

    // The inventory item the medicine consumes; DisinfectantItem for a name
    // that is no medicine's.
    static int GetMedicineItem(const char* name);

    // Reads the screen file and builds the drawers' items, the cursor's
    // entries, the menu buttons and the help button from it.
    void LoadScreen(const char* path = ScreenFile);
    void BuildScreen();

    // Takes the named instrument from a drawer; null puts the selected one
    // back (its drawer item returns, the cursor becomes the default).
    void SelectInstrument(const char* name);
    // A medicines-drawer item was clicked: an ointment takes up the tube, a
    // syringe medicine or the disinfectant fills the selected syringe or
    // swab, using one up.
    void SelectMedicine(const char* name);
    // The selected instrument's help, in the generic message box.
    void ShowInstrumentHelp();
    // Sizes the ointment billboards for the patient.
    void SetupBillboards();
    // Shows the splinter on the patient, by species.
    void ShowSplinter();
    // The point on the patient's model where the splinter sits.
    Vector3 GetSplinterAnchor() const;

    // The patient: its species (-1 a horse) and model with its world
    // transform, none until a case begins.
    void SetPatient(int species, Anim::SinewModel* model);

    ExaminationScreenFile& GetScreen() { return screen; }
    Drawer& GetDrawer(int drawer) const { return *drawers[size_t(drawer)]; }
    int GetMenuButtonCount() const { return int(menuButtons.size()); }
    ClickableItem& GetMenuButton(int i) const { return *menuButtons[size_t(i)]; }
    ClickableItem& GetHelpButton() const { return *helpButton; }
    ToolCursor& GetCursor() { return cursor; }
    Instrument& GetInstrument(int tool) const { return *instruments[size_t(tool)]; }
    Instrument* GetSelectedInstrument() const { return selected; }
    BillboardManager& GetBillboards() const { return *billboards; }
    Splinter& GetSplinter() const { return *splinter; }
    ProgressBar& GetProgressBar() const { return *progressBar; }
    // Whether a box the room opened (help, finding) may still be up.
    bool IsMessageBoxOpen() const { return messageBoxOpen; }
    void SetMessageBoxOpen(bool open) { messageBoxOpen = open; }

private:
    void MakeInstruments();
    static std::unique_ptr<ClickableItem> MakeItem(const ExaminationScreenFile::Item& record, SizeableFrameSprite* sprite);
    void PutBack();
    void FillWith(const char* cursorSprite, const char* medicine, int tool);

    ExaminationScreenFile screen;
    std::array<std::unique_ptr<Drawer>, ExaminationScreenFile::DrawerCount> drawers;
    std::vector<std::unique_ptr<ClickableItem>> menuButtons;
    std::unique_ptr<ClickableItem> helpButton;
    ToolCursor cursor;
    std::unique_ptr<ProgressBar> progressBar;
    std::unique_ptr<BillboardManager> billboards;
    std::unique_ptr<Splinter> splinter;
    std::array<std::unique_ptr<Instrument>, ToolCount> instruments;
    Instrument* selected = nullptr;
    int patientSpecies = -1;
    Anim::SinewModel* patientModel = nullptr;
    bool messageBoxOpen = false;
};
