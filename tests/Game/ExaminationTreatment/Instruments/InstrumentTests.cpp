// The instruments over a cursor without sprites and a pointer the test
// moves by hand (the 800 x 600 screen, so pixels are virtual units).
#include "Game/Characters/BodyPart.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentBloodTest.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentEyeDrops.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentForceps.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentGlove.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentMassageBall.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentStethoscope.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentSwabBacterialTest.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentThermometer.h"
#include "Game/ExaminationTreatment/Instruments/InstrumentTube.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Support/ConsoleCapture.h"
#include "Support/MenuFixture.h"
#include "tests/Game/Data/SettingsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Update takes the part as an int, so the enum values are converted once here.
constexpr int Chest = int(BodyPart::Chest);
constexpr int Rear = int(BodyPart::Rear);
constexpr int Neck = int(BodyPart::Neck);
constexpr int Head = int(BodyPart::Head);
constexpr int Nose = int(BodyPart::Nose);
constexpr int Eyes = int(BodyPart::Eyes);
constexpr int Abdomen = int(BodyPart::Abdomen);
// The pointer is beside the animal.
constexpr int None = Instrument::NoPart;

// Instruments get the held button and the part as arguments of Update; the registered input
// matters to those that follow the pointer, such as the glove. No graphics are started, so the
// cursor stays without entries.
class InstrumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
    }

    void Use(Instrument& instrument)
    {
        // The cursor is set first so that Reset already finds it.
        instrument.SetCursor(&cursor);
        instrument.Reset();
    }
    // Frames of dt for the duration; stops early when the use is done.
    // Answers the time run.
    static float Run(Instrument& instrument, float seconds, bool held, int part, float dt = 0.001f)
    {
        float run = 0.0f;
        // Rounded, because a quotient such as 1.0f / 0.001f may fall just short of the whole
        // number and cutting it off would lose a frame.
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) {
            // Added before the update, so the frame that finishes the use counts in the answer.
            run += dt;
            if (instrument.Update(dt, held, part))
                break;
        }
        return run;
    }

    HandInput input;
    ToolCursor cursor;
};

