// HotspotOverviewMap: the overview map of the yard or the town, an overlay
// that looks at the running world state from straight above, with icons
// ("hotspots") over the level's notable triggers. The pointer over a
// hotspot shows its title as the HUD's tooltip (titles of one character
// show none); a click opens "GenericMessageBox" with its title and
// description. Four keys and dragging scroll the map within the bounds of
// its parameters. The world state below keeps running (the map updates
// it), but it skips its own camera and steering while its overview flag is
// set; its HUD pass is hidden and the map draws the HUD over its icons.
//
// CourtyardOverviewMap and CityOverviewMap derive from it and give what
// differs: the parameters, the roofs, the hotspot texts, the click's extra
// step and the 3D pass.
//
// Contract:
// - The map lives from its push (SetParameters, Init) until IsActive
//   answers false, i.e. the HUD's overview-map request is cleared (by the
//   close key or the HUD's quick menu); then Exit and delete.
// - While its message box is the current menu the map is frozen: no world
//   update, no keys, drag or hover, no HUD drawn by the map; the close key
//   must be released once after the box closed before it acts again.
// - A hotspot whose trigger is missing is neither drawn nor hovered; a
//   missing roof is skipped. Nothing is reported to the player.
// - Main thread only.
#pragma once

#include "Library/Application/OverlayState.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"

class Camera;
class HotspotMapParameters;
class ImageSprite;
class LookDirController;
class Menu;
class PerspectiveController;
class TerrainTrigger;
struct OverviewMapHotspot;

class HotspotOverviewMap : public OverlayState
{
public:
    static constexpr const char* IconTexture = "<CP>\\Menu\\Screens\\Textures\\mapIcons.tga";
    static constexpr float IconCell = 64.0f;
    static constexpr float IconSize = 32.0f;
    static constexpr float CameraHeightPerZoom = 60.0f;
    static constexpr float NearClip = 10.0f;
    static constexpr float FarClip = 250.0f;
    static constexpr int LockedTitleText = 72000;
    static constexpr const char* MessageBoxMenu = "GenericMessageBox";

    // Pushes the map of that name over the running world state, centred
    // over the avatar ("avatarPositionX", "avatarPositionY",
    // "avatarPositionZ", each "%1.2f"); null when it could not be made.
    static OverlayState* Push(const char* name, const Vector3& avatarPosition);

    intptr_t OnMessage(int messageId, void* parameter) override;
    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render2D() override;
    bool IsActive() override;
    // The pointer at (x, y) on the 800 x 600 virtual screen: hover, click
    // and tooltip; true only when the HUD's quick menu is under it.
    virtual bool HandleMouse(float x, float y, bool button);

    virtual HotspotMapParameters& GetParameters() const = 0;

    // Moves the camera by "Movement speed" times delta, within the bounds.
    void MoveMap(const Vector3& delta);

    const Vector3& GetMapPosition() const { return mapPosition; }
    Vector3 GetCameraPosition() const;
    Camera* GetCamera() const { return camera; }
    int GetHoveredHotspot() const { return hoveredHotspot; }
    Menu* GetMessageBox() const { return messageBox; }
    bool IsClickReady() const { return clickReady; }
    const ImageSprite* GetIcon(int kind) const;
    // Where the hotspot's trigger appears on the virtual screen.
    Vector2 ProjectHotspot(const OverviewMapHotspot& hotspot) const;
    // The first object of that name among the casts that is a trigger.
    static TerrainTrigger* FindTrigger(const char* name);

protected:
    virtual void HideRoofs() = 0;
    virtual void ShowRoofs() = 0;
    virtual void SetHotspotTexts() = 0;
    // After the click's message box is filled (the yard's sends
    // "InitSlider").
    virtual void OnHotspotBoxOpened() { }

private:
    void CreateCamera();
    void CreateIcons();
    void FindTriggers();
    void ScrollByKeys(float dt);
    void ScrollByDrag();
    void HandlePointer();
    void CloseByKey();
    void OpenHotspotBox(const OverviewMapHotspot& hotspot);
    bool IsMessageBoxShown();
    void DrawHotspots();
    void SetWorldHudHidden(bool hidden);

    Camera* camera = nullptr;
    PerspectiveController* projection = nullptr;
    LookDirController* lookController = nullptr;
    Vector3 mapPosition { -5.0f, 0.0f, 5.0f };
    bool clickReady = true;
    int hoveredHotspot = -1;
    Menu* messageBox = nullptr;
    ImageSprite* lockedIcon = nullptr;
    ImageSprite* activeIcon = nullptr;
};
