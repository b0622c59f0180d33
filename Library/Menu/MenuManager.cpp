/*
 * Keeps a stack of open menus and drives it with a state machine. Most requests to open or close
 * only set the state, and Update then starts the fades and carries them on until the menus are
 * shown or hidden. The top menu alone gets input, is drawn and has its logics updated. A menu
 * taken off the stack waits in a second list and is deleted by a later Update or by Exit. Commands
 * arrive through OnMessage, which answers the manager's own and passes the others to the logics
 * that the top menu names.
 */
#include "Library/Menu/MenuManager.h"

#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/MouseInput.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLogic.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Menu/MenuTextLayout.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <new>

namespace {

constexpr float VirtualWidth = 800.0f;
constexpr float VirtualHeight = 600.0f;

// The text display and the sprite batch lay out in the virtual screen and
// the batch carries it to the window's pixels, so the factor a menu applies
// on its own is 1 at every window size; a larger one would scale twice.
constexpr Vector2 DrawingScale(1.0f, 1.0f);

bool IsPressed(int action)
{
    return InputController::Instance()->GetValue(action, 0) != 0.0f;
}

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

} // namespace

MenuManager::MenuManager()
    : logics(LogicSlots)
{
}

MenuManager::~MenuManager()
{
    // Exit may have run already; a second run finds no menus and no logics left to delete.
    Exit();
}

bool MenuManager::Init()
{
    state = Idle;
    CreateLogics();
    return true;
}

void MenuManager::Exit()
{
    CloseAllImmediately();
    // Closing only moves the menus to the closed list, and no further Update can be counted on
    // here to free them.
    DeleteClosedMenus();
    DeleteLogics();
}

bool MenuManager::Reset()
{
    // With no handlers left on these events, Navigate goes back to its own handling of the
    // directions. The logics stay alive.
    UpPressed.Clear();
    DownPressed.Clear();
    LeftPressed.Clear();
    RightPressed.Clear();
    CloseAllImmediately();
    return true;
}

Menu* MenuManager::CreateNamedMenu(const char* screenName)
{
    Debug::Print("MenuManager::LoadMenu: <%s>\n", screenName);
    // Building a menu can lead to another being opened before the first is finished. The counter,
    // raised only around CreateMenu, ends such a chain, which would otherwise recurse without
    // limit if a screen led back to itself.
    if (menusInCreation >= MaxMenusInCreation) {
        Debug::Error("MenuManager::LoadMenu: <%s> is opened while %d menus are being built, not opened\n", screenName,
            menusInCreation);
        return nullptr;
    }
    ++menusInCreation;
    Menu* menu = CreateMenu(screenName);
    --menusInCreation;
    if (menu == nullptr) {
        Debug::Error("MenuManager::LoadMenu: Could not create menu <%s>\n", screenName);
        return nullptr;
    }
    // Set after the screen file is read, so that the name is the screen's own: IsMenuOpenByName
    // compares with it and ReloadTopMenu opens the screen by it.
    menu->SetName(screenName);
    return menu;
}

// Null means only that the allocation failed. When the screen file cannot be opened or parsed, the
// caller still gets a menu, with nothing built into it.
Menu* MenuManager::CreateMenu(const char* screenName)
{
    Menu* menu = new (std::nothrow) Menu;
    if (menu == nullptr)
        return nullptr;
    menu->SetScale(DrawingScale);
    LoadMenuFile(menu, screenName);
    return menu;
}

void MenuManager::LoadMenuFile(Menu* menu, const char* screenName)
{
    const String path = String(Menu::ScreenFolder) + screenName + ".xml";
    File* file = FileSystem::Instance()->Open(path.CStr(), "r", FileSystem::Normal);
    if (file == nullptr)
        return;
    std::unique_ptr<XmlNode> root = XmlParser().Parse(file, true, path.CStr());
    if (root == nullptr)
        return;
    // release() gives the parsed tree up to the menu; the pointer here no longer frees it.
    menu->Create(root.release(), true);
    menu->StartTransition(menu->GetTransitionState());
}

