// Message-box screens for the tests: "<CP>" on a temporary folder whose
// menu folder holds a screen with a message box "MessageBox" under each
// name the tests open; a test may add screens of its own. A box closes as its buttons close it: its menu goes, then the
// main program removes its overlay.
#pragma once

#include "Game/Services/MessageBoxState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Menu/MenuManager.h"
#include "Support/TempFolder.h"

#include <string>

class BoxScreens
{
public:
    BoxScreens()
    {
        for (const char* name :
            { "Info", "JustAName", "GenericMessageBox", "ObjectiveEndMessage", "ObjectiveBeginMessage" })
            Screen(name, "<Screen><MessageBox name=\"MessageBox\"/></Screen>\n");
        // A fresh file system: its folder listings from earlier tests do not
        // know this folder.
        FileSystem::Instance()->Shutdown();
        FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
    }
    ~BoxScreens()
    {
        while (Open() != nullptr)
            Close();
        MenuManager::Instance()->CloseAllImmediately();
        *MainProgram::Instance() = MainProgram();
        FileSystem::Instance()->Shutdown();
    }

    // Writes "<CP>\Menu\Screens\<name>.xml".
    void Screen(const std::string& name, const std::string& xml) const
    {
        folder.Write("Menu/Screens/" + name + ".xml", xml);
    }

    static MessageBoxState* Open()
    {
        return static_cast<MessageBoxState*>(MainProgram::Instance()->FindOverlay("MessageBoxState"));
    }
    static void Close()
    {
        MenuManager::Instance()->CloseAllImmediately();
        if (MessageBoxState* box = Open())
            MainProgram::Instance()->RemoveOverlay(box);
    }

private:
    TempFolder folder;
};
