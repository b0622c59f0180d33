/*
 * Gives each level class its own lookup by calling the FindObjectInCast template. The calls stand
 * here because its dynamic_cast needs the complete class, while the header only forward-declares
 * the classes and so spares callers their includes.
 */
#include "Game/World/CastLookup.h"

#include "Game/World/CameraTriggerElement.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"
#include "Library/World/TerrainElement.h"

TerrainElement* FindTerrainElementInCast(const char* castName, const char* name)
{
    return FindObjectInCast<TerrainElement>(castName, name);
}

PositionElement* FindPositionElementInCast(const char* castName, const char* name)
{
    return FindObjectInCast<PositionElement>(castName, name);
}

Path* FindPathInCast(const char* castName, const char* name)
{
    return FindObjectInCast<Path>(castName, name);
}

CameraTriggerElement* FindCameraTriggerElementInCast(const char* castName, const char* name)
{
    return FindObjectInCast<CameraTriggerElement>(castName, name);
}
