/*
 * Hands the model pointer on to PickableGameModel; the walk's fields keep their defaults.
 */
#include "Game/Horses/HorseBase.h"

HorseBase::HorseBase(Anim::SinewModel* owned)
    : PickableGameModel(owned)
{
}
