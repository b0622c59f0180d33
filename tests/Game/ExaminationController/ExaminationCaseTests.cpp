// Whole cases through the room's phases, driven as the yard and the player
// would: the file, the drawers, the instruments on the patient, the report.
#include "ExaminationRoomFixture.h"

#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/Instruments/Instrument.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"

namespace {

using Room = ExaminationController;

// Holds the two stretches that several cases share. Examine expects a case just started and ends
// at the treatment's file; Fill expects an instrument that takes medicine to be in hand already.
class WholeCase : public ExaminationRoomTest
{
protected:
    // From the file at the start to the treatment's file: the thermometer
    // on the rear.
    void Examine()
    {
        // The first frame opens the file, and the click then closes it, which leads to the
        // examining phase.
        Run(Frame);
        Click(Room::FilesButton);
        Run(Frame);
        Take("EThermometer");
        // Held for 12 frames of 0.1 seconds, long enough for the thermometer to finish its task.
        // The 3.5 seconds after it, with the button released, let the marker play out, and the
        // phase changes after that.
        Run(1.2f, true, BodyPart::Rear);
        Run(3.5f);
    }
    // Fills the syringe with the medicine from the medicines drawer.
    void Fill(const char* medicine)
    {
        Click(Room::MedicinesButton);
        // Five frames let the drawer finish opening, because an item chosen during the fade is
        // ignored. The second wait lets it close again.
        Run(0.5f);
        Choose(medicine);
        Run(0.5f);
    }
};

TEST_F(WholeCase, ACatWalksFromTheFileThroughExaminationAndTreatmentToTheReport)
{
    // The statistic lives in the GameData singleton and may already hold a count, so the test
    // compares against this starting value.
    const int cats = GameData::Instance()->GetStatistic(GameData::CatsTreated);
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    EXPECT_EQ(room->GetPhase(), Room::StartupFile);
    // Start stops the game clock for the length of the case; the rate of 60 set by the fixture
    // returns at Exit.
    EXPECT_EQ(GameData::Instance()->GetTimeFactor(), 0.0f);
    EXPECT_EQ(customer->GetExaminationStatus(), NPC::InExamination);
    Run(Frame);
    EXPECT_TRUE(room->GetPatientFile().IsOpen());
    EXPECT_STREQ(room->GetModeName().CStr(), "EModeStartup");
    EXPECT_EQ(room->GetMenuButtonState(Room::FilesButton), ClickableItem::Selected);

    Click(Room::FilesButton);
    Run(Frame);
    EXPECT_EQ(room->GetPhase(), Room::Examining);
    Click(Room::InstrumentsButton);
    EXPECT_EQ(room->GetPhase(), Room::ExaminationDrawerOpening);
    Run(0.5f);
    EXPECT_EQ(room->GetPhase(), Room::ExaminationDrawerOpen);
    Choose("EThermometer");
    Run(0.5f);
    EXPECT_EQ(room->GetPhase(), Room::ExaminationWork);
    EXPECT_EQ(room->GetSelectedInstrument(), &room->GetInstrument(Room::Thermometer));

    // Emptied so that the success sound found below must come from this press.
    log.clear();
    Run(1.2f, true, BodyPart::Rear);
    EXPECT_TRUE(Logged("voice is missing: markerSuccess"));
    EXPECT_TRUE(room->IsMarkerBusy());
    // Index 0 is the thermometer on the rear, the one examination task of "Flu".
    EXPECT_EQ(room->GetExaminationTasks()[0].state, Task::Done);
    Run(3.5f);
    EXPECT_FALSE(room->IsMarkerBusy());
    EXPECT_FALSE(room->IsFindingPending()) << "the finding is shown once the marker is done";
    EXPECT_EQ(room->GetPhase(), Room::TreatmentFile);
    EXPECT_TRUE(room->GetPatientFile().IsOpen());

    Click(Room::FilesButton);
    EXPECT_EQ(room->GetPhase(), Room::TreatmentWork);
    Run(Frame);
    Take("ESyringe");
    Fill("EAntibiotic");
    // The fixture stocks three antibiotics and filling the syringe uses one, before it touches the
    // patient.
    EXPECT_EQ(GameData::Instance()->GetItemCount(Antibiotic), 2);
    Run(5.2f, true, BodyPart::Neck);
    Run(Frame);
    EXPECT_EQ(room->GetPhase(), Room::Report);
    Run(3.5f);
    EXPECT_EQ(room->GetReportKind(), Room::Treated);
    // With no mistakes the full 150 of "Flu" is paid, on top of the 1000 from the fixture.
    EXPECT_EQ(room->GetPay(), 150);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 1150);
    EXPECT_EQ(GameData::Instance()->GetStatistic(GameData::CatsTreated), cats + 1);
    EXPECT_EQ(GameData::Instance()->GetAnimalData(NewCatSlot).GetCaseStage(), 1) << "treated today";
    EXPECT_EQ(room->GetPatientFile().GetPage(), PatientFileSheet::ReportPage);

