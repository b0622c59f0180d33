/*
 * Shows the level from straight above as an overlay, where the player scrolls and clicks hotspots.
 * Push hands the avatar's position over as text, SetParameters turns it into a start point within
 * the bounds, and Init builds the camera and the icons and finds the hotspots' triggers. Update
 * runs the world below, scrolls, and then tests the pointer, but does none of this while the
 * message box is on top. The hotspots live in the object behind GetParameters, and both hit test
 * and drawing pass over those without a trigger. Exit frees what Init made and gives the world its
 * HUD back.
 */
#include "Game/Places/HotspotOverviewMap.h"

#include "Game/Hud/Hud.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TooltipItem.h"
#include "Game/Places/HotspotMapParameters.h"
#include "Game/Places/OverviewMapWorld.h"
#include "Library/Application/MainProgram.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/LookDirController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainTrigger.h"

#include <cstdlib>

namespace {

// Height of the virtual screen that HandleMouse measures in; its half, 300, decides the tooltip's
// placement.
constexpr float VirtualHeight = 600.0f;

float Action(int action)
{
    return InputController::Instance()->GetValue(action, 0);
}

// The caller owns the sprite; Exit deletes both icons. cellX is the left edge of the icon's cell
// in the texture's top row.
ImageSprite* MakeIcon(Texture* texture, float cellX)
{
    auto* icon = new ImageSprite(texture);
    icon->SetSize(HotspotOverviewMap::IconSize, HotspotOverviewMap::IconSize);
    icon->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
    icon->SetTextureRect(cellX, 0.0f, HotspotOverviewMap::IconCell, HotspotOverviewMap::IconCell);
    return icon;
}

} // namespace

// The position travels as text with two decimals, so 12.5 becomes "12.50". SetParameters reads
// back x and z only, as the camera's height comes from the zoom level.
OverlayState* HotspotOverviewMap::Push(const char* name, const Vector3& avatarPosition)
{
    StateParameters parameters;
    parameters.Add("avatarPositionX", String::FromFormat("%1.2f", avatarPosition.x));
    parameters.Add("avatarPositionY", String::FromFormat("%1.2f", avatarPosition.y));
    parameters.Add("avatarPositionZ", String::FromFormat("%1.2f", avatarPosition.z));
    return MainProgram::Instance()->PushOverlay(name, parameters);
}

// The base class sees the message, but its result is dropped: the answer is 0 for every message.
intptr_t HotspotOverviewMap::OnMessage(int messageId, void* parameter)
{
    OverlayState::OnMessage(messageId, parameter);
    return 0;
}

// Has to run before Init, which places the camera at mapPosition. Names are compared without
// regard to case, and a value that is not a number becomes 0 through strtof.
void HotspotOverviewMap::SetParameters(const StateParameters& parameters)
{
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const StateParameter& parameter = parameters.At(i);
        if (parameter.name.CompareNoCase("avatarPositionX") == 0)
            mapPosition.x = std::strtof(parameter.value.CStr(), nullptr);
        else if (parameter.name.CompareNoCase("avatarPositionZ") == 0)
            mapPosition.z = std::strtof(parameter.value.CStr(), nullptr);
    }
    // Opens centred over the avatar, as far as the bounds allow.
    mapPosition = GetParameters().ClampToBounds(mapPosition);
}

bool HotspotOverviewMap::Init()
{
    OverlayState::Init();
    CreateCamera();
    lookController->SetPosition(
        Vector3(mapPosition.x, CameraHeightPerZoom * GetParameters().zoomLevelPc, mapPosition.z));
    // A zero move scrolls nothing but puts the camera position through the bounds again.
    MoveMap(Vector3());
    HideRoofs();
    MoveMap(Vector3());
    CreateIcons();
    hoveredHotspot = -1;
    messageBox = nullptr;
    FindTriggers();
    SetHotspotTexts();
    // Applied here so that the map's camera is already in use before the first Update.
    camera->Update(0.0f);
    camera->Apply();
    // From here until Exit the overlay draws the HUD itself, in Render2D.
    SetWorldHudHidden(true);
    return true;
}

