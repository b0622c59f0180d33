// Message-box screens for the tests: "<CP>" on a temporary folder whose
// menu folder holds a screen with an item "MessageBox" under each name the
// tests open. A box closes as its buttons close it: its menu goes, then the
// main program removes its overlay.
#pragma once

#include "Game/States/MessageBoxState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Menu/MenuManager.h"
#include "Support/TempFolder.h"

#include <filesystem>
#include <fstream>

class BoxScreens
{
public:
    BoxScreens()
    {
        const std::filesystem::path screens = folder.Path() / "Menu" / "Screens";
        std::filesystem::create_directories(screens);
        for (const char* name :
            { "Info", "JustAName", "GenericMessageBox", "ObjectiveEndMessage", "ObjectiveBeginMessage" }) {
            std::ofstream(screens / (std::string(name) + ".xml"))
                << "<Screen><WrappableButton name=\"MessageBox\" position=\"0,0\" size=\"10,10\"/></Screen>\n";
        }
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
