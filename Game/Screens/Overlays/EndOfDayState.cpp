/*
 * Runs the report overlay from opening to closing and decides which menu comes first. Init
 * prepares the text area, pointer, HUD and pause setting, then shows either the hint box or the
 * report. After the hint box, OnMessage merely sets a flag and the next Update loads the report.
 * Exit hands back the pointer state and HUD visibility that Init stored, so the two belong
 * together.
 */
#include "Game/Screens/Overlays/EndOfDayState.h"

#include "Game/Hud/Hud.h"
#include "Game/Data/GameData.h"
#include "Game/Saves/SaveGameManager.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"

namespace {

GameStateFactory::Registrar<EndOfDayState> registerEndOfDayState("EndOfDayState");

} // namespace

void EndOfDayState::SetParameters(const StateParameters& parameters)
{
    for (int i = 0; i < parameters.GetCount(); ++i) {
        if (parameters.At(i).name.EqualsNoCase("canCancel"))
            canCancel = parameters.At(i).value.ToBool();
    }
}

String EndOfDayState::FirstPlayedBoxName()
{
    String name = FirstPlayedBox;
    if (SaveGameManager::Instance()->GetError() != SaveGameManager::NoError)
        name += "NoSave";
    return name;
}

bool EndOfDayState::Init()
{
    OverlayState::Init();
    TextDisplay::Instance()->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    active = true;
    // Taken before Show, because a state saved afterwards would already hold the visible pointer
    // and Exit would restore that.
    cursor = Cursor::Instance()->SaveState();
    Cursor::Instance()->Show();
    hudWasShown = Hud::Instance()->HideForOverlay();
    // The report must be answered: no pause menu over it.
    SetPauseAllowed(false);
    // A true result means the hint box is up, and the report then waits for "ShowEndOfDay".
    if (!GameData::Instance()->ShowFirstPlayedMessage(FirstPlayedBoxName().CStr(), Name, 2))
        OpenReport();
    return true;
}

void EndOfDayState::OpenReport()
{
    if (Menu* menu = MenuManager::Instance()->LoadMenu(Name, 1.0f))
        menu->Update(0.0f);
}

bool EndOfDayState::Update(float dt)
{
    if (!OverlayState::Update(dt))
        return false;
    if (showMenuPending) {
        // Loading here keeps the menu change out of the message call that asked for it.
        OpenReport();
        showMenuPending = false;
    }
    return true;
}

bool EndOfDayState::Exit()
{
    OverlayState::Exit();
    Cursor::Instance()->RestoreState(cursor);
    MenuManager::Instance()->Reset();
    Hud::Instance()->RestoreAfterOverlay(hudWasShown);
    active = false;
    return true;
}

intptr_t EndOfDayState::OnMessage(int messageId, void* parameter)
{
    if (messageId != MessageServer::Instance()->GetMessageId("ShowEndOfDay"))
        return MessageAnswer::NotHandled;
    showMenuPending = true;
    return MessageAnswer::Handled;
}
