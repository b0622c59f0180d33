// A graphics-device header that includes only what lies below it: the check
// lets it be.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Input/MouseInput.h"
#include "Library/Platform/Render/RenderTypes.h"
