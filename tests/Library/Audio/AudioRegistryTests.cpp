/*
 * Checks how a group's text file becomes a list of audio events, and what that does to samples,
 * voices and saved settings. The fixture tests mostly load a group through the registry, then look
 * at the event list inside the group's cast, the sample manager's use counts and the console text.
 * Settings arrive in a second step, when the cast manager loads them after the group. The last
 * test has no fixture and so starts and stops the singletons itself.
 */
#include "AudioFixture.h"

#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Audio/Sample.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/LoadingProgress.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "Library/Core/Objects/CastManager.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class AudioRegistryTest : public AudioFixture
{
protected:
    // Finds the list by the names the registry gives it: group Shared has a cast SharedSFX with an
    // object SFX in it. Returns null when the group made no cast. The static cast relies on that
    // object being an AudioEventList.
    static AudioEventList* ListOf(const char* group)
    {
        const Cast* cast = CastManager::Instance()->GetCast((std::string(group) + "SFX").c_str());
        return cast != nullptr ? static_cast<AudioEventList*>(cast->FindNamed("SFX")) : nullptr;
    }
};

TEST_F(AudioRegistryTest, AnEventLineACommentAndAnEmptyLineGiveOneEvent)
{
    WriteToneWav("click.wav", 10);
    // The first line shows that text after the fourth quote is ignored. The second has enough
    // quoted strings for an event, so it is the leading # that keeps it out.
    WriteGroup("Shared", "\"buttonClick\" \"<CP>\\click.wav\" trailing words\n# \"not\" \"an\" \"event\" \"\"\n\n");
    struct Progress
    {
        void Advance(int steps, bool) { total += steps; }
        int total = 0;
    } progress;
    LoadingProgress::SetReporter(LoadingProgress::Reporter(&progress, &Progress::Advance));
    ConsoleCapture console;
    AudioRegistry::Instance()->LoadAudioGroup("Shared", "<CP>\\settings\\shared.txt", 0);
    // The reporter points at a local object, so it is cleared before a later load could call into
    // it after the test.
    LoadingProgress::SetReporter({});
    AudioEventList* list = ListOf("Shared");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetEventCount(), 1);
    EXPECT_STREQ(list->GetEvent(0).GetName(), "buttonClick");
    EXPECT_EQ(SampleManager::Instance()->GetSampleCount("buttonClick"), SampleManager::CopiesPerName);
    EXPECT_EQ(progress.total, 2) << "one step per event and one per group";
    EXPECT_TRUE(console.Contains("Load AudioGroup: Shared "));
    EXPECT_TRUE(console.Contains("PERFORMANCE TIMER: Shared: "));
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupCount(), 1);
    EXPECT_EQ(CastManager::Instance()->GetCast("SharedSFX")->GetSettingsPath(), "<CP>\\settings\\shared.txt");
}

TEST_F(AudioRegistryTest, AGroupWithoutAFileOnlyPrintsItsTime)
{
    ConsoleCapture console;
    AudioRegistry::Instance()->LoadAudioGroup("Nothing", "<CP>\\settings\\NothingSfx.txt", 1);
    const std::string text = console.Text();
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix.
    // The next check finds the first newline at the very end, which makes the text a single line.
    EXPECT_EQ(text.rfind("PERFORMANCE TIMER: Nothing: ", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupCount(), 0);
    EXPECT_EQ(SoundEngine::Instance()->GetEventListCount(), 0);
    EXPECT_EQ(CastManager::Instance()->GetCast("NothingSFX"), nullptr);
}

TEST_F(AudioRegistryTest, LinesThatNameNothingAreSkippedAndLongOnesDroppedWhole)
{
    const std::string longName(190, 'n');
    // The first two lines have fewer than four quotes. The third runs to 217 characters, and the
    // part after its 198th would still hold enough quotes to pass for an event if it were read as
    // a new line. The line of m's is 193 + 2 quotes + a space + 2 quotes = 198, just inside the
    // limit. The kept line ends in a carriage return and the last one has no newline; both must
    // still count.
    WriteGroup("Lines",
        "ab\n"
        "\"one\" \"two\n"
        "\"" + longName
            + "\" \"<CP>\\x.wav\" \"a\" \"b\" \"c\"\n"
              "\"kept\" \"<CP>\\x.wav\"\r\n"
              "\""
            + std::string(193, 'm')
            + "\" \"\"\n"
              "\"last\" \"\"");
    std::string log;
    {
        ConsoleCapture console;
        AudioRegistry::Instance()->LoadAudioGroup("Lines", "<CP>\\settings\\LinesSfx.txt", 1);
        log = console.Text();
    }
    AudioEventList* list = ListOf("Lines");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetEventCount(), 3);
    EXPECT_STREQ(list->GetEvent(0).GetName(), "kept");
    EXPECT_EQ(std::string(list->GetEvent(1).GetName()), std::string(193, 'm')) << "198 characters still fit";
    EXPECT_STREQ(list->GetEvent(2).GetName(), "last");
    EXPECT_NE(log.find("longer than 198 characters"), std::string::npos) << log;
}

