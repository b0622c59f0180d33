// A game header that reaches past sinew2's public headers: the check must name it.
#pragma once

#include "Library/Graphics/Downward.h"
#include "ModelFile/Reading/FileReader.h"