    Click(Room::FilesButton);
    EXPECT_EQ(room->GetPhase(), Room::Leave);
    log.clear();
    input.values[GameAction::PrimaryButton] = 0.0f;
    bool more = true;
    // Run drops the result of Update, so this last frame is driven by hand: false tells the caller
    // that the case is over and Exit may follow.
    Quiet([&] { more = room->Update(Frame); });
    EXPECT_FALSE(more);
    Exit();
    EXPECT_EQ(customer->GetExaminationStatus(), NPC::Examined);
    EXPECT_EQ(GameData::Instance()->GetTimeFactor(), 60.0f);
    EXPECT_TRUE(Logged("voice is missing: bes_m_bye"));
}

TEST_F(WholeCase, TheThirdMistakePlaysItsMarkerToTheEndThenTheReportOpensFailed)
{
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Examine();
    Click(Room::FilesButton);
    Run(Frame);
    // One dose for each of the three mistakes. The neck and the syringe fit the task of "Flu", but
    // it asks for the antibiotic, so the medicine alone makes these injections wrong.
    GameData::Instance()->SetItemCount(Strengthening, 3);
    for (int mistake = 1; mistake <= 3; ++mistake) {
        Take("ESyringe");
        Fill("EStrengtheningdrug");
        Run(5.2f, true, BodyPart::Neck);
        EXPECT_EQ(room->GetMistakes(), mistake);
        EXPECT_TRUE(room->IsMarkerBusy());
        EXPECT_FALSE(room->IsFindingPending()) << "a failed click shows no finding";
        // The marker's 3.5 seconds are split into 1.0 and 2.5 to look at the room halfway, where
        // even the third mistake must not have opened the report yet.
        Run(1.0f);
        EXPECT_NE(room->GetPhase(), Room::Report) << "the marker still plays";
        Run(2.5f);
    }
    EXPECT_TRUE(room->IsFailed());
    EXPECT_EQ(room->GetReportKind(), Room::NewFailed);
    EXPECT_EQ(room->GetPay(), 0);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 1000);
    EXPECT_EQ(room->GetMistakeIndicator().GetMistakeCount(), 2) << "the indicator shows no more than its crosses";
}

TEST_F(WholeCase, ABloodTestFinishedOnAPartWithoutItsTaskCostsAMistake)
{
    // The fixture's SetUp does not stock blood tests, so one is supplied before the case starts.
    GameData::Instance()->SetItemCount(DiseaseCatalogue::BloodTestItem, 1);
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Run(Frame);
    Click(Room::FilesButton);
    Run(Frame);
    Take("EBloodTest");
    // "Flu" has no blood test task, so no body part could be right. The press lasts 5.2 seconds
    // because the mistake is counted when the test finishes.
    Run(5.2f, true, BodyPart::Head);
    EXPECT_EQ(room->GetMistakes(), 1);
    EXPECT_TRUE(room->IsMarkerBusy());
    EXPECT_EQ(room->GetSelectedInstrument(), nullptr) << "the blood test goes back";
    EXPECT_EQ(room->GetExaminationTasks()[0].state, Task::Open);
}

TEST_F(WholeCase, AnEmptySwabPressedOnThePatientOpensTheMedicines)
{
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Examine();
    Click(Room::FilesButton);
    Run(Frame);
    Take("ESwab");
    // A single frame is enough: the empty swab sends the player to the medicines at once and costs
    // no mistake.
    Run(Frame, true, BodyPart::Back);
    EXPECT_EQ(room->GetPhase(), Room::MedicinesDrawerOpening);
    EXPECT_EQ(room->GetMenuButtonState(Room::MedicinesButton), ClickableItem::Selected);
    EXPECT_EQ(room->GetFindingMessage(), 1) << "EMessageEmptySwab";
    EXPECT_EQ(room->GetMistakes(), 0);
    Run(0.5f);
    EXPECT_EQ(room->GetPhase(), Room::MedicinesDrawerOpen);
    const Drawer& medicines = room->GetDrawer(ExaminationScreenFile::Medicines);
    EXPECT_EQ(medicines.GetItemState("EDesinfectant"), ClickableItem::InActive) << "none owned";
    // Three antibiotics are in stock, so this item is ruled out by the instrument in hand and not
    // by its count.
    EXPECT_EQ(medicines.GetItemState("EAntibiotic"), ClickableItem::InActive) << "not for the swab";
}