// Callers push the menu on the stack first, so that commands which end in PassToLogics reach the
// logics of this menu and not those of the one below. The commands have no sending item.
void MenuManager::RunOnLoad(Menu* menu)
{
    const String onLoad = menu->GetScreenAttribute("OnLoad");
    if (onLoad.Length() != 0)
        menu->ExecuteCommand(nullptr, onLoad.CStr(), nullptr);
}

void MenuManager::SaveCursor(const Menu* menu)
{
    MouseInput* mouse = MouseInput::Instance();
    // Must be read before the cursor is shown, or an interactive menu would always record a
    // visible cursor.
    savedCursorHidden = mouse->IsCursorHidden();
    if (menu->IsInteractive())
        mouse->HideCursor(false);
}

// While menus are open this only notes the name and asks for all of them to close; CloseAllStep
// calls it again once the stack is empty. A null answer can therefore mean "later" as well as
// "failed".
Menu* MenuManager::ShowMenu(const char* screenName)
{
    if (!menus.empty()) {
        pendingMenu = screenName;
        state = CloseAllRequested;
        return nullptr;
    }
    Menu* menu = CreateNamedMenu(screenName);
    if (menu == nullptr)
        return nullptr;
    menus.push_back(menu);
    RunOnLoad(menu);
    SaveCursor(menu);
    menu->StartTransition(Menu::FadingIn);
    pendingMenu = "";
    state = Opening;
    return menu;
}

Menu* MenuManager::LoadMenu(const char* screenName, float speed)
{
    // Taken before DeselectAll below, which would lose the selection. CloseTopStep pops the entry
    // when a sub menu has closed; -1 tells it to select nothing.
    savedSelections.push_back(menus.size() > 1 ? menus.back()->IndexOfSelected() : -1);
    for (Menu* open : menus)
        open->DeselectAll();
    Menu* menu = CreateNamedMenu(screenName);
    if (menu == nullptr)
        return nullptr;
    menus.push_back(menu);
    RunOnLoad(menu);
    SaveCursor(menu);
    menu->SetFadeDelayFactor(speed);
    menu->StartTransition(Menu::FadingIn);
    menu->Update(0.0f);
    state = Opening;
    return menu;
}

void MenuManager::CloseMenu()
{
    if (!menus.empty())
        state = CloseAllRequested;
}

// Only a request: the next Update starts the top menu's fade-out, and CloseTopStep removes the
// menu once it is hidden.
void MenuManager::CloseSubMenu()
{
    state = menus.empty() ? Open : CloseTopRequested;
}

// The menu must be on the stack, since erasing the end iterator that find gives otherwise is
// undefined. It is not deleted here, because the close may come from code still running inside it.
// When the stack becomes empty, the cursor state last recorded by SaveCursor is put back.
void MenuManager::TakeOffStack(Menu* menu)
{
    menus.erase(std::find(menus.begin(), menus.end(), menu));
    closedMenus.push_back(menu);
    if (menus.empty())
        MouseInput::Instance()->HideCursor(savedCursorHidden);
}

void MenuManager::DeleteClosedMenus()
{
    // A menu's destructor may run code that closes further menus.
    while (!closedMenus.empty()) {
        Menu* menu = closedMenus.back();
        // Popped before the delete: a destructor that adds to the list would otherwise make
        // pop_back remove the wrong entry.
        closedMenus.pop_back();
        delete menu;
    }
}

// Skips the fades and takes the menus off from the bottom up. They stay in memory until
// DeleteClosedMenus runs.
void MenuManager::CloseAllImmediately()
{
    state = Idle;
    while (!menus.empty())
        TakeOffStack(menus.front());
}

void MenuManager::CloseSubMenuImmediately()
{
    if (!menus.empty())
        TakeOffStack(menus.back());
    // A menu left below goes straight to Open, so it takes input from the next Update on.
    state = menus.empty() ? Idle : Open;
}

