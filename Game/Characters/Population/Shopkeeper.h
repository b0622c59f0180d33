// Shopkeeper: a person standing in one of the town's shops or offices. For
// now only the game model of its model description row; its idle
// animation, drawing and manager come with the town.
#pragma once

#include "Game/Characters/GameModel.h"

class Shopkeeper : public GameModel
{
public:
    Shopkeeper(Anim::SinewModel* owned, int modelRow);

    const char* GetClassName() const override { return "Shopkeeper"; }
    int GetModelRow() const { return modelRow; }

private:
    int modelRow; // 2 to 8
};
