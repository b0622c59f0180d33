// Stroking an animal: how the rubbing rate is judged, how it fills the bar,
// and what a stroking gives the animal and costs in game time.
#include "tests/Game/ExaminationTreatment/ExaminationFixture.h"

#include "Game/Activities/Stroking.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"

#include <cmath>

namespace {

using Manager = AnimalPropertiesManager;

class StrokingTest : public ExaminationFixture
{
protected:
    // The first game's hint is a message box the fixture never closes.
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        GameData::Instance()->SetFirstPlayedShown("Stroking", true);
    }

    // Rubs at a steady rate on the animal's back for the time, in 10 ms frames.
    static void RubFor(Stroking& stroking, float seconds, float rate, BodyPart part = BodyPart::Back)
    {
        // Rounding the frame count keeps a product that falls just under a whole number from
        // losing a frame: 2.4 s gives 240 calls to Rub.
        for (int frame = 0; frame < int(std::lround(seconds * 100.0f)); ++frame)
            stroking.Rub(0.01f, rate, part);
    }
};

// The expected values fit 1 + cos(pi * (rate - 150) / spread), cut to 0 beyond one spread from the
// peak at 150. With a right spread of 300 the edge is 450, and 300 lies halfway, where the cosine
// is 0 and the result 1. A left spread of 100 puts the edge at 50 and the midpoint at 100. Rate 0
// is a rule of its own: with a left spread of 300 the curve alone would still give 1 there, but a
// resting cursor must earn 0.
TEST_F(StrokingTest, JudgeIsARaisedCosineBetweenTheSpreads)
{
    Stroking stroking;
    StrokingParameter& parameter = stroking.GetParameter();
    struct Case
    {
        float left;
        float right;
        float rate;
        float judged;
    };
    const Case cases[] = {
        { 300.0f, 300.0f, 150.0f, 2.0f }, // perfect
        { 300.0f, 300.0f, 0.0f, 0.0f }, // a resting cursor
        { 300.0f, 300.0f, 300.0f, 1.0f }, // midpoint of the right side
        { 300.0f, 300.0f, 450.0f, 0.0f }, // the right edge
        { 300.0f, 300.0f, 600.0f, 0.0f },
        { 100.0f, 100.0f, 100.0f, 1.0f }, // midpoint of the left side
        { 100.0f, 100.0f, 50.0f, 0.0f }, // the left edge
        { 0.0f, 0.0f, 150.0f, 0.0f }, // no spread: nothing to climb
        { 0.0f, 0.0f, 149.0f, 0.0f },
    };
    for (const Case& c : cases) {
        // The parameter is a reference into the stroking, so the next Judge call sees the new
        // spreads and one object serves the whole table.
        parameter.leftMovingSpeedSpread = c.left;
        parameter.rightMovingSpeedSpread = c.right;
        EXPECT_NEAR(stroking.Judge(c.rate), c.judged, 1e-4f) << c.left << " " << c.rate;
    }
}

TEST_F(StrokingTest, RubbingFillsByTheJudgedRateOnlyOnTheAnimal)
{
    struct Case
    {
        float rate;
        BodyPart part;
        float filled; // judged seconds after one second
    };
    const Case cases[] = {
        { 150.0f, BodyPart::Back, 2.0f }, { 0.0f, BodyPart::Back, 0.0f }, { 451.0f, BodyPart::Head, 0.0f },
        { 150.0f, BodyPart::Unknown, 0.0f }, // beside the animal
    };
    for (const Case& c : cases) {
        // A new stroking for each case, because progress adds up over the calls to Rub.
        Stroking stroking;
        RubFor(stroking, 1.0f, c.rate, c.part);
        EXPECT_NEAR(stroking.GetProgress(), c.filled, 1e-3f) << c.rate;
    }
}

// At the perfect rate each second counts as 2, so 2.4 s bring 4.8 of the 5 needed and the game is
// still running. Another 0.2 s would make 5.2, and the progress must stop at exactly 5.
TEST_F(StrokingTest, PerfectRubbingFillsTheBarInHalfTheDuration)
{
    Stroking stroking;
    RubFor(stroking, 2.4f, 150.0f);
    EXPECT_EQ(stroking.GetState(), Stroking::FirstPlayedState);
    RubFor(stroking, 0.2f, 150.0f);
    EXPECT_EQ(stroking.GetState(), Stroking::FullState);
    EXPECT_FLOAT_EQ(stroking.GetProgress(), 5.0f);
    EXPECT_FLOAT_EQ(stroking.GetFilledPart(), 1.0f);
}

