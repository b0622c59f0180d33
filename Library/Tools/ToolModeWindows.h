// The windows of tool mode: the frame with its menu bar and control panel,
// the About dialog and the allocation-breakpoint prompt, made for the
// application through ToolWindows (registered by this file's static
// initialiser). Main thread only.
#pragma once

#include "Library/Application/ToolWindows.h"

#include <memory>

class AllocBreakpointDialog;
class CAboutDlg;
class CMainFrame;

class ToolModeWindows : public ToolWindows
{
public:
    ToolModeWindows();
    ~ToolModeWindows() override;

    void Build(RenderWindow& window, std::function<void()> shutdown) override;
    void Draw() override;
    void ApplyControlPanel() override;
    void OnClose() override;
    void ShowAbout() override;
    void PromptAllocBreakpoint() override;

    CMainFrame& GetFrame() const { return *frame; }

private:
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CAboutDlg> about;
    std::unique_ptr<AllocBreakpointDialog> allocBreakpoint;
};
