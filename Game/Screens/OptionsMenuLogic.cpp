/*
 * Ties the options menu's messages to the game settings and the sound engine. OnMessage looks each
 * message up in the Commands table and runs the handler found there. InitOptions remembers the
 * current values before it fills the widgets, because setting a slider from code runs its change
 * command too. The change handlers write straight to the settings, so the saved fields and
 * resolutionIndex are the record of how things stood at opening, on which RestoreOptions and
 * ResolutionChanged rely. SaveOptionsAndReturn leaves a menu name in returnMenu for
 * MessageBoxClosed.
 */
#include "Game/Screens/OptionsMenuLogic.h"

#include "Game/Data/GameData.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Text/TextManager.h"

#include <map>
#include <utility>

namespace {

MenuLogicFactory::Registrar<OptionsMenuLogic> registerOptionsMenuLogic("OptionsMenuLogic");

// The effects play in groups 1 to 4, set in this order; the music in 0.
constexpr int EffectsGroups[] = { 1, 4, 2, 3 };
// The group whose volume stands for all effects when it is read back; SetEffectsVolume gives the
// four groups the same value, so one is enough.
constexpr int EffectsGroup = 1;

Menu* CurrentMenu()
{
    return MenuManager::Instance()->GetCurrentMenu();
}

// Gives null when the item is of another type, so callers must check the result; a menu that lacks
// a widget just goes without it.
template <class Item> Item* FindItem(Menu& menu, const char* name)
{
    return dynamic_cast<Item*>(menu.FindItem(name, 0));
}

MenuSlider* SendingSlider(const MenuMessage* message)
{
    return message != nullptr ? dynamic_cast<MenuSlider*>(message->sender) : nullptr;
}

String Text(int id)
{
    return TextManager::Instance()->GetText(id);
}

bool HoldsSaveError()
{
    return SaveGameManager::Instance()->GetError() != SaveGameManager::NoError;
}

std::vector<DisplayMode> DisplayModes()
{
    return GraphicsManager::Instance()->GetDisplayModes();
}

} // namespace

// A new command needs a line here and a handler with the same signature; the order matters only if
// a name appears twice, when the first one wins.
const OptionsMenuLogic::Command OptionsMenuLogic::Commands[] = {
    { "InitOptions", &OptionsMenuLogic::InitOptions },
    { "UpdateSfxVolume", &OptionsMenuLogic::UpdateSfxVolume },
    { "UpdateMusicVolume", &OptionsMenuLogic::UpdateMusicVolume },
    { "UpdateVideoResolution", &OptionsMenuLogic::UpdateVideoResolution },
    { "UpdateGraphicsQuality", &OptionsMenuLogic::UpdateGraphicsQuality },
    { "ToggleAltControls", &OptionsMenuLogic::ToggleAltControls },
    { "ToggleFirstMessage", &OptionsMenuLogic::ToggleFirstMessage },
    { "RestoreOptions", &OptionsMenuLogic::RestoreOptions },
    { "SaveOptions", &OptionsMenuLogic::SaveOptions },
    { "SaveOptionsAndReturn", &OptionsMenuLogic::SaveOptionsAndReturn },
    { "MessageBoxClosed", &OptionsMenuLogic::MessageBoxClosed },
};

intptr_t OptionsMenuLogic::OnMessage(int id, void* param)
{
    MessageServer* server = MessageServer::Instance();
    for (const Command& command : Commands) {
        if (id == server->GetMessageId(command.name)) {
            (this->*command.handle)(static_cast<const MenuMessage*>(param));
            return MessageAnswer::Handled;
        }
    }
    // Only messages outside the table get here, and the program's answer becomes this logic's
    // answer.
    return MainProgram::Instance()->OnMessage(id, param);
}

// For 1024x768, 640x480, 800x600 and a second 1024x768 the map keeps three sizes, and the result
// is 800x600, then the second 1024x768. Both limits must hold: 1024x576 is wide enough but still
// dropped.
std::vector<DisplayMode> OptionsMenuLogic::BuildResolutionList(const std::vector<DisplayMode>& displayModes)
{
    // One entry per size: a later mode of the same size replaces an
    // earlier one, and the map orders them by width, then height.
    std::map<std::pair<int, int>, DisplayMode> bySize;
    for (const DisplayMode& mode : displayModes)
        bySize[{ mode.width, mode.height }] = mode;
    std::vector<DisplayMode> offered;
    for (const auto& [size, mode] : bySize) {
        if (mode.width >= MinimumWidth && mode.height >= MinimumHeight)
            offered.push_back(mode);
    }
    return offered;
}

