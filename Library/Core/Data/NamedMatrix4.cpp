#include "Library/Core/Data/NamedMatrix4.h"

#include "Library/Core/Data/Serializer.h"

void NamedMatrix4::Serialize(Serializer& serializer, const char* name)
{
    // Reading into an unnamed object finds the group by the name asked for.
    serializer.BeginGroup("Matrix4", GetName() != nullptr ? GetName() : name);
    String text;
    if (serializer.IsWriting()) {
        text.Format("%s", GetName() != nullptr ? GetName() : "");
        serializer.SerializeString("Name", text);
    } else {
        serializer.SerializeString("Name", text);
        SetName(text.CStr());
    }
    serializer.SerializeMatrix4("Matrix", matrix);
    serializer.EndGroup();
}
