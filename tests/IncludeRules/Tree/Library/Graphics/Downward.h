// An engine header that includes only what lies below it: the check lets it be.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "Library/Platform/Render/RenderTypes.h"
#include "ModelFile/Api/Sinew.h"
