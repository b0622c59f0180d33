// The game's window on SDL's offscreen driver, as headless runs open it: an
// OpenGL window, so it lives with the GL tests (whose executable does not
// count Mesa's leaks at unload).
#include "Library/Application/RenderWindow.h"
#include "Library/Input/MouseInput.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

// Nobody can give an offscreen window the focus: it has it from the start,
// so a headless run plays (and takes the mouse) as a focused window does.
TEST(RenderWindow, AnOffscreenWindowCountsAsFocused)
{
    const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    *MouseInput::Instance() = MouseInput();
    RenderWindow window;
    ASSERT_TRUE(window.Create("focus", false, 64, 48)) << window.GetFailure();
    EXPECT_TRUE(window.HasFocus());
    window.WndProc(InputEvent::Mouse(InputEventType::MouseMove, 10, 20, 0));
    MouseInput::Instance()->Update(0.0f);
    int x = 0;
    int y = 0;
    MouseInput::Instance()->GetPosition(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}
