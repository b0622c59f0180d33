// The names of the engine's own input actions 0 to 39, the numbers that the
// debug cameras and the tool states pass to InputController::GetValue and
// that InputMapperDefault answers. This game registers only its own mapper
// (GameActions.h), under which these read 0. The numbers are fixed: tools
// and data files refer to them.
#pragma once

namespace EngineAction {

constexpr int First = 0;
constexpr int Last = 39;

// The pointer and the mouse buttons, read as the masked value (the middle
// button answers 16).
constexpr int PointerX = 0;
constexpr int PointerY = 1;
constexpr int PointerDeltaX = 2;
constexpr int PointerDeltaY = 3;
constexpr int LeftButtonHeld = 4;
constexpr int MiddleButtonHeld = 5;
constexpr int RightButtonHeld = 6;
constexpr int ButtonsHeld = 7;
constexpr int LeftButtonPressed = 8;
constexpr int MiddleButtonPressed = 9;
constexpr int RightButtonPressed = 10;
constexpr int ButtonsPressed = 11;

// Any key, by the argument: 1 when that key was pressed (held); with the
// argument -1 the lowest key code that was pressed (is held), else 0.
constexpr int KeyPressed = 12;
constexpr int KeyHeld = 13;

// The tool views' keys.
constexpr int LeftShiftHeld = 14;
constexpr int F11Pressed = 15;
constexpr int UpPressed = 16;
constexpr int DownPressed = 17;
constexpr int RightPressed = 18;
constexpr int LeftPressed = 19;
constexpr int F3Pressed = 20;
constexpr int F2Pressed = 21;
constexpr int F1Pressed = 22;
// The same function keys while Shift is not held; F1 counts when released.
constexpr int ToolF1 = 23;
constexpr int ToolF2 = 24;
constexpr int ToolF3 = 25;
// Always reads 52.
constexpr int Constant = 26;

// The free-flight camera: steering while the right button is held, moving
// with D, Q, Z and S, turning with the mouse.
constexpr int FlySteer = 33;
constexpr int FlyRight = 34;
constexpr int FlyLeft = 35;
constexpr int FlyForward = 36;
constexpr int FlyBack = 37;
constexpr int FlyTurnX = 38;
constexpr int FlyTurnY = 39;

} // namespace EngineAction
