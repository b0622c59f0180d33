/*
 * Builds the tool menus, draws them and turns a chosen item into an action. The constructor makes
 * the fixed menus and OnCreate the added ones; menuBar points at both kinds in display order,
 * while resourceMenus and addedMenus own them. A click found by DrawMenuBar goes to OnCommand,
 * which sends the item's text to the program before acting on its number. Exit goes through
 * OnClose to DestroyWindow, which runs the shutdown callback and then frees the added menus and
 * the control panel.
 */
#include "Library/Tools/CMainFrame.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/RenderWindow.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Platform/Input/InputEvent.h"
#include "Library/Platform/Window/PlatformWindow.h"
#include "Library/Platform/Window/ToolOverlay.h"
#include "Library/Tools/CControlPanel.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace {

// A menu text as read back from the menu: at most 99 characters.
String MenuText(const String& text)
{
    return text.Length() > CMainFrame::MenuTextLength ? text.Left(CMainFrame::MenuTextLength) : text;
}

// ImGui shows "&" as it stands; the label drops it and keeps the text as id.
std::string Label(const String& text)
{
    // "&File" becomes "File##&File": ImGui shows only what stands before "##" but hashes the whole
    // string as the id, so two items with equal text in one menu would clash.
    std::string label;
    for (const char* c = text.CStr(); *c != '\0'; ++c) {
        if (*c != '&')
            label += *c;
    }
    return label + "##" + text.CStr();
}

// The part of the game window the tool windows may take: the picture of
// the configured size below the menu bar.
DesktopRect ToolDesktop()
{
    const CommonSettings* config = CommonSettings::Instance();
    const int menuBar = ToolOverlay::GetMenuBarHeight();
    // The edges are shifted by the bar, not shrunk: an 800 x 600 picture under a 20 pixel bar
    // gives top 20 and bottom 620.
    return { 0, menuBar, config->GetScreenWidth(), menuBar + config->GetScreenHeight() };
}

} // namespace

CMainFrame::CMainFrame()
    : position("Main Frame", WindowPosition::CurrentUser, WindowPosition::WindowPositionsKey)
{
    const auto menu = [this](const char* text, std::vector<MenuItem> items) {
        // Each menu is allocated on its own, so the pointer in menuBar stays valid when
        // resourceMenus grows.
        resourceMenus.push_back(std::make_unique<PopupMenu>(PopupMenu { text, std::move(items) }));
        menuBar.push_back(resourceMenus.back().get());
    };
    menu("&File", { { "Reset", ResetCommand }, { "E&xit", ExitCommand } });
    menu("Edit", { { "Objects Browser", ObjectsBrowserCommand }, { "Reload Text", ReloadTextCommand } });
    menu("Debug",
        { { "Control Panel", ControlPanelCommand }, { "Watches", WatchesCommand }, { "Messages", MessagesCommand } });
    menu("&Help", { { "Help Me!", HelpCommand }, { "&About Larkmoorstead...", AboutCommand } });
}

CMainFrame::~CMainFrame()
{
    // After DestroyWindow the list is empty and the panel null, so nothing is deleted twice here.
    for (PopupMenu* added : addedMenus)
        delete added;
    delete controlPanel;
}

void CMainFrame::GetFrameSize(int width, int height, const FrameMetrics& metrics, int& outWidth, int& outHeight)
{
    // The border counts on both sides: 640 x 480 with borders of 4, a menu of 20 and a caption of
    // 22 gives 648 x 530.
    outWidth = width + 2 * metrics.frameBorderWidth;
    outHeight = height + 2 * metrics.frameBorderHeight + metrics.menuHeight + metrics.captionHeight;
}

bool CMainFrame::PreCreateWindow()
{
    // The game window is the frame: no class cursor, brush or icon of its
    // own, and no sunken edge around the picture.
    return true;
}

bool CMainFrame::OnCreate(RenderWindow* window)
{
    renderWindow = window;
    controlPanel = new CControlPanel();
    controlPanel->Create(ToolDesktop());
    // The menus must be inserted before AddMenu looks for "Memory", and "Misc" before "Memory" to
    // stand left of it.
    InsertMenu("Misc");
    InsertMenu("Memory");
    AddMenu("Memory", "Print Current Usage");
    AddMenu("Memory", "Print Subtotaled Usage");
    return true;
}

void CMainFrame::AddMenu(const char* parent, const char* text)
{
    // The parent is matched with its "&", so "&File" is found and "File" is not. Without a match
    // no item is added and no command number is used up.
    const auto found = std::find_if(
        menuBar.begin(), menuBar.end(), [parent](const PopupMenu* menu) { return MenuText(menu->text) == parent; });
    if (found == menuBar.end()) {
        Debug::Error("AddMenu: parent not found <%s>", parent);
        return;
    }
    (*found)->items.push_back({ text, -nextCommand });
    // Added items count downwards from -100, which keeps them apart from the positive numbers of
    // the fixed menus and from 0, which DrawMenuBar takes as no choice.
    ++nextCommand;
}

