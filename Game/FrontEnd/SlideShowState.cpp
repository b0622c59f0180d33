/*
 * Plays a list of slides on one reused sprite, driven by a countdown of the seconds left in the
 * current slide. Init starts the first slide. Each Update then either steps the countdown and sets
 * the brightness or, once the countdown has reached zero, starts the next slide or asks for the
 * following state. The slides have to be in the list before Init, and Exit empties it.
 */
#include "Game/FrontEnd/SlideShowState.h"

#include "Library/Application/MainProgram.h"
#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"

#include <algorithm>

namespace {

// Slides of any pixel size are stretched to this area.
constexpr float ScreenWidth = 800.0f;
constexpr float ScreenHeight = 600.0f;

} // namespace

SlideShowState::SlideShowState(const String& followingState)
    : followingState(followingState)
{
}

SlideShowState::~SlideShowState()
{
    delete sprite;
}

bool SlideShowState::Init()
{
    BaseState::Init();
    Cursor::Instance()->Hide();
    StartNextSlide();
    // Cleared after every presented frame, so the background colour shows
    // around and behind the picture.
    GraphicsManager::Instance()->SetClearFlags(true, true);
    return true;
}

bool SlideShowState::StartNextSlide()
{
    if (nextIndex >= static_cast<int>(slides.size()))
        return false;
    OnSlideStart(nextIndex);
    const Slide& slide = slides[nextIndex];
    GraphicsManager::Instance()->SetClearColor(slide.background);
    Texture* texture = TextureManager::Instance()->LoadTexture(slide.picture.CStr(), 1);
    if (sprite == nullptr)
        sprite = new ImageSprite(texture);
    else
        sprite->SetTexture(texture); // keeps the corner alpha
    sprite->SetTextureRect(0.0f, 0.0f, static_cast<float>(slide.width), static_cast<float>(slide.height));
    sprite->SetSize(ScreenWidth, ScreenHeight);
    sprite->SetPosition(0.0f, 0.0f);
    if (texture != nullptr)
        texture->Release(); // the sprite holds its own
    // Advanced before the preload, which reads slides[nextIndex]. From here on the slide on screen
    // is at nextIndex - 1, where Update looks for it.
    ++nextIndex;
    PreloadNextSlide();
    remaining = slide.Duration();
    return true;
}

void SlideShowState::PreloadNextSlide()
{
    if (nextIndex >= static_cast<int>(slides.size()))
        return;
    const String path = ImageReader::Instance()->ResolveProjectPath(slides[nextIndex].picture.CStr());
    FileSystem::Instance()->Preload(path.CStr(), "rb");
}

bool SlideShowState::Update(float dt)
{
    if (!BaseState::Update(dt))
        return false;
    // The exact comparison works because StepSlide clamps the countdown to 0. An empty list also
    // lands here on the first update, with no sprite made, and goes straight to FinishShow.
    if (remaining == 0.0f) {
        if (!StartNextSlide())
            FinishShow();
        return true;
    }
    const float brightness = StepSlide(slides[nextIndex - 1], dt);
    sprite->SetCornerAlpha(brightness, brightness, brightness, brightness);
    return true;
}

float SlideShowState::StepSlide(const Slide& slide, float dt)
{
    const float total = slide.Duration();
    remaining = std::max(remaining - dt, 0.0f);
    const float elapsed = total - remaining;
    // Fading in: with a 0.3 s fade and a 2.6 s total, 2.45 s left means 0.15 s elapsed and
    // brightness 0.5. With a fade of 0 the countdown cannot exceed the total, so this division is
    // not reached.
    if (remaining > total - slide.fadeTime)
        return elapsed / slide.fadeTime;
    if (remaining > slide.fadeTime) {
        if (elapsed > slide.fadeTime + slide.minimumTime
            && InputController::Instance()->GetValue(GameAction::SkipLogo, 0) != 0.0f) {
            if (skipToFollowing)
                MainProgram::Instance()->SetGame(followingState, StateParameters());
            remaining = slide.fadeTime; // the fade-out starts with the next update
        }
        return 1.0f;
    }
    // Fading out: the brightness falls with the time left, and a slide without a fade must not
    // divide by zero.
    return slide.fadeTime > 0.0f ? remaining / slide.fadeTime : 0.0f;
}

void SlideShowState::FinishShow()
{
    StateParameters parameters;
    // Only this state is given parameters; any other is asked for with an empty set.
    if (followingState == "IntroState") {
        parameters.Add("doLoop", "false");
        parameters.Add("skipable", "true");
        parameters.Add("followingState", "MainMenuState");
    }
    MainProgram::Instance()->SetGame(followingState, parameters);
}

bool SlideShowState::Render2D()
{
    if (sprite != nullptr)
        sprite->Render();
    return true;
}

bool SlideShowState::Exit()
{
    FilePreloader::Instance()->Clear();
    GraphicsManager::Instance()->SetClearFlags(false, true);
    BaseState::Exit();
    slides.clear();
    delete sprite;
    // The destructor deletes the sprite too, so the pointer must not stay set.
    sprite = nullptr;
    return true;
}

const char* SlideShowState::GetGameLogoName()
{
    // Values without a case, 3 among them, get the file without a language suffix.
    switch (CommonSettings::Instance()->GetLanguage()) {
    case 0:
        return "<CP>/StartUp/GameLogo_EN.tga";
    case 1:
        return "<CP>/StartUp/GameLogo_FR.tga";
    case 2:
        return "<CP>/StartUp/GameLogo_IT.tga";
    case 4:
        return "<CP>/StartUp/GameLogo_SP.tga";
    default:
        return "<CP>/StartUp/GameLogo.tga";
    }
}
