// The day's report: the overlay the day flow pushes over the world at 19:00.
// It shows the pointer, hides nothing of the game below but the pause key,
// and opens the report menu "EndOfDayState" at once, or the first time only
// after the hint box "EndOfDayState_FirstPlayed" (with "NoSave" appended
// when the save manager has failed), whose button sends "ShowEndOfDay".
// The report's own button ends the day; the switch to the save state then
// exits the overlay, which puts the pointer back and removes the menus.
// With canCancel the report's box offers end day and cancel.
// Main thread only.
#pragma once

#include "Library/Application/OverlayState.h"
#include "Library/Menu/Cursor.h"

class EndOfDayState : public OverlayState
{
public:
    static constexpr const char* Name = "EndOfDayState";
    static constexpr const char* FirstPlayedBox = "EndOfDayState_FirstPlayed";

    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override { return true; }
    bool Render2D() override { return true; }
    int SystemMessage(const char* command, void* object, int argument) override { return 0; }
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool IsActive() override { return active; }
    const char* GetName() const override { return Name; }

    bool CanCancel() const { return canCancel; }
    bool IsShowMenuPending() const { return showMenuPending; }
    // The hint box's name: with "NoSave" when the save manager failed.
    static String FirstPlayedBoxName();

private:
    static void OpenReport();

    bool canCancel = false;
    bool active = false;
    bool showMenuPending = false;
    // The pointer's visibility, fade state and alpha when the report came.
    Cursor::SavedState cursor;
    bool hudWasShown = false;
};