TEST_F(AudioRegistryTest, DuplicateNamesTakeTwoSlotsAndTheFirstIsFound)
{
    WriteToneWav("a.wav", 10);
    WriteToneWav("b.wav", 20);
    WriteGroup("Twice", "\"same\" \"<CP>\\a.wav\"\n\"same\" \"<CP>\\b.wav\"\n");
    ConsoleCapture quiet;
    AudioRegistry::Instance()->LoadAudioGroup("Twice", "<CP>\\settings\\TwiceSfx.txt", 1);
    AudioEventList* list = ListOf("Twice");
    ASSERT_EQ(list->GetEventCount(), 2);
    EXPECT_EQ(list->FindEvent("same"), &list->GetEvent(0));
    EXPECT_EQ(SampleManager::Instance()->GetUseCount("same"), 2);
    // The durations tell the files apart: 10 frames at 22050 last about 0.00045 s and 20 frames
    // twice that, a difference far beyond the tolerance.
    EXPECT_NEAR(SampleManager::Instance()->GetSample("same")->GetDuration(), 10.0f / Rate, 1e-6f);
}

TEST_F(AudioRegistryTest, TheGroupLoadedFirstAnswersForANameInTwoGroups)
{
    WriteGroup("Shared", "\"click\" \"<CP>\\x.wav\"\n");
    WriteGroup("Yard", "\"click\" \"<CP>\\y.wav\"\n");
    ConsoleCapture quiet;
    AudioRegistry::Instance()->LoadAudioGroup("Shared", "<CP>\\settings\\shared.txt", 0);
    AudioRegistry::Instance()->LoadAudioGroup("Yard", "<CP>\\settings\\YardSfx.txt", 1);
    // The changed volume marks the first group's event. The other group's keeps its start value,
    // so the voice shows which list answered.
    ListOf("Shared")->FindEvent("click")->volume = 0.3f;
    SoundEngine::Voice* voice = SoundEngine::CreateVoice("click");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->GetEvent().volume, 0.3f);
    SoundEngine::Instance()->ReleaseVoice(voice);
    // Pops the group loaded last, Yard, and one of the two uses of click goes with it.
    AudioRegistry::Instance()->PopGroup();
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupCount(), 1);
    EXPECT_EQ(SampleManager::Instance()->GetUseCount("click"), 1) << "the shared group's use is left";
}

