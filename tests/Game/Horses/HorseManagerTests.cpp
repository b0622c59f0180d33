// The horse manager: slots it refuses, horses it skips once their profile
// slot is emptied, which horses are in view, and the two drawing passes.
#include "tests/Game/Horses/YardHorseFixture.h"

#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Support/NullGraphics.h"

namespace {

// Adds a fixed camera to the yard fixture, so that a horse's z alone decides whether it is in
// view: at 5 it stands 15 units ahead of the camera, at -30 it stands 20 units behind it.
class HorseManagerTest : public YardHorseTest
{
protected:
    void SetUp() override
    {
        YardHorseTest::SetUp();
        // The camera at (0, 0, -10) looks along +z.
        graphics->SetMatrix(Matrix4::LookDirection(Vector3(0.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, 1.0f),
                                Vector3(0.0f, 1.0f, 0.0f)),
            MatrixStack::View);
        graphics->SetMatrix(
            Matrix4::PerspectiveFov(HalfPi, 1024.0f / 768.0f, 1.0f, 100.0f, true), MatrixStack::Projection);
    }

    // The update of zero seconds runs the horse once at its new place without letting time pass,
    // so horses placed this way can still be compared by their animation clocks.
    static void PlaceAt(Horse* horse, float z)
    {
        Matrix4 placed = Matrix4::Identity;
        placed.SetTranslation(0.0f, 0.0f, z);
        horse->SetTransform(placed);
        horse->Update(0.0f);
    }

    // The count is a running total of the device calls, so a pass is measured as the difference
    // between the counts after and before it.
    static int Draws() { return CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive); }

    HorseManager* manager = HorseManager::Instance();
};

TEST_F(HorseManagerTest, ASlotOutsideTheStableIsRefusedAndHoldsNothing)
{
    for (int slot : { -1, 4, 12 }) {
        Horse* made = nullptr;
        const std::string log = Quiet([&] { made = manager->CreateHorse(slot); });
        EXPECT_EQ(made, nullptr) << slot;
        EXPECT_NE(log.find("no horse slot"), std::string::npos) << slot;
        EXPECT_EQ(manager->GetHorse(slot), nullptr);
        // Nothing is expected of this call but that it returns: a refused slot must be harmless to
        // fade out as well.
        manager->FadeOutHorse(slot);
    }
    EXPECT_EQ(manager->GetHorse(2), nullptr) << "an empty slot";
}

TEST_F(HorseManagerTest, AHorseWhoseProfileSlotWasEmptiedIsNeitherUpdatedNorDrawn)
{
    Horse* kept = MakeHorse(0);
    Horse* sold = MakeHorse(1);
    ASSERT_NE(sold, nullptr);
    PlaceAt(kept, 5.0f);
    PlaceAt(sold, 5.0f);
    GameData::Instance()->ClearHorseSlot(1);
    // Neither horse has had any time pass yet, so the sold horse's clock also serves as the
    // starting mark for the kept one.
    const float clock = sold->GetModel()->GetClock();
    manager->UpdateAll(0.5f);
    EXPECT_EQ(sold->GetModel()->GetClock(), clock);
    EXPECT_GT(kept->GetModel()->GetClock(), clock);
    manager->UpdateVisibility();
    const int before = Draws();
    manager->RenderAll();
    // What a single horse costs in draw calls, used below as the unit: two horses drawn must come
    // to exactly twice this.
    const int one = Draws() - before;
    EXPECT_GT(one, 0);
    // The horse object itself was never deleted, so putting a record back into the slot is enough
    // for the manager to take it up again.
    GameData::Instance()->GetHorseData(1) = YardHorseFiles::Record(1);
    manager->UpdateVisibility();
    const int again = Draws();
    manager->RenderAll();
    EXPECT_EQ(Draws() - again, 2 * one) << "sold again to the slot, drawn again";
}

