// Main: the game's hooks into the engine. Constructing it registers it with
// MainProgram; the program builds one before it starts.
//
// Through the hooks the game reads the player's settings while the
// configuration is read, puts "Game Settings" into the engine's cast
// "global", registers its data packs (a missing pack only warns), loads its
// tuning objects, fonts and input mapper, starts the terrain manager (which
// lives until OnExit, so a state's own Init and Exit of it only count
// users), its music list and shared sounds, picks the loading-screen picture and the expected loading steps before
// every state switch, shows the controller error screen when asked to, and
// shuts its services down at exit. Fonts and the input mapper are owned
// from OnInit to OnExit.
#pragma once

#include "Library/Application/MainCallbacks.h"

class Font;
class GameState;
class InputMapperGameFHV;

class Main : public MainCallbacks
{
public:
    // Where the player rode out to or came from, for the loading pictures.
    enum Place
    {
        PlaceNone = 0,
        PlaceFields = 1,
        PlaceForest = 2,
        PlaceBeach = 3,
        PlaceTown = 4,
    };

    Main() = default;
    ~Main() override;

    bool OnLoadSettings() override;
    void OnCreateGlobalCast(Cast& global) override;
    void OnInitCore() override;
    void OnInit() override;
    void OnExit() override;
    bool OnSetGame(const String& name, const StateParameters& parameters) override;
    void OnGameStateCreated(const String& name, const StateParameters& parameters) override;
    void OnControllerStatusChanged() override;

    // The loading screen of a switch, as OnSetGame.
    bool SetGame(const String& name, const StateParameters& parameters) { return OnSetGame(name, parameters); }
    // Shows the controller error screen for the port whose controller is
    // missing, or removes it; only while the settings' check is on.
    void CheckControllers();
    // Loads a font from the fonts folder and adds it to the text display.
    Font* CreateFont(const char* file, const char* name);
    // The last place from the riding level among the parameters.
    void ReadLevel(const StateParameters& parameters);
    void CreateSingletons();

    int GetLastPlace() const { return lastPlace; }
    int GetPictureCounter() const { return pictureCounter; }

private:
    // Registers the data packs of the whole game.
    static void AddDataFiles();
    static void AddTuningObjects(Cast& global);

    Font* normalFont = nullptr;
    Font* headingFont = nullptr;
    Font* symbolsFont = nullptr;
    InputMapperGameFHV* inputMapper = nullptr;
    int lastControllerPort = -1;
    GameState* errorScreen = nullptr;
    int lastPlace = PlaceNone;
    int pictureCounter = 1;
};
