// The developer's control panel of tool mode, an ImGui window in the game
// window: "Pause"/"Play", "Step" (only while paused), the game speed and
// the physics switch. The tool frame makes it hidden with the frame and
// shows it from its menu; it keeps its place between runs under the name
// "Control Panel" (WindowPosition) and keeps its own size.
//
// The frame polls it once per frame: the speed when it has changed (read
// and cleared), the pause (after a Step it answers false exactly once, so
// one frame runs), and the physics switch. The speed field takes only a
// finite number above 0; anything else leaves the speed as it was. Enter
// never closes the panel (OnOK does nothing); its close box hides it.
// Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Tools/MovableWindow.h"
#include "Library/Tools/WindowPosition.h"

class CControlPanel : public MovableWindow
{
public:
    static constexpr int DialogResource = 159;
    static constexpr int StepButton = 1040;
    static constexpr int SpeedEdit = 1037;
    static constexpr int PlayPauseButton = 1041;
    static constexpr int PhysicsCheckBox = 1058;
    static constexpr int SpeedTextLength = 99;
    static constexpr const char* Caption = "Control Panel";

    CControlPanel();

    // Makes the dialog, hidden, on that desktop: it is initialised and
    // moves to where it was.
    bool Create(const DesktopRect& desktopRect);
    bool OnInitDialog();
    void OnOK() { }
    void OnPlayPause();
    void OnStep();
    void OnWindowPosChanged(const WindowRect& position);

    bool IsPaused();
    // The speed field's number when it is one, else the speed kept.
    float GetSpeed();
    bool IsSpeedChanged() const { return speedChanged; }
    void ClearSpeedChanged() { speedChanged = false; }
    bool IsPhysicsEnabled() const { return physicsChecked; }

    // The controls as the developer sets them.
    void SetSpeedText(const char* text);
    const char* GetSpeedText() const { return speedText; }
    void SetPhysicsChecked(bool checked) { physicsChecked = checked; }
    const String& GetPlayPauseText() const { return playPauseText; }
    bool IsStepEnabled() const { return stepEnabled; }

    void Show() { visible = true; }
    bool IsVisible() const { return visible; }
    void Draw();

    DesktopRect GetDesktopRect() const override { return desktop; }
    void MoveWindow(int x, int y, int width, int height, bool keepSize) override;
    void CenterWindow() override;

    // Where the next Draw puts the window.
    struct Placement
    {
        bool pending = false;
        bool centred = false;
        bool keepSize = true;
        WindowRect rect;
    };
    const Placement& GetPlacement() const { return placement; }
    const WindowPosition& GetPosition() const { return position; }

private:
    void ApplyPlacement();
    // Reports a move or resize once the mouse has let go of the window.
    void NoticeMove();

    bool stepEnabled = false;
    char speedText[SpeedTextLength + 1] = "";
    String playPauseText = "Pause";
    WindowPosition position;
    bool physicsChecked = true;
    bool paused = false;
    float speed = 1.0f;
    bool speedChanged = true; // so that the first poll takes the speed
    bool stepRequested = false;

    bool visible = false;
    DesktopRect desktop;
    Placement placement;
    WindowRect shownAt;
};
