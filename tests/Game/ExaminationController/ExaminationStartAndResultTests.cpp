// How a case starts (by the patient and its customer), what its report pays,
// the game time it charges and what it writes into the patient's records.
#include "ExaminationRoomFixture.h"

#include "Game/Characters/Population/AnimalController.h"
#include "Game/ExaminationController/BodyPartGroups.h"
#include "Game/ExaminationTreatment/Disease.h"
#include "Game/ExaminationTreatment/Instruments/Instrument.h"
#include "Game/Horses/HorseManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"

namespace {

using Room = ExaminationController;

// Looks at the phase in which Start leaves the room: a due inpatient whose customer is present
// goes to the report, another inpatient to the treatment, and a new patient to the file.
class CaseStart : public ExaminationRoomTest
{
protected:
    // The caged cat of the yard fixture, due to go home.
    Animal& DueInpatient()
    {
        // Zero days left means due. Cat rewrites the record only for NewCatSlot, so the value set
        // here is still in place when the case starts.
        GameData::Instance()->GetAnimalData(CatSlot).SetInpatientDaysRemaining(0);
        return Cat(CatSlot, 0);
    }
};

TEST_F(CaseStart, ADueInpatientWithItsCustomerStartsAtTheReport)
{
    ASSERT_TRUE(StartWith(&DueInpatient(), &Customer()));
    EXPECT_EQ(room->GetPhase(), Room::Report);
    EXPECT_TRUE(room->IsPickUp());
    // The cat has "Flu", which a new patient's customer would open with "rep"; a pick-up takes
    // precedence over the disease.
    EXPECT_TRUE(Logged("voice is missing: bes_m_hello")) << "a pick-up is greeted with a hello";
}

TEST_F(CaseStart, AnInpatientWithoutItsCustomerOrNotDueStartsTheTreatment)
{
    // The cat is due, but nobody is there to take it home, so it is treated. A patient that is not
    // yet due is covered by the horse below.
    ASSERT_TRUE(StartWith(&DueInpatient(), nullptr));
    EXPECT_EQ(room->GetPhase(), Room::TreatmentStart);
    EXPECT_TRUE(room->IsTreatmentOnly());
}

TEST_F(CaseStart, AHorseInStallTwoNotDueStartsTheTreatmentWithoutAVoice)
{
    // Slot 2 with two days left: the customer is present, yet the horse may not leave.
    Horse& led = HorseIn(2, 2);
    ASSERT_TRUE(StartWith(nullptr, &Customer(), &led));
    EXPECT_EQ(room->GetPhase(), Room::TreatmentStart);
    EXPECT_TRUE(room->IsTreatmentOnly());
    // Neither the avatar nor the customer speaks when an inpatient is merely treated.
    EXPECT_FALSE(Logged("avt_")) << log;
    EXPECT_FALSE(Logged("bes_")) << log;
    EXPECT_EQ(led.GetModel()->GetTransform()->GetTranslation(), Room::HorsePlace);
    // The room passes through TreatmentStart by itself within two frames and opens the file
    // without a click.
    Run(2.0f * Frame);
    EXPECT_EQ(room->GetPhase(), Room::TreatmentFile);
    EXPECT_EQ(room->GetMenuButtonState(Room::FilesButton), ClickableItem::Selected);
}

TEST_F(CaseStart, TheGreetingFollowsTheCustomerAndTheDisease)
{
    // The disease chooses between "rep" and "hello", and the customer's row chooses the man's or
    // the woman's voice: row 1 gives "m", row 0 gives "w".
    struct Case
    {
        int disease;
        int row;
        const char* voice;
    };
    const Case cases[] = {
        { 0, 1, "voice is missing: bes_m_rep" },
        { 0, 0, "voice is missing: bes_w_rep" },
        { 1, 1, "voice is missing: bes_m_hello" }, // described by text 120630
        { 1, 0, "voice is missing: bes_w_hello" },
    };
    for (const Case& c : cases) {
        // A fresh room and an empty log for each row, so that a greeting from the row before
        // cannot satisfy the check.
        room.reset();
        MakeRoom();
        log.clear();
        ASSERT_TRUE(StartWith(&Cat(NewCatSlot, c.disease), &Customer(c.row)));
        EXPECT_TRUE(Logged(c.voice)) << c.voice;
        EXPECT_TRUE(Logged("voice is missing: avt_w1_aufruf1")) << "the avatar calls the patient in";
        Exit();
    }
}

TEST_F(CaseStart, ASpeciesWithoutADiseaseGivesNoPatientAndChangesNothing)
{
    // WriteRoom provides disease lists for the cat and the horse, and none for a hamster. The
    // animal is made directly, because Cat would write a cat's record into this slot.
    SaveRecord(NewCatSlot, Species::Hamster, AnimalData::SmallAnimalHouse, -1);
    patient.reset(NewAnimal(NewCatSlot));
    EXPECT_FALSE(StartWith(patient.get(), &Customer()));
    EXPECT_FALSE(room->IsStarted());
    // A refused start must leave the clock running, the customer not examined and the record
    // without a disease, so that the yard can go on as before.
    EXPECT_EQ(GameData::Instance()->GetTimeFactor(), 60.0f);
    EXPECT_EQ(customer->GetExaminationStatus(), NPC::NotExamined);
    EXPECT_EQ(GameData::Instance()->GetAnimalData(NewCatSlot).GetDiseaseIndex(), -1);
    const float before = GameData::Instance()->GetTime();
    Exit();
    EXPECT_EQ(GameData::Instance()->GetTime(), before) << "no case, no time";
}

TEST_F(CaseStart, AKeptDiseaseIndexOutsideTheListPicksAgain)
{
    // The cat's list holds two diseases, indices 0 and 1, so 7 points past its end.
    Animal& cat = Cat(NewCatSlot, 7);
    ASSERT_TRUE(StartWith(&cat, &Customer()));
    EXPECT_TRUE(Logged("disease index 7 of the patient is not in its list")) << log;
    const int picked = cat.GetAnimalData().GetDiseaseIndex();
    // The new choice may be either disease, so the test accepts both and then checks that the room
    // uses the one written to the record.
    EXPECT_TRUE(picked == 0 || picked == 1) << picked;
    // Compares addresses: the room must point at the catalogue's own entry.
    EXPECT_EQ(room->GetDisease(), &room->GetCatalogue().GetDisease(int(Species::Cat), picked, false));
}

TEST_F(CaseStart, AScreenWithFewerThanFourButtonsCountsTheRestAsInvisible)
{
    // The old room goes first and a new one is made after the file is rewritten, so that it is
    // built from the shorter menu.
    room.reset();
    WriteRoom(2);
    MakeRoom();
    ASSERT_EQ(room->GetMenuButtonCount(), 2);
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Run(Frame);
    // The file lists the buttons in the order instruments, medicines, files, quit; with two
    // written, the files and quit buttons do not exist.
    EXPECT_EQ(room->GetMenuButtonState(Room::FilesButton), ClickableItem::Invisible);
    EXPECT_EQ(room->GetMenuButtonState(Room::QuitButton), ClickableItem::Invisible);
    // Activating a button that does not exist must simply return.
    room->SetActiveMenuButton(Room::QuitButton);
    Click(Room::InstrumentsButton);
    EXPECT_EQ(room->GetPhase(), Room::StartupFile) << "disabled while the file is open";
}

TEST_F(CaseStart, ReleasingARunningCaseEndsItAsExitWould)
{
    Animal& cat = Cat(NewCatSlot, 0);
    // Start switches the cat to ExaminedMode, so its earlier mode is noted first for the
    // comparison at the end.
    const int mode = cat.GetMode();
    ASSERT_TRUE(StartWith(&cat, &Customer()));
    EXPECT_EQ(cat.GetMode(), Animal::ExaminedMode);
    // Two seconds lie below the lower bound of 30, so the shortest case's 900 is charged.
    Run(2.0f);
    const float before = GameData::Instance()->GetTime();
    // Released without Exit, the room still charges the time, restarts the clock, marks the
    // customer examined and says goodbye.
    log += Quiet([&] { room->Release(); });
    EXPECT_FALSE(room->IsStarted());
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTime(), before + 900.0f);
    EXPECT_EQ(GameData::Instance()->GetTimeFactor(), 60.0f);
    EXPECT_EQ(customer->GetExaminationStatus(), NPC::Examined);
    EXPECT_EQ(cat.GetMode(), mode) << "back in the mode it had";
    EXPECT_TRUE(Logged("voice is missing: bes_m_bye"));
    log.clear();
    // The case is no longer started, so the second call must not repeat the goodbye.
    log += Quiet([&] { room->Release(); });
    EXPECT_FALSE(Logged("bye")) << "a second release ends nothing";
}