TEST_F(AudioRegistryTest, SettingsAreWrittenSortedByNameAndReadBack)
{
    AudioEventList list;
    for (const char* name : { "zebra", "apple", "Mango" })
        list.AddEvent(name);
    list.FindEvent("apple")->isLooping = true;
    list.FindEvent("zebra")->volume = 0.25f;
    TextBufferFile text;
    AsciiSerializer(text).SerializeObject("SFX", list);
    const std::string& written = text.Text();
    const size_t mango = written.find("\"Mango\"");
    const size_t apple = written.find("\"apple\"");
    const size_t zebra = written.find("\"zebra\"");
    ASSERT_NE(zebra, std::string::npos);
    // Uppercase letters sort before lowercase ones here, so Mango leads. As npos is the largest
    // value, these comparisons and the check on zebra also prove that the other two names were
    // found.
    EXPECT_LT(mango, apple);
    EXPECT_LT(apple, zebra);
    EXPECT_NE(written.find("[AudioEvents] \"SFX\""), std::string::npos);
    EXPECT_EQ(written.find("group"), std::string::npos) << "the group field is not a setting";

    // The settings file of a group gives its events their values.
    WriteGroup("Shared", "\"zebra\" \"<CP>\\z.wav\"\n\"apple\" \"<CP>\\a.wav\"\n\"other\" \"<CP>\\o.wav\"\n");
    folder.Write("settings/shared.txt", "OBJECT START\n" + written);
    ConsoleCapture quiet;
    AudioRegistry::Instance()->LoadAudioGroup("Shared", "<CP>\\settings\\shared.txt", 0);
    // Loading the group creates the events with their start values; the settings are read over
    // them afterwards, so this call comes second.
    CastManager::Instance()->LoadAllSettings();
    AudioEventList* loaded = ListOf("Shared");
    EXPECT_TRUE(loaded->FindEvent("apple")->isLooping);
    EXPECT_EQ(loaded->FindEvent("zebra")->volume, 0.25f);
    EXPECT_EQ(loaded->FindEvent("other")->volume, 1.0f) << "an event the settings miss keeps its start values";
    EXPECT_EQ(loaded->FindEvent("other")->maxDistance, 20.0f);
}

TEST_F(AudioRegistryTest, AFullListRefusesMoreEventsWithALine)
{
    std::string text;
    // The bound is inclusive to write one line too many: e0 to e511 fill the 512 slots and e512 is
    // refused.
    for (int i = 0; i <= AudioEventList::Capacity; ++i)
        text += "\"e" + std::to_string(i) + "\" \"<CP>\\none.wav\"\n";
    WriteGroup("Big", text);
    ConsoleCapture console;
    AudioRegistry::Instance()->LoadAudioGroup("Big", "<CP>\\settings\\BigSfx.txt", 1);
    AudioEventList* list = ListOf("Big");
    EXPECT_EQ(list->GetEventCount(), AudioEventList::Capacity);
    EXPECT_EQ(list->FindEvent("e512"), nullptr);
    EXPECT_NE(list->FindEvent("e511"), nullptr);
    EXPECT_TRUE(console.Contains("e512 is left out"));
}

TEST(SampleSounds, TheSharedGroupOfTheSampleDataPlaysEveryMenuSound)
{
    // The group the run command starts with, read from the source tree.
    FileSystem::Instance()->Shutdown();
    FileSystem::Instance()->SetAlias("<CP>", FENHAVEN_SAMPLE_DIR "/data/common");
    ConsoleCapture quiet;
    SampleManager::Instance()->UseDevice(std::make_unique<Snd::NullSoundDevice>());
    SampleManager::Instance()->Init(nullptr);
    AudioRegistry::Instance()->LoadAudioGroup("Shared", "<CP>\\settings\\shared.txt", CastManager::WholeRun);
    CastManager::Instance()->LoadAllSettings();
    const auto* list = static_cast<AudioEventList*>(CastManager::Instance()->GetCast("SharedSFX")->FindNamed("SFX"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetEventCount(), 6);
    // The buttons' and sliders' sounds, the toggles', grids' and two-way
    // items' steps and choices, the shop's coins and the save screen's.
    for (const char* name : { "buttonClick", "buttonSwitch", "toggle", "select", "coins", "saveSuccess" }) {
        Sample* sample = SampleManager::Instance()->GetSample(name);
        ASSERT_NE(sample, nullptr) << name;
        EXPECT_NE(sample->GetBuffer(), nullptr) << name << " has a sound";
        EXPECT_GT(sample->GetDuration(), 0.04f) << name;
    }
    // An event starts at volume 1.0, so 0.8 shows that the settings file was found and read.
    EXPECT_EQ(const_cast<AudioEventList*>(list)->FindEvent("buttonClick")->volume, 0.8f);
    AudioRegistry::Instance()->Shutdown();
    SoundEngine::Instance()->Shutdown();
    SampleManager::Instance()->Shutdown();
    CastManager::Instance()->DeleteAllCasts();
    FileSystem::Instance()->Shutdown();
}

} // namespace
