/*
 * Passes the three objective text colours through the serializer inside two nested groups, which
 * are closed innermost first.
 */
#include "Game/Hud/ObjectiveHudScreenParameter.h"

#include "Library/Core/Data/Serializer.h"

void ObjectiveHudScreenParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ObjectiveScreen", name);
    serializer.BeginGroup("Text", "");
    serializer.SerializeColor("text color", textColor);
    serializer.SerializeColor("fulfilled text color", fulfilledTextColor);
    serializer.SerializeColor("failed text color", failedTextColor);
    serializer.EndGroup();
    serializer.EndGroup();
}