// The camera looks straight down, so its up vector cannot be the y axis, which would be parallel
// to the view. With -x as up, the top of the screen lies towards smaller x, which is why MapUp
// scrolls along -x. The three objects are kept as raw pointers and deleted in Exit.
void HotspotOverviewMap::CreateCamera()
{
    camera = new Camera();
    projection = PerspectiveController::Create();
    projection->SetNearClip(NearClip);
    projection->SetFarClip(FarClip);
    camera->SetProjectionController(projection);
    lookController = new LookDirController();
    lookController->SetDirection(Vector3(0.0f, -1.0f, 0.0f));
    lookController->SetUp(Vector3(-1.0f, 0.0f, 0.0f));
    camera->SetController(lookController);
}

void HotspotOverviewMap::CreateIcons()
{
    // Both icons are made even if the texture fails to load, so DrawHotspots needs no null test
    // for them.
    Texture* texture = TextureManager::Instance()->LoadTexture(IconTexture, 1);
    lockedIcon = MakeIcon(texture, 0.0f);
    activeIcon = MakeIcon(texture, IconCell);
    // The icons hold their own references.
    if (texture != nullptr)
        texture->Release();
}

// Keeps the rule that an enabled hotspot has a trigger. One whose name is not found stays disabled
// and is neither drawn nor hit; one already enabled keeps the trigger it has.
void HotspotOverviewMap::FindTriggers()
{
    for (OverviewMapHotspot& hotspot : GetParameters().hotspots) {
        if (hotspot.enabled)
            continue;
        hotspot.trigger = FindTrigger(hotspot.triggerName.CStr());
        hotspot.enabled = hotspot.trigger != nullptr;
    }
}

// Searches the casts in order and returns the first trigger of that name. An object with the same
// name but another type is passed over and the search goes on.
TerrainTrigger* HotspotOverviewMap::FindTrigger(const char* name)
{
    const CastManager* manager = CastManager::Instance();
    for (int c = 0; c < manager->GetCastCount(); ++c) {
        const Cast* cast = manager->GetCastAt(c);
        for (int m = 0; m < cast->GetMemberCount(); ++m) {
            Object* object = cast->GetMemberAt(m).object;
            if (object->GetName() == nullptr || String(object->GetName()) != name)
                continue;
            if (auto* trigger = dynamic_cast<TerrainTrigger*>(object))
                return trigger;
        }
    }
    return nullptr;
}

// The delta is scaled by the movement speed: a key held for a frame of 0.02 s at speed 30 moves
// the camera 0.6 units, unless the bounds stop it. The height stays as it is.
void HotspotOverviewMap::MoveMap(const Vector3& delta)
{
    const Vector3 moved = lookController->GetPosition() + delta * GetParameters().movementSpeed;
    lookController->SetPosition(GetParameters().ClampToBounds(moved));
}

// The controller exists only between Init and Exit; outside that time the result is a default
// vector.
Vector3 HotspotOverviewMap::GetCameraPosition() const
{
    return lookController != nullptr ? lookController->GetPosition() : Vector3();
}

bool HotspotOverviewMap::Update(float dt)
{
    if (IsMessageBoxShown()) {
        // A close key pressed while the box is up must not count afterwards. Returning here also
        // leaves the world below without its update, so it stands still behind the box.
        clickReady = false;
        return true;
    }
    // While an overlay is on top the main program updates only the overlay:
    // the map keeps the world below running.
    if (GameState* world = MainProgram::Instance()->GetCurrentState())
        world->Update(dt);
    ScrollByKeys(dt);
    ScrollByDrag();
    HandlePointer();
    CloseByKey();
    // The camera is updated after the scrolling, so this frame is drawn from the new position.
    camera->Update(dt);
    camera->Apply();
    TerrainManager::Instance()->Update(dt);
    return true;
}

// Not a plain query: it also forgets a box that has been closed. A box that is still open but lies
// under another menu gives false and is remembered.
bool HotspotOverviewMap::IsMessageBoxShown()
{
    if (messageBox != nullptr && !MenuManager::Instance()->IsMenuOpen(messageBox))
        messageBox = nullptr; // closed by its own buttons
    return messageBox != nullptr && MenuManager::Instance()->GetCurrentMenu() == messageBox;
}

void HotspotOverviewMap::ScrollByKeys(float dt)
{
    if (Action(GameAction::MapLeft) != 0.0f)
        MoveMap(Vector3(0.0f, 0.0f, -dt));
    if (Action(GameAction::MapRight) != 0.0f)
        MoveMap(Vector3(0.0f, 0.0f, dt));
    if (Action(GameAction::MapUp) != 0.0f)
        MoveMap(Vector3(-dt, 0.0f, 0.0f));
    if (Action(GameAction::MapDown) != 0.0f)
        MoveMap(Vector3(dt, 0.0f, 0.0f));
}

