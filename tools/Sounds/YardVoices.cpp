#include "tools/Sounds/YardVoices.h"

#include "Library/Audio/AudioEventList.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Kit/Speech.h"

#include <span>
#include <string>

namespace YardVoices {

namespace {

// A line the game asks for by name after the speaker's prefix. Most names
// carry their number already (the game draws "bye" 1 to 5 and each number
// has words of its own); a line with sharedNumbers is one file that the
// numbers 1 to sharedNumbers all play.
struct Line
{
    const char* name;
    const char* words;
    int sharedNumbers = 0;
};

// The vet, man or woman: calling the patient in, seeing the owner off,
// filling a bowl or giving a treat, and praising an animal stroked (the
// first praise is also said when a dog brings the ball back).
const Line VetLines[] = {
    { "aufruf1", "Next, please!" },
    { "bye1", "Goodbye!" },
    { "bye2", "Take care now." },
    { "bye3", "All the best!" },
    { "bye4", "Get well soon!" },
    { "bye5", "See you next time." },
    { "givefood", "Here is your food." },
    { "leckerchen1", "Have a treat!" },
    { "leckerchen2", "A little treat for you." },
    { "leckerchen3", "Go on, take it." },
    { "streichln1", "Well done!" },
    { "streichln2", "There, that's nice." },
    { "streichln3", "Good animal!" },
    { "streichln4", "You like that, don't you?" },
};

// The owner, man or woman: a hello when the visit is a friendly one or a
// pick-up, else what is wrong; and the thanks on leaving.
const Line OwnerLines[] = {
    { "rep1", "My pet is not well." },
    { "rep2", "Doctor, please help!" },
    { "rep3", "It won't eat a thing." },
    { "rep4", "Can you take a look?" },
    { "rep5", "I am quite worried." },
    { "bye1", "Thank you, doctor!" },
    { "bye2", "Goodbye!" },
    { "bye3", "Thanks so much!" },
    { "bye4", "See you soon!" },
};
const Line ManHello[] = { { "hello", "Hello, doctor!", 3 } };
const Line WomanHello[] = { { "hello", "Hello!", 3 } };

struct Speaker
{
    const char* prefix;
    Kit::Voice voice;
    std::span<const Line> lines;
    std::span<const Line> ownLines;
};

const Speaker Speakers[] = {
    { "avt_m_", { "en-gb+m4", 45, 150 }, VetLines, {} },
    { "avt_w1_", { "en-gb+f1", 55, 150 }, VetLines, {} },
    { "bes_m_", { "en-gb", 35, 150 }, OwnerLines, ManHello },
    { "bes_w_", { "en-gb+f3", 60, 155 }, OwnerLines, WomanHello },
};

// The voice manager puts the language's prefix before every name.
constexpr const char* LanguagePrefix = "eng_";
constexpr const char* Group = "vo_courtyard_english";

// The list's rows and the events for one line's file.
void AddEvents(const std::string& file, const Line& line, std::string& list, AudioEventList& events)
{
    const auto add = [&](const std::string& event) {
        list += "\"" + event + "\" \"<CP>\\Sound\\" + file + ".ogg\"\n";
        events.AddEvent(event.c_str())->volume = 1.0f;
    };
    if (line.sharedNumbers == 0)
        add(file);
    for (int n = 1; n <= line.sharedNumbers; ++n)
        add(file + std::to_string(n));
}

bool Say(Kit::OutputFolder& common, const Speaker& speaker, std::span<const Line> lines, std::string& list,
    AudioEventList& events)
{
    for (const Line& line : lines) {
        const auto spoken = Kit::Speak(speaker.voice, line.words);
        if (!spoken)
            return false;
        const std::string file = std::string(LanguagePrefix) + speaker.prefix + line.name;
        common.Write("Sound/" + file + ".ogg", Kit::OggFile(Kit::Halved(*spoken), 1));
        AddEvents(file, line, list, events);
    }
    return true;
}

} // namespace

bool WriteFiles(Kit::OutputFolder& common)
{
    std::string list = "# The yard's English voices: the event name, then its sound file.\n";
    AudioEventList events;
    for (const Speaker& speaker : Speakers) {
        if (!Say(common, speaker, speaker.ownLines, list, events) || !Say(common, speaker, speaker.lines, list, events))
            return false;
    }
    common.Write(std::string("Sfx/") + Group + ".txt", list);
    Kit::SettingsText settings;
    settings.Add("SFX", events);
    common.Write(std::string("settings/") + Group + "_sfx.txt", settings.Text());
    return true;
}

} // namespace YardVoices
