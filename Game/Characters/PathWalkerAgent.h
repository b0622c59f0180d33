// PathWalkerAgent: how a walking character (an animal, a customer) carries
// its path walker: a base class holding one walker for the character's
// model, and nothing else.
#pragma once

#include "Game/Characters/PathWalker.h"

class PathWalkerAgent
{
public:
    explicit PathWalkerAgent(Anim::SinewModel* model)
        : walker(model)
    {
    }

    PathWalker& GetPathWalker() { return walker; }
    const PathWalker& GetPathWalker() const { return walker; }

protected:
    PathWalker walker;
};