// The relation has a direction: the row of the first part lists what it accepts. A budgie's
// FrontLegs accept Wings, but not the other way round. It also depends on the species, as the neck
// and ears of the two dogs show.
TEST(BodyPartGroupsTable, ARowNamesWhatItsPartAcceptsAndNoMore)
{
    struct Case
    {
        int species;
        BodyPart from;
        BodyPart to;
        bool same;
    };
    const Case cases[] = {
        { int(Species::Cat), BodyPart::Head, BodyPart::Ears, true },
        { int(Species::Cat), BodyPart::Head, BodyPart::Tail, false },
        { int(Species::Cat), BodyPart::Tail, BodyPart::Tail, true },
        { int(Species::Budgie), BodyPart::FrontLegs, BodyPart::Wings, true },
        { int(Species::Budgie), BodyPart::Wings, BodyPart::FrontLegs, false }, // Wings has no row
        { int(Species::DogBig), BodyPart::Neck, BodyPart::Ears, true },
        { int(Species::DogSmall), BodyPart::Neck, BodyPart::Ears, false },
        { int(Species::RabbitEarsUp), BodyPart::Ears, BodyPart::Neck, false },
        { int(Species::RabbitEarsDown), BodyPart::Ears, BodyPart::Neck, true },
        { AnimalData::HorseSpecies, BodyPart::Ears, BodyPart::Neck, true },
        { AnimalData::HorseSpecies, BodyPart::Neck, BodyPart::Head, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodyPartGroups::IsSameGroup(c.species, c.from, c.to), c.same)
            << c.species << " " << int(c.from) << " " << int(c.to);
}

TEST_F(CaseStart, APressKeepsItsPartOverTheGroupAndTurnsRedBeyondIt)
{
    // Disease 1, "Ringworm", asks for the glove on the back, which makes the back the part to
    // press.
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 1), &Customer()));
    Run(Frame);
    Click(Room::FilesButton);
    Run(Frame);
    Click(Room::InstrumentsButton);
    Run(0.5f);
    Choose("EGlove");
    Run(0.5f);
    ASSERT_EQ(room->GetPhase(), Room::ExaminationWork);
    // One frame shows the part's name without finishing the work, so the pointer can be moved on
    // while the button stays held.
    Run(Frame, true, BodyPart::Back);
    const String onBack = room->GetInfoText();
    EXPECT_NE(std::string(onBack.CStr()).find("<color 255 255 255 255>"), std::string::npos) << onBack.CStr();
    // The text is compared as a whole: within the group it keeps the name of the part first
    // pressed as well as its white colour.
    Run(Frame, true, BodyPart::Abdomen);
    EXPECT_STREQ(room->GetInfoText().CStr(), onBack.CStr()) << "the abdomen counts as the back";
    // The tail is outside the back's group for a cat, so the text changes to the red 185 16 16.
    Run(Frame, true, BodyPart::Tail);
    EXPECT_NE(std::string(room->GetInfoText().CStr()).find("<color 185 16 16 255>"), std::string::npos)
        << room->GetInfoText().CStr();
}

