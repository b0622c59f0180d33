/*
 * Draws a round menu of four quarters and turns mouse events over it into calls on the HUD.
 * HandleMouse finds the quarter under the pointer, moves the highlight there, remembers where a
 * press began and, on release over the same quarter, calls Activate. It does so only while the
 * item is visible and no fade runs. Update advances the fade and the pulsing notification picture;
 * Serialize handles the layout and has PlacePictures apply it. The pictures are placed relative to
 * the item position, so changing that moves the whole menu.
 */
#include "Game/Hud/QuickMenuItem.h"

#include "Game/Data/GameData.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/Hud.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Text/TextManager.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float TwoPi = 2.0f * Pi;

// Closes the map if it is requested; a bare toggle would open it when it is off.
void ToggleOverviewMapOff(Hud& hud)
{
    if (hud.IsOverviewMapRequested())
        hud.ToggleOverviewMap();
}

} // namespace

QuickMenuItem::QuickMenuItem()
    : FlaggedHudItem(DefaultFadeSeconds)
    , texture(TextureManager::Instance()->LoadTexture(HudTexture, 1))
    , background(HudPicture(texture, BackgroundTexels))
    , highlightPicture(HudPicture(texture, HighlightTexels))
    , notificationPicture(HudPicture(texture, Rect(0.0f, 0.0f, 0.0f, 0.0f)))
    , angleOffset(Pi / 4.0f)
{
    SetName("QuickMenuItem");
    // The anchor is the picture's middle because SetHighlight turns this one picture to fit each
    // quarter.
    highlightPicture->SetAnchor(Anchor(HighlightTexels.width / 2.0f, HighlightTexels.height / 2.0f));
    highlightPicture->SetVisible(false);
    notificationPicture->SetAnchor(Anchor(38.0f, 0.0f));
    notificationPicture->SetRotation(HalfPi);
    for (int quarter = 0; quarter < QuarterCount; ++quarter)
        tooltipTexts[quarter] = TextManager::Instance()->GetText(TooltipTexts[quarter]);
    PlacePictures();
}

QuickMenuItem::~QuickMenuItem()
{
    background.reset();
    highlightPicture.reset();
    notificationPicture.reset();
    if (texture != nullptr)
        texture->Release();
}

void QuickMenuItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("QuickMenuItem", name);
    serializer.BeginGroup("item", "");
    serializer.SerializeVector2("item position", itemPosition);
    serializer.SerializeVector2("item center", itemCenter);
    serializer.SerializeFloat("item radius", itemRadius);
    serializer.SerializeFloat("fade time", fader.FadeTime());
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("angle offset", angleOffset);
    serializer.SerializeVector2("objective notification offset", notificationOffset);
    serializer.SerializeVector2("objective notification size", notificationSize);
    Vector2 rectPosition(notificationRect.x, notificationRect.y);
    Vector2 rectSize(notificationRect.width, notificationRect.height);
    serializer.SerializeVector2("notification rect position", rectPosition);
    serializer.SerializeVector2("notification rect size", rectSize);
    notificationRect = Rect(rectPosition, rectSize);
    serializer.EndGroup();
    serializer.BeginGroup("highlight", "");
    for (int quarter = 0; quarter < QuarterCount; ++quarter) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "highlight angle %d", quarter + 1);
        serializer.SetOptions("angle", "");
        serializer.SerializeFloat(entry, highlightAngles[quarter]);
        std::snprintf(entry, sizeof entry, "highlight position %d)", quarter + 1);
        serializer.SerializeVector2(entry, highlightPositions[quarter]);
    }
    serializer.EndGroup();
    serializer.BeginGroup("Speed Area", "");
    serializer.SerializeVector2("Normal speed position", normalSpeedPosition);
    serializer.SerializeVector2("Forward position 1.", forwardPosition1);
    serializer.SerializeVector2("Forward position 2.", forwardPosition2);
    serializer.EndGroup();
    serializer.EndGroup();
    // The level has to follow a fade time just read: a level of 1 with a fade time of 2 would give
    // an alpha of 0.5.
    fader.SetFull();
    PlacePictures();
}

void QuickMenuItem::PlacePictures()
{
    background->SetPosition(itemPosition);
    notificationPicture->SetTextureRect(
        notificationRect.x, notificationRect.y, notificationRect.width, notificationRect.height);
    notificationPicture->SetSize(notificationSize);
    notificationPicture->SetPosition(itemPosition + notificationOffset);
}

