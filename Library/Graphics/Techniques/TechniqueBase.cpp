/*
 * Runs Begin and pass 0 through the derived class's overrides, leaving End to the caller.
 */
#include "Library/Graphics/Techniques/TechniqueBase.h"

bool TechniqueBase::Begin(bool saveStates)
{
    saveFlag = saveStates;
    return true;
}

void TechniqueBase::Apply(bool saveStates)
{
    saveFlag = saveStates;
    Begin(saveStates);
    ApplyPass(0);
}
