// The yard's conditions of the engine's TriggerCondition, over the game's
// records.
#include "Library/Core/Objects/TriggerCondition.h"

#include "Game/Data/GameData.h"

bool TriggerCondition::HasAnyBook(int& title, int& body) const
{
    if (GameData::Instance()->CountBooks() > 0)
        return true;
    title = NoBookTitle;
    body = NoBookBody;
    return false;
}