void OptionsMenuLogic::InitOptions(const MenuMessage*)
{
    Menu* menu = CurrentMenu();
    if (menu == nullptr)
        return;
    // SaveOptions writes no file while an error is held, so the box tells the player when the menu
    // opens.
    if (HoldsSaveError()) {
        if (auto* box = FindItem<MenuMessageBox>(*menu, "MessageBox"))
            box->SetFirstText(Text(CannotSaveTextId).CStr());
    }
    RefreshAltControlsText();
    SaveCurrentValues();
    FillVolumeSliders(*menu);
    FillResolutions(*menu);
    if (auto* quality = FindItem<MenuSlider>(*menu, "qualitySlider"))
        quality->SetValue(static_cast<float>(savedQuality));
    if (menu->HasItem("firstMessage", 0))
        SetFirstMessage(savedFirstMessage);
    // With an empty name a "MessageBoxClosed" that does not follow "SaveOptionsAndReturn" opens no
    // menu.
    returnMenu = "";
}

void OptionsMenuLogic::SaveCurrentValues()
{
    const GameSettings* settings = GameSettings::Instance();
    SoundEngine* sound = SoundEngine::Instance();
    savedAltControls = settings->UsesAlternativeControls();
    savedSfxVolume = sound->GetGroupSettings(EffectsGroup).volume;
    savedMusicVolume = sound->GetGroupSettings(SoundEngine::MusicGroup).volume;
    savedQuality = settings->GetQuality();
    savedFirstMessage = settings->GetAlwaysShowFirstTimeMessages();
}

void OptionsMenuLogic::FillVolumeSliders(Menu& menu) const
{
    if (auto* slider = FindItem<MenuSlider>(menu, "sfxVolumeSlider"))
        slider->SetValue(savedSfxVolume);
    if (auto* slider = FindItem<MenuSlider>(menu, "musicVolumeSlider"))
        slider->SetValue(savedMusicVolume);
}

void OptionsMenuLogic::FillResolutions(Menu& menu)
{
    // Must run before the slider is touched: it finds the index from the screen size in the
    // settings, which the slider's change command overwrites.
    ReadResolutionList();
    // The list has at least one entry by now, so size() - 1 cannot wrap around.
    if (auto* slider = FindItem<MenuSlider>(menu, "resolutionSlider")) {
        // Each of these runs the slider's change command, which selects
        // too; the selection below is the one that counts.
        slider->SetMaxValue(static_cast<float>(resolutions.size() - 1));
        slider->SetValue(static_cast<float>(resolutionIndex));
    }
    // Stands outside the block above so that the text and the settings are also set in a menu
    // without the slider.
    SelectResolution(resolutionIndex);
}

void OptionsMenuLogic::ReadResolutionList()
{
    const GameSettings* settings = GameSettings::Instance();
    resolutions = BuildResolutionList(DisplayModes());
    // Sizes are unique in the list, so at most one entry matches. Without a match resolutionIndex
    // keeps its old value.
    for (int i = 0; i < static_cast<int>(resolutions.size()); ++i) {
        const DisplayMode& mode = resolutions[static_cast<size_t>(i)];
        Debug::Print("%dx%d\n", mode.width, mode.height);
        if (mode.width == settings->GetScreenWidth() && mode.height == settings->GetScreenHeight())
            resolutionIndex = i;
    }
    // The fallback entry is the current size, at index 0. An older index such as 3 is then past
    // the end of the one-entry list and is put back to 0 below.
    if (resolutions.empty()) {
        Debug::Print("OptionsMenuLogic: no display mode of %dx%d or more, only %dx%d is offered\n", MinimumWidth,
            MinimumHeight, settings->GetScreenWidth(), settings->GetScreenHeight());
        resolutions.push_back({ settings->GetScreenWidth(), settings->GetScreenHeight(), 0 });
    }
    // An index kept from an earlier opening may lie past a shorter list.
    if (resolutionIndex >= static_cast<int>(resolutions.size()))
        resolutionIndex = 0;
}

// Stores the size in the settings but leaves resolutionIndex alone, since that must go on naming
// the entry chosen at opening. An index outside the list changes nothing.
void OptionsMenuLogic::SelectResolution(int index) const
{
    if (index < 0 || index >= static_cast<int>(resolutions.size()))
        return;
    const DisplayMode& mode = resolutions[static_cast<size_t>(index)];
    if (Menu* menu = CurrentMenu()) {
        if (auto* text = FindItem<MenuStaticText>(*menu, "resolutionText"))
            text->SetText(String::FromFormat("%dx%d", mode.width, mode.height).CStr());
    }
    GameSettings::Instance()->SetScreenSize(mode.width, mode.height);
}

void OptionsMenuLogic::UpdateSfxVolume(const MenuMessage* message)
{
    if (const MenuSlider* slider = SendingSlider(message))
        SetEffectsVolume(slider->GetValue());
}

void OptionsMenuLogic::UpdateMusicVolume(const MenuMessage* message)
{
    if (const MenuSlider* slider = SendingSlider(message))
        SetMusicVolume(slider->GetValue());
}

void OptionsMenuLogic::UpdateVideoResolution(const MenuMessage* message)
{
    // The cast cuts off the fraction, so a slider value of 2.9 selects entry 2.
    if (const MenuSlider* slider = SendingSlider(message))
        SelectResolution(static_cast<int>(slider->GetValue()));
}