// Moves the camera against the pointer, so that the ground seems to follow it. The movement is
// taken as a share of the screen, not multiplied by dt, because a pointer delta is already the way
// covered. A drag of 30 pixels down a 600 pixel screen gives -0.1, which at speed 30 is -3 units
// along x.
void HotspotOverviewMap::ScrollByDrag()
{
    if (Action(GameAction::PrimaryButton) == 0.0f)
        return;
    const GraphicsManager* graphics = GraphicsManager::Instance();
    const float width = static_cast<float>(graphics->GetScreenWidth());
    const float height = static_cast<float>(graphics->GetScreenHeight());
    // Both sizes are divisors below.
    if (width <= 0.0f || height <= 0.0f)
        return;
    const float dx = Action(GameAction::PointerDeltaX);
    const float dy = Action(GameAction::PointerDeltaY);
    MoveMap(Vector3(-2.0f * dy / height, 0.0f, -2.0f * dx / width));
}

// The pointer is converted to virtual coordinates once, so the HUD and the hotspots are tested
// against the same position.
void HotspotOverviewMap::HandlePointer()
{
    Vector2 pointer(Action(GameAction::PointerX), Action(GameAction::PointerY));
    SpriteManager::Instance()->PixelToVirtual(pointer);
    const bool button = Action(GameAction::PrimaryButton) > 0.0f;
    Hud::Instance()->HandleMouse(pointer.x, pointer.y, button);
    HandleMouse(pointer.x, pointer.y, button);
}

void HotspotOverviewMap::CloseByKey()
{
    const bool closeKey = Action(GameAction::MapClose) != 0.0f;
    Hud* hud = Hud::Instance();
    // clickReady holds whether the key was up in the last frame, so a key that stays down toggles
    // the map once and not in each frame. The request is changed through the HUD because IsActive
    // reports the HUD's state.
    if (clickReady && closeKey && hud->IsOverviewMapRequested())
        hud->ToggleOverviewMap();
    // After the message box the key has to be let go once.
    clickReady = !closeKey;
}

// Returns true only when the quick menu lies under the pointer; it then hides the hotspots behind
// it from the mouse. A hovered hotspot still returns false.
bool HotspotOverviewMap::HandleMouse(float x, float y, bool button)
{
    Hud* hud = Hud::Instance();
    const QuickMenuItem* quickMenu = hud->GetQuickMenuItem();
    if (hud->IsVisible() && quickMenu != nullptr && quickMenu->IsMouseOver(x, y)) {
        hoveredHotspot = -1;
        return true;
    }
    const int oldHover = hoveredHotspot;
    hoveredHotspot = -1;
    const HotspotMapParameters& map = GetParameters();
    // Distances stay squared to spare the root. With a tooltip size of 40 the start value is 1600,
    // so a hotspot 24 across and 32 down from the pointer (576 + 1024) is just hit. Each hit
    // lowers the limit, which leaves the nearest hotspot at the end.
    float best = map.tooltipLogicSizePc * map.tooltipLogicSizePc;
    for (int i = 0; i < static_cast<int>(map.hotspots.size()); ++i) {
        if (!map.hotspots[i].enabled)
            continue;
        const Vector2 at = ProjectHotspot(map.hotspots[i]);
        const float distance = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
        // Ties go to the later hotspot.
        if (distance <= best) {
            best = distance;
            hoveredHotspot = i;
        }
    }
    if (hoveredHotspot == -1)
        return false;
    const OverviewMapHotspot& hovered = map.hotspots[hoveredHotspot];
    // Compared with the hover of the last call, so the sound plays on entering a hotspot and not
    // in each frame over it.
    if (hoveredHotspot != oldHover)
        SoundEngine::Instance()->PlaySound("buttonSwitch");
    if (Action(GameAction::MenuButtonReleased) != 0.0f)
        OpenHotspotBox(hovered);
    const Vector2 at = ProjectHotspot(hovered);
    // Titles of one character or none get no tooltip. A hotspot in the upper half, at y = 120 for
    // example, passes 1, one at 300 or below passes 0.
    if (hovered.title.Length() > 1)
        hud->ShowTooltip(hovered.title, at.y < VirtualHeight * 0.5f ? 1 : 0, true);
    return false;
}

