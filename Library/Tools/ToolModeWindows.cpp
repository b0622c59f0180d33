/*
 * Connects the tool windows to the application and passes its calls on to them. Static
 * initialisation registers a maker with ToolWindows, which can then create this class without
 * naming it. Build prepares the frame and sizes the render window; Draw then draws the frame and
 * both dialogs. ApplyControlPanel carries the panel's state into CommonSettings.
 */
#include "Library/Tools/ToolModeWindows.h"

#include "Library/Application/RenderWindow.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Platform/Window/PlatformWindow.h"
#include "Library/Platform/Window/ToolOverlay.h"
#include "Library/Tools/AllocBreakpointDialog.h"
#include "Library/Tools/CAboutDlg.h"
#include "Library/Tools/CControlPanel.h"
#include "Library/Tools/CMainFrame.h"

namespace {

const bool registered = [] {
    ToolWindows::SetMaker([]() -> std::unique_ptr<ToolWindows> { return std::make_unique<ToolModeWindows>(); });
    return true;
}();

} // namespace

ToolModeWindows::ToolModeWindows()
    : frame(std::make_unique<CMainFrame>())
    , about(std::make_unique<CAboutDlg>())
    , allocBreakpoint(std::make_unique<AllocBreakpointDialog>())
{
}

// Defined here because the header only declares the window classes, and unique_ptr needs their
// full types to delete them.
ToolModeWindows::~ToolModeWindows() = default;

void ToolModeWindows::Build(RenderWindow& window, std::function<void()> shutdown)
{
    frame->PreCreateWindow();
    frame->OnCreate(&window);
    frame->SetShutdown(std::move(shutdown));
    // The handler captures this; the frame belongs to this object, so it does not outlive it.
    frame->SetAboutHandler([this] { ShowAbout(); });
    CMainFrame::FrameMetrics metrics;
    metrics.menuHeight = ToolOverlay::GetMenuBarHeight();
    int width = 0;
    int height = 0;
    const CommonSettings* config = CommonSettings::Instance();
    CMainFrame::GetFrameSize(config->GetScreenWidth(), config->GetScreenHeight(), metrics, width, height);
    window.GetHandle()->SetSize(width, height);
    frame->OnSetCursor(false);
}

void ToolModeWindows::Draw()
{
    // The cursor follows the pointer: the arrow over the menus and the tool
    // windows, none over the game while it has the focus.
    if (ToolOverlay::TakePointerMoved())
        frame->OnSetCursor(!ToolOverlay::IsPointerOverTools());
    frame->Draw();
    about->Draw();
    allocBreakpoint->Draw();
}

void ToolModeWindows::ApplyControlPanel()
{
    CControlPanel* panel = frame->GetControlPanel();
    // Without a panel the settings keep their values.
    if (panel == nullptr)
        return;
    CommonSettings* config = CommonSettings::Instance();
    const float speed = panel->GetSpeed();
    // The speed is copied only after a change in the panel, so a speed set elsewhere survives;
    // pause and physics are overwritten at each call.
    if (panel->IsSpeedChanged()) {
        config->SetGameSpeedFactor(speed);
        panel->ClearSpeedChanged();
    }
    config->SetGamePaused(panel->IsPaused());
    config->SetPhysicsActive(panel->IsPhysicsEnabled());
}

void ToolModeWindows::OnClose()
{
    frame->OnClose(); // the frame ignores it while loading, else shuts down
}

void ToolModeWindows::ShowAbout()
{
    about->DoModal();
}

void ToolModeWindows::PromptAllocBreakpoint()
{
    allocBreakpoint->DoModal();
}
