// The menus' root reaching into the widgets built on it: a folder's own files
// never see its sub-folders above them, so the check must name it.
#pragma once

#include "Library/Menu/MenuItem.h"
#include "Library/Menu/Widgets/MenuImage.h"
