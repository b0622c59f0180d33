// The logic of the main menu and the profile menus: it has the save manager
// examine and prepare the three profiles once per run, fills the slots'
// labels and summaries, starts a new game in an empty slot (the intro, then
// avatar creation), continues or deletes a saved one, and after a file
// error lets the player go on without saving. Slots are 0 to 2 here and 1 to
// 3 in the menus' arguments. A state switch waits until the menus are idle.
// Messages it does not know go on to the overlays and the current state.
// Main thread only.
#pragma once

#include "Game/Screens/DeferredStateSwitch.h"
#include "Library/Menu/MenuLogic.h"

struct MenuMessage;

class MainMenuLogic : public MenuLogic
{
public:
    static constexpr int ProfileCount = 3;
    static constexpr int EmptySlotTextId = 10200;
    static constexpr int DamagedSlotTextId = 10201;
    static constexpr int WeekTextId = 10407;
    static constexpr int EmptyProfileTextId = 12009;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;

    void RequestStateSwitch(const String& name, const StateParameters& parameters);
    // "money / week N / weekday" of a used slot, empty otherwise.
    static String FormatProfileInfo(int slot);
    // The game logo picture for a language index of the common settings.
    static const char* GameLogoFile(int language);

    bool AreProfilesExamined() const { return profilesExamined; }
    const DeferredStateSwitch& GetPendingSwitch() const { return pendingSwitch; }

private:
    void ChangeBackground() const;
    void CheckProfiles();
    static void ShowProfiles();
    void SelectProfile(const char* argument);
    static void CheckProfile();
    static void LoadProfile();
    static int DeleteProfile();
    static void ReportToState(const char* menuName);

    bool profilesExamined = false;
    DeferredStateSwitch pendingSwitch;
};