// These cases skip the play: PayWith counts mistakes and finishes the case by direct calls, and
// Charged lets a single long Update stand for the whole visit.
class CaseResult : public ExaminationRoomTest
{
protected:
    // Starts a new cat with the flu, makes the mistakes with the syringe
    // and reports.
    int PayWith(int mistakes)
    {
        // Each call needs its own room, because the mistakes and the pay belong to the case that
        // the room holds.
        room.reset();
        MakeRoom();
        EXPECT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
        room->SelectInstrument("ESyringe");
        for (int i = 0; i < mistakes; ++i)
            room->CountMistake();
        log += Quiet([&] { room->FinishCase(); });
        return room->GetPay();
    }
    // The game time a case of that many real seconds charges.
    float Charged(float realSeconds, Animal* animal = nullptr)
    {
        room.reset();
        MakeRoom();
        EXPECT_TRUE(StartWith(animal != nullptr ? animal : &Cat(NewCatSlot, 0), &Customer()));
        input.values[GameAction::PrimaryButton] = 0.0f;
        // The whole duration goes into one step, so 135 seconds need one call instead of 1350
        // frames.
        log += Quiet([&] { room->Update(realSeconds); });
        // Read after Update and directly before Exit, so the difference is what Exit itself adds.
        const float before = GameData::Instance()->GetTime();
        Exit();
        return GameData::Instance()->GetTime() - before;
    }
};

