// The owner of the open menus and the receiver of every menu command.
//
// Open menus form a stack (the last is the top menu). ShowMenu opens a
// screen in place of everything open (after the open menus have faded out),
// LoadMenu opens one on top; closing runs a fade-out first or happens at
// once. A small state machine steps these transitions in Update:
//   0 idle, 1 close all requested, 2 close top requested, 3 closing all,
//   4 closing top, 5 menus open (input and logics), 6 opening,
//   9 close all in the next update, 10 close the top in the next update.
// While menus are open the manager reads the pointer and the menu actions
// and routes them to the top menu and its items. Commands that open and
// close menus and the "Platform" test are handled here; every other message
// goes to the menu logics the top menu names, in order, until one answers
// Handled or HandledStop. One instance of every registered logic class lives here for the
// whole program.
//
// A menu taken off the stack is deleted at the start of the next Update (or
// at Exit), never while a command of it may still be running: a logic may
// close the menu whose button it is answering. Only the top menu is drawn.
// Whenever the last open menu goes, the mouse cursor gets back the hidden
// flag it had when a menu was last opened. Main thread only.
#pragma once

#include "Library/Core/Base/Event.h"
#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Objects/MessageListener.h"

#include <vector>

class Menu;
class MenuItem;
class MenuLogic;
class Vector2;

class MenuManager : public Singleton<MenuManager>, public MessageListener
{
public:
    enum State
    {
        Idle = 0,
        CloseAllRequested = 1,
        CloseTopRequested = 2,
        ClosingAll = 3,
        ClosingTop = 4,
        Open = 5,
        Opening = 6,
        CloseAllNow = 9,
        CloseTopNow = 10,
    };
    static constexpr int LogicSlots = 64;
    // A screen's group command may open a menu while the screen is being
    // built; a screen that opens itself that way would never finish.
    static constexpr int MaxMenusInCreation = 8;

    Event<Menu*> UpPressed;
    Event<Menu*> DownPressed;
    Event<Menu*> LeftPressed;
    Event<Menu*> RightPressed;

    ~MenuManager() override;

    bool Init();
    void Exit();
    bool Reset();
    Menu* ShowMenu(const char* screenName);
    Menu* LoadMenu(const char* screenName, float speed);
    void CloseMenu();
    void CloseSubMenu();
    void CloseAllImmediately();
    void CloseSubMenuImmediately();
    Menu* GetCurrentMenu() const { return menus.empty() ? nullptr : menus.back(); }
    bool IsMenuOpen(const Menu* menu) const;
    bool IsMenuOpenByName(const String& screenName) const;
    bool IsReady() const;
    bool AreMenusSettled() const;
    void Update(float dt);
    void Render();
    intptr_t OnMessage(int id, void* param) override;
    bool IsInteractiveMenuActive() const;
    bool IsAnyMenuFullScreen() const;
    void ReloadTopMenu();
    void PlaySound(const char* soundName);

    Menu* CreateNamedMenu(const char* screenName);
    Menu* CreateMenu(const char* screenName);
    // Builds the menu from the screen file, when it opens, and starts the
    // menu's transition again; a missing file leaves the menu empty.
    static void LoadMenuFile(Menu* menu, const char* screenName);
    void CreateLogics();
    void UpdateLogics(float dt);
    void DeleteLogics();
    void HandleInput();
    void RenderTopMenu();

    int GetState() const { return state; }
    int GetMenuCount() const { return static_cast<int>(menus.size()); }
    // The open menus, bottom first; the message boxes search them.
    const std::vector<Menu*>& GetOpenMenus() const { return menus; }
    // The one instance of a registered logic class; null before Init.
    MenuLogic* FindLogic(const char* className) const;
    // The menu test state's key switches the "Platform" test to "wii".
    void SetWiiPlatform(bool on) { wiiPlatform = on; }
    bool IsWiiPlatform() const { return wiiPlatform; }

private:
    friend class Singleton<MenuManager>;
    MenuManager();

    void RunOnLoad(Menu* menu);
    void SaveCursor(const Menu* menu);
    void TakeOffStack(Menu* menu);
    void DeleteClosedMenus();
    void CloseAllStep(float dt);
    void CloseTopStep(float dt);
    void OpeningStep(float dt);
    // The top menu after an update of it, when it ended its fade-out and is
    // still on the stack; null otherwise.
    Menu* UpdateClosingTop(float dt);
    void SendToItem(MenuItem* item, const char* message, void* param);
    void HandleMouse(Menu* top, MenuItem* item, int mx, int my, Vector2& p);
    void HandleActions(Menu* top);
    void Navigate(Menu* top, Event<Menu*>& event, const char* message, bool stepWithoutSelection, bool forward);
    int PlatformAnswer(const char* argument) const;
    int PassToLogics(int id, void* param);

    HashMap<String, MenuLogic*> logics;
    std::vector<Menu*> menus;
    std::vector<int> savedSelections;
    int state = Idle;
    String pendingMenu;
    bool wiiPlatform = false;
    bool savedCursorHidden = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    bool mouseSelected = false;
    // Off the stack, deleted at the next update.
    std::vector<Menu*> closedMenus;
    int menusInCreation = 0;
};
