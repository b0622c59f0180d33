// The game screens on their own: screens written into a temporary content
// folder, a save manager on a fresh player folder, a small text table, the
// menu manager with the game's logics, and a main program with no state.
#pragma once

#include "Game/Data/GameData.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <cstdlib>
#include <string>

class ScreensFixture : public FileSystemFixture
{
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        ConsoleCapture quiet;
        FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
        FileSystem::Instance()->SetAlias("<TP>", "Textures");
        setenv("XDG_DATA_HOME", (folder.Path() / "home").c_str(), 1);
        folder.Write("texts.csv",
            "ID;Text\r10200;- empty -\r10201;- damaged -\r10400;Monday\r10407;Week\r12009;No game\r"
            "12010;Trouble\r12007;%s needs %d KB\r");
        TextManager::Instance()->Clear();
        TextManager::Instance()->LoadFile("<CP>/texts.csv");
        *MainProgram::Instance() = MainProgram();
        GameData::Instance()->ResetNewGame();
        GameSettings::Instance()->SetProfileIndex(0);
        SaveGameManager::Instance()->Init();
        MenuManager::Instance()->Init();
    }

    void TearDown() override
    {
        ConsoleCapture quiet;
        // The boxes a test opened are overlays of the program.
        while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
            MainProgram::Instance()->RemoveOverlay(box);
        MenuManager::Instance()->Reset();
        MenuManager::Instance()->Exit();
        SaveGameManager::Instance()->Exit();
        TextManager::Instance()->Clear();
        FileSystemFixture::TearDown();
    }

    void Screen(const std::string& name, const std::string& xml) const
    {
        folder.Write("Menu/Screens/" + name + ".xml", xml);
    }
    // Steps the menus until they settle.
    static void Settle()
    {
        for (int i = 0; i < 400 && !MenuManager::Instance()->IsReady(); ++i)
            MenuManager::Instance()->Update(0.01f);
    }
    static Menu* Top() { return MenuManager::Instance()->GetCurrentMenu(); }
    // A placeholder of the top menu as it reads on screen.
    static std::string Shown(const char* key)
    {
        String out;
        Top()->ReplacePlaceholders(key, out);
        return out.CStr();
    }
    static String Text(int id) { return TextManager::Instance()->GetText(id); }
    static int Id(const char* name) { return MessageServer::Instance()->GetMessageId(name); }
};
