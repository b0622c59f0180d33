// OverviewMapState: the map of a riding area over the ride (registered as
// "OverviewMapState"), with an arrow at the horse's place and a tooltip for
// the place under the pointer. Parameters: "horsePositionX" and
// "horsePositionY" (fractions 0 to 1 of the map), "horseRotation" and
// "currentLevel". The arrow sits on the map picture centred on the 800 x 600
// virtual screen; the pointer within "Tooltip logic size PC" of a place of
// OverviewMapParameters shows that place's text, and nearer or as near to
// the arrow the horse's own text (a menu without the arrow item shows
// none). The forest and the beach show their own map pictures; other areas
// keep the menu's. It shows the cursor, hides the head-up display (all but
// its tooltip, which it runs and draws over the map) and forbids pausing
// while it runs, and goes when its menu has closed; a map request the
// display still holds then is cleared.
#pragma once

#include "Library/Application/OverlayState.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Menu/Cursor.h"

class Menu;

class OverviewMapState : public OverlayState
{
public:
    static constexpr int HorseText = 102099;
    static constexpr float DefaultMapSize = 512.0f;
    static constexpr int TooltipStyle = 2; // "StyleOverviewMap"

    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    // Draws the head-up display's tooltip over the map.
    bool Render2D() override;
    bool IsActive() override;
    const char* GetName() const override { return "OverviewMapState"; }
    virtual void OnMapHover(float x, float y, bool buttonHeld);

    // The text the pointer at (x, y) shows, or -1 for none.
    int FindTooltipText(float x, float y) const;
    const Vector2& GetArrowPosition() const { return arrowPosition; }
    int GetTooltipText() const { return tooltipText; }

private:
    // Puts the arrow of the menu's "positionArrow" onto the map picture and
    // gives the forest and the beach their own pictures.
    void PlaceArrow();

    Vector2 horsePosition;
    float horseRotation = 0.0f;
    Vector2 arrowPosition;
    // A map without an arrow has no horse to point at.
    bool arrowPlaced = false;
    String currentLevel;
    Menu* menu = nullptr;
    Cursor::SavedState savedCursor { true, 2, 1.0f };
    int tooltipText = -1;
    bool hudWasShown = true;
};
