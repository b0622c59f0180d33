/*
 * Fills the item's text from its clock as soon as it is constructed.
 */
#include "Game/Hud/TimeItem.h"

TimeItem::TimeItem()
    : ValueItem("TimeItem")
{
    RefreshText();
}
