// The trigger-condition registry's place in the engine.
//
// Nothing obtains it in this game; it has no operations beyond Instance.
// Main thread only.
#pragma once

#include "Library/Core/Singleton.h"

class TriggerCondition : public Singleton<TriggerCondition>
{
};
