// The menu manager, in the least form the application shell needs: started,
// updated and drawn every frame, stopped at exit, and the maker of menus by
// name. It opens no menus and reads no menu files yet: CreateMenu gives an
// empty menu of that name. The menu subsystem replaces it.
#pragma once

#include "Library/Core/Singleton.h"
#include "Library/Core/String.h"

class Menu;

class MenuManager : public Singleton<MenuManager>
{
public:
    void Init() { started = true; }
    void Update(float dt) { ++updateCount; }
    void Render() { }
    void Exit() { started = false; }
    // The caller owns the menu.
    Menu* CreateMenu(const String& name);

    bool IsStarted() const { return started; }
    // How many frames updated the menus; the state machine's tests read it.
    int GetUpdateCount() const { return updateCount; }

private:
    bool started = false;
    int updateCount = 0;
};
