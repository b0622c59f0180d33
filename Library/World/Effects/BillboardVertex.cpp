/*
 * Describes the vertex for the device; the elements must keep the order and sizes of the struct's
 * members.
 */
#include "Library/World/Effects/BillboardVertex.h"

VertexFormat BillboardVertex::Format()
{
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
    format.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    return format;
}
