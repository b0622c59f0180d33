// Writes the configuration the game starts from and the settings casts
// that the engine and the front end's states load, from the game's own
// objects at their defaults, below the data folder given:
//   common/config.xml                the start state (the strap reminder),
//                                    the data folders and the window
//   common/settings/misc.txt         the sound engine (the debug display
//                                    keeps no settings)
//   common/settings/global.txt       the common settings and the horse
//                                    catalogue of the sample's horses (the
//                                    game's tuning objects keep their
//                                    defaults)
//   common/settings/<State>.txt      each front-end state's own cast: its
//                                    game-state parameters
//   common/settings/Hud.txt          the head-up display's cast, empty
//                                    until the display has objects
//
//     Settings <data folder>
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/HorseCatalog.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "tools/Kit/MenuXml.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SampleHorses.h"
#include "tools/Kit/SamplePacks.h"
#include "tools/Kit/SettingsText.h"

namespace {

const char* const FrontEndStates[]
    = { "StrapReminderState", "LogoState", "MainMenuState", "IntroState", "CreditsState" };

std::string Configuration()
{
    Kit::XmlElement config("Config");
    Kit::XmlElement& common = config.Add("Common");
    common.Add("GameState").Set("name", "StrapReminderState");
    common.Add("ProjectPath").Set("name", Kit::SampleProjectPath);
    common.Add("CommonPath").Set("name", std::string(Kit::SampleProjectPath) + "\\common");
    config.Add("Pc").Add("Screen").Set("width", "1024").Set("height", "768").Set("vsync", "true");
    return config.Text();
}

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Settings");
    if (data.empty())
        return 2;
    if (!Kit::OutputFolder(data / "common").Write("config.xml", Configuration()))
        return 1;
    Kit::OutputFolder out(data / "common/settings");

    Kit::SettingsText misc;
    misc.Add("SoundEngine", *SoundEngine::Instance());
    out.Write("misc.txt", misc.Text());

    Kit::SettingsText global;
    global.Add("Common Settings", *CommonSettings::Instance());
    HorseCatalogItemProxy& horses = HorseCatalog::Instance()->GetProxy();
    Kit::FillSampleHorses(horses);
    global.Add("Horse Catalog", horses);
    out.Write("global.txt", global.Text());

    for (const char* state : FrontEndStates) {
        Kit::SettingsText own;
        own.Add("GameStateParameter", *GameStateParameter::Instance());
        out.Write(std::string(state) + ".txt", own.Text());
    }
    out.Write("Hud.txt", "# The head-up display's objects; none yet.\n");
    return out.ExitCode();
}
