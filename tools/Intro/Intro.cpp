// Makes the intro below the data folder given: its three pictures
// (common/Intro/intro<n>.tga), its spoken lines in English, one voice per
// speaker (common/Sound/eng_intro_<nn>.ogg), the intro's fade lengths and
// level parameters (common/levels/intro/general.txt) and its sequence of
// actions (common/settings/IntroAnimation.txt), timed to the spoken lines:
// the camera flies the first of the path's two flights (bone "Introcam01")
// and, after the first picture, the second ("Introcam02").
//
//     Intro <data folder>
#include "Game/Data/IntroParameter.h"
#include "Game/FrontEnd/IntroAction.h"
#include "Game/Services/LevelParameter.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Data/Serializer.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Picture.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Kit/Speech.h"
#include "tools/Kit/Typeface.h"

#include <cmath>
#include <vector>

namespace {

using Kit::Picture;
using Kit::Rgba;

// One step of the sequence, written as the intro's action objects are
// read: a delay after the step before, a command and its parameter.
class IntroStep : public Object
{
public:
    using Command = IntroAction::Command;

    IntroStep(float delay, Command command, const char* parameter)
        : delay(delay)
        , command(command)
        , parameter(parameter)
    {
    }

    const char* GetClassName() const override { return "IntroAction"; }
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("IntroAction", name);
        serializer.SerializeFloat("Delay", delay);
        serializer.SerializeInt("Command", command);
        serializer.SerializeString("Parameter", parameter);
        serializer.EndGroup();
    }

private:
    float delay;
    int command;
    String parameter;
};

struct Line
{
    const Kit::Voice* voice;
    const char* text;
};

const Kit::Voice Narrator { "en-gb", 38, 140 };
const Kit::Voice Vet { "en-gb+f3", 62, 150 };

const Line Lines[] = {
    { &Narrator, "Far out in the green country lies Fenhaven, a small practice for animals of every kind." },
    { &Vet, "The old vet has retired. From today, the practice is yours." },
    { &Narrator, "Horses, dogs, cats and calves are waiting. Welcome to Fenhaven." },
};

// Sky over rolling meadows, the picture's words in the middle.
Picture Meadow(int n, const char* words, const Kit::Typeface& heading)
{
    Picture picture(1024, 512, Rgba {});
    const Rgba skies[] = { { 120, 170, 230, 255 }, { 240, 170, 110, 255 }, { 90, 120, 200, 255 } };
    picture.VerticalGradient(skies[n - 1], Rgba { 230, 235, 240, 255 });
    for (int hill = 0; hill < 3; ++hill) {
        const Rgba green { uint8_t(70 + 25 * hill), uint8_t(140 + 20 * hill), uint8_t(60 + 10 * hill), 255 };
        const float base = 330.0f + 50.0f * float(hill);
        for (int x = 0; x < 1024; ++x) {
            const float top = base - 40.0f * std::sin(float(x) / (140.0f + 40.0f * float(hill)) + float(n + hill));
            picture.FillRect(x, int(top), x + 1, 512, green);
        }
    }
    picture.DrawCentredText(heading, words, 512, 120, Rgba { 255, 250, 235, 255 });
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Intro");
    if (data.empty())
        return 2;
    Kit::OutputFolder out(data / "common");
    const Kit::Typeface heading(Kit::DejaVuFile("DejaVuSerif-Bold.ttf"), 48);
    if (!heading.IsOpen())
        return 1;
    const char* const captions[] = { "Fenhaven", "A practice of your own", "Welcome" };
    for (int n = 1; n <= 3; ++n) {
        out.Write("Intro/intro" + std::to_string(n) + ".tga",
            Meadow(n, captions[n - 1], heading).TgaFile(Picture::Tga::Rgb24RunLength));
    }

    std::vector<float> seconds;
    for (size_t i = 0; i < std::size(Lines); ++i) {
        const auto spoken = Kit::Speak(*Lines[i].voice, Lines[i].text);
        if (!spoken)
            return 1;
        seconds.push_back(spoken->Seconds());
        out.Write("Sound/eng_intro_0" + std::to_string(i + 1) + ".ogg", Kit::OggFile(*spoken, 1));
    }

    IntroStep steps[] = {
        { 0.0f, IntroAction::ChangeCamera, "Introcam01 0" },
        { 0.5f, IntroAction::ShowImage, "<CP>/Intro/intro1.tga" },
        { 0.5f, IntroAction::PlayStream, "<lang>intro_01" },
        { seconds[0] + 0.5f, IntroAction::HideImage, "" },
        { 0.0f, IntroAction::ChangeCamera, "Introcam02 0" },
        { 1.0f, IntroAction::ShowImage, "<CP>/Intro/intro2.tga flash" },
        { 0.4f, IntroAction::PlayStream, "<lang>intro_02 0.9" },
        { seconds[1] + 0.5f, IntroAction::HideImage, "" },
        { 1.0f, IntroAction::ShowImage, "<CP>/Intro/intro3.tga" },
        { 0.0f, IntroAction::PlayStream, "<lang>intro_03" },
        { seconds[2], IntroAction::PlaySound, "coins" },
        { 0.5f, IntroAction::ShowOverlay, "" },
        { 1.0f, IntroAction::StopStream, "" },
        { 1.0f, IntroAction::None, "" },
    };
    Kit::SettingsText sequence;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const std::string name = "Action" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        sequence.Add(name.c_str(), steps[i], true);
    }
    out.Write("settings/IntroAnimation.txt", sequence.Text());

    LevelParameter level;
    IntroParameter fades;
    Kit::SettingsText general;
    general.Add("LevelParameter", level);
    general.Add("IntroParameter", fades);
    out.Write("levels/intro/general.txt", general.Text());
    return out.ExitCode();
}
