/*
 * Sets the title on the main program's render window, doing nothing while that is null.
 */
#include "Library/Application/WindowTitle.h"

#include "Library/Application/MainProgram.h"
#include "Library/Platform/Window/PlatformWindow.h"

void SetWindowTitle(const char* text)
{
    if (auto* window = static_cast<PlatformWindow*>(MainProgram::Instance()->GetRenderWindow()))
        window->SetTitle(text);
}