TEST_F(CaseResult, AnAmbulantCasePaysAQuarterLessForEachMistake)
{
    const int before = GameData::Instance()->GetMoney();
    EXPECT_EQ(PayWith(0), 150);
    // One mistake leaves 150 * 0.75 = 112.5, cut to 112; two leave 150 * 0.5 = 75.
    EXPECT_EQ(PayWith(1), 112);
    EXPECT_EQ(PayWith(2), 75);
    EXPECT_EQ(GameData::Instance()->GetMoney(), before + 150 + 112 + 75);
    EXPECT_TRUE(Logged("voice is missing: coins"));
}

TEST_F(CaseResult, TheGameTimeFollowsTheRealTimeBetweenItsBounds)
{
    ExaminationTreatmentLevelParameter& times = room->GetLevelParameter();
    EXPECT_EQ(times.minExamTreatmentRealTime, 30.0f);
    EXPECT_EQ(times.maxExamTreatmentRealTime, 240.0f);
    // 135 is halfway between 30 and 240, which gives the middle of 900 and 2700, that is 1800. 10
    // and 600 lie outside the bounds and are held at the two ends.
    EXPECT_FLOAT_EQ(Charged(135.0f), 1800.0f);
    EXPECT_FLOAT_EQ(Charged(10.0f), 900.0f);
    EXPECT_FLOAT_EQ(Charged(600.0f), 2700.0f);
    GameData::Instance()->GetAnimalData(CatSlot).SetInpatientDaysRemaining(3);
    // The result 1050 is the middle of 600 and 1500, so the treatment has real-time bounds of its
    // own: between 30 and 240, 67.5 seconds would lie at about 0.18 and give roughly 761.
    EXPECT_FLOAT_EQ(Charged(67.5f, &Cat(CatSlot, 0)), 1050.0f) << "an inpatient's treatment: 600 to 1500";
}

TEST_F(CaseResult, AHealedInpatientPaysItsHealthAtLeastOne)
{
    BehaviourParameter* behaviour = BehaviourParameter::Instance();
    const float threshold = behaviour->healthThreshold;
    // Lowered so that even a health of 0.004 counts as healed. The parameter object is a
    // singleton, so the old value is put back after the loop.
    behaviour->healthThreshold = 0.001f;
    struct Case
    {
        float health;
        int pay;
    };
    // Pay is the health times 100: 0.9 gives 90, while 0.004 gives 0.4, which would come to
    // nothing and is raised to 1.
    for (const Case c : { Case { 0.004f, 1 }, Case { 0.9f, 90 } }) {
        room.reset();
        MakeRoom();
        Horse& due = HorseIn(2, 0);
        // Set after HorseIn, which stores a fresh record in the slot and would overwrite an
        // earlier value.
        due.GetHorseData()->GetProperties().SetValue(AnimalProperties::Health, c.health);
        ASSERT_TRUE(StartWith(nullptr, &Customer(), &due));
        Run(Frame);
        EXPECT_EQ(room->GetReportKind(), Room::PickedUp);
        EXPECT_EQ(room->GetPay(), c.pay) << c.health;
        const float before = GameData::Instance()->GetTime();
        Exit();
        EXPECT_FLOAT_EQ(GameData::Instance()->GetTime(), before + 300.0f) << "a pick-up takes its fixed time";
        EXPECT_FALSE(GameData::Instance()->IsHorseSlotUsed(2)) << "the stall is free";
        EXPECT_TRUE(GameData::Instance()->IsHorseRemoved()) << "no stationary horse case for the rest of the day";
    }
    behaviour->healthThreshold = threshold;
}

