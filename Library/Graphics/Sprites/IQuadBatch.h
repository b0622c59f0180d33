// Where 2D quads go to be drawn: the sprite batch of a frame. A quad is
// appended with the material it is drawn with; the batch copies it at once,
// draws the frame's quads in the order they came and merges consecutive
// quads of one material into one draw. Coordinates are those of the
// 800 x 600 virtual screen.
#pragma once

class Material;
class QuadGeometry;

class IQuadBatch
{
public:
    virtual ~IQuadBatch() = default;
    // Answers the index count of the pending group of quads of one material.
    virtual int AddQuad(const QuadGeometry& geometry, Material* material) = 0;
};
