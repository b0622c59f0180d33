/*
 * Reads the pointer axes from the input controller and lets the sprite manager convert them in
 * place to virtual units; the whole form builds on that result.
 */
#include "Library/Menu/MenuPointer.h"

#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

namespace MenuPointer {

Vector2 Position()
{
    InputController* input = InputController::Instance();
    Vector2 p(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(p);
    return p;
}

Vector2 WholePosition()
{
    const Vector2 p = Position();
    // The casts cut toward zero: 12.9 gives 12, and -0.5 gives 0.
    return Vector2(static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y)));
}

} // namespace MenuPointer
