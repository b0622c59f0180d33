// GameSettings: the player's own settings, kept in "settings.sav": music and
// sound volume, language, screen resolution, graphics quality and two game
// options; beside them three values that live only while the program runs
// (the chosen profile, whether the practice yard is running, and whether
// the controller check is on).
//
// SerializeChunks is the settings file's whole content, one routine for
// loading and saving. A loaded value out of its range is replaced by its
// default with a warning, so a damaged or edited file never sizes the
// window, picks a text table or drives the mixer with nonsense; only a
// load without error reaches the common settings and the sound engine.
//
// It sits in the cast "global" as "Game Settings", but the settings text
// files carry none of its values. Menus change the fields directly. Main
// thread only. Singleton.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

class SaveGameArchive;

class GameSettings : public Singleton<GameSettings>, public Object
{
public:
    static constexpr int QualityLow = 0;
    static constexpr int QualityHigh = 2;
    static constexpr int LanguageCount = 5;
    // The smallest and largest screen edge a settings file may ask for.
    static constexpr int MinScreenEdge = 320;
    static constexpr int MaxScreenEdge = 16384;

    GameSettings();

    const char* GetClassName() const override { return "GameSettings"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // Chunks "Volumes", "Game" and "Graphics", in that order.
    void SerializeChunks(SaveGameArchive& archive);
    // Volumes, resolution (from the common settings), quality and the
    // first-time messages back to their defaults; the language and the
    // alternative controls stay.
    void Reset();
    // The edge of the square render-target textures for the quality and the
    // screen size.
    int GetRenderTextureSize() const;
    // The projected shadow on the ground: not at the lowest quality, and only
    // on a device that samples more than three textures in one pass.
    bool ShadowsAvailable() const;

    int GetProfileIndex() const { return profileIndex; }
    void SetProfileIndex(int index) { profileIndex = index; }
    bool IsInCourtyard() const { return inCourtyard; }
    void SetInCourtyard(bool inside) { inCourtyard = inside; }
    bool IsControllerCheckEnabled() const { return controllerCheck; }
    void SetControllerCheckEnabled(bool enabled) { controllerCheck = enabled; }

    float GetMusicVolume() const { return musicVolume; }
    void SetMusicVolume(float volume) { musicVolume = volume; }
    float GetSoundVolume() const { return soundVolume; }
    void SetSoundVolume(float volume) { soundVolume = volume; }
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height);
    int GetQuality() const { return quality; }
    void SetQuality(int value) { quality = value; }
    bool GetAlwaysShowFirstTimeMessages() const { return alwaysShowFirstTimeMessages; }
    void SetAlwaysShowFirstTimeMessages(bool always) { alwaysShowFirstTimeMessages = always; }
    int GetLanguage() const { return language; }
    void SetLanguage(int index) { language = index; }
    bool UsesAlternativeControls() const { return alternativeControls; }
    void SetAlternativeControls(bool alternative) { alternativeControls = alternative; }
    // While the practice yard runs, horse models take the "_low" textures.
    bool UsesLowDetailTextures() const { return lowDetailTextures; }
    void SetLowDetailTextures(bool low) { lowDetailTextures = low; }

private:
    // Replaces each loaded value outside its range by its default.
    void CheckLoadedValues();
    // The loaded values into the common settings and the sound engine.
    void ApplyLoadedValues() const;

    int profileIndex = -1;
    bool inCourtyard = false;
    bool controllerCheck = false;
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    int quality = QualityHigh;
    bool alwaysShowFirstTimeMessages = false;
    int language = 0;
    bool alternativeControls = false;
    bool lowDetailTextures = false;
};

// The name of a ground type 0 to 8 ("Undefined", "Grass", ... "Water2");
// null for any other number.
const char* GroundTypeName(int type);