// Compares addresses without touching the menu, so it can be asked about one that has just been
// closed.
bool MenuManager::IsMenuOpen(const Menu* menu) const
{
    return std::find(menus.begin(), menus.end(), menu) != menus.end();
}

bool MenuManager::IsMenuOpenByName(const String& screenName) const
{
    return std::any_of(menus.begin(), menus.end(), [&](const Menu* menu) { return menu->GetName() == screenName; });
}

bool MenuManager::AreMenusSettled() const
{
    // An empty stack counts as settled, which lets IsReady answer true when nothing is open.
    return std::all_of(menus.begin(), menus.end(), [](const Menu* menu) {
        return menu->GetTransitionState() == Menu::Shown || menu->GetTransitionState() == Menu::Hidden;
    });
}

bool MenuManager::IsReady() const
{
    return (state == Idle || state == Open) && AreMenusSettled();
}

void MenuManager::Update(float dt)
{
    // Done before any menu code runs in this step. Menus closed further down stay allocated until
    // the next call, so a pointer to the top menu held meanwhile remains valid.
    DeleteClosedMenus();
    switch (state) {
    case CloseAllRequested:
    case CloseTopRequested:
        // The fade only starts here and moves on from the next Update. With an empty stack the
        // state still advances, and the closing step then settles on Idle.
        if (Menu* top = GetCurrentMenu())
            top->StartTransition(Menu::FadingOut);
        state = state == CloseAllRequested ? ClosingAll : ClosingTop;
        break;
    case ClosingAll:
        CloseAllStep(dt);
        UpdateLogics(dt);
        break;
    case ClosingTop:
        CloseTopStep(dt);
        UpdateLogics(dt);
        break;
    case Open:
        HandleInput();
        // Input may have run a command that closed or opened menus.
        if (Menu* top = GetCurrentMenu())
            top->Update(dt);
        UpdateLogics(dt);
        break;
    case Opening:
        // Neither input nor logics run until every menu on the stack has finished its transition.
        OpeningStep(dt);
        break;
    case CloseAllNow:
        CloseAllImmediately();
        break;
    case CloseTopNow:
        CloseSubMenuImmediately();
        break;
    default:
        break;
    }
}

// Answers the top menu once its update has brought it to Hidden. Null covers three cases: the
// stack is empty, the fade is still running, or the update itself took the menu off. Callers look
// at the stack to see whether any menu remains.
Menu* MenuManager::UpdateClosingTop(float dt)
{
    Menu* top = GetCurrentMenu();
    if (top == nullptr)
        return nullptr;
    top->Update(dt);
    return IsMenuOpen(top) && top->GetTransitionState() == Menu::Hidden ? top : nullptr;
}

// Menus leave one after another from the top: with A, B and C open, C fades out and is taken off,
// then B starts, then A. Only after the last one does the state turn Idle and a screen noted by
// ShowMenu open.
void MenuManager::CloseAllStep(float dt)
{
    if (Menu* closed = UpdateClosingTop(dt))
        TakeOffStack(closed);
    else if (!menus.empty())
        return;
    if (Menu* next = GetCurrentMenu()) {
        next->StartTransition(Menu::FadingOut);
        return;
    }
    state = Idle;
    if (pendingMenu.Length() != 0) {
        // Copied because ShowMenu writes to pendingMenu while still working with the name it was
        // given.
        const String screen = pendingMenu;
        ShowMenu(screen.CStr());
    }
}

void MenuManager::CloseTopStep(float dt)
{
    Menu* closed = UpdateClosingTop(dt);
    if (closed == nullptr && !menus.empty())
        return;
    if (closed != nullptr) {
        TakeOffStack(closed);
        if (!savedSelections.empty()) {
            const int selection = savedSelections.back();
            // Popped even when it is -1 or no menu remains, as the entry belongs to the sub menu
            // that has just closed.
            savedSelections.pop_back();
            if (selection != -1 && !menus.empty())
                menus.back()->SelectItemAt(selection);
        }
    }
    state = menus.empty() ? Idle : Open;
}

