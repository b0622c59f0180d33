// A widget on the buttons, the menus' root and the text below: the check
// lets it be.
#pragma once

#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Text/Font.h"