TEST_F(CaseResult, APickUpBelowTheHealthThresholdFailsPaysNothingAndGetsNoGoodbye)
{
    Horse& due = HorseIn(3, 0);
    due.GetHorseData()->GetProperties().SetValue(AnimalProperties::Health, 0.5f);
    ASSERT_TRUE(StartWith(nullptr, &Customer(), &due));
    // The failure is settled in Start, before the first frame; the frame below brings the report
    // with its kind and pay.
    EXPECT_TRUE(room->IsFailed());
    const int money = GameData::Instance()->GetMoney();
    Run(Frame);
    EXPECT_EQ(room->GetReportKind(), Room::PickUpFailed);
    EXPECT_EQ(room->GetPay(), 0);
    EXPECT_EQ(GameData::Instance()->GetMoney(), money);
    log.clear();
    Exit();
    // The avatar still says goodbye here; it is the customer who keeps silent.
    EXPECT_TRUE(Logged("voice is missing: avt_w1_bye"));
    EXPECT_FALSE(Logged("bes_m_bye"));
}

TEST_F(CaseResult, AStationaryHorseIsAdmittedOnlyIntoAFreeInpatientStall)
{
    struct Case
    {
        int stall;
        bool usedBefore;
        bool admitted;
    };
    // Stalls 1 to 3 take inpatients. The rows try a free stall, no stall at all, one below the
    // range, one already taken and one above the range.
    const Case cases[] = { { 2, false, true }, { -1, false, false }, { 0, false, false }, { 2, true, false },
        { 5, false, false } };
    for (const Case& c : cases) {
        // Frees the inpatient stalls again, as the row before may have filled one.
        for (int slot = 1; slot < 4; ++slot)
            GameData::Instance()->ClearHorseSlot(slot);
        if (c.usedBefore) {
            HorseData other;
            GameData::Instance()->StoreHorse(other, c.stall);
        }
        room.reset();
        MakeRoom();
        // Slot 6 is not an inpatient stall, so the horse counts as a new patient despite its zero
        // days left and starts with the file.
        Horse& guest = HorseIn(6, 0);
        ASSERT_TRUE(StartWith(nullptr, &Customer(), &guest, c.stall));
        EXPECT_EQ(room->GetPhase(), Room::StartupFile);
        Exit();
        // The range is tested first, so the slot is not looked up for -1, 0 or 5. The 3 days are
        // the 2 of "Colic" plus one, which also tells the guest's record from the other horse's.
        const bool stored = c.stall >= 1 && c.stall <= 3 && GameData::Instance()->IsHorseSlotUsed(c.stall)
            && GameData::Instance()->GetHorseData(c.stall).GetInpatientDaysRemaining() == 3;
        EXPECT_EQ(stored, c.admitted) << c.stall;
        // Removes the horses held by the manager, so the next row starts without those of this
        // one.
        Quiet([] { HorseManager::Instance()->DeleteAll(); });
    }
}

TEST_F(CaseResult, AStationaryCatIsCagedWithItsStayAndTheResultApplied)
{
    Animal& cat = Cat(NewCatSlot, 1);
    ASSERT_TRUE(StartWith(&cat, &Customer()));
    // Leaving directly after the start, with nothing examined, still admits the cat.
    Exit();
    const AnimalData& record = GameData::Instance()->GetAnimalData(NewCatSlot);
    // The record began with cage index -1, meaning not caged.
    EXPECT_GE(record.GetCageIndex(), 0);
    // The 4 days of "Ringworm" plus one, the same rule as for the horse above.
    EXPECT_EQ(record.GetInpatientDaysRemaining(), 5);
}

} // namespace

