// Which body parts count as the one a press began on: while the button is
// held, the cursor may slide from the pressed part to a neighbour of its
// row (the glove on a cat's head may touch its ears) without the press
// moving. Each species has its own rows; a part without a row groups
// nothing. The relation is not symmetric: a row names what its part
// accepts.
#pragma once

#include "Game/Characters/BodyPart.h"

class BodyPartGroups
{
public:
    // Species 0..8; any other value is the horse.
    static bool IsSameGroup(int species, BodyPart from, BodyPart to);
};
