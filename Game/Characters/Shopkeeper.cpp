/*
 * Hands the model to its base and keeps the row.
 */
#include "Game/Characters/Shopkeeper.h"

Shopkeeper::Shopkeeper(Anim::SinewModel* owned, int modelRow)
    : GameModel(owned)
    , modelRow(modelRow)
{
}
