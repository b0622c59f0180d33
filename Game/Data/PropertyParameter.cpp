/*
 * Reads or writes the eight values under the names AnimalProperties gives their indices, so both
 * classes must number the properties alike.
 */
#include "Game/Data/PropertyParameter.h"

#include "Game/Data/AnimalProperties.h"
#include "Library/Core/Data/Serializer.h"

PropertyParameter::PropertyParameter()
    : values {}
{
}

void PropertyParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Properties", name);
    for (int i = 0; i < Count; ++i)
        serializer.SerializeFloat(AnimalProperties::GetPropertyName(i).CStr(), values[i]);
    serializer.EndGroup();
}
