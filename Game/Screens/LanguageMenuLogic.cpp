/*
 * Lets the player pick a language by moving a row of flags, and applies the choice to the
 * settings, the texts and the window title. InitLanguage has to come first: it remembers the
 * sending menu and builds the entries that Layout places. Buttons and keys then both go through
 * StepLanguage to Layout, which stores the new selection. The game's language stays as it was
 * until SelectLanguage runs.
 */
#include "Game/Screens/LanguageMenuLogic.h"

#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/WindowTitle.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Text/TextManager.h"

namespace {

MenuLogicFactory::Registrar<LanguageMenuLogic> registerLanguageMenuLogic("LanguageMenuLogic");

bool Is(int id, const char* name)
{
    return id == MessageServer::Instance()->GetMessageId(name);
}

bool IsActionActive(int action)
{
    return InputController::Instance()->GetValue(action, -1) != 0.0f;
}

} // namespace

intptr_t LanguageMenuLogic::OnMessage(int id, void* param)
{
    if (Is(id, "InitLanguage")) {
        const auto* message = static_cast<const MenuMessage*>(param);
        InitLanguage(message != nullptr ? message->menu : nullptr);
    } else if (Is(id, "NextLanguage") || Is(id, "PreviousLanguage")) {
        // Both directions share one step because NextLanguage only toggles between two languages.
        StepLanguage();
    } else if (Is(id, "SelectLanguage")) {
        SelectLanguage();
    } else {
        return MainProgram::Instance()->OnMessage(id, param);
    }
    return MessageAnswer::Handled;
}

void LanguageMenuLogic::Update(float dt)
{
    // Left and right active together still make one step.
    if (!IsActionActive(GameAction::MenuLeft) && !IsActionActive(GameAction::MenuRight))
        return;
    if (Menu* open = OpenMenu())
        open->PlaySound("buttonClick");
    StepLanguage();
}

int LanguageMenuLogic::WrappedOffset(int i, int a, int count)
{
    // Takes the shorter way round the ring. With 5 entries half is 2: entry 4 seen from 0 is 4
    // steps away, so 4 - 5 = -1, and entry 0 seen from 3 is -3, so -3 + 5 = 2. One correction is
    // enough while both indices lie in 0 to count - 1.
    const int half = count / 2;
    int offset = i - a;
    if (offset > half)
        offset -= count;
    else if (offset < -half)
        offset += count;
    return offset;
}

void LanguageMenuLogic::InitLanguage(Menu* sender)
{
    menu = sender;
    // Lets the message arrive again without doubling the entries.
    entries.clear();
    for (int language = 0; language < LanguageCount; ++language) {
        const String flagName = String::FromFormat("flag_%s", CommonSettings::GetLanguageName(language));
        auto* flag = menu != nullptr ? dynamic_cast<MenuImage*>(menu->FindItem(flagName.CStr(), 0)) : nullptr;
        if (flag == nullptr)
            Debug::Warning("LanguageMenuLogic: the language menu has no picture '%s'; the language stays selectable "
                           "without its flag\n",
                flagName.CStr());
        // Entries are added in language order, even without a flag, so a language number is also
        // its index in the list.
        entries.push_back({ language, flag, CommonSettings::GetLanguageTextId(language) });
    }
    const int current = CommonSettings::Instance()->GetLanguage();
    // A configured language outside the list keeps the earlier selection, which is 0 at first.
    if (current >= 0 && current < LanguageCount)
        selected = current;
    Layout(selected);
}

void LanguageMenuLogic::StepLanguage()
{
    Layout(NextLanguage(selected));
}

void LanguageMenuLogic::Layout(int a)
{
    const int count = static_cast<int>(entries.size());
    Menu* open = OpenMenu();
    // The choice is kept even when nothing can be drawn. Returning here also keeps a count of 0
    // away from the remainder below.
    if (count == 0 || open == nullptr) {
        selected = a;
        return;
    }
    // Brings the index into 0 to count - 1: with 5 entries -1 becomes 4 and 7 becomes 2.
    while (a < 0)
        a += count;
    a %= count;
    open->SetPlaceholder("%LANGUAGE%", TextManager::Instance()->GetText(entries[static_cast<size_t>(a)].nameTextId));
    for (int i = 0; i < count; ++i) {
        MenuImage* flag = entries[static_cast<size_t>(i)].flag;
        if (flag == nullptr)
            continue;
        const float scale = i == a ? SelectedScale : OtherScale;
        const Vector2& size = flag->GetBaseSize();
        // With English (0) selected, entries 1 and 4 get x 900 and -100, and German (3), at offset
        // -2, gets -600.
        const float x = Centre + FlagSpacing * static_cast<float>(WrappedOffset(i, a, count));
        // The size is worked out from the base size, not the present one, so repeated layouts do
        // not shrink a flag further. Its y stays as it was.
        flag->SetRect(Rect(x, flag->GetImageRect().y, size.x * scale, size.y * scale));
    }
    selected = a;
}

void LanguageMenuLogic::SelectLanguage()
{
    CommonSettings* config = CommonSettings::Instance();
    if (selected != config->GetLanguage()) {
        config->SetLanguage(selected);
        TextManager::Instance()->SetLanguage(selected);
        GameSettings::Instance()->SetLanguage(selected);
        SaveGameManager* saves = SaveGameManager::Instance();
        // An error skips only the writing; the language has already been switched.
        if (saves->GetError() == SaveGameManager::NoError)
            saves->SaveSettings();
    }
    // Fetched after the text manager has changed language, so the title comes out in the new one.
    SetWindowTitle(TextManager::Instance()->GetText(WindowTitleTextId).CStr());
    MainProgram::Instance()->SetGame("LogoState", StateParameters());
}

Menu* LanguageMenuLogic::OpenMenu() const
{
    // The member is not cleared when the menu closes, so each use asks the manager first.
    return menu != nullptr && MenuManager::Instance()->IsMenuOpen(menu) ? menu : nullptr;
}
