/*
 * Runs one message box from its parameters to its closing. SetParameters must come before Init,
 * which loads the menu and fills it from the stored values. From then on the open menus decide how
 * long the overlay lives, and Exit undoes Init's changes to the cursor and the display before it
 * reports to the manager.
 */
#include "Game/Services/MessageBoxState.h"

#include "Game/Services/HudVisibility.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Text/TextDisplay.h"

#include <cstdlib>

namespace {

const GameStateFactory::Registrar<MessageBoxState> registerMessageBoxState("MessageBoxState");

constexpr float VirtualWidth = 800.0f;
constexpr float VirtualHeight = 600.0f;

} // namespace

void MessageBoxState::SetParameters(const StateParameters& parameters)
{
    if (parameters.GetCount() == 1) {
        messageBoxName = parameters.At(0).value;
        return;
    }
    // Placeholders are added to the list, not replaced, and other names are used exactly as given,
    // without percent signs being added.
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const StateParameter& entry = parameters.At(i);
        if (entry.name.Compare("messageBoxName") == 0)
            messageBoxName = entry.value;
        else if (entry.name.Compare("titleText") == 0)
            placeholders.emplace_back("%MessageBoxTitle%", entry.value);
        else if (entry.name.Compare("bodyText") == 0)
            placeholders.emplace_back("%MessageBoxBody%", entry.value);
        else if (entry.name.Compare("first") == 0)
            firstButton = std::atoi(entry.value.CStr());
        else if (entry.name.Compare("second") == 0)
            secondButton = std::atoi(entry.value.CStr());
        else
            placeholders.emplace_back(entry.name, entry.value);
    }
}

bool MessageBoxState::Init()
{
    OverlayState::Init();
    TextDisplay::Instance()->SetArea(Rect(0.0f, 0.0f, VirtualWidth, VirtualHeight));
    LoadBoxMenu();
    // The state is saved before Show, or Exit would bring back the cursor as shown here.
    savedCursor = Cursor::Instance()->SaveState();
    Cursor::Instance()->Show();
    if (HudVisibility* hud = HudVisibility::Find())
        hudWasShown = hud->HideForOverlay();
    active = true;
    SetPauseAllowed(false);
    return true;
}

void MessageBoxState::LoadBoxMenu()
{
    const bool generic = messageBoxName.Compare(MessageBoxManager::GenericMessageBoxName) == 0;
    MenuManager* menus = MenuManager::Instance();
    // If the menu cannot be loaded, Init still succeeds; with no box among the open menus IsActive
    // then answers false.
    Menu* menu = menus->LoadMenu(messageBoxName.CStr(), 1.0f);
    if (menu == nullptr)
        return;
    for (const auto& [name, text] : placeholders)
        menu->SetPlaceholder(name.CStr(), text);
    if (!generic)
        return;
    if (auto* box = dynamic_cast<MenuMessageBox*>(menu->FindItem(MessageBoxManager::BoxItemName, 0)))
        box->SetButtons(firstButton, secondButton);
    else
        Debug::Warning("MessageBoxState::Init: '%s' has no message box item\n", messageBoxName.CStr());
    // The slider measures the text, so this must follow the placeholders, which change its length.
    SendInitSlider();
}

void MessageBoxState::SendInitSlider()
{
    MessageServer* server = MessageServer::Instance();
    MessageServer::SendMessage(MenuManager::Instance(), server->GetMessageId("InitSlider"), nullptr);
}

bool MessageBoxState::Exit()
{
    OverlayState::Exit();
    Cursor::Instance()->RestoreState(savedCursor);
    if (HudVisibility* hud = HudVisibility::Find())
        hud->RestoreAfterOverlay(hudWasShown);
    // This comes after the cursor and the display are restored, since it may open the queued box:
    // that box could otherwise save this one's cursor and find the display already hidden.
    MessageBoxManager::Instance()->OnClosed(this);
    active = false;
    return true;
}

bool MessageBoxState::IsActive()
{
    return MessageBoxManager::Instance()->IsMessageBoxOpen();
}
