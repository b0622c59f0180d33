#include "Game/Horses/Avatar.h"

#include "Game/Characters/ModelManager.h"

namespace {

// The model manager builds the avatar here, above it.
GameModel* MakeAvatar(Anim::SinewModel* model)
{
    return new Avatar(model);
}

const bool registered = (ModelManager::SetAvatarMaker(MakeAvatar), true);

} // namespace

Avatar::Avatar(Anim::SinewModel* owned)
    : GameModel(owned)
{
}
