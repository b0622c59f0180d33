/*
 * Saves and loads an element's transform, working on a copy so that a matrix read from settings
 * goes in through SetTransform.
 */
#include "Game/World/PositionElement.h"

#include "Library/Core/Data/Serializer.h"

static GameElementFactory::Registrar<PositionElement> registerPositionElement("PositionElement");

void PositionElement::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("PositionElement", name);
    Matrix4 matrix = transform;
    serializer.SerializeMatrix4("Matrix", matrix);
    if (serializer.IsReading())
        SetTransform(matrix);
    serializer.EndGroup();
}
