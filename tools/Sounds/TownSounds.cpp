/*
 * Writes the town's step group and the shopkeepers' voice group, each as a list and its settings,
 * then speaks the voice lines into files. Two tables drive the voices: every keeper is crossed
 * with every kind of line, giving one file per pair but several numbered events. The list, the
 * settings and the files walk the same tables, so a new row in either reaches all three.
 */
#include "tools/Sounds/TownSounds.h"

#include "Library/Audio/AudioEventList.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Kit/Speech.h"
#include "tools/Sounds/StepEvents.h"

#include <string>

namespace {

// The avatar's steps in the town sound as in the yard.
const std::vector<StepSound> Steps = {
    { "stepHard", { "avatarHardRight", "avatarHardLeft" } },
    { "stepSoft", { "avatarSoftRight", "avatarSoftLeft" } },
};

// The town greets with a number from 1 to 5 after the line's name and
// asks with one from 1 to 4; every number plays the keeper's one line.
constexpr int HelloVariants = 5;
constexpr int QuestionVariants = 4;
// The language's file prefix the voice manager puts before every name.
constexpr const char* Prefix = "eng_";

struct Keeper
{
    const char* voiceName; // "npc1" ...
    Kit::Voice voice;
    const char* hello;
    const char* bye;
    const char* question;
};

const Keeper Keepers[] = {
    { "npc1", { "en-gb+m3", 40, 150 }, "Morning!", "Cheerio!", "Feed or seeds?" },
    { "npc2", { "en-gb+f2", 60, 150 }, "Hello!", "Get well!", "Which medicine?" },
    { "npc3", { "en-gb+f4", 70, 170 }, "Hi there!", "See you!", "A campaign?" },
    { "npc4", { "en-gb+m1", 45, 140 }, "Good day.", "Goodbye.", "A blood test?" },
    { "npc5", { "en-gb", 30, 130 }, "Welcome.", "Farewell.", "An exam?" },
    { "npc6", { "en-gb+m2", 50, 140 }, "Good day.", "Goodbye.", "A loan?" },
    { "npc7", { "en-gb+f3", 65, 160 }, "Hello!", "Bye now!", "Something new?" },
};

// One kind of line: the name's suffix, how many numbered events share its file, and a member
// pointer that picks the words out of any Keeper.
struct Said
{
    const char* kind;
    int variants;
    const char* Keeper::*line;
};

const Said Kinds[] = {
    { "_hello", HelloVariants, &Keeper::hello },
    { "_bye", HelloVariants, &Keeper::bye },
    { "_question", QuestionVariants, &Keeper::question },
};

// Carries no number, which is how eng_npc1_hello1 to eng_npc1_hello5 all come to play
// eng_npc1_hello.ogg.
std::string FileOf(const Keeper& keeper, const Said& said)
{
    return std::string(Prefix) + keeper.voiceName + said.kind + ".ogg";
}

std::string VoiceList()
{
    std::string text = "# The shopkeepers' English voices: the event name, then its sound file.\n";
    for (const Keeper& keeper : Keepers) {
        for (const Said& said : Kinds) {
            for (int n = 1; n <= said.variants; ++n)
                text += std::string("\"") + Prefix + keeper.voiceName + said.kind + std::to_string(n)
                    + "\" \"<CP>\\Sound\\" + FileOf(keeper, said) + "\"\n";
        }
    }
    return text;
}

// The event names must be put together exactly as in VoiceList, numbers from 1 included. Nothing
// is set on the events, so they keep the defaults AddEvent gives them.
std::string VoiceSettings()
{
    AudioEventList list;
    for (const Keeper& keeper : Keepers) {
        for (const Said& said : Kinds) {
            for (int n = 1; n <= said.variants; ++n)
                list.AddEvent((std::string(Prefix) + keeper.voiceName + said.kind + std::to_string(n)).c_str());
        }
    }
    Kit::SettingsText text;
    text.Add("SFX", list);
    return text.Text();
}

} // namespace

bool WriteTownSounds(Kit::OutputFolder& common)
{
    // Only the list and settings are written for the steps; stepHard.wav and stepSoft.wav come
    // from WriteCourtyardSounds, which fills the same folder.
    common.Write("Sfx/CityState.txt", StepGroupList("The town's sounds", Steps));
    common.Write("settings/CityStateSfx.txt", StepEventSettings(Steps));
    common.Write("Sfx/vo_city_english.txt", VoiceList());
    common.Write("settings/vo_city_english_sfx.txt", VoiceSettings());
    for (const Keeper& keeper : Keepers) {
        for (const Said& said : Kinds) {
            // The first line that fails ends the run, leaving the lists and the files spoken so
            // far in place, so the lists may then name voice files that were not written.
            const auto spoken = Kit::Speak(keeper.voice, keeper.*said.line);
            if (!spoken)
                return false;
            common.Write("Sound/" + FileOf(keeper, said), Kit::OggFile(Kit::Halved(*spoken), 1));
        }
    }
    return true;
}