// The filled part is progress over duration, so a zero must be replaced before the division. With
// one second in its place, 0.2 s of perfect rubbing give 0.4 / 1, and 0.4 s more pass the end.
TEST_F(StrokingTest, ATotalDurationOfZeroCountsAsOneSecond)
{
    Stroking stroking;
    stroking.GetParameter().totalDuration = 0;
    RubFor(stroking, 0.2f, 150.0f);
    EXPECT_NEAR(stroking.GetFilledPart(), 0.4f, 1e-4f);
    EXPECT_TRUE(std::isfinite(stroking.GetFilledPart()));
    RubFor(stroking, 0.4f, 150.0f);
    EXPECT_EQ(stroking.GetState(), Stroking::FullState);
}

TEST_F(StrokingTest, StoppingAtHalfTheBarGivesHalfTheIncrementsAndTheFullTime)
{
    Manager* manager = Manager::Instance();
    manager->SetParameter(Manager::InteractionActivityInc, 0.1f);
    manager->SetParameter(Manager::StrokingSatisfactionInc, 0.2f);
    manager->SetParameter(Manager::StrokingActivityInc, 0.05f);

    // 2.5 s at 2 a second make the 5 of a whole bar, 1.25 s make 2.5, which is half of it.
    Stroking full;
    RubFor(full, 2.5f, 150.0f);
    Stroking half;
    RubFor(half, 1.25f, 150.0f);
    half.Cancel();
    EXPECT_EQ(half.GetState(), Stroking::EndingState);
    EXPECT_TRUE(half.IsCancelled());

    AnimalProperties start(false);
    start.ClearValues();
    // Both animals start as copies of the same values, so the two rises can be compared directly.
    AnimalProperties fullyStroked = start;
    full.RewardAnimal(fullyStroked);
    AnimalProperties halfStroked = start;
    half.RewardAnimal(halfStroked);
    for (int value : { int(AnimalProperties::Activity), int(AnimalProperties::Satisfaction) }) {
        const float fullRise = fullyStroked.GetValue(value) - start.GetValue(value);
        EXPECT_GT(fullRise, 0.0f);
        EXPECT_NEAR(halfStroked.GetValue(value) - start.GetValue(value), fullRise / 2.0f, 1e-4f);
    }

    GameData* data = GameData::Instance();
    // A factor other than the usual 1 shows that Finish puts back what Start found and not a fixed
    // value.
    data->SetTimeFactor(3.0f);
    data->SetTime(10, 0, 0);
    const float before = data->GetTime();
    half.Start();
    EXPECT_EQ(data->GetTimeFactor(), 0.0f);
    half.Finish();
    half.Finish(); // charged once
    // The clock moves on by the full 600 although the bar was only half filled, and the second
    // Finish adds nothing.
    EXPECT_FLOAT_EQ(data->GetTime() - before, 600.0f);
    EXPECT_EQ(data->GetTimeFactor(), 3.0f);
    // GameData is a shared instance, so the changed factor would otherwise reach later tests.
    data->SetTimeFactor(1.0f);
}

} // namespace

namespace {

TEST_F(StrokingTest, TheHandShrinksOnlyWhileRubbingTheAnimalAndStoppingEndsTheGame)
{
    GameData* data = GameData::Instance();
    data->SetTime(10, 0, 0);
    Stroking stroking;
    stroking.Start();
    // Rub tells where the hand is and the following Update turns that into the cursor's scale, so
    // each check needs the pair in this order.
    stroking.Rub(0.01f, 150.0f, BodyPart::Unknown);
    stroking.Update(0.05f);
    EXPECT_FLOAT_EQ(stroking.GetToolCursor().GetScale(), 1.0f);
    stroking.Rub(0.01f, 150.0f, BodyPart::Back);
    stroking.Update(0.05f);
    EXPECT_LT(stroking.GetToolCursor().GetScale(), 1.0f);

    stroking.OnContextAction(Stroking::StopAction);
    EXPECT_EQ(stroking.GetState(), Stroking::EndingState);
    // Once the stop action has set the ending state, the next Update returns false to tell the
    // caller that the game is over.
    EXPECT_FALSE(stroking.Update(0.01f));
    stroking.Finish();
    data->SetTimeFactor(1.0f);
}

} // namespace