TEST_F(HorseManagerTest, OnlyHorsesInViewAreDrawnAndTheTintedPassSkipsOneFadedOut)
{
    Horse* front = MakeHorse(0);
    Horse* behind = MakeHorse(1);
    Horse* gone = MakeHorse(2);
    PlaceAt(front, 5.0f);
    PlaceAt(behind, -30.0f);
    PlaceAt(gone, 5.0f);
    gone->SetFade(0.0f);
    manager->UpdateVisibility();
    EXPECT_TRUE(front->IsInView());
    EXPECT_FALSE(behind->IsInView());
    EXPECT_TRUE(gone->IsInView());

    int before = Draws();
    manager->RenderAll();
    const int all = Draws() - before;
    before = Draws();
    manager->RenderAllWithColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The plain pass draws the front horse and the faded one, the tinted pass only the front one.
    // Both are built alike, hence half the calls.
    EXPECT_EQ(Draws() - before, all / 2) << "the invisible horse is drawn only by the plain pass";

    // Half faded, the tint is halfway to white.
    front->SetFade(0.5f);
    manager->RenderAllWithColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Each channel at fade 0.5 is half the tint plus half of 1: 0.2 gives 0.6, 0.4 gives 0.7 and
    // 0.6 gives 0.8.
    const RenderState expected(RenderStateId::StageConstant, Color(0.6f, 0.7f, 0.8f, 1.0f), 0);
    EXPECT_EQ(graphics->GetRenderStateCache(RenderStateId::StageConstant, 0).value, expected.value);
}

TEST_F(HorseManagerTest, InTheYardTheLeadingLoopGainsWeightAndTheOthersLoseItUnlessInThePaddock)
{
    Horse* horse = MakeHorse(0);
    Anim::SinewModel* tack = MakeTack();
    horse->SetTackModel(tack);
    horse->StartWalkAnimations();
    horse->Update(0.5f);
    auto weight = [horse](const char* loop) { return horse->GetModel()->FindTracker(loop)->GetWeight(); };
    EXPECT_EQ(weight("GenericHorse_IdleLoop"), 1.0f) << "not in the yard, nothing blends";

    Quiet(YardHorseFiles::EnterYard);
    horse->PutOnSaddle(1, 0);
    horse->SetAngle(0.0f);
    horse->StartTurn(1.0f, 1.0f); // to the right: the right turn loop leads
    // Weights move by one per second, so a quarter of a second takes the leading loop from 0 to
    // 0.25 and the idle loop from 1 to 0.75.
    horse->Update(0.25f);
    EXPECT_FLOAT_EQ(weight("GenericHorse_TurnRightLoop"), 0.25f);
    EXPECT_FLOAT_EQ(weight("GenericHorse_IdleLoop"), 0.75f);
    EXPECT_FLOAT_EQ(weight("GenericHorse_WalkLoop"), 0.0f);
    Anim::AnimationTracker* tackTurn = tack->FindTracker("GenericTack_TurnRightLoop");
    EXPECT_FLOAT_EQ(tackTurn->GetWeight(), 0.25f) << "the saddled tack follows";
    // Horse and tack are separate models, so equal weights are not enough: the loop clocks must
    // agree too, or the tack would move out of step with the body.
    EXPECT_FLOAT_EQ(tackTurn->GetRawLocalClock(),
        horse->GetModel()->FindTracker("GenericHorse_TurnRightLoop")->GetRawLocalClock());

    GameData::Instance()->GetHorseData(0).SetLocation(HorseData::InPaddock);
    horse->Update(0.25f);
    // The idle loop goes on losing weight at the same rate, 0.75 less 0.25, as it is not made the
    // leader when the turn loop stops leading.
    EXPECT_FLOAT_EQ(weight("GenericHorse_IdleLoop"), 0.5f) << "in the paddock no loop leads";

    Quiet(YardHorseFiles::LeaveYard);
    // The horse still holds the tack model it was given, so it goes first; the tack belongs to the
    // test, which deletes it.
    Quiet([] { HorseManager::Instance()->DeleteAll(); });
    delete tack;
}

} // namespace
