// The behaviour behind the menus: a logic answers the messages of the
// commands that the top menu's screen names it for (0 not handled, 1
// handled, -1 handled and the rest of the command dropped) and is updated
// while its menu is on top. The menu manager makes one instance of every
// registered logic class at start-up and shares it between all menus, so a
// logic keeps its data from one menu to the next. The parameter of
// OnMessage is the command's MenuMessage, or null when code sends the
// manager a message directly. Main thread only.
#pragma once

#include "Library/Core/Base/Factory.h"
#include "Library/Core/Objects/MessageListener.h"

class MenuLogic : public MessageListener
{
public:
    intptr_t OnMessage(int id, void* param) override = 0;
    virtual void Update(float dt) = 0;
};

using MenuLogicFactory = Factory<MenuLogic>;
