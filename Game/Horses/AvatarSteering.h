// AvatarSteering: the player's hold on the avatar in the world states (the
// practice yard and the town), one step at a time: walking to the pointer
// while its button is held, the keys along the camera's view, turning
// towards the way wanted at the rate of the feet or of the ridden horse,
// running, and letting go when the avatar may not be steered. Both states
// call Steer once per movement step, before their own ground following.
//
// Contract:
// - Steer switches the HUD's mouse input on, and off again for a step in
//   which the walk-to button is held (the click belongs to the world then).
// - The avatar is steered only when it can act (Avatar::CanAct), the HUD's
//   context-action list is neither open nor opening, the HUD did not take
//   this frame's mouse and no overview map is open; otherwise it slows down
//   (unless it walks a way of its own), and stops at once while the context
//   list is busy: it stands still while the player chooses.
// - The keys steer only with the avatar's camera active.
// - A ridden horse does not turn while it stands or stops (riding states 0
//   and 11), nor in the first 0.3 s of its walk start.
// - Every step ends with the avatar's own activity script.
// - Main thread only; reads the input controller, the graphics manager's
//   view (for the pointer ray) and the HUD.
#pragma once

#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"

class Avatar;

class AvatarSteering
{
public:
    static constexpr float FootTurnRate = 5.0f; // radians per second
    static constexpr float RidingTurnRate = 1.0f; // radians per second
    // A pointer target further away than this (squared) makes the avatar run.
    static constexpr float RunDistanceSquared = 18.0f;
    static constexpr float PointerRayLength = 1000.0f;
    // A ridden horse starting to walk holds its heading this long.
    static constexpr float WalkStartHold = 0.3f;
    static constexpr float WalkStartWeight = 0.01f;
    // Riding states in which the horse does not turn: standing, stopping.
    static constexpr int StandingRidingState = 0;
    static constexpr int StoppingRidingState = 11;

    // What the world state knows of this step.
    struct Frame
    {
        bool hudTookMouse = false;
        bool overviewMapOpen = false;
        // The active camera is the avatar's: only then do the keys steer.
        bool avatarCameraActive = true;
        // The horizontal way the camera looks (the state's camera ground
        // forward); the keys walk along and across it.
        Vector3 cameraGroundForward;
    };

    // One movement step of the avatar as the player steers it.
    static void Steer(Avatar& avatar, float step, const Frame& frame);

    // Whether the player may steer the avatar now.
    static bool CanSteer(const Avatar& avatar, const Frame& frame);
    // The HUD's context-action list is open or opening.
    static bool IsContextListBusy();
    // The way from the avatar to where the pointer (back-buffer pixels)
    // meets the ground plane at its height, unit length, and whether that
    // is far enough to run; false when the ray misses the plane.
    static bool PointerDirection(const Avatar& avatar, const Vector2& pointer, Vector2* direction, bool* run);
    // The keys' way in (x, z), from the camera's ground forward.
    static Vector2 KeyDirection(const Vector3& groundForward);
    // How far the avatar may turn in this step (radians).
    static float TurnRate(const Avatar& avatar, float step);
    // The heading moved towards the target by at most rate, the shorter way.
    static float TurnTowards(float heading, float target, float rate);

private:
    static void SteerByPlayer(Avatar& avatar, float step, const Frame& frame);
};