// If the menu cannot be loaded the texts are skipped, but OnHotspotBoxOpened still runs and may
// find messageBox null. The pointer is not owned here; it serves to recognize the box among the
// open menus.
void HotspotOverviewMap::OpenHotspotBox(const OverviewMapHotspot& hotspot)
{
    SoundEngine::Instance()->PlaySound("buttonClick");
    messageBox = MenuManager::Instance()->LoadMenu(MessageBoxMenu, 1.0f);
    TextManager* texts = TextManager::Instance();
    if (messageBox != nullptr) {
        messageBox->SetOnBack("");
        String title = hotspot.title;
        if (hotspot.kind == OverviewMapHotspot::Locked)
            title += texts->GetText(LockedTitleText);
        messageBox->SetPlaceholder("%MessageBoxTitle%", title);
        messageBox->SetPlaceholder("%MessageBoxBody%", texts->GetText(hotspot.bodyTextId));
    }
    OnHotspotBoxOpened();
    if (TooltipItem* tooltip = Hud::Instance()->GetTooltipItem())
        tooltip->Hide();
}

// Goes from world to pixels to virtual coordinates, the space HandleMouse compares in. It is
// worked out anew for each use, since scrolling moves the hotspots on the screen.
Vector2 HotspotOverviewMap::ProjectHotspot(const OverviewMapHotspot& hotspot) const
{
    Vector2 at;
    if (hotspot.trigger == nullptr)
        return at;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->WorldToScreen(hotspot.trigger->GetWorldMatrix().GetTranslation(), &at);
    sprites->PixelToVirtual(at);
    return at;
}

// Any kind other than Locked gets the active icon, as in DrawHotspots.
const ImageSprite* HotspotOverviewMap::GetIcon(int kind) const
{
    return kind == OverviewMapHotspot::Locked ? lockedIcon : activeIcon;
}

bool HotspotOverviewMap::Render2D()
{
    DrawHotspots();
    Hud* hud = Hud::Instance();
    if (hud->IsVisible()) {
        if (TooltipItem* tooltip = hud->GetTooltipItem())
            tooltip->Render();
    }
    // The world's own HUD pass is hidden: the HUD goes over the icons.
    if (!IsMessageBoxShown())
        hud->Render();
    return true;
}

void HotspotOverviewMap::DrawHotspots()
{
    const HotspotMapParameters& map = GetParameters();
    for (int i = 0; i < static_cast<int>(map.hotspots.size()); ++i) {
        const OverviewMapHotspot& hotspot = map.hotspots[i];
        if (!hotspot.enabled)
            continue;
        // One sprite per kind, placed and drawn for each hotspot in turn.
        ImageSprite* icon = hotspot.kind == OverviewMapHotspot::Locked ? lockedIcon : activeIcon;
        // Set for every hotspot, not just the hovered one: the sprite is shared, and the next icon
        // of that kind would otherwise keep the larger size.
        const float scale = i == hoveredHotspot ? map.onMouseOverScale : 1.0f;
        icon->SetScale(scale, scale);
        icon->SetPosition(ProjectHotspot(hotspot));
        // Has to follow the new scale and position, so that Render draws this hotspot and not the
        // one before.
        icon->UpdateGeometry();
        icon->Render();
    }
}

bool HotspotOverviewMap::Exit()
{
    Hud::Instance()->HideTooltip();
    // CloseSubMenu names no menu, so it is called only while the map's own box is the current one,
    // and before messageBox is forgotten.
    if (IsMessageBoxShown())
        MenuManager::Instance()->CloseSubMenu();
    messageBox = nullptr;
    ShowRoofs();
    delete lookController;
    lookController = nullptr;
    delete projection;
    projection = nullptr;
    delete camera;
    camera = nullptr;
    delete lockedIcon;
    lockedIcon = nullptr;
    delete activeIcon;
    activeIcon = nullptr;
    SetWorldHudHidden(false);
    return OverlayState::Exit();
}

bool HotspotOverviewMap::IsActive()
{
    return Hud::Instance()->IsOverviewMapRequested();
}

// A current state that is missing or is no OverviewMapWorld makes the cast give null, and nothing
// is done.
void HotspotOverviewMap::SetWorldHudHidden(bool hidden)
{
    if (auto* world = dynamic_cast<OverviewMapWorld*>(MainProgram::Instance()->GetCurrentState()))
        world->SetHudHidden(hidden);
}
