// The main menu as a game state: it shows "MainMenu" with the menu music,
// keeps the menus' pictures loaded while it runs, ends the program on
// "ExitGame", and fills and closes the file-error box (after a failed load
// or delete the box returns to the menu it was told of). Its menus'
// behaviour lives in MainMenuLogic. Pausing is off here. Main thread only.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"

class MainMenuState : public BaseState
{
public:
    static constexpr const char* MusicCue = "fenhavenEchosMusic";

    bool Init() override;
    bool Exit() override;
    bool Render() override;
    bool Render2D() override { return true; }
    intptr_t OnMessage(int messageId, void* parameter) override;
    const char* GetName() const override { return "MainMenuState"; }

    const String& GetPendingMenu() const { return pendingMenu; }

private:
    void InitFileSystemError() const;
    void ContinueWithoutSaving();

    String pendingMenu;
};
