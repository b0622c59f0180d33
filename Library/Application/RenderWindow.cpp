/*
 * Opens the platform window and sorts its events: input goes to the keyboard and mouse singletons,
 * size and focus changes go to the main program, and minimising and hiding end up in flags. Losing
 * and regaining the focus work as a pair, the loss saving the cursor state that the gain restores.
 * The same handlers set the flags that decide whether mouse events count, and a paint ends the
 * wait that a regained focus starts.
 */
#include "Library/Application/RenderWindow.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Library/Platform/Window/PlatformWindow.h"

RenderWindow::RenderWindow() = default;
// Defined here, where PlatformWindow is a complete type, because the unique_ptr member has to
// delete it.
RenderWindow::~RenderWindow() = default;

bool RenderWindow::Create(const char* title, bool gameMode, int width, int height)
{
    // Kept local until it has opened, so a failed call records the reason and leaves the window
    // member as it was.
    auto opened = std::make_unique<PlatformWindow>();
    if (!opened->Create(title, width, height, gameMode)) {
        failure = opened->GetFailure();
        return false;
    }
    opened->Focus();
    // A headless run plays as a focused window does; nobody could click it.
    hasFocus = PlatformWindow::IsOffscreen();
    window = std::move(opened);
    return true;
}

void RenderWindow::WndProc(const InputEvent& event)
{
    MainProgram* program = MainProgram::Instance();
    switch (event.type) {
    case InputEventType::Resized:
        program->SetScreenSize(event.x, event.y);
        break;
    // Activation and focus are separate events with separate commands; only the focus events
    // change the flags that gate the mouse.
    case InputEventType::Activated:
        program->SendCommand("got focus (active)", nullptr, 0);
        break;
    case InputEventType::Deactivated:
        program->SendCommand("lost focus (inactive)", nullptr, 0);
        break;
    case InputEventType::FocusGained:
        OnSetFocus();
        break;
    case InputEventType::FocusLost:
        OnKillFocus();
        break;
    case InputEventType::Paint:
        OnPaint();
        break;
    case InputEventType::Minimised:
        minimised = true;
        break;
    case InputEventType::Restored:
        minimised = false;
        break;
    case InputEventType::Hidden:
        hidden = true;
        break;
    case InputEventType::Shown:
        hidden = false;
        break;
    case InputEventType::KeyDown:
        KeyboardInput::Instance()->KeyDown(event.key);
        break;
    case InputEventType::KeyUp:
        KeyboardInput::Instance()->KeyUp(event.key);
        break;
    case InputEventType::Character:
        KeyboardInput::Instance()->SetChar(event.character);
        break;
    case InputEventType::MouseMove:
    case InputEventType::MouseButton:
        OnMouse(event);
        break;
    // For example, 240 gives 2 and -120 gives -1, while 119 and -119 both give 0.
    case InputEventType::MouseWheel:
        // Whole notches only; integer division truncates toward zero.
        MouseInput::Instance()->SetWheel(event.wheel / 120);
        break;
    case InputEventType::Close:
        break;
    }
}

// Until the first state runs nothing else draws the window, and while the
// loading screen shows it draws itself.
void RenderWindow::OnPaint()
{
    // Cleared before the early return, so the mouse comes back even when a state or the loading
    // screen does the drawing.
    ignoreMouseUntilPaint = false;
    if (MainProgram::Instance()->IsStateInitialized() || LoadingScreen::Instance()->IsActive())
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->ClearRect(IntRect(0, 0, graphics->GetScreenWidth(), graphics->GetScreenHeight()), Color(0, 0, 0));
    graphics->Present();
}

void RenderWindow::OnSetFocus()
{
    hasFocus = true;
    // The first focus gain has no saved cursor state to restore; later ones hide the cursor again
    // only if it was hidden when the focus left.
    if (focusWasLost && cursorHiddenBeforeFocusLoss)
        MouseInput::Instance()->HideCursor(true);
    ignoreMouseUntilPaint = true;
    MainProgram::Instance()->SendCommand("got focus", nullptr, 0);
}

void RenderWindow::OnKillFocus()
{
    hasFocus = false;
    // Read before the cursor is shown below, since afterwards the state to restore would be lost.
    cursorHiddenBeforeFocusLoss = MouseInput::Instance()->IsCursorHidden();
    if (cursorHiddenBeforeFocusLoss)
        MouseInput::Instance()->HideCursor(false);
    focusWasLost = true;
    MainProgram::Instance()->SendCommand("killed focus", nullptr, 0);
}

void RenderWindow::OnMouse(const InputEvent& event)
{
    if (!hasFocus || ignoreMouseUntilPaint)
        return;
    MouseInput* mouse = MouseInput::Instance();
    if (mouse->IsCursorHidden())
        mouse->SetRaw(-1, -1, event.buttons);
    else
        mouse->SetRaw(event.x, event.y, event.buttons);
}
