/*
 * Checks the queue of spoken lines, the line played directly and the choice among positional
 * samples, without a sound being heard. Queued lines move on through Update, which starts the head
 * and releases it once it no longer plays. Positional requests gather until PlayNearest picks one
 * and empties the list. Where no event is loaded, the name printed to the console tells which one
 * was asked for.
 */
#include "Game/Services/PositionalSampleManager.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

// The sound engine knows the lines "line" and "bye1".."bye5"; without
// samples no voice ever plays, so a started line ends at its next check.
class Voices : public testing::Test
{
protected:
    void SetUp() override
    {
        SoundEngine::Instance()->Init();
        auto* list = new AudioEventList;
        list->AddEvent("line");
        for (const char* name : { "bye1", "bye2", "bye3", "bye4", "bye5" })
            list->AddEvent(name);
        SoundEngine::Instance()->AddEventList(list);
    }
    void TearDown() override
    {
        // The managers outlive the test, so they are emptied first, while the engine and its event
        // list are still there.
        VoiceManager::Instance()->StopAll();
        PositionalSampleManager::Instance()->Clear();
        SoundEngine::Instance()->PopEventList();
        SoundEngine::Instance()->Shutdown();
    }
    VoiceManager& voices = *VoiceManager::Instance();
};

TEST_F(Voices, AFifthQueuedLineIsDroppedAndTheQueuePlaysOneAtATime)
{
    for (int i = 0; i < 5; ++i)
        voices.EnqueueVoice("line");
    EXPECT_EQ(voices.GetQueuedCount(), VoiceManager::QueueLength);
    voices.Update(); // starts the head
    EXPECT_EQ(voices.GetQueuedCount(), 4);
    voices.Update(); // the head no longer plays: released, next in line
    EXPECT_EQ(voices.GetQueuedCount(), 3);
    // Six updates for the three lines left, enough for the queue to run dry.
    for (int i = 0; i < 6; ++i)
        voices.Update();
    EXPECT_EQ(voices.GetQueuedCount(), 0);
}

TEST_F(Voices, AMissingEventIsNeverQueuedAndStopAllEmptiesTheQueue)
{
    ConsoleCapture console;
    voices.EnqueueVoice("nope");
    EXPECT_EQ(voices.GetQueuedCount(), 0);
    EXPECT_TRUE(console.Contains("voice is missing: nope"));
    voices.EnqueueVoice("line");
    voices.EnqueueVoice("line");
    voices.StopAll();
    EXPECT_EQ(voices.GetQueuedCount(), 0);
    voices.EnqueueVoice("line");
    EXPECT_EQ(voices.GetQueuedCount(), 1) << "lines queue again after StopAll";
}

TEST_F(Voices, RandomLinesAppendTheDrawnNumberAndAnEmptyRangeGivesItsMinimum)
{
    SetSeed(7);
    // The first number drawn from seed 7 is noted, then the seed is set again so that the manager
    // draws the same one.
    const int expected = RandomRange(1, 6);
    SetSeed(7);
    voices.PlayRandomVoiceNow("bye", 1, 6);
    ASSERT_NE(voices.GetDirectVoice(), nullptr);
    EXPECT_STREQ(voices.GetDirectVoice()->GetEvent().GetName(), String::FromFormat("bye%d", expected).CStr());

    voices.PlayRandomVoiceNow("bye", 3, 3);
    ASSERT_NE(voices.GetDirectVoice(), nullptr);
    EXPECT_STREQ(voices.GetDirectVoice()->GetEvent().GetName(), "bye3");
}

TEST_F(Voices, ADroppedRandomLineStillDrawsItsNumber)
{
    for (int i = 0; i < 4; ++i)
        voices.EnqueueVoice("line");
    SetSeed(11);
    voices.EnqueueRandomVoice("bye", 1, 6);
    // The queue is full and the line is dropped, but its number has been drawn, so this is the
    // second number of seed 11. The check below reaches the same one by throwing the first away.
    const int next = RandomRaw();
    SetSeed(11);
    RandomRaw();
    EXPECT_EQ(RandomRaw(), next);
    EXPECT_EQ(voices.GetQueuedCount(), 4);
}

TEST(PositionalSamples, OnlyTheNearestOfTheFrameIsPlayedAndTheNinthIsIgnored)
{
    PositionalSampleManager& samples = *PositionalSampleManager::Instance();
    // Eight sources, the nearest (a cat meowing) in the middle of the list,
    // a ninth nearer still that does not fit.
    for (int i = 0; i < 8; ++i)
        samples.Request(i == 3 ? 3 : 4, Vector3(i == 3 ? 1.0f : 10.0f + i, 0.0f, 0.0f));
    // At distance 0 it would win if it were taken, so the cat heard below shows that a full list
    // refuses a newcomer instead of making room.
    samples.Request(6, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(samples.GetRequestCount(), PositionalSampleManager::MaxRequests);
    // No audio group is loaded, so the engine names the event it was asked for.
    ConsoleCapture console;
    samples.PlayNearest(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(console.Contains("voice is missing: fenhavenCatMeowing"));
    EXPECT_FALSE(console.Contains("fenhavenDogBarking"));
    EXPECT_EQ(samples.GetRequestCount(), 0) << "the next frame starts with no requests";
}

TEST(PositionalSamples, EqualDistancesPlayTheEarliestRequest)
{
    PositionalSampleManager& samples = *PositionalSampleManager::Instance();
    samples.Request(10, Vector3(0.0f, 0.0f, 5.0f));
    // Both requests lie 5 away from the origin, so only their order decides, and the earlier one
    // keeps its place.
    samples.Request(11, Vector3(5.0f, 0.0f, 0.0f));
    ConsoleCapture console;
    samples.PlayNearest(Vector3());
    EXPECT_TRUE(console.Contains("voice is missing: hamster1"));
    EXPECT_FALSE(console.Contains("kakadu1"));
}

} // namespace
