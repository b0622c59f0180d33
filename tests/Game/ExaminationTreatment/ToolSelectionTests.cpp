// Choosing instruments and medicines in a room built from a small screen
// file: the treatment drawer's three instruments, four medicines, and the
// cursors (the default one 26th), all on one sprite of three frames.
#include "ExaminationFixture.h"

#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentSyringe.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentTube.h"
#include "Support/ConsoleCapture.h"

#include <memory>
#include <string>

namespace {

// Each test gets a loaded room and three of each item it may use up. The tests call the room's
// Select methods directly, without pointer input or updates, and read the effect from the
// instrument, the cursor entry and the item counts.
class ToolSelection : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        Picture("icons.tga", 192, 64);
        std::string cursors;
        // The fillers take entries 0 to 24, which puts the default at 25, ESyringe at 26, ESwab at
        // 27, EEyeDrops at 28, EAntibiotic_syringe at 29, EDesinfectantSwab at 30 and
        // EHealing_ointment at 31. The tests check these numbers, so adding or moving a name
        // shifts them.
        for (int i = 0; i < 25; ++i)
            cursors += "<C name='filler' sprite='icon'/>";
        for (const char* name : { "default", "ESyringe", "ESwab", "EEyeDrops", "EAntibiotic_syringe",
                 "EDesinfectantSwab", "EHealing_ointment" })
            cursors += std::string("<C name='") + name + "' sprite='icon'/>";
        RoomFile("ExaminationTreatment.xml",
            "<ExaminationTreatment><Sprites><Group texture='icons.tga'>"
            "<SizeableFrameSprite name='icon' rectWidth='64' rectHeight='64' numFrames='3'/></Group></Sprites>"
            "<TreatmentInstrumentsDrawer><Item name='ESyringe' sprite='icon' message='ESyringe' state='EStateDeSelected'/>"
            "<Item name='ESwab' sprite='icon' message='ESwab' state='EStateDeSelected'/>"
            "<Item name='EEyeDrops' sprite='icon' message='EEyeDrops' state='EStateDeSelected'/>"
            "</TreatmentInstrumentsDrawer><MedicinesDrawer>"
            "<Item name='EAntibiotic' sprite='icon' message='EAntibiotic' state='EStateDeSelected'/>"
            "<Item name='EDesinfectant' sprite='icon' message='EDesinfectant' state='EStateDeSelected'/>"
            "<Item name='EHealingOintment' sprite='icon' message='EHealingOintment' state='EStateSelected'/>"
            "</MedicinesDrawer><Cursors>"
            + cursors + "</Cursors></ExaminationTreatment>");
        ConsoleCapture quiet; // the room's own pictures are not in this folder
        room = std::make_unique<ExaminationTreatment>();
        room->LoadScreen();
        // The game data is shared and outlives a test, so it is reset before the stock is added;
        // the counts then start at 3. In the tests 123 goes with the ointment, 126 with the
        // antibiotic, 135 with the disinfectant and 136 with the eye drops.
        data->ResetNewGame();
        for (const int item : { 123, 126, 135, 136 })
            data->AddItems(item, 3);
    }
    void TearDown() override
    {
        // The room is destroyed first, while the game data and the base fixture it was built on
        // are still set up.
        room.reset();
        data->ResetNewGame();
        ExaminationFixture::TearDown();
    }
    Drawer& Treatment() const { return room->GetDrawer(ExaminationScreenFile::TreatmentInstruments); }
    Drawer& Medicines() const { return room->GetDrawer(ExaminationScreenFile::Medicines); }

    GameData* data = GameData::Instance();
    std::unique_ptr<ExaminationTreatment> room;
};

