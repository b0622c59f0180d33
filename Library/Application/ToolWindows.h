// The windows of tool mode, as the application drives them.
//
// The tools stand above the application: their frame sends its commands to
// the main program, watches the loading screen and drives the render window.
// So the application knows them only through this interface, and the tool
// folder registers its maker from a static initialiser. Without a maker,
// tool mode runs without its windows. Main thread only.
#pragma once

#include <functional>
#include <memory>

class RenderWindow;

class ToolWindows
{
public:
    using Maker = std::unique_ptr<ToolWindows> (*)();

    virtual ~ToolWindows() = default;

    // The frame over the render window, its window sized so that the
    // picture keeps the configured size below the menu bar; shutdown closes
    // the program.
    virtual void Build(RenderWindow& window, std::function<void()> shutdown) = 0;
    // This frame's tool windows, between the overlay's frame bracket.
    virtual void Draw() = 0;
    // The control panel into the common settings: its speed when changed,
    // the pause, the physics switch.
    virtual void ApplyControlPanel() = 0;
    // The window's close request: ignored while loading, else the program
    // shuts down.
    virtual void OnClose() = 0;
    virtual void ShowAbout() = 0;
    // Asks for an allocation number to stop at, and reports it.
    virtual void PromptAllocBreakpoint() = 0;

    static void SetMaker(Maker newMaker) { maker = newMaker; }
    // New tool windows, or null when no maker is registered.
    static std::unique_ptr<ToolWindows> Make() { return maker != nullptr ? maker() : nullptr; }

private:
    static inline Maker maker = nullptr;
};