// Forgets the mouse while menus open, so that moving it over empty space afterwards does not drop
// a selection the mouse did not make. Menus are stepped from the top down, and those already shown
// or hidden are left out.
void MenuManager::OpeningStep(float dt)
{
    lastMouseX = lastMouseY = 0;
    mouseSelected = false;
    // A command run by an update may close menus: the index is checked
    // against the stack as it is now.
    for (size_t i = menus.size(); i-- > 0;) {
        if (i >= menus.size())
            continue;
        const int transition = menus[i]->GetTransitionState();
        if (transition != Menu::Shown && transition != Menu::Hidden)
            menus[i]->Update(dt);
    }
    if (AreMenusSettled())
        state = Open;
}

void MenuManager::SendToItem(MenuItem* item, const char* message, void* param)
{
    MessageServer::SendMessage(item, MessageId(message), param);
}

void MenuManager::HandleInput()
{
    Menu* top = GetCurrentMenu();
    if (top == nullptr || !top->IsInteractive())
        return;
    Vector2 p = MenuPointer::Position();
    const int mx = static_cast<int>(p.x);
    const int my = static_cast<int>(p.y);
    // The item is looked up in whole units of the virtual screen, while the messages carry the
    // uncut position.
    HandleMouse(top, top->GetItemAt(mx, my), mx, my, p);
    // A message to an item may have closed the menu.
    if (IsMenuOpen(top))
        HandleActions(top);
}

// Selects what the mouse points at and remembers in mouseSelected that the mouse did it. Leaving
// the item for empty space then deselects it, while a selection made by keys stays, because
// Navigate clears the flag.
void MenuManager::HandleMouse(Menu* top, MenuItem* item, int mx, int my, Vector2& p)
{
    if (item != nullptr) {
        // A disabled or invisible item swallows the mouse: it gets no message, and the current
        // selection stays.
        if (!item->IsEnabled() || !item->IsVisible())
            return;
        if (IsPressed(GameAction::WheelUp))
            SendToItem(item, "mouse wheel up", &p);
        else if (IsPressed(GameAction::WheelDown))
            SendToItem(item, "mouse wheel down", &p);
        // The wheel message may have closed the menu, after which its items must not be selected.
        if (!IsMenuOpen(top))
            return;
        if (!item->IsSelected()) {
            lastMouseX = mx;
            lastMouseY = my;
            top->DeselectAll();
            item->SelectAt(mx, my);
            mouseSelected = true;
        }
        SendToItem(item, "mouse over", &p);
        return;
    }
    // A resting mouse changes nothing here.
    if (mx == lastMouseX && my == lastMouseY)
        return;
    lastMouseX = mx;
    lastMouseY = my;
    if (mouseSelected)
        top->DeselectAll();
}

// Handles at most one action per update, the first pressed in this order. A menu without
// navigation still gets back, forward and the released button; only the directions and the select
// key depend on it.
void MenuManager::HandleActions(Menu* top)
{
    if (IsPressed(GameAction::MenuBack)) {
        MessageServer::SendMessage(top, MessageId("menu back"), nullptr);
    } else if (IsPressed(GameAction::MenuForward)) {
        MessageServer::SendMessage(top, MessageId("menu forward"), nullptr);
    } else if (IsPressed(GameAction::MenuButtonReleased)) {
        // While items are still fading, a release selects nothing.
        MenuItem* selected = top->AreItemsIdle() ? top->GetSelectedItem() : nullptr;
        if (selected != nullptr && selected->IsEnabled())
            SendToItem(selected, "menu select", nullptr);
    } else if (top->HasMenuNavigation()) {
        if (IsPressed(GameAction::MenuUp)) {
            Navigate(top, UpPressed, "menu up", true, false);
        } else if (IsPressed(GameAction::MenuDown)) {
            Navigate(top, DownPressed, "menu down", true, true);
        } else if (IsPressed(GameAction::MenuRight)) {
            Navigate(top, RightPressed, "menu right", false, true);
        } else if (IsPressed(GameAction::MenuLeft)) {
            Navigate(top, LeftPressed, "menu left", false, false);
        } else if (IsPressed(GameAction::MenuSelect)) {
            MenuItem* selected = top->AreItemsIdle() ? top->GetSelectedItem() : nullptr;
            if (selected != nullptr && selected->IsEnabled() && selected->IsVisible())
                SendToItem(selected, "menu select", nullptr);
        }
    }
}

