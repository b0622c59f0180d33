// CommonSettings: what every part of the engine may need before anything
// else is loaded: the start state and its parameters, the screen, the
// project and common paths behind the path aliases, the language, and the
// speed and pause controls of the frame loop.
//
// The application fills it from "data/common/config.xml" at start-up, first
// from the "Common" section and then from the "Pc" section, which overrides
// what it names. A missing file or section leaves the defaults. A file that
// is there but cannot be read as XML stops the program with a message that
// names it: the game would otherwise start in the wrong mode and state.
//
// As an Object it serialises the tuning values that the global settings
// file and the tool-mode editor change; the configuration fields are not
// among them.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <utility>
#include <vector>

class XmlNode;

class CommonSettings : public Object, public Singleton<CommonSettings>
{
public:
    using Parameters = std::vector<std::pair<String, String>>;

    enum Quality
    {
        QualityLow = 0,
        QualityMedium = 1,
        QualityHigh = 2,
    };

    // Applies the section of the root element named sectionName; false when
    // the file or the section is missing.
    bool LoadConfig(const char* path, const char* sectionName);
    void ParseConfigSection(const XmlNode& section);
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "CommonSettings"; }
    // Empties the start state and its parameters, the working folder, the
    // paths and the fonts folder.
    void Clear();

    const String& GetStartStateName() const { return startStateName; }
    const Parameters& GetStartStateParameters() const { return startStateParameters; }
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    // The player's own resolution, from the settings file.
    void SetScreenSize(int width, int height)
    {
        screenWidth = width;
        screenHeight = height;
    }
    // True once a configuration named a screen; without one the game runs
    // in tool mode.
    bool IsGameMode() const { return gameMode; }
    bool GetVerticalSync() const { return verticalSync; }
    float GetMinGameElemDisplayDist() const { return minGameElemDisplayDist; }
    int GetQuality() const { return quality; }
    void SetQuality(int value) { quality = value; }
    // The folder current at start-up, with a trailing "\".
    const String& GetWorkingFolder() const { return workingFolder; }
    void SetWorkingFolder(const String& folder) { workingFolder = folder; }
    const String& GetProjectPath() const { return projectPath; }
    const String& GetCommonPath() const { return commonPath; }
    const String& GetFontsFolder() const { return fontsFolder; }
    int GetLanguage() const { return language; }
    void SetLanguage(int index) { language = index; }
    float GetGameSpeedFactor() const { return gameSpeedFactor; }
    void SetGameSpeedFactor(float factor) { gameSpeedFactor = factor; }
    bool IsGamePaused() const { return gameIsPaused; }
    void SetGamePaused(bool paused) { gameIsPaused = paused; }
    bool IsPhysicsActive() const { return physicsActive; }
    void SetPhysicsActive(bool active) { physicsActive = active; }
    bool IsFixedFrameRate() const { return gameIsFixedFrameRate; }
    void SetFixedFrameRate(bool fixed) { gameIsFixedFrameRate = fixed; }
    float GetFixedFrameTime() const { return fixedFrameTime; }
    int GetBreakPointValue() const { return breakPointValue; }

    // Index 0 english, 1 french, 2 italian, 3 german, 4 spanish; any other
    // index answers as english, except the suffix (see the table).
    static const char* GetLanguageName(int index);
    static const char* GetLanguagePrefix(int index);
    static const char* GetLanguageSuffix(int index);
    // The id of the language's own name in the text tables.
    static int GetLanguageTextId(int index);

private:
    String startStateName;
    Parameters startStateParameters;
    int screenWidth = 1024;
    int screenHeight = 768;
    bool gameMode = false;
    bool verticalSync = true;
    float minGameElemDisplayDist = 300.0f;
    int quality = QualityHigh;
    String workingFolder;
    String projectPath;
    String commonPath;
    String fontsFolder = "<CP>\\misc\\fonts\\<TP>\\";
    int language = 0;
    float gameSpeedFactor = 1.0f;
    bool gameIsPaused = false;
    bool physicsActive = true;
    bool gameIsFixedFrameRate = false;
    float fixedFrameTime = 1.0f / 60.0f;
    int breakPointValue = 0;
};
