#include "Game/Characters/Population/Shopkeeper.h"

Shopkeeper::Shopkeeper(Anim::SinewModel* owned, int modelRow)
    : GameModel(owned)
    , modelRow(modelRow)
{
}