// Handlers on the event replace the default entirely. Otherwise the selected item gets the message
// and decides what the direction means. With nothing selected, down picks the next item and up the
// previous one, while left and right do nothing.
void MenuManager::Navigate(Menu* top, Event<Menu*>& event, const char* message, bool stepWithoutSelection, bool forward)
{
    mouseSelected = false;
    if (event.Count() > 0) {
        event.Fire(top);
        return;
    }
    if (MenuItem* selected = top->GetSelectedItem())
        SendToItem(selected, message, nullptr);
    else if (stepWithoutSelection && forward)
        top->SelectNext();
    else if (stepWithoutSelection)
        top->SelectPrevious();
}

intptr_t MenuManager::OnMessage(int id, void* param)
{
    const MenuMessage* message = static_cast<const MenuMessage*>(param);
    // Code may send a message without a MenuMessage, and a command may lack an argument; both
    // count as empty text.
    const char* argument = message != nullptr && message->argument != nullptr ? message->argument : "";
    if (id == MessageId("ShowMenu")) {
        ShowMenu(argument);
    } else if (id == MessageId("CloseMenu")) {
        CloseMenu();
    } else if (id == MessageId("ShowSubMenu")) {
        LoadMenu(argument, 1.0f);
    } else if (id == MessageId("CloseSubMenu")) {
        CloseSubMenu();
    } else if (id == MessageId("CloseImmediately")) {
        // Left to the next Update, so the stack does not change under the command that asked for
        // it.
        state = CloseAllNow;
    } else if (id == MessageId("CloseSubImmediately")) {
        state = CloseTopNow;
    } else if (id == MessageId("Platform")) {
        return PlatformAnswer(argument);
    } else {
        return PassToLogics(id, param);
    }
    return MessageAnswer::Handled;
}

// Lets the rest of a command run only on the platforms in a comma-separated list: NotHandled goes
// on, HandledStop drops the rest. On "pc", "wii,pc" fails on the piece at 0, matches the one at 4
// and goes on; "wii" alone stops, and so does an empty list. Case is ignored but spaces are not,
// so "wii, pc" does not match.
int MenuManager::PlatformAnswer(const char* argument) const
{
    const String pieces(argument);
    const char* platform = wiiPlatform ? "wii" : "pc";
    int start = 0;
    while (start < static_cast<int>(pieces.Length())) {
        int end = pieces.Find(',', start);
        if (end < 0)
            end = static_cast<int>(pieces.Length());
        if (end > start && pieces.SubString(start, end - start).EqualsNoCase(platform))
            return MessageAnswer::NotHandled;
        start = end + 1;
    }
    return MessageAnswer::HandledStop;
}

// Asks the logics in the order the top menu names them, and the first that answers Handled or
// HandledStop ends the search. If none does, the answer of the last one asked is returned.
int MenuManager::PassToLogics(int id, void* param)
{
    const Menu* top = GetCurrentMenu();
    if (top == nullptr)
        return MessageAnswer::NotHandled;
    // A logic may open or close menus while it answers.
    const std::vector<String> names = top->GetLogicNames();
    int answer = MessageAnswer::NotHandled;
    for (const String& logicName : names) {
        MenuLogic* logic = FindLogic(logicName.CStr());
        if (logic == nullptr) {
            Debug::Warning("MenuManager: menu names the unknown logic <%s>, skipped\n", logicName.CStr());
            continue;
        }
        answer = static_cast<int>(MessageServer::SendMessage(logic, id, param));
        if (answer == MessageAnswer::Handled || answer == MessageAnswer::HandledStop)
            return answer;
    }
    return answer;
}

