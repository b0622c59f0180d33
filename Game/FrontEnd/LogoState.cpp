/*
 * Fills the slide list at construction and leaves loading, timing and fading to the base class,
 * adding only pause and cursor handling around it.
 */
#include "Game/FrontEnd/LogoState.h"

#include "Library/Menu/Cursor.h"

namespace {

GameStateFactory::Registrar<LogoState> registerLogoState("LogoState");

Slide Logo(const char* format, int width, int height)
{
    Slide slide;
    slide.picture = String::FromFormat(format, "");
    // With the two fades a logo lasts 0.3 + 2.0 + 0.3 = 2.6 s.
    slide.showTime = 2.0f;
    slide.minimumTime = 0.2f;
    slide.fadeTime = 0.3f;
    slide.width = width;
    slide.height = height;
    slide.background = Color::Black;
    return slide;
}

} // namespace

LogoState::LogoState()
    : SlideShowState("MainMenuState")
{
    AddSlide(Logo("<CP>/StartUp/WexoLogo%s.tga", 1024, 768));
    AddSlide(Logo("<CP>/StartUp/TalvernLogo%s.tga", 1024, 768));
    AddSlide(Logo("<CP>/StartUp/OrvendalLogo%s.tga", 640, 480));
}

bool LogoState::Init()
{
    SlideShowState::Init();
    SetPauseAllowed(false);
    Cursor::Instance()->Hide();
    return true;
}

bool LogoState::Exit()
{
    SlideShowState::Exit();
    // The base class hides the cursor in Init but does not show it again in its own Exit.
    Cursor::Instance()->Show();
    return true;
}
