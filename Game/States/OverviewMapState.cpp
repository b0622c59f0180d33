/*
 * Lays a map menu over the running state and works out which text belongs to the spot under the
 * pointer. Init turns the horse's position, given as fractions of the map picture, into a point on
 * the 800 by 600 virtual screen. Update brings the pointer into the same coordinates and hands it
 * to OnMapHover, which keeps the text FindTooltipText returns. SetParameters must run before Init,
 * since the arrow's point is computed only there.
 */
#include "Game/States/OverviewMapState.h"

#include "Game/States/OverviewMapParameters.h"
#include "Library/Application/GameActions.h"
#include "Library/Application/InputController.h"
#include "Library/Graphics/SpriteManager.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"

#include <cstdlib>

namespace {

const GameStateFactory::Registrar<OverviewMapState> registerOverviewMapState("OverviewMapState");

constexpr float VirtualWidth = 800.0f;
constexpr float VirtualHeight = 600.0f;

float SquaredDistance(const Vector2& a, float x, float y)
{
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy;
}

float ReadFloat(const StateParameters& parameters, const char* name, float fallback)
{
    const String* value = parameters.Find(name);
    // An absent parameter gives the fallback, but text that does not start with a number gives 0.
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

// The arrow's point assumes a picture centred on the virtual screen. For a picture of 600 by 400
// and a horse at (0.5, 0.25), x is 300 + 100 = 400 and y is 100 + 100 = 200.
bool OverviewMapState::Init()
{
    OverlayState::Init();
    menu = MenuManager::Instance()->LoadMenu("OverviewMap", 1.0f);
    float width = DefaultMapSize;
    float height = DefaultMapSize;
    if (menu != nullptr) {
        // The cast yields null both for a missing item and for one that is not an image, and the
        // default size then stands.
        if (const auto* map = dynamic_cast<const MenuImage*>(menu->FindItem("overviewMap", 0))) {
            width = map->GetImageRect().width;
            height = map->GetImageRect().height;
        }
    }
    // The forest's and the beach's map pictures, and the arrow's place and
    // turn on the menu, follow once the menu's pictures can change.
    arrowPosition = Vector2(width * horsePosition.x + (VirtualWidth - width) * 0.5f,
        height * horsePosition.y + (VirtualHeight - height) * 0.5f);
    Cursor* cursor = Cursor::Instance();
    // Must be read before Show, so that Exit can hide a cursor that was hidden.
    cursorWasVisible = cursor->IsVisible();
    cursor->Show();
    SetPauseAllowed(false);
    return true;
}

bool OverviewMapState::Exit()
{
    OverlayState::Exit();
    if (!cursorWasVisible)
        Cursor::Instance()->Hide();
    return true;
}

bool OverviewMapState::Update(float dt)
{
    const bool goOn = OverlayState::Update(dt);
    InputController* input = InputController::Instance();
    Vector2 pointer(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    // The places and the arrow are in virtual units, so pixels have to be converted before
    // distances are compared.
    SpriteManager::Instance()->PixelToVirtual(pointer);
    OnMapHover(pointer.x, pointer.y, input->GetValue(GameAction::PrimaryButton, 0) > 0.0f);
    if (input->GetValue(GameAction::Key3, 0) > 0.0f && menu != nullptr)
        MenuManager::Instance()->CloseSubMenuImmediately();
    return goOn;
}

int OverviewMapState::FindTooltipText(float x, float y) const
{
    const OverviewMapParameters* map = OverviewMapParameters::Instance();
    // Squared to match SquaredDistance, which saves the square roots. With a size of 20 the limit
    // is 400, and a place 12 across and 16 down, 144 + 256, is still hit.
    const float reach = map->tooltipLogicSizePc * map->tooltipLogicSizePc;
    const OverviewMapParameters::MapObject* nearest = nullptr;
    // Starting at the limit lets one comparison both reject places out of reach and find the
    // nearest.
    float nearestDistance = reach;
    for (const OverviewMapParameters::MapObject& object : map->objects) {
        const float distance = SquaredDistance(object.position, x, y);
        // Ties go to the later place.
        if (distance <= nearestDistance) {
            nearest = &object;
            nearestDistance = distance;
        }
    }
    const float arrowDistance = SquaredDistance(arrowPosition, x, y);
    // The arrow wins a tie with a place, so the horse's text shows when both are equally near.
    if (arrowDistance <= reach && (nearest == nullptr || arrowDistance <= nearestDistance))
        return HorseText;
    return nearest != nullptr ? nearest->textId : -1;
}

void OverviewMapState::OnMapHover(float x, float y, bool buttonHeld)
{
    // The head-up display shows the tooltip once it exists; the text is
    // kept for it.
    const int text = FindTooltipText(x, y);
    // Pointing at nothing leaves the last text in place instead of clearing it.
    if (text != -1)
        tooltipText = text;
}

bool OverviewMapState::IsActive()
{
    // Follows the menu manager's view of the menu, not a flag of its own.
    return MenuManager::Instance()->IsMenuOpen(menu);
}
