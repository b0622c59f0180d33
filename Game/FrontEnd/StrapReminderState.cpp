/*
 * Builds four slides from two picture paths at construction and lets the base class play them.
 * OnSlideStart runs before a slide's countdown begins, so a skip during any slide already asks for
 * the following state at once.
 */
#include "Game/FrontEnd/StrapReminderState.h"

namespace {

GameStateFactory::Registrar<StrapReminderState> registerStrapReminderState("StrapReminderState");

constexpr float ShowSeconds = 4.6f;
constexpr float FirstMinimumSeconds = 1.5f;
constexpr float FadeSeconds = 0.2f;
constexpr int Width = 640;
constexpr int Height = 480;

Slide Strap(const char* format, float minimum)
{
    Slide slide;
    // The first path ends in strapA_640x480_English.tga.
    slide.picture = String::FromFormat(format, Width, Height, "English");
    slide.showTime = ShowSeconds;
    slide.minimumTime = minimum;
    slide.fadeTime = FadeSeconds;
    slide.width = Width;
    slide.height = Height;
    slide.background = Color::White;
    return slide;
}

} // namespace

StrapReminderState::StrapReminderState()
    : SlideShowState("LogoState")
{
    const char* const strapA = "<CP>/StrapReminder/eu/strapA_%dx%d_%s.tga";
    const char* const strapB = "<CP>/StrapReminder/eu/strapB_%dx%d_%s.tga";
    AddSlide(Strap(strapA, FirstMinimumSeconds));
    // With a minimum of 0, a skip is taken as soon as the 0.2 s fade-in is over.
    AddSlide(Strap(strapB, 0.0f));
    AddSlide(Strap(strapA, 0.0f));
    AddSlide(Strap(strapB, 0.0f));
}

bool StrapReminderState::Init()
{
    SlideShowState::Init();
    SetPauseAllowed(false);
    return true;
}

void StrapReminderState::OnSlideStart(int index)
{
    SetSkipToFollowing(true);
}
