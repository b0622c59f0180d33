// A header in a folder the table does not list: the check must name it, so
// that every new folder gets its line.
#pragma once

#include "Library/Core/Base/String.h"
