// Switches lighting on or off with an ambient colour. At its end lighting
// goes back to the value it had when the technique was made, not when it
// was begun: the levels make theirs once, in the lit state they restore.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Techniques/Technique.h"

class LightingTechnique : public Technique
{
public:
    LightingTechnique(bool lighting, const Color& ambient);
};