TEST_F(InstrumentTest, JudgingFallsAlongAQuarterSineToTheSpreadsEnds)
{
    // The best value is 150 and both spreads are 300, so the result is the cosine of a quarter
    // turn times distance / 300. At 75 that is cos(22.5 degrees) = 0.924, at 300 cos(45 degrees) =
    // 0.707, and at 450 nothing. A value of 0 would give 0.707 by the same sum, yet standing still
    // must earn nothing, as must negative and non-finite values.
    InstrumentGlove glove;
    const struct {
        float value;
        float judged;
    } cases[] = {
        { 0.0f, 0.0f }, { 1e-8f, 0.0f }, { 75.0f, 0.9238795f }, { 150.0f, 1.0f }, { 300.0f, 0.7071068f },
        { 450.0f, 0.0f }, { 500.0f, 0.0f }, { -100.0f, 0.0f }, { NAN, 0.0f }, { INFINITY, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(glove.Judge(c.value), c.judged, 1e-5f) << c.value;
}

TEST_F(InstrumentTest, AStethoscopeFillsAboutAFifthOfASecondPerPressOnTheChest)
{
    InstrumentStethoscope stethoscope;
    Use(stethoscope);
    Run(stethoscope, 1.0f, true, Chest);
    // The rate falls from 1 to 0 along a quarter cosine in 0.33 seconds, which adds up to 0.33 * 2
    // / pi = 0.21. The rest of the second held adds nothing.
    EXPECT_NEAR(stethoscope.GetProgress(), 0.33f * 2.0f / 3.14159265f, 0.002f) << "held on, the ramp is over";
    EXPECT_EQ(stethoscope.GetState(), Instrument::InUse);
    EXPECT_TRUE(cursor.pinned);
    Run(stethoscope, 0.01f, false, Chest);
    EXPECT_FALSE(cursor.pinned);
    Run(stethoscope, 0.5f, true, Chest);
    EXPECT_NEAR(stethoscope.GetProgress(), 0.42f, 0.004f) << "the next press adds the next ramp";

    int presses = 2;
    // The released frame in the condition ends the last press, so that a new ramp can start, and
    // also reports when the use is done. Four presses reach 0.84 and the fifth passes the target
    // at about 1.05.
    while (!stethoscope.Update(0.001f, false, Chest)) {
        Run(stethoscope, 0.5f, true, Chest);
        ++presses;
    }
    EXPECT_EQ(presses, 5);
    EXPECT_EQ(stethoscope.GetState(), Instrument::Succeeded);
    EXPECT_EQ(stethoscope.GetCompletedPart(), Chest);
}

TEST_F(InstrumentTest, AStethoscopePressedOnTheHeadStaysThereUntilReleased)
{
    InstrumentStethoscope stethoscope;
    Use(stethoscope);
    Run(stethoscope, 0.1f, true, Head);
    EXPECT_EQ(stethoscope.GetState(), Instrument::WrongPart);
    // The button has not come up since the head, so moving to the chest does not begin a new
    // press. The released frame further down is what frees it.
    Run(stethoscope, 0.2f, true, Chest);
    EXPECT_EQ(stethoscope.GetState(), Instrument::WrongPart) << "the press began on the head";
    EXPECT_EQ(stethoscope.GetProgress(), 0.0f);
    Run(stethoscope, 0.01f, false, Chest);
    Run(stethoscope, 0.1f, true, Chest);
    EXPECT_EQ(stethoscope.GetState(), Instrument::InUse);
    EXPECT_GT(stethoscope.GetProgress(), 0.0f);
}

TEST_F(InstrumentTest, AThermometerReleasedAtSixTenthsFallsToNothingInThreeTenths)
{
    InstrumentThermometer thermometer;
    Use(thermometer);
    Run(thermometer, 0.6f, true, Rear);
    EXPECT_NEAR(thermometer.GetProgress(), 0.6f, 1e-3f);
    // Progress falls at twice the speed it rises: 0.15 seconds take 0.3 away, and the same again
    // brings it to 0.
    Run(thermometer, 0.15f, false, None);
    EXPECT_NEAR(thermometer.GetProgress(), 0.3f, 1e-3f) << "falls back beside the animal too";
    Run(thermometer, 0.15f, false, Rear);
    EXPECT_NEAR(thermometer.GetProgress(), 0.0f, 1e-3f);
    // Runs on past the bottom to show that progress stops at exactly 0 and does not go negative.
    Run(thermometer, 0.1f, false, Rear);
    EXPECT_EQ(thermometer.GetProgress(), 0.0f);
}

TEST_F(InstrumentTest, ABloodTestSucceedsOnOnePartAndFailsWhenAPressBeganElsewhere)
{
    // The first press is on the neck in both passes; the second is on the neck again or on the
    // head.
    for (const int second : { Neck, Head }) {
        InstrumentBloodTest test;
        Use(test);
        EXPECT_NEAR(test.GetCountdown(), 5.067f, 1e-5f);
        float held = Run(test, 2.0f, true, Neck);
        Run(test, 0.05f, false, Neck);
        // Stops early, after about 3.067 of the 4 seconds. The 0.05 seconds released in between
        // are left out of held, and the sum still matches the countdown, so the countdown waits
        // while the button is up.
        held += Run(test, 4.0f, true, second);
        // The button was still down in the last frame, so it is the end of the use that frees the
        // cursor.
        EXPECT_FALSE(cursor.pinned);
        if (second == Neck) {
            EXPECT_NEAR(held, 5.067f, 0.003f);
            EXPECT_EQ(test.GetState(), Instrument::Succeeded);
        } else {
            EXPECT_NEAR(held, 5.067f, 0.003f) << "the countdown runs out all the same";
            EXPECT_EQ(test.GetState(), Instrument::Failed);
            // Time on the head wears the countdown down without adding progress, which stays at
            // the 2 seconds from the neck.
            EXPECT_NEAR(test.GetProgress(), 2.0f, 0.003f);
        }
        // The part of the first press is kept, even when the use fails on another one.
        EXPECT_EQ(test.GetCompletedPart(), Neck);
    }
}

TEST_F(InstrumentTest, AGloveAtThePerfectSpeedFillsItsTargetInItsTargetAndHeldStillNothing)
{
    InstrumentGlove glove;
    Use(glove);
    float x = 0.0f;
    const auto move = [&](bool held) {
        x += 1.5f; // 150 per second at 0.01 s a frame
        input.values[GameAction::PointerX] = x;
        return glove.Update(0.01f, held, Abdomen);
    };
    // Moves with the button up first, so that the pointer already has its speed when the counted
    // frames begin.
    for (int i = 0; i < 10; ++i)
        move(false);
    int frames = 0;
    // frames counts the updates that did not finish, hence the + 1 below. About 500 of them are
    // expected, and the limit of 1000 ends the loop if the glove never fills.
    while (!move(true) && frames < 1000)
        ++frames;
    EXPECT_NEAR(float(frames + 1) * 0.01f, 5.0f, 0.02f);
    EXPECT_EQ(glove.GetCompletedPart(), Abdomen);

    InstrumentGlove still;
    Use(still);
    // The pointer keeps its last place, so the speed is 0 and each frame is judged worth nothing.
    for (int i = 0; i < 100; ++i)
        still.Update(0.01f, true, Abdomen);
    EXPECT_EQ(still.GetProgress(), 0.0f);
    EXPECT_EQ(still.GetState(), Instrument::InUse) << "a judged use never fails";
}

TEST_F(InstrumentTest, TheMassageBallShakesTheCursorOnlyWhileHeld)
{
    InstrumentMassageBall ball;
    Use(ball);
    ball.Update(0.01f, true, Abdomen);
    EXPECT_EQ(cursor.shakeX, 4);
    EXPECT_EQ(cursor.shakeY, 4);
    cursor.Update(0.01f);
    // The released update itself has to set the shake back to 0, as the cursor's update before it
    // is not what the test relies on.
    ball.Update(0.01f, false, Abdomen);
    EXPECT_EQ(cursor.shakeX, 0);
}

TEST_F(InstrumentTest, TheTubeUsesItsOintmentUpOnItsFirstFrameOfUse)
{
    GameData* data = GameData::Instance();
    // The game data is shared by all tests of the program, so the count starts from a new game
    // here and is reset again at the end.
    data->ResetNewGame();
    data->AddItems(123, 2);
    InstrumentTube tube;
    Use(tube);
    tube.Load("EHealingOintment", 123);
    EXPECT_EQ(data->GetItemCount(123), 2) << "picking the ointment takes nothing";
    EXPECT_TRUE(tube.IsLoaded());
    EXPECT_NEAR(tube.GetCountdown(), 5.067f, 1e-5f);
    tube.Update(0.01f, true, Chest);
    EXPECT_EQ(data->GetItemCount(123), 1);
    // A further second of the same use must not take the second ointment.
    Run(tube, 1.0f, true, Chest);
    EXPECT_EQ(data->GetItemCount(123), 1);
    tube.Reset();
    // -1 means that no item is loaded.
    EXPECT_EQ(tube.GetItemIndex(), -1);
    data->ResetNewGame();
}

TEST_F(InstrumentTest, EyeDropsOnTheNoseShowTheWrongPartAndOnTheEyesFill)
{
    InstrumentEyeDrops drops;
    Use(drops);
    Run(drops, 1.0f, true, Nose);
    EXPECT_EQ(drops.GetState(), Instrument::WrongPart);
    EXPECT_EQ(drops.GetProgress(), 0.0f);
    // The button stays down from the nose to the eyes. Unlike the stethoscope, the drops do not
    // hold on to the part where the press began and fill in about 4 seconds.
    EXPECT_GE(Run(drops, 5.0f, true, Eyes), 3.999f);
    EXPECT_EQ(drops.GetState(), Instrument::Succeeded);
    EXPECT_EQ(drops.GetCompletedPart(), Eyes);
}

TEST_F(InstrumentTest, ForcepsReleasedBesideTheAnimalWithoutTheSplinterDoNothing)
{
    // No splinter is set, so closing finds nothing to grip and the release has nothing to finish.
    InstrumentForceps forceps;
    Use(forceps);
    Run(forceps, 0.5f, true, None);
    EXPECT_FALSE(forceps.Update(0.01f, false, None));
    EXPECT_EQ(forceps.GetState(), Instrument::Idle);
}

// Durations of 0 in the settings would divide the bar and the cursor frame
// by nothing.
TEST_F(InstrumentTest, DurationsOfZeroInTheSettingsAreKeptAboveZero)
{
    const struct {
        // Makes a fresh instrument for each case, so no settings carry over from another.
        std::function<std::unique_ptr<Instrument>()> make;
        const char* text;
    } cases[] = {
        { [] { return std::make_unique<InstrumentStethoscope>(); },
            "class type: \"class InstrumentStethoscope\"\n[InstrumentStethoscope] \"Instrument Stethoscope\"\n{\n"
            "\"Target Duration\" 0\n\"Button Down Progress Duration\" 0\n}\n" },
        { [] { return std::make_unique<InstrumentGlove>(); },
            "class type: \"class InstrumentGlove\"\n[InstrumentGlove] \"Instrument Glove\"\n{\n"
            "\"Perfect Moving Speed\" 150\n\"Left Moving Speed Spread\" 300\n\"Right Moving Speed Spread\" 300\n"
            "\"Target Duration\" 0\n\"Animation Playback Time\" 0\n}\n" },
        { [] { return std::make_unique<InstrumentBloodTest>(); },
            "class type: \"class InstrumentBloodTest\"\n[InstrumentBloodTest] \"Instrument BloodTest\"\n{\n"
            "\"Target Duration\" 0\n}\n" },
    };
    for (const auto& c : cases) {
        std::unique_ptr<Instrument> instrument = c.make();
        // Has to exist before the settings are read, because it catches the message printed during
        // the reading.
        ConsoleCapture console;
        // A duration that is too small is raised and reported, but the reading as a whole still
        // succeeds.
        ASSERT_TRUE(ReadSettings(c.text, *instrument)) << c.text;
        EXPECT_EQ(instrument->GetTargetDuration(), Instrument::MinimumSeconds);
        EXPECT_NE(console.Text().find("\"Target Duration\""), std::string::npos) << console.Text();
        Use(*instrument);
        for (int i = 0; i < 3; ++i)
            instrument->Update(0.004f, true, Chest);
        // A division of 0 by 0 would leave a NaN here, which a plain comparison with a limit could
        // miss.
        EXPECT_TRUE(std::isfinite(instrument->GetProgress())) << c.text;
    }
}

TEST_F(InstrumentTest, TheMassageBallWritesTheUltrasoundsGroupTitle)
{
    InstrumentMassageBall ball;
    const std::string text = WriteSettings(ball, InstrumentMassageBall::CastName);
    // The group carries the ultrasound's name while the title is the ball's own. Settings are
    // stored under this text, so changing either part changes what is written.
    EXPECT_NE(text.find("[InstrumentUltrasound] \"Instrument MassageBall\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Max Shake Offset X\""), std::string::npos) << text;
}

} // namespace
