// The yard's animals are heard: every sound an animal of the yard asks for
// is an event of the yard's sound group with its sound in the sample. And
// every line the vet and the customers say in the yard is in its voice
// group.
#include "Tools/SampleYardFixture.h"

#include "Game/Services/PositionalSampleManager.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A line as the yard's code asks for it: the name alone, or the name with
// a number drawn from `from` up to but not including `toExclusive`.
struct AskedVoice
{
    const char* name;
    int from = 0;
    int toExclusive = 0;
};

const AskedVoice YardLines[] = {
    // calling the patient in, and the owner's hello or complaint
    { "avt_m_aufruf1" },
    { "avt_w1_aufruf1" },
    { "bes_m_hello", 1, 4 },
    { "bes_w_hello", 1, 4 },
    { "bes_m_rep", 1, 6 },
    { "bes_w_rep", 1, 6 },
    // the goodbyes after a case
    { "avt_m_bye", 1, 6 },
    { "avt_w1_bye", 1, 6 },
    { "bes_m_bye", 1, 5 },
    { "bes_w_bye", 1, 5 },
    // feeding: the bowl filled, or a treat
    { "avt_m_givefood" },
    { "avt_w1_givefood" },
    { "avt_m_leckerchen", 1, 4 },
    { "avt_w1_leckerchen", 1, 4 },
    // stroking done, and the ball fetched
    { "avt_m_streichln", 1, 5 },
    { "avt_w1_streichln", 1, 5 },
    { "avt_m_streichln1" },
    { "avt_w1_streichln1" },
};

TEST_F(SampleYard, EveryLineSaidInTheYardPlaysFromItsVoiceGroup)
{
    std::string log;
    ASSERT_NE(Enter(log), nullptr) << log;
    const std::string prefix = VoiceManager::Instance()->GetPrefix().CStr();
    EXPECT_EQ(prefix, "eng_");
    std::string silent;
    {
        ConsoleCapture console;
        for (const AskedVoice& asked : YardLines) {
            std::vector<std::string> names;
            if (asked.toExclusive == 0)
                names.push_back(prefix + asked.name);
            for (int n = asked.from; n < asked.toExclusive; ++n)
                names.push_back(prefix + asked.name + std::to_string(n));
            for (const std::string& name : names) {
                SoundEngine::Voice* voice = SoundEngine::CreateVoice(name.c_str());
                if (voice == nullptr || SampleManager::Instance()->GetSampleCount(name.c_str()) == 0)
                    silent += name + " ";
                SoundEngine::Instance()->ReleaseVoice(voice);
            }
        }
        log = console.Text();
    }
    EXPECT_EQ(silent, "");
    EXPECT_EQ(log.find("voice is missing"), std::string::npos) << log;
}
