// The frame of tool mode: a menu bar of developer commands over the game's
// picture, drawn with ImGui in the game window, with the control panel
// (made hidden at creation, shown by "Control Panel"), the objects browser
// with its object-settings dialogs ("Objects Browser") and the help.
//
// Every menu command is first sent to the running state as its item text
// (with any "&"), then handled: "Reset" thus sends "Reset" and then
// "reset". The menu bar reads "&File", "Edit", "Misc", "Memory", "Debug",
// "&Help"; AddMenu appends items under a top-level menu with the command
// numbers -100, -101, ... Closing is ignored while the loading screen
// shows; otherwise the frame shuts the program down (DestroyWindow).
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Tools/CHelpDialog.h"
#include "Library/Tools/ObjectsBrowser.h"
#include "Library/Tools/WindowPosition.h"

#include <functional>
#include <memory>
#include <vector>

class CControlPanel;
class RenderWindow;

class CMainFrame
{
public:
    static constexpr int MenuResource = 128;
    static constexpr int FirstAddedCommand = 100;
    static constexpr int MenuTextLength = 99;

    static constexpr int ResetCommand = 176;
    static constexpr int ExitCommand = 57665;
    static constexpr int ObjectsBrowserCommand = 32774;
    static constexpr int ReloadTextCommand = 186;
    static constexpr int ControlPanelCommand = 32776;
    static constexpr int WatchesCommand = 32772;
    static constexpr int MessagesCommand = 32773;
    static constexpr int HelpCommand = 184;
    static constexpr int AboutCommand = 57664;

    struct MenuItem
    {
        String text;
        int command;
    };
    struct PopupMenu
    {
        String text;
        std::vector<MenuItem> items;
    };
    // The window decoration around the client area, in pixels.
    struct FrameMetrics
    {
        int frameBorderWidth = 0;
        int frameBorderHeight = 0;
        int menuHeight = 0;
        int captionHeight = 0;
    };

    CMainFrame();
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // The outer size that gives a client area of width x height.
    static void GetFrameSize(int width, int height, const FrameMetrics& metrics, int& outWidth, int& outHeight);

    bool PreCreateWindow();
    // The frame's creation: the control panel, on the game window below the
    // menu bar, and the added menus.
    bool OnCreate(RenderWindow* window);
    void AddMenu(const char* parent, const char* text);
    void InsertMenu(const char* name);
    // True when the command was handled.
    bool OnCommand(int command);
    void OnSetFocus();
    void OnSize(int type, int width, int height);
    // Whether the arrow shows (false: no cursor); sets the cursor.
    bool OnSetCursor(bool overChildWindow);
    void OnClose();
    void DestroyWindow();

    // The frame's ImGui windows for this frame: menu bar, control panel,
    // help.
    void Draw();

    // The application's parts the frame calls.
    void SetShutdown(std::function<void()> shutdown) { onShutdown = std::move(shutdown); }
    void SetAboutHandler(std::function<void()> about) { onAbout = std::move(about); }

    const std::vector<PopupMenu*>& GetMenuBar() const { return menuBar; }
    CControlPanel* GetControlPanel() const { return controlPanel; }
    ObjectsBrowser& GetObjectsBrowser() { return objectsBrowser; }
    const WindowPosition& GetPosition() const { return position; }
    int GetNextCommand() const { return nextCommand; }
    bool IsDestroyed() const { return destroyed; }
    // The item with that command number, or null.
    const MenuItem* FindItem(int command) const;

private:
    void DrawMenuBar();

    WindowPosition position;
    int nextCommand = FirstAddedCommand;
    CControlPanel* controlPanel = nullptr;
    std::vector<PopupMenu*> addedMenus;
    // The menu bar in order; the resource's menus are owned here.
    std::vector<PopupMenu*> menuBar;
    std::vector<std::unique_ptr<PopupMenu>> resourceMenus;
    CHelpDialog help;
    ObjectsBrowser objectsBrowser;
    RenderWindow* renderWindow = nullptr;
    std::function<void()> onShutdown;
    std::function<void()> onAbout;
    bool destroyed = false;
};
