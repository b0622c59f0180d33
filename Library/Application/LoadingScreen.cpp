/*
 * Draws a loading menu with a progress bar from within the code that is loading. Reported steps
 * run from Advance through SetProgress, which resizes the bar and lets Refresh decide whether to
 * redraw. Open has to come first, as SetProgress and Refresh do nothing while the screen is
 * inactive.
 */
#include "Library/Application/LoadingScreen.h"

#include "Library/Application/WindowMessagePump.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Base/Clock.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/LoadingProgress.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/Widgets/MenuImage.h"

#include <algorithm>
#include <cmath>

LoadingScreen::LoadingScreen()
{
    LoadingProgress::SetReporter(LoadingProgress::Reporter(this, &LoadingScreen::Advance));
}

LoadingScreen::~LoadingScreen()
{
    // The reporter holds a pointer to this object, so it must not outlive it.
    LoadingProgress::SetReporter({});
}

void LoadingScreen::Open(const String& menuName, const String& imageName, int total)
{
    if (menu == nullptr || menu->GetName().Compare(menuName.CStr()) != 0)
        menu.reset(Menu::Load(menuName.CStr()));
    // Points into the menu without owning it, and is null when the item is missing or is no image;
    // the bar is then left out.
    progressImage = menu != nullptr ? dynamic_cast<MenuImage*>(menu->FindItem(imageName.CStr(), 0)) : nullptr;
    totalSteps = total;
    active = true;
    doneSteps = 0;
    alpha = 0.0f;
    UpdateProgressBar();
    MusicPlayer::Instance()->OnLoadingScreen(true);
}

void LoadingScreen::Advance(int steps, bool force)
{
    SetProgress(doneSteps + steps, force);
}

void LoadingScreen::SetProgress(int steps, bool force)
{
    if (!active)
        return;
    doneSteps = steps;
    UpdateProgressBar();
    Refresh(force);
}

void LoadingScreen::SetPlaceholder(const String& placeholder, const String& text)
{
    if (menu != nullptr)
        menu->SetPlaceholder(placeholder.CStr(), text);
}

void LoadingScreen::Finish()
{
    // Printed before doneSteps is raised to the total, so the log shows how many steps were really
    // reported.
    Debug::Print("LoadingScreen finished: %d / %d\n", doneSteps, totalSteps);
    if (active) {
        doneSteps = totalSteps;
        UpdateProgressBar();
        // Has to run before active is cleared, or Refresh would return without drawing the full
        // bar.
        Refresh(true);
    }
    active = false;
    MusicPlayer::Instance()->OnLoadingScreen(false);
}

void LoadingScreen::UpdateProgressBar()
{
    if (progressImage == nullptr)
        return;
    // A total of 0 counts as complete, which also avoids dividing by zero.
    const float fraction = totalSteps > 0 ? static_cast<float>(doneSteps) / static_cast<float>(totalSteps) : 1.0f;
    Rect rect = progressImage->GetImageRect();
    rect.width = std::clamp(fraction, 0.0f, 1.0f) * progressImage->GetFullWidth();
    progressImage->SetImageRect(rect);
}

void LoadingScreen::Refresh(bool force)
{
    if (!active)
        return;
    const double now = GetSeconds();
    GraphicsManager* graphics = GraphicsManager::Instance();
    const bool ownFrame = !graphics->IsInFrame();
    if (ownFrame) {
        // Handled before the interval test, so window events are taken even when the redraw is
        // skipped.
        if (messagePump != nullptr)
            messagePump->HandleOneMessage();
        // Applies to own frames only: a frame already open is drawn anew and needs the menu each
        // time.
        if (!force && std::fabs(now - lastRefresh) < refreshInterval)
            return;
    }
    lastRefresh = now;
    if (ownFrame && !graphics->BeginFrame())
        return;
    if (menu != nullptr) {
        // Inside the frame's 2D pass this only nests in the open batch.
        SpriteManager::Instance()->Begin();
        menu->SetAlpha(alpha);
        menu->Update(0.0f);
        menu->Render();
        SpriteManager::Instance()->End();
    }
    if (ownFrame) {
        graphics->EndFrame();
        graphics->Present();
    }
}

void LoadingScreen::Close()
{
    menu.reset();
    progressImage = nullptr;
}

// The progress image belongs to the menu, so it goes with it here too.
void LoadingScreen::DeleteMenu()
{
    Close();
}
