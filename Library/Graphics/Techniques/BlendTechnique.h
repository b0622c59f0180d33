// Chooses how texture and vertex colour combine on stage 0 (and, with the
// second stage, a modulated texture on stage 1), from three flags.
#pragma once

#include "Library/Graphics/Techniques/Technique.h"

class BlendTechnique : public Technique
{
public:
    BlendTechnique(bool vertexColor, bool texture, bool secondStage);

    // Fills the one pass from the flags; derived techniques may add theirs.
    virtual void Rebuild();

protected:
    bool vertexColor;
    bool texture;
    bool secondStage;
};