TEST_F(ToolSelection, EyeDropsAreUsedUpWhenTakenAndNotGivenBackWhenPutBack)
{
    EXPECT_EQ(room->GetCursor().GetCurrentEntry(), 25);
    // The drawer's item is selected by hand because SelectInstrument is called without a click.
    // The DeSelected state expected after putting the drops back is then a real change.
    ASSERT_TRUE(Treatment().SelectByName("EEyeDrops"));
    room->SelectInstrument("EEyeDrops");
    EXPECT_EQ(room->GetSelectedInstrument(), &room->GetInstrument(ExaminationTreatment::EyeDrops));
    EXPECT_EQ(room->GetCursor().GetCurrentEntry(), 28);
    EXPECT_EQ(data->GetItemCount(136), 2);
    room->SelectInstrument(nullptr);
    EXPECT_EQ(room->GetSelectedInstrument(), nullptr);
    EXPECT_EQ(Treatment().GetItemState("EEyeDrops"), ClickableItem::DeSelected);
    EXPECT_EQ(room->GetCursor().GetCurrentEntry(), 25);
    EXPECT_EQ(data->GetItemCount(136), 2);
}

TEST_F(ToolSelection, ASyringeTakesOnlyItsOwnMedicinesAndUsesOneUpAtOnce)
{
    room->SelectInstrument("ESyringe");
    auto& syringe = static_cast<InstrumentSyringe&>(room->GetInstrument(ExaminationTreatment::Syringe));
    ASSERT_EQ(room->GetSelectedInstrument(), &syringe);
    // The syringe does not take the disinfectant: it stays empty, the stock stays at 3 and the
    // cursor stays on the plain syringe, entry 26.
    room->SelectMedicine("EDesinfectant");
    EXPECT_FALSE(syringe.IsLoaded());
    EXPECT_EQ(data->GetItemCount(135), 3);
    EXPECT_EQ(room->GetCursor().GetCurrentEntry(), 26);
    room->SelectMedicine("EAntibiotic");
    EXPECT_TRUE(syringe.IsLoaded());
    EXPECT_EQ(syringe.GetSubstance(), "EAntibiotic");
    // No update has run since the syringe was loaded, so this is the value the countdown starts
    // from.
    EXPECT_NEAR(syringe.GetCountdown(), 5.067f, 1e-5f);
    EXPECT_EQ(data->GetItemCount(126), 2);
    EXPECT_EQ(room->GetCursor().GetCurrentEntry(), 29);
    EXPECT_EQ(room->GetCursor().GetCurrentFrame(), 2) << "shown full, then emptied to frame 0";
    EXPECT_TRUE(room->GetCursor().IsAnimating());

    room->SelectInstrument("ESwab");
    // The medicine the syringe refused fits the swab. Going from 3 to 2 here also confirms that
    // the refusal used nothing up.
    room->SelectMedicine("EDesinfectant");
    EXPECT_TRUE(room->GetInstrument(ExaminationTreatment::Swab).IsLoaded());
    EXPECT_EQ(data->GetItemCount(135), 2);
}

TEST_F(ToolSelection, AnOintmentTakesUpTheTubeWhichUsesItOnlyWhenApplied)
{
    // No instrument is selected beforehand: choosing the ointment selects the tube by itself.
    // Nothing is applied in this test, so the stock stays at 3.
    room->SelectMedicine("EHealingOintment");
    auto& tube = static_cast<InstrumentTube&>(room->GetInstrument(ExaminationTreatment::Tube));
    EXPECT_EQ(room->GetSelectedInstrument(), &tube);
    EXPECT_EQ(tube.GetItemIndex(), 123);
    EXPECT_EQ(data->GetItemCount(123), 3);
    EXPECT_EQ(room->GetCursor().GetCurrentEntry(), 31);
    room->SelectInstrument("ETube");
    EXPECT_EQ(room->GetCursor().GetCurrentEntry(), 31) << "the tube is no drawer's";
    room->SelectInstrument(nullptr);
    // The screen file lists the ointment as EStateSelected, so the state expected here is not
    // simply the one it was written with.
    EXPECT_EQ(Medicines().GetItemState("EHealingOintment"), ClickableItem::DeSelected);
    room->ShowInstrumentHelp();
    EXPECT_FALSE(room->IsMessageBoxOpen()) << "no instrument, no help";
}

} // namespace
