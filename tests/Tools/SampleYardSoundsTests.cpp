// The yard's animals are heard: every sound an animal of the yard asks for
// is an event of the yard's sound group with its sound in the sample.
#include "Tools/SampleYardFixture.h"

#include "Game/Services/PositionalSampleManager.h"
#include "Library/Audio/SampleManager.h"

#include <gtest/gtest.h>

#include <string>

TEST_F(SampleYard, EveryAnimalsSoundPlaysFromTheYardsGroup)
{
    GameData::Instance()->SetFirstPlayedShown("FirstDay", true);
    std::string log;
    ASSERT_NE(Enter(log), nullptr) << log;
    PositionalSampleManager* animals = PositionalSampleManager::Instance();
    std::string silent;
    {
        ConsoleCapture console;
        for (int number = 0; number < PositionalSampleManager::SoundCount; ++number) {
            const char* event = PositionalSampleManager::GetEventName(number);
            // As an animal stirring in its cage asks, the nearest one heard.
            animals->Request(number, Vector3(0.0f, 0.0f, 0.0f));
            animals->PlayNearest(Vector3(1.0f, 0.0f, 0.0f));
            if (SampleManager::Instance()->GetSampleCount(event) == 0)
                silent += std::string(event) + " ";
        }
        log = console.Text();
    }
    EXPECT_EQ(silent, "");
    EXPECT_EQ(log.find("voice is missing"), std::string::npos) << log;
}
