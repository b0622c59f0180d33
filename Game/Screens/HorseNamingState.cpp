/*
 * Runs the renaming of a horse as an overlay whose only working copy of the name is a menu text.
 * Init fills that text from the current horse's record, the menu's messages change it through
 * EditName, and Close writes it back and closes the menu. With the menu closed IsActive turns
 * false, and Update then shows the head-up display again.
 */
#include "Game/Screens/HorseNamingState.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Hud/Hud.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Text/TextDisplay.h"

#include <cstring>

namespace {

GameStateFactory::Registrar<HorseNamingState> registerHorseNamingState(HorseNamingState::StateName);

} // namespace

MenuStaticText* HorseNamingState::FindNameText(Menu* menu)
{
    return menu != nullptr ? dynamic_cast<MenuStaticText*>(menu->FindItem(NameItem, 0)) : nullptr;
}

bool HorseNamingState::Init()
{
    // The whole virtual screen of the sprites.
    TextDisplay::Instance()->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    menu = MenuManager::Instance()->ShowMenu(MenuName);
    MenuStaticText* name = FindNameText(menu);
    // Null covers both a menu that did not open and one without the text item. Clearing the member
    // below makes IsActive false from the start.
    if (name == nullptr) {
        Debug::Warning("HorseNamingState: menu \"%s\" %s, the horse keeps its name\n", MenuName,
            menu == nullptr ? "did not open" : "has no static text \"name\"");
        if (menu != nullptr)
            MenuManager::Instance()->CloseMenu();
        menu = nullptr;
        // The overlay may be taken down before it is ever updated.
        Hud::Instance()->shown = true;
    } else {
        GameData* data = GameData::Instance();
        name->SetText(data->GetHorseData(data->GetCurrentHorse()).GetName().CStr());
    }
    // The base initialisation would allow pausing; over this menu it must not.
    initialized = true;
    SetPauseAllowed(false);
    return true;
}

bool HorseNamingState::Exit()
{
    OverlayState::Exit();
    return true;
}

bool HorseNamingState::Update(float dt)
{
    if (!OverlayState::Update(dt))
        return false;
    if (!IsActive())
        Hud::Instance()->shown = true;
    return true;
}

bool HorseNamingState::IsActive()
{
    // Close does not clear the member when it closes the menu, so the manager has to be asked
    // whether it is still open.
    return menu != nullptr && MenuManager::Instance()->IsMenuOpen(menu);
}

intptr_t HorseNamingState::OnMessage(int messageId, void* parameter)
{
    MessageServer* messages = MessageServer::Instance();
    if (messageId == messages->GetMessageId("EditName")) {
        const auto* message = static_cast<const MenuMessage*>(parameter);
        EditName(message != nullptr && message->argument != nullptr ? message->argument : "");
    } else if (messageId == messages->GetMessageId("Close")) {
        Close();
    }
    // Messages acted on above are answered NotHandled too.
    return MessageAnswer::NotHandled;
}

void HorseNamingState::EditName(const char* key)
{
    // Looks in the top menu, not in the kept one: while a menu without such a text lies on top,
    // keys are dropped.
    MenuStaticText* item = FindNameText(MenuManager::Instance()->GetCurrentMenu());
    if (item == nullptr)
        return;
    String text = item->GetText();
    // Three words are commands; any other key is appended whole, so a key of several letters adds
    // them all.
    if (std::strcmp(key, "Space") == 0)
        text += " ";
    else if (std::strcmp(key, "BackSpace") == 0)
        text = text.Left(text.Length() != 0 ? text.Length() - 1 : 0);
    else if (std::strcmp(key, "Clear") == 0)
        text = "";
    else
        text += key;
    // Cutting after the append makes a key at full length do nothing: "Butterfly" plus "s" has 10
    // characters and is cut back to 9.
    if (text.Length() > uint32_t(MaxNameLength))
        text = text.SubString(0, MaxNameLength);
    item->SetText(text.CStr());
}

void HorseNamingState::Close()
{
    MenuStaticText* item = FindNameText(MenuManager::Instance()->GetCurrentMenu());
    if (item == nullptr)
        return;
    const String& text = item->GetText();
    // The upper limit matters for a stored name that was already too long: Init shows it uncut, so
    // closing without pressing a key is refused here.
    if (text.Length() < 1 || text.Length() > uint32_t(MaxNameLength)) {
        MenuManager::Instance()->LoadMenu(InfoMenuName, 1.0f);
        return;
    }
    GameData* data = GameData::Instance();
    // The text may refer to the item's own string, so the name is stored before the menu is
    // closed.
    data->GetHorseData(data->GetCurrentHorse()).SetName(GameData::CapName(text));
    MenuManager::Instance()->CloseMenu();
}
