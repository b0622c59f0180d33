/*
 * Passes a model's placement through a serializer as one matrix.
 */
#include "Library/Graphics/Model.h"

#include "Library/Core/Data/Serializer.h"

void Model::Serialize(Serializer& serializer, const char*)
{
    serializer.SerializeMatrix4("Matrix", transform);
}