void MenuManager::CreateLogics()
{
    const MenuLogicFactory* factory = MenuLogicFactory::Instance();
    for (int i = factory->Begin(); i != factory->End(); i = factory->Next(i)) {
        const String& className = factory->NameAt(i);
        // Keeps the existing instance and its data when Init runs again.
        if (logics.Contains(className))
            continue;
        if (MenuLogic* logic = factory->Create(className, true))
            logics.Insert(className, logic);
    }
}

MenuLogic* MenuManager::FindLogic(const char* className) const
{
    const auto* slot = logics.Get(className);
    return slot != nullptr ? slot->value : nullptr;
}

void MenuManager::UpdateLogics(float dt)
{
    const Menu* top = GetCurrentMenu();
    if (top == nullptr)
        return;
    const std::vector<String> names = top->GetLogicNames();
    for (const String& logicName : names) {
        // Unknown names are passed over without the warning PassToLogics gives, as this runs on
        // every update.
        if (MenuLogic* logic = FindLogic(logicName.CStr()))
            logic->Update(dt);
    }
}

// The keys are gathered first and removed afterwards, so the table does not change while it is
// walked. Until then its slots hold pointers to deleted logics, so nothing may look one up in
// between.
void MenuManager::DeleteLogics()
{
    std::vector<String> names;
    for (int i = logics.Begin(); i != logics.End(); i = logics.Next(i)) {
        delete logics.At(i).value;
        names.push_back(logics.At(i).key);
    }
    for (const String& className : names)
        logics.Remove(className);
}

void MenuManager::Render()
{
    if (menus.empty())
        return;
    TextDisplay* display = TextDisplay::Instance();
    // The text display is shared with other drawing, so its area and scale are saved here and put
    // back after the menu is drawn.
    const Rect savedArea = display->GetArea();
    const Vector2 savedScale = display->GetDisplayScale();
    display->SetDisplayScale(DrawingScale.x, DrawingScale.y);
    display->SetArea(Rect(0.0f, 0.0f, VirtualWidth, VirtualHeight));
    RenderTopMenu();
    display->SetArea(savedArea);
    display->SetDisplayScale(savedScale.x, savedScale.y);
}

void MenuManager::RenderTopMenu()
{
    // Lives exactly as long as the drawing and is destroyed before Render restores the display.
    // The stack must not be empty, which Render has checked.
    MenuTextLayout layout;
    Menu* top = GetCurrentMenu();
    top->SetScale(DrawingScale);
    top->Render();
}

bool MenuManager::IsInteractiveMenuActive() const
{
    // Holds during opening and closing too, not only in the Open state.
    return state != Idle && GetCurrentMenu() != nullptr && GetCurrentMenu()->IsInteractive();
}

bool MenuManager::IsAnyMenuFullScreen() const
{
    // Looks at the whole stack, so a full-screen menu counts even when a smaller one lies on top.
    return std::any_of(menus.begin(), menus.end(), [](const Menu* menu) { return menu->IsFullScreen(); });
}

void MenuManager::ReloadTopMenu()
{
    if (const Menu* top = GetCurrentMenu()) {
        const String screen = top->GetName();
        // The stack is not empty here, so ShowMenu takes its waiting path: all open menus fade
        // out, not just the top one, and then the screen is built anew from its file.
        ShowMenu(screen.CStr());
    }
}

void MenuManager::PlaySound(const char* soundName)
{
    SoundEngine::Instance()->PlaySound(soundName);
}