namespace {

// Gives the room a cast to register in, so that its objects can be looked up by name.
class RoomObjects : public ExaminationRoomTest
{
protected:
    void SetUp() override
    {
        ExaminationRoomTest::SetUp();
        // The cast has to exist before Bind, which enters the room's objects into the cast of this
        // name.
        cast = CastManager::Instance()->CreateCast(Room::CastName, "", CastManager::CurrentState);
        Quiet([&] { room->Bind(nullptr); });
    }
    Cast* cast = nullptr;
};

TEST_F(RoomObjects, BindRegistersTheRoomsObjectsUnderTheirNamesAndReleaseTakesThemBack)
{
    for (const char* name : { "Camera", "Perspective Controller", "Therapy Perspective Controller", "LevelParameter",
             "Light", "Therapy Light", "Progress bar", "Mistake Indicator", "Marker", "MenuButton Background",
             "Infobar", "Billboard Manager", "Splinter", "Instrument Stethoscope", "Instrument SwabBacterialTest",
             "Instrument EyeDrops", "View_controller_Budgie_Overview", "View_controller_RabbitEarsUp_Right",
             "View_controller_Horse_Torso" })
        EXPECT_NE(cast->FindNamed(name), nullptr) << name;
    // Compares addresses: the cast must hold the very instrument that the room hands out.
    EXPECT_EQ(cast->FindNamed("Instrument Glove"), static_cast<Object*>(&room->GetInstrument(Room::Glove)));
    const auto* view = dynamic_cast<const AnimalController*>(cast->FindNamed("View_controller_Cat_Head"));
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->theta, -HalfPi);
    EXPECT_FLOAT_EQ(view->minimumDistance, 0.5f);
    EXPECT_EQ(view->offset, Vector3(0.0f, 0.05f, 0.0f));
    const int members = cast->GetMemberCount();
    // The sum is 87. An object added to the room's registration changes it, so the matching term
    // has to be adjusted along with it.
    EXPECT_EQ(members, 3 + 60 + 1 + 2 + 3 + 2 + 2 + 14);
    // Release must take out as many objects as Bind entered; an entry left behind would outlive
    // its use by the room.
    Quiet([&] { room->Release(); });
    EXPECT_EQ(cast->GetMemberCount(), 0);
}

TEST_F(RoomObjects, AHorseCaseLightsTheTherapyRoomAndMovesTheHorseViews)
{
    // Set before Start, which works out the light from it as 2 * (1 - offset): 0.75 gives 0.5, 0.5
    // gives 1.0 and 1.0 gives 0.
    room->GetLevelParameter().diffuseOffset = Color(0.75f, 0.5f, 1.0f, 0.0f);
    Horse& led = HorseIn(2, 2);
    ASSERT_TRUE(StartWith(nullptr, nullptr, &led));
    const auto* light = dynamic_cast<const Light*>(cast->FindNamed("Therapy Light"));
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->IsEnabled());
    EXPECT_FLOAT_EQ(light->GetDiffuse().r, 0.5f) << "twice the white the offset leaves";
    EXPECT_FLOAT_EQ(light->GetDiffuse().g, 1.0f);
    EXPECT_FLOAT_EQ(light->GetDiffuse().b, 0.0f);
    // A horse case also switches the camera to the therapy room's projection.
    EXPECT_EQ(room->GetCamera()->GetProjectionController(), cast->FindNamed("Therapy Perspective Controller"));
    const auto* view = dynamic_cast<const AnimalController*>(cast->FindNamed("View_controller_Horse_Zoom"));
    // The view is centred on the place where Start puts the horse, so the two must move together.
    EXPECT_EQ(view->offset, Room::HorsePlace);
    // The horse is the single shadow caster during the case, and Exit has to take it out again so
    // the shadow does not hold on to a horse that may be deleted.
    EXPECT_EQ(room->GetShadow()->GetCasterCount(), 1);
    Exit();
    EXPECT_EQ(room->GetShadow()->GetCasterCount(), 0);
}

} // namespace
