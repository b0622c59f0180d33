// The logic of the options menu: the effects and music volumes, the screen
// resolution, the graphics quality, the alternative riding controls and the
// first-time message boxes.
//
// "InitOptions" (the menu's load command) fills the sliders and texts from
// the current settings and remembers every value; each change then goes at
// once to the game settings, the volumes to the sound groups too, so the
// player hears them while the menu is open. "SaveOptions" writes the
// settings file (never while the save manager holds an error);
// "RestoreOptions" puts back what was remembered. A new resolution is only
// stored: the window keeps its size until the next start, and
// "SaveOptionsAndReturn" says so with the box "ResolutionChangeMsgBox"
// before it shows the menu it was given.
//
// The resolutions offered are the display's modes of at least 800 x 600,
// each size once, by width and then height; a display with none offers the
// current resolution alone, so the list is never empty and no index outside
// it is ever read. The four slider messages come from the slider that sends
// them and do nothing from any other item. What the logic does not know goes
// on to the overlays and the current state. Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Menu/MenuLogic.h"

#include <vector>

class Menu;
struct MenuMessage;

class OptionsMenuLogic : public MenuLogic
{
public:
    static constexpr int MinimumWidth = 800;
    static constexpr int MinimumHeight = 600;
    static constexpr int AltControlsOffTextId = 10163;
    static constexpr int AltControlsOnTextId = 10164;
    static constexpr int FirstMessageTextId = 100008;
    static constexpr int FirstMessageOnTextId = 100009;
    static constexpr int FirstMessageOffTextId = 100010;
    static constexpr int CannotSaveTextId = 11052;
    static constexpr const char* ResolutionChangeBox = "ResolutionChangeMsgBox";

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }

    // The modes offered for the display's modes, in the list's order; empty
    // when none is large enough.
    static std::vector<DisplayMode> BuildResolutionList(const std::vector<DisplayMode>& displayModes);

    const std::vector<DisplayMode>& GetResolutions() const { return resolutions; }
    int GetResolutionIndex() const { return resolutionIndex; }
    const String& GetReturnMenu() const { return returnMenu; }

private:
    using Handler = void (OptionsMenuLogic::*)(const MenuMessage* message);
    struct Command
    {
        const char* name;
        Handler handle;
    };
    static const Command Commands[];

    void InitOptions(const MenuMessage* message);
    void UpdateSfxVolume(const MenuMessage* message);
    void UpdateMusicVolume(const MenuMessage* message);
    void UpdateVideoResolution(const MenuMessage* message);
    void UpdateGraphicsQuality(const MenuMessage* message);
    void ToggleAltControls(const MenuMessage* message);
    void ToggleFirstMessage(const MenuMessage* message);
    void RestoreOptions(const MenuMessage* message);
    void SaveOptions(const MenuMessage* message);
    void SaveOptionsAndReturn(const MenuMessage* message);
    void MessageBoxClosed(const MenuMessage* message);

    void SaveCurrentValues();
    void FillVolumeSliders(Menu& menu) const;
    void FillResolutions(Menu& menu);
    void ReadResolutionList();
    static void SetEffectsVolume(float volume);
    static void SetMusicVolume(float volume);
    void SelectResolution(int index) const;
    static void RefreshAltControlsText();
    static void SetFirstMessage(bool on);
    bool ResolutionChanged() const;

    float savedMusicVolume = 1.0f;
    float savedSfxVolume = 1.0f;
    int savedQuality = 2;
    // Where the resolution that was set at the last opening stands in the
    // list; kept from the opening before when that one is not offered.
    int resolutionIndex = 0;
    bool savedFirstMessage = false;
    bool savedAltControls = false;
    String returnMenu; // shown after "SaveOptionsAndReturn"
    std::vector<DisplayMode> resolutions;
};
