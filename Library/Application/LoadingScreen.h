// The loading screen, which keeps the program alive while a state loads.
//
// While a state's Init runs the program does not return to its frame loop.
// Loaders report each finished item through LoadingProgress, which the
// loading screen points at its Advance while it exists; it then redraws its
// menu with a progress bar at most every refresh interval and handles one
// waiting window event each time. Called from inside a frame
// (the main program's 2D pass) a refresh only adds the menu to that frame;
// outside one it draws and presents a whole frame of its own.
//
// Inactive -> Open -> active -> Finish -> inactive; the menu stays until
// Close or DeleteMenu. The alpha is driven by the main program's fades.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <memory>

class Menu;
class MenuImage;
class WindowMessagePump;

class LoadingScreen : public Singleton<LoadingScreen>
{
public:
    LoadingScreen();
    ~LoadingScreen() override;

    // Shows the named loading menu (reused when it is the one showing) with
    // the progress bar in its item imageName, expecting totalSteps items. The
    // image is looked up at every Open, so a reused menu may name another.
    void Open(const String& menuName, const String& imageName, int totalSteps);
    void Advance(int steps, bool force);
    // Sets the items loaded so far (only while active), as Advance counts.
    void SetProgress(int steps, bool force);
    // Fills a text placeholder of the loading menu, when there is a menu.
    void SetPlaceholder(const String& placeholder, const String& text);
    void Finish();
    void Refresh(bool force);
    void UpdateProgressBar();
    void SetAlpha(float value) { alpha = value; }
    float GetAlpha() const { return alpha; }
    bool IsActive() const { return active; }
    void Close();
    void DeleteMenu();

    void SetMessagePump(WindowMessagePump* pump) { messagePump = pump; }
    Menu* GetMenu() const { return menu.get(); }
    int GetDoneSteps() const { return doneSteps; }
    int GetTotalSteps() const { return totalSteps; }
    // The least time between two redraws that are not forced.
    void SetRefreshInterval(float seconds) { refreshInterval = seconds; }

private:
    bool active = false;
    int doneSteps = 0;
    int totalSteps = 0;
    MenuImage* progressImage = nullptr;
    std::unique_ptr<Menu> menu;
    double lastRefresh = 0.0;
    float refreshInterval = 0.3f;
    float alpha = 0.0f;
    WindowMessagePump* messagePump = nullptr;
};