void CMainFrame::InsertMenu(const char* name)
{
    PopupMenu* menu = new PopupMenu { name, {} };
    addedMenus.push_back(menu);
    // New menus go before the last two, "Debug" and "&Help", so successive inserts keep their
    // order. A bar with fewer than two menus gets them at the front.
    const auto at = menuBar.size() >= 2 ? menuBar.end() - 2 : menuBar.begin();
    menuBar.insert(at, menu);
}

// The result points into a menu's item vector, so a later AddMenu to that menu can invalidate it.
const CMainFrame::MenuItem* CMainFrame::FindItem(int command) const
{
    for (const PopupMenu* menu : menuBar) {
        for (const MenuItem& item : menu->items) {
            if (item.command == command)
                return &item;
        }
    }
    return nullptr;
}

bool CMainFrame::OnCommand(int command)
{
    MainProgram* program = MainProgram::Instance();
    if (const MenuItem* item = FindItem(command))
        program->SendCommand(MenuText(item->text).CStr(), nullptr, 0);
    switch (command) {
    case ResetCommand:
        program->SendCommand("reset", nullptr, 0);
        return true;
    case ExitCommand:
        OnClose();
        return true;
    case ObjectsBrowserCommand:
        program->SendCommand("show objectsettings", nullptr, 0);
        objectsBrowser.Show();
        return true;
    case ReloadTextCommand:
        program->SendCommand("reload text", nullptr, 0);
        return true;
    case ControlPanelCommand:
        if (controlPanel != nullptr)
            controlPanel->Show();
        return true;
    case WatchesCommand:
        Debug::Instance()->ShowWatchWindow();
        return true;
    case MessagesCommand:
        Debug::Instance()->ShowMessageWindow();
        return true;
    case HelpCommand:
        help.DoModal();
        return true;
    case AboutCommand:
        if (onAbout)
            onAbout();
        return true;
    default:
        // Added items have no case of their own: sending their text above was their whole action,
        // and they still count as handled.
        return FindItem(command) != nullptr;
    }
}

void CMainFrame::OnSetFocus()
{
    if (renderWindow != nullptr && renderWindow->GetHandle() != nullptr)
        renderWindow->GetHandle()->Focus();
}

void CMainFrame::OnSize(int type, int width, int height)
{
    // Until OnCreate has run there is no window to pass the size to. The size type travels in the
    // event's key field, width and height in x and y.
    if (renderWindow == nullptr)
        return;
    InputEvent resized = InputEvent::Of(InputEventType::Resized);
    resized.key = type;
    resized.x = width;
    resized.y = height;
    renderWindow->WndProc(resized);
}

bool CMainFrame::OnSetCursor(bool overChildWindow)
{
    const bool renderHasFocus = renderWindow != nullptr && renderWindow->HasFocus();
    // Game mode never shows the arrow; outside it, the arrow disappears only over a child window
    // while the render window has the focus.
    const bool arrow = !CommonSettings::Instance()->IsGameMode() && !(overChildWindow && renderHasFocus);
    ToolOverlay::SetArrowCursor(arrow);
    return arrow;
}

void CMainFrame::OnClose()
{
    if (LoadingScreen::Instance()->IsActive())
        return;
    DestroyWindow();
}

void CMainFrame::DestroyWindow()
{
    if (destroyed)
        return;
    // Set before the callback, so that a shutdown which comes back here returns at once.
    destroyed = true;
    if (onShutdown)
        onShutdown(); // shuts the program down and ends the message loop
    for (PopupMenu* added : addedMenus) {
        // Taken off the bar before it is deleted, since DrawMenuBar and FindItem follow every
        // pointer left in menuBar.
        std::erase(menuBar, added);
        delete added;
    }
    addedMenus.clear();
    delete controlPanel;
    controlPanel = nullptr;
}

void CMainFrame::Draw()
{
    // The menu bar comes first because a chosen command can destroy the panel; the null test below
    // must see the result.
    DrawMenuBar();
    if (controlPanel != nullptr)
        controlPanel->Draw();
    objectsBrowser.Draw();
    help.Draw();
}

void CMainFrame::DrawMenuBar()
{
    if (!ImGui::BeginMainMenuBar())
        return;
    int chosen = 0;
    for (const PopupMenu* menu : menuBar) {
        // ImGui wants EndMenu only after a BeginMenu that returned true, so a closed menu skips
        // it.
        if (!ImGui::BeginMenu(Label(menu->text).c_str()))
            continue;
        for (const MenuItem& item : menu->items) {
            if (ImGui::MenuItem(Label(item.text).c_str()))
                chosen = item.command;
        }
        ImGui::EndMenu();
    }
    ImGui::EndMainMenuBar();
    // After the bar is closed: a command may shut the program down.
    if (chosen != 0)
        OnCommand(chosen);
}
