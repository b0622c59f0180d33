/*
 * Keeps an index into a list of menu names and has MenuManager show the menu it points at. Init
 * puts the parameters into the state's cast before loading the cast's settings, and Update turns
 * keys into a new index that ShowMenuAt keeps within the list. The index is -1 until a menu has
 * been chosen, and ShowCurrentMenu does nothing until then.
 */
#include "Game/States/MenuTestState.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/QuadSprite.h"
#include "Library/Input/EngineActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

const GameStateFactory::Registrar<MenuTestState> registerMenuTestState("MenuTestState");

} // namespace

void MenuTestState::MenuTestParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("MenuTestParameter", name);
    int count = static_cast<int>(menuNames.size());
    serializer.SetOptions("changed", "");
    serializer.SerializeInt("Count", count);
    // One entry always remains, because ShowMenuAt turns a negative index into 0, and
    // ShowCurrentMenu would then read past an empty list.
    if (count < 1)
        count = 1;
    // Names already present are kept when the list grows, and the new entries start empty.
    menuNames.resize(count);
    for (String& menuName : menuNames) {
        serializer.SetOptions(
            "tooltip Type in the name of the menu, that is normally menu file name without extension e.g. 'AllClean'",
            "");
        serializer.SerializeString("Menu name", menuName);
    }
    serializer.EndGroup();
}

MenuTestState::MenuTestState() = default;

// Defined here, where QuadSprite is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
MenuTestState::~MenuTestState() = default;

bool MenuTestState::Init()
{
    BaseState::Init();
    if (Cast* own = CastManager::Instance()->GetCast(GetName()))
        own->Add(&parameters, "Parameters", false);
    LoadCastSettings();
    background = std::make_unique<QuadSprite>(1024.0f, 768.0f);
    background->SetPosition(0.0f, 0.0f);
    background->SetColor(Color(0, 0, 255, 255));
    // When the first name is empty the index stays -1, so F5 and Space do nothing until an arrow
    // or a letter picks an entry.
    if (!parameters.menuNames.empty() && parameters.menuNames.front().Length() != 0)
        ShowMenuAt(0);
    return true;
}

bool MenuTestState::Exit()
{
    BaseState::Exit();
    background.reset();
    return true;
}

bool MenuTestState::KeyPressed(int key) const
{
    return InputController::Instance()->GetValue(EngineAction::KeyPressed, key) > 0.0f;
}

int MenuTestState::FindMenuByLetter(char letter) const
{
    for (int i = 0; i < static_cast<int>(parameters.menuNames.size()); ++i) {
        const String& name = parameters.menuNames[i];
        // The name's first character is raised to upper case, so letter must be a capital: 'A'
        // finds "allClean" too.
        if (name.Length() != 0 && String::ToUpper(name.CStr()[0]) == letter)
            return i;
    }
    return -1;
}

bool MenuTestState::Update(float dt)
{
    BaseState::Update(dt);
    if (KeyPressed(VirtualKey::Function(5)) || KeyPressed(VirtualKey::Space))
        ShowCurrentMenu();
    // The tests are independent, so keys pressed in the same update act one after another.
    if (KeyPressed(VirtualKey::Left) || KeyPressed(VirtualKey::Up))
        ShowMenuAt(current - 1);
    if (KeyPressed(VirtualKey::Right) || KeyPressed(VirtualKey::Down))
        ShowMenuAt(current + 1);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (KeyPressed(VirtualKey::Letter(letter))) {
            const int found = FindMenuByLetter(letter);
            if (found != -1)
                ShowMenuAt(found);
        }
    }
    if (background != nullptr)
        background->UpdateGeometry();
    return true;
}

void MenuTestState::ShowMenuAt(int index)
{
    const int last = static_cast<int>(parameters.menuNames.size()) - 1;
    // Stops at the ends instead of wrapping: in a list of three, index 3 becomes 2 and -1 becomes
    // 0.
    current = index < 0 ? 0 : (index > last ? last : index);
    ShowCurrentMenu();
}

void MenuTestState::ShowCurrentMenu()
{
    if (current < 0)
        return;
    MenuManager::Instance()->ShowMenu(parameters.menuNames[current].CStr());
}

intptr_t MenuTestState::OnMessage(int messageId, void* parameter)
{
    // Shows the menu again for the new language; the message still goes on to the base state.
    if (messageId == MessageServer::Instance()->GetMessageId("LanguageChanged"))
        ShowCurrentMenu();
    return BaseState::OnMessage(messageId, parameter);
}

bool MenuTestState::Render2D()
{
    if (background != nullptr)
        background->Render();
    return true;
}
