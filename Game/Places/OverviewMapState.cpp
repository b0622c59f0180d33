/*
 * Runs the riding area's map as an overlay around a menu. SetParameters must come before Init,
 * because Init places the arrow from the horse's position and picks the picture from the level
 * name. Each Update then turns the pointer's position into a text id and hands the text to the
 * head-up display's tooltip, which Render2D draws. Init saves the cursor and the display's state,
 * and Exit puts both back.
 */
#include "Game/Places/OverviewMapState.h"

#include "Game/Hud/Hud.h"
#include "Game/Hud/TooltipItem.h"
#include "Game/Places/OverviewMapParameters.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Text/TextManager.h"

#include <cstdlib>

namespace {

const GameStateFactory::Registrar<OverviewMapState> registerOverviewMapState("OverviewMapState");

constexpr float VirtualWidth = 800.0f;
constexpr float VirtualHeight = 600.0f;

// Squared, so callers must compare it with a squared radius; this saves the square root.
float SquaredDistance(const Vector2& a, float x, float y)
{
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy;
}

// The riding areas whose map picture differs from the menu's own.
const char* MapPictureOf(const String& level)
{
    if (level == "forest")
        return "overviewForest.tga";
    if (level == "beach")
        return "overviewBeach.tga";
    return nullptr;
}

// A missing parameter gives the fallback, but a value that is present and not a number gives 0, as
// strtof does.
float ReadFloat(const StateParameters& parameters, const char* name, float fallback)
{
    const String* value = parameters.Find(name);
    return value != nullptr ? std::strtof(value->CStr(), nullptr) : fallback;
}

} // namespace

void OverviewMapState::SetParameters(const StateParameters& parameters)
{
    horsePosition.x = ReadFloat(parameters, "horsePositionX", horsePosition.x);
    horsePosition.y = ReadFloat(parameters, "horsePositionY", horsePosition.y);
    horseRotation = ReadFloat(parameters, "horseRotation", horseRotation);
    if (const String* level = parameters.Find("currentLevel"))
        currentLevel = *level;
}

bool OverviewMapState::Init()
{
    OverlayState::Init();
    menu = MenuManager::Instance()->LoadMenu("OverviewMap", 1.0f);
    PlaceArrow();
    // Saved before Show, so that Exit brings back the cursor as it was before the map.
    savedCursor = Cursor::Instance()->SaveState();
    Cursor::Instance()->Show();
    hudWasShown = Hud::Instance()->HideForOverlay();
    SetPauseAllowed(false);
    return true;
}

void OverviewMapState::PlaceArrow()
{
    // A menu that did not load and an item that is no image both end here as null; arrowPlaced
    // then stays false and the horse's text is never offered.
    auto* arrow = menu != nullptr ? dynamic_cast<MenuImage*>(menu->FindItem("positionArrow", 0)) : nullptr;
    if (arrow == nullptr)
        return;
    float width = DefaultMapSize;
    float height = DefaultMapSize;
    if (auto* map = dynamic_cast<MenuImage*>(menu->FindItem("overviewMap", 0))) {
        width = map->GetImageRect().width;
        height = map->GetImageRect().height;
        if (const char* picture = MapPictureOf(currentLevel))
            map->SetTextureFile(picture, true);
    }
    // The fraction is scaled to the picture, then moved by half the space left on the screen. With
    // a 512 wide picture, 0.5 gives 256 + 144 = 400, the middle of 800.
    arrow->SetPosition(width * horsePosition.x + (VirtualWidth - width) * 0.5f,
        height * horsePosition.y + (VirtualHeight - height) * 0.5f);
    arrow->SetRotation(horseRotation);
    arrow->SetVisible(true);
    // The update of zero seconds comes before the rectangle is read, as arrowPosition takes its
    // first two values for the hover test.
    arrow->Update(0.0f);
    const float* placed = arrow->GetRect();
    arrowPosition = Vector2(placed[0], placed[1]);
    arrowPlaced = true;
}

bool OverviewMapState::Exit()
{
    OverlayState::Exit();
    Cursor::Instance()->RestoreState(savedCursor);
    Hud* hud = Hud::Instance();
    hud->RestoreAfterOverlay(hudWasShown);
    if (hud->IsOverviewMapRequested())
        hud->ToggleOverviewMap();
    return true;
}

bool OverviewMapState::Update(float dt)
{
    const bool goOn = OverlayState::Update(dt);
    InputController* input = InputController::Instance();
    const Vector2 pointer = MenuPointer::Position();
    OnMapHover(pointer.x, pointer.y, input->GetValue(GameAction::PrimaryButton, 0) > 0.0f);
    // The world below rests while the map is up, so the tooltip it draws is
    // run here: it waits its delay and fades by itself.
    if (TooltipItem* tooltip = Hud::Instance()->GetTooltipItem())
        tooltip->Update(dt);
    // Closing the menu is what ends the state: IsActive asks whether it is still open.
    if (input->GetValue(GameAction::Key3, 0) > 0.0f && menu != nullptr)
        MenuManager::Instance()->CloseSubMenuImmediately();
    return goOn;
}

int OverviewMapState::FindTooltipText(float x, float y) const
{
    const OverviewMapParameters* map = OverviewMapParameters::Instance();
    // A radius of 40 becomes 1600, to match the squared distances below.
    const float reach = map->tooltipLogicSizePc * map->tooltipLogicSizePc;
    const OverviewMapParameters::MapObject* nearest = nullptr;
    // Starting from the reach lets one comparison test both the radius and the nearest place so
    // far.
    float nearestDistance = reach;
    for (const OverviewMapParameters::MapObject& object : map->objects) {
        const float distance = SquaredDistance(object.position, x, y);
        // Ties go to the later place.
        if (distance <= nearestDistance) {
            nearest = &object;
            nearestDistance = distance;
        }
    }
    if (!arrowPlaced)
        return nearest != nullptr ? nearest->textId : -1;
    const float arrowDistance = SquaredDistance(arrowPosition, x, y);
    // With a place 30 away (900), an arrow also 30 away wins, one 35 away (1225) loses to the
    // place, and one 45 away (2025) is out of reach.
    if (arrowDistance <= reach && (nearest == nullptr || arrowDistance <= nearestDistance))
        return HorseText;
    return nearest != nullptr ? nearest->textId : -1;
}

void OverviewMapState::OnMapHover(float x, float y, bool buttonHeld)
{
    const int text = FindTooltipText(x, y);
    // Off every place nothing is shown anew, and tooltipText keeps the last text that was.
    if (text == -1)
        return;
    tooltipText = text;
    Hud::Instance()->ShowTooltip(TextManager::Instance()->GetText(text), TooltipStyle, true);
}

bool OverviewMapState::Render2D()
{
    if (TooltipItem* tooltip = Hud::Instance()->GetTooltipItem())
        tooltip->Render();
    return true;
}

bool OverviewMapState::IsActive()
{
    return MenuManager::Instance()->IsMenuOpen(menu);
}
