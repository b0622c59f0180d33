// A platform header that reaches up into the engine: the check must name it.
#pragma once

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/Platform.h"