void OptionsMenuLogic::UpdateGraphicsQuality(const MenuMessage* message)
{
    if (const MenuSlider* slider = SendingSlider(message))
        GameSettings::Instance()->SetQuality(static_cast<int>(slider->GetValue()));
}

// Sets the sound groups and the stored setting together, for the slider and for RestoreOptions
// alike, so that what is heard and what is saved stay the same.
void OptionsMenuLogic::SetEffectsVolume(float volume)
{
    SoundEngine* sound = SoundEngine::Instance();
    for (const int group : EffectsGroups)
        sound->SetGroupSettings(group, SoundEngine::GroupSettings(volume, 1.0f, 0.0f));
    GameSettings::Instance()->SetSoundVolume(volume);
}

void OptionsMenuLogic::SetMusicVolume(float volume)
{
    SoundEngine::Instance()->SetGroupSettings(SoundEngine::MusicGroup, SoundEngine::GroupSettings(volume, 1.0f, 0.0f));
    GameSettings::Instance()->SetMusicVolume(volume);
}

void OptionsMenuLogic::ToggleAltControls(const MenuMessage*)
{
    GameSettings* settings = GameSettings::Instance();
    // Flips the live setting, not the remembered one, so two toggles lead back to the start.
    settings->SetAlternativeControls(!settings->UsesAlternativeControls());
    RefreshAltControlsText();
}

void OptionsMenuLogic::RefreshAltControlsText()
{
    if (Menu* menu = CurrentMenu()) {
        const bool on = GameSettings::Instance()->UsesAlternativeControls();
        menu->SetPlaceholder("%ALT_CONTROLS%", Text(on ? AltControlsOnTextId : AltControlsOffTextId));
    }
}

void OptionsMenuLogic::ToggleFirstMessage(const MenuMessage*)
{
    SetFirstMessage(!GameSettings::Instance()->GetAlwaysShowFirstTimeMessages());
}

void OptionsMenuLogic::SetFirstMessage(bool on)
{
    // Stored before the menu is looked at, so the setting changes even when there is no button to
    // label.
    GameSettings::Instance()->SetAlwaysShowFirstTimeMessages(on);
    Menu* menu = CurrentMenu();
    if (menu == nullptr || FindItem<MenuButton>(*menu, "firstMessage") == nullptr)
        return;
    String label = Text(FirstMessageTextId);
    label += ": ";
    label += Text(on ? FirstMessageOnTextId : FirstMessageOffTextId);
    menu->SetPlaceholder("%FIRST_MESSAGE_BOX%", label);
}

void OptionsMenuLogic::RestoreOptions(const MenuMessage*)
{
    SetEffectsVolume(savedSfxVolume);
    SetMusicVolume(savedMusicVolume);
    GameSettings* settings = GameSettings::Instance();
    settings->SetQuality(savedQuality);
    // The index still names the entry from the opening, however often the slider has moved since.
    SelectResolution(resolutionIndex);
    SetFirstMessage(savedFirstMessage);
    settings->SetAlternativeControls(savedAltControls);
}

void OptionsMenuLogic::SaveOptions(const MenuMessage*)
{
    // New controls mean the riding's first explanation is due again.
    if (GameSettings::Instance()->UsesAlternativeControls() != savedAltControls)
        GameData::Instance()->SetFirstPlayedShown("RidingState", false);
    // The settings in memory keep their new values even when the file is not written.
    if (!HoldsSaveError())
        SaveGameManager::Instance()->SaveSettings();
}

void OptionsMenuLogic::SaveOptionsAndReturn(const MenuMessage* message)
{
    // Set before anything else because MessageBoxClosed reads it, either at once below or later,
    // when the box sends its message.
    returnMenu = message != nullptr && message->argument != nullptr ? message->argument : "";
    SaveOptions(message);
    if (ResolutionChanged())
        MessageBoxManager::Instance()->ShowMessageBox(ResolutionChangeBox, "", "");
    else
        MessageBoxClosed(message);
}

// Compares the stored size with the entry chosen at opening. Opened at 1024x768 and moved to
// 1280x720 it gives true; moved back to 1024x768 it gives false, and no box is shown.
bool OptionsMenuLogic::ResolutionChanged() const
{
    if (resolutionIndex < 0 || resolutionIndex >= static_cast<int>(resolutions.size()))
        return false;
    const DisplayMode& opened = resolutions[static_cast<size_t>(resolutionIndex)];
    const GameSettings* settings = GameSettings::Instance();
    return settings->GetScreenWidth() != opened.width || settings->GetScreenHeight() != opened.height;
}

void OptionsMenuLogic::MessageBoxClosed(const MenuMessage*)
{
    if (returnMenu.Length() != 0)
        MenuManager::Instance()->ShowMenu(returnMenu.CStr());
}
