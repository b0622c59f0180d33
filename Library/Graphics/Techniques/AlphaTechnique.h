// Alpha testing and alpha blending for transparent objects, in one pass:
// the test keeps pixels by comparing their alpha with a reference, the
// blending mixes them over what is behind.
#pragma once

#include "Library/Graphics/Techniques/Technique.h"

#include <cstdint>

class AlphaTechnique : public Technique
{
public:
    AlphaTechnique(bool alphaTest, bool alphaBlending);

    // Stores the reference and the comparison and rewrites the pass.
    void SetAlphaTest(uint32_t reference, uint32_t function);

private:
    void Rebuild();

    bool alphaTest;
    bool alphaBlending;
    uint32_t reference = 128;
    uint32_t function = 6;
    uint32_t sourceBlend = 6;
    uint32_t destinationBlend = 7;
};
