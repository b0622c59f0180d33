// The developer control panel of tool mode: the game's speed, a pause with
// a single-step button, and the physics switch, as an ImGui window.
//
// The application's idle step reads it every frame: a changed speed (read
// and cleared), the pause state (false once after Step, so one frame runs),
// and whether physics runs.
#pragma once

class CControlPanel
{
public:
    static constexpr int DialogResource = 159;

    CControlPanel() = default;

    // The number in the speed field; sets the changed flag when it differs
    // from the value read last.
    float GetSpeed();
    bool IsSpeedChanged() const { return speedChanged; }
    void ClearSpeedChanged() { speedChanged = false; }
    bool IsPaused();
    bool IsPhysicsActive() const { return physicsActive; }

    // What the panel's controls do.
    void SetSpeedText(float value) { speedField = value; }
    void SetPaused(bool paused) { pausePressed = paused; }
    void Step() { stepPressed = true; }
    void SetPhysicsActive(bool active) { physicsActive = active; }

    void Show() { visible = true; }
    bool IsVisible() const { return visible; }
    // The window with its controls, when visible.
    void Draw();

private:
    float speedField = 1.0f;
    float lastSpeed = 1.0f;
    bool speedChanged = false;
    bool pausePressed = false;
    bool stepPressed = false;
    bool physicsActive = true;
    bool visible = true;
};
