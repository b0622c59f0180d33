// The names of the game's input actions, the numbers that game code passes
// to InputController::GetValue and that InputMapperGameFHV answers. Each
// name says what the action reads or who reads it; several actions read the
// same key, one for each group of readers, so that a group can be remapped
// without touching the others. The numbers are fixed: saved bindings and
// data files refer to them.
#pragma once

namespace GameAction {

constexpr int First = 41;
constexpr int Last = 150;

// Walking in the practice yard and the town.
constexpr int AnyButtonPressed = 41;
constexpr int WalkToPointer = 42;
constexpr int LeftHeld = 43;
constexpr int RightHeld = 44;
constexpr int UpHeld = 45;
constexpr int WalkLeft = 46;
constexpr int WalkRight = 47;
constexpr int WalkForward = 48;
constexpr int WalkBack = 49;
constexpr int WalkRun = 50;

// Riding: mouse steering by clicks, or the arrows under the alternative
// controls.
constexpr int RideClick = 53;
constexpr int RideDoubleClick = 54;
constexpr int RideRightClick = 55;
constexpr int RideRightDoubleClick = 56;
constexpr int RideMouseSteering = 57;
constexpr int RideUpSingle = 58;
constexpr int RideUpDouble = 59;
constexpr int RideDownSingle = 60;
constexpr int RideDownDouble = 61;
constexpr int RideArrowSteering = 62;
constexpr int RideCameraTurnD = 63;
constexpr int RideCameraTurnA = 64;
constexpr int SpacePressed = 65;
constexpr int RideExit = 66;

// Menus.
constexpr int MenuUp = 67;
constexpr int MenuDown = 68;
constexpr int MenuLeft = 69;
constexpr int MenuRight = 70;
constexpr int MenuButtonReleased = 71;
constexpr int MenuBack = 72;
constexpr int MenuForward = 73;
constexpr int MenuSelect = 74;
constexpr int WheelUp = 75;
constexpr int WheelDown = 76;
constexpr int Pause = 79;

// The pointer, for the HUD, overview maps and menus.
constexpr int PrimaryButton = 80;
constexpr int PointerX = 81;
constexpr int PointerY = 82;
constexpr int PointerDeltaX = 83;
constexpr int PointerDeltaY = 84;

// Number keys and the context-action list.
constexpr int QuickMenu = 85;
constexpr int Key1 = 86;
constexpr int CloseLexicon = 87;
constexpr int Key3 = 88;
constexpr int WorldClick = 89;
constexpr int CloseContextList = 90;
constexpr int ContextListUp = 91;
constexpr int ContextListDown = 92;
constexpr int Key4 = 93;
constexpr int ButtonPressed = 94;

// Menu lists and scroll bars.
constexpr int MenuButton = 95;
constexpr int MenuScrollUp = 96;
constexpr int MenuScrollDown = 97;
constexpr int MenuLeftHeld = 98;
constexpr int MenuRightHeld = 99;

// Mini-games.
constexpr int MinigameX = 100;
constexpr int MinigameY = 101;
constexpr int MinigamePointerX = 102;
constexpr int MinigamePointerY = 103;
constexpr int MinigameButton = 104;
constexpr int MinigameRightClick = 105;
constexpr int LeaveMinigame = 106;
constexpr int MinigameRightPressed = 107;
constexpr int MinigameClick = 108;
constexpr int MinigameLeft = 109;
constexpr int MinigameRight = 110;
constexpr int MinigameUp = 111;
constexpr int MinigameForward = 112;
constexpr int MinigameDown = 113;
constexpr int MinigameTurnLeft = 114;
constexpr int MinigameTurnRight = 115;
constexpr int DragDeltaX = 116;
constexpr int DragDeltaY = 117;
constexpr int DragStart = 118;
constexpr int DragLeft = 119;
constexpr int DragRight = 120;
constexpr int DragUp = 121;
constexpr int DragDown = 122;
constexpr int DragRightPressed = 123;
constexpr int Inventory = 124;

// Overview maps.
constexpr int MapLeft = 125;
constexpr int MapRight = 126;
constexpr int MapUp = 127;
constexpr int MapDown = 128;
constexpr int MapClose = 129;

// Skipping logos, intro and credits.
constexpr int SkipLogo = 130;
constexpr int Skip = 131;

// Menu shortcut keys.
constexpr int ShortcutA = 133;
constexpr int ShortcutB = 134;
constexpr int ShortcutPlus = 135;
constexpr int ShortcutMinus = 136;

// Cameras of the town and the practice yard.
constexpr int ZoomIn = 137;
constexpr int ZoomOut = 138;
constexpr int CameraLeft = 139;
constexpr int CameraRight = 140;
constexpr int CameraUp = 141;
constexpr int CameraDown = 142;

// Clicks of the yard's activities.
constexpr int ActivityClickA = 143;
constexpr int ActivityClickB = 144;
constexpr int ActivityClickC = 145;
constexpr int FoodBagClick = 146;
constexpr int FoodBowlClick = 147;
constexpr int ActivityClickD = 148;

constexpr int Random = 149;
constexpr int SecondaryButton = 150;

} // namespace GameAction