TEST_F(WholeCase, TheStockIsCheckedOncePerCase)
{
    GameData::Instance()->SetItemCount(Antibiotic, 0);
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Examine();
    // The stock is looked at when the treatment's file is closed, not when the case starts: it was
    // empty then, and one antibiotic bought in between is enough.
    GameData::Instance()->SetItemCount(Antibiotic, 1);
    Click(Room::FilesButton);
    EXPECT_EQ(room->GetPhase(), Room::TreatmentWork);
    // Emptied again after the check has passed. Were it repeated at the next closing of the file,
    // the phase would be MedicinesMissing.
    GameData::Instance()->SetItemCount(Antibiotic, 0);
    Click(Room::FilesButton);
    EXPECT_EQ(room->GetPhase(), Room::TreatmentFile);
    Run(Frame);
    Click(Room::FilesButton);
    EXPECT_EQ(room->GetPhase(), Room::TreatmentWork) << "not checked again";
}

TEST_F(WholeCase, MissingMedicinesAbortTheCaseOnceTheFileIsClosed)
{
    GameData::Instance()->SetItemCount(Antibiotic, 0);
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Examine();
    Click(Room::FilesButton);
    EXPECT_EQ(room->GetPhase(), Room::MedicinesMissing);
    // The click only enters the phase; the abort and its report come during the frames that
    // follow.
    Run(1.0f);
    EXPECT_TRUE(room->IsAborted());
    EXPECT_EQ(room->GetReportKind(), Room::NewAborted);
}

TEST_F(WholeCase, ADrawerClickDuringItsFadeIsIgnored)
{
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Run(Frame);
    Click(Room::FilesButton);
    Run(Frame);
    Click(Room::InstrumentsButton);
    // One frame of 0.1 seconds leaves the drawer in its fade, for which other tests allow 0.5
    // seconds.
    Run(Frame);
    ASSERT_EQ(room->GetPhase(), Room::ExaminationDrawerOpening);
    Choose("EThermometer");
    EXPECT_EQ(room->GetSelectedInstrument(), nullptr);
    // The menu buttons are held back during the fade as well, so the phase stays as it was.
    Click(Room::QuitButton);
    EXPECT_EQ(room->GetPhase(), Room::ExaminationDrawerOpening);
}

TEST_F(WholeCase, AConfirmedQuitReportsTheAbortedCaseAndCountsNothing)
{
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Run(Frame);
    Click(Room::FilesButton);
    Run(Frame);
    Click(Room::QuitButton);
    EXPECT_EQ(room->GetPhase(), Room::Examining) << "the query decides";
    GameData* data = GameData::Instance();
    const int patients = data->GetStatistic(GameData::PatientsTreatedToday);
    const int cats = data->GetStatistic(GameData::CatsTreated);
    // The button merely raises the question; this message, sent by hand, stands for the player's
    // yes.
    log += Quiet([&] { room->OnMessage(MessageServer::Instance()->GetMessageId("ExitExaminationTreatment"), nullptr); });
    Run(Frame);
    EXPECT_EQ(room->GetReportKind(), Room::NewAborted);
    EXPECT_EQ(data->GetStatistic(GameData::PatientsTreatedToday), patients);
    EXPECT_EQ(data->GetStatistic(GameData::CatsTreated), cats);
    // Read before Exit, which charges the time. The case lasted a few frames, far below the 30
    // real seconds of the lower bound, so it costs the minimum of 900.
    const float before = GameData::Instance()->GetTime();
    Exit();
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTime(), before + 900.0f) << "the shortest case's time";
    EXPECT_FALSE(Logged("bes_m_bye")) << "an aborted case's customer says no goodbye";
}

TEST_F(WholeCase, AFileOpenWhenTheQuitIsConfirmedClosesForTheReport)
{
    ASSERT_TRUE(StartWith(&Cat(NewCatSlot, 0), &Customer()));
    Run(Frame);
    ASSERT_TRUE(room->GetPatientFile().IsOpen());
    log += Quiet([&] { room->OnMessage(MessageServer::Instance()->GetMessageId("ExitExaminationTreatment"), nullptr); });
    // The open file first closes and then opens again at the report page, which takes several
    // frames.
    Run(1.0f);
    EXPECT_EQ(room->GetPatientFile().GetPage(), PatientFileSheet::ReportPage);
    EXPECT_TRUE(room->GetPatientFile().IsOpen());
}

} // namespace