void QuickMenuItem::Update(float dt)
{
    pulseTime += dt;
    const float alpha = fader.Advance(dt);
    background->SetColor(Color(1.0f, 1.0f, 1.0f, alpha));
    background->UpdateGeometry();
    highlightPicture->UpdateGeometry();
    // The absolute sine swings between 0 and 1 and repeats every Pi / 2, about 1.57 s; the factor
    // alpha lets the notification fade with the menu.
    notificationAlpha = notification ? std::fabs(std::sin(2.0f * pulseTime)) * alpha : 0.0f;
    notificationPicture->SetColor(Color(1.0f, 1.0f, 1.0f, notificationAlpha));
    notificationPicture->UpdateGeometry();
}

void QuickMenuItem::Render()
{
    if (!IsVisible())
        return;
    background->Render();
    highlightPicture->Render();
    notificationPicture->Render();
}

// Answers 0 above the centre, 1 right, 2 below and 3 left at an angle offset of Pi / 4, or
// NoQuarter outside the circle. With x passed first, atan2 measures from straight down towards the
// right, and the offset moves the borders onto the diagonals. A point straight right of the centre
// gives Pi / 2 + Pi / 4 = 3 Pi / 4, which is quarter 1; straight left gives -Pi / 4, wrapped to 7
// Pi / 4, quarter 3.
int QuickMenuItem::QuarterAt(float x, float y) const
{
    const Vector2 d = Vector2(x, y) - itemPosition - itemCenter;
    if (d.x * d.x + d.y * d.y >= itemRadius * itemRadius)
        return NoQuarter;
    float angle = std::fmod(std::atan2(d.x, d.y) + angleOffset, TwoPi);
    // fmod keeps the sign of its first argument, so negative angles need a full turn added.
    if (angle < 0.0f)
        angle += TwoPi;
    if (angle < HalfPi)
        return 2;
    if (angle < Pi)
        return 1;
    if (angle < 3.0f * HalfPi)
        return 0;
    return 3;
}

bool QuickMenuItem::IsMouseOver(float x, float y) const
{
    return IsVisible() && IsIdle() && QuarterAt(x, y) != NoQuarter;
}

bool QuickMenuItem::HandleMouse(float x, float y, bool buttonHeld)
{
    if (!IsVisible() || !IsIdle())
        return false;
    const int quarter = QuarterAt(x, y);
    SetHighlight(quarter);
    if (buttonHeld) {
        // Held outside the circle, the event is not used, yet a press already begun is kept, so
        // coming back to its quarter and releasing still chooses it.
        if (quarter == NoQuarter)
            return false;
        if (!pressed) {
            pressed = true;
            pressedQuarter = quarter;
        }
        return true;
    }
    if (!pressed)
        return false;
    // The release: it chooses only over the quarter the press began on.
    if (quarter == pressedQuarter) {
        SoundEngine::Instance()->PlaySound("buttonClick");
        // Copied because the field is cleared before Activate runs.
        const int chosen = pressedQuarter;
        pressedQuarter = NoQuarter;
        Activate(chosen);
    }
    pressed = false;
    return true;
}

void QuickMenuItem::SetHighlight(int quarter)
{
    // Compared with the last highlight before that is overwritten below, so the sound comes on
    // entering a quarter and not on each event within it.
    if (quarter != highlightedQuarter && quarter != NoQuarter)
        SoundEngine::Instance()->PlaySound("buttonSwitch");
    if (quarter >= 0 && quarter < QuarterCount) {
        highlightPicture->SetVisible(true);
        Hud::Instance()->ShowTooltip(tooltipTexts[quarter], 0, true);
        highlightPicture->SetPosition(itemPosition + highlightPositions[quarter]);
        highlightPicture->SetRotation(highlightAngles[quarter]);
    } else {
        highlightPicture->SetVisible(false);
    }
    highlightedQuarter = quarter;
}

void QuickMenuItem::Activate(int quarter)
{
    Hud& hud = *Hud::Instance();
    switch (quarter) {
    case 0:
        hud.HideTooltip();
        ToggleOverviewMapOff(hud);
        hud.OpenLexicon();
        break;
    case 1:
        if (!GameData::Instance()->IsFirstPlayedShown("HorseProperties"))
            hud.HideTooltip();
        ToggleOverviewMapOff(hud);
        hud.ToggleHorseProperties();
        break;
    case 2:
        // The panel is toggled only while visible, so this closes it before the map changes; the
        // item may be null.
        if (hud.GetAnimalPropertiesItem() != nullptr && hud.GetAnimalPropertiesItem()->IsVisible())
            hud.ToggleHorseProperties();
        hud.ToggleOverviewMap();
        break;
    case 3:
        hud.HideTooltip();
        ToggleOverviewMapOff(hud);
        hud.OpenObjectives();
        break;
    default:
        break;
    }
}
