// A button whose text is broken into lines at the width of its area and
// centred vertically in it, the lines aligned by "halign"; otherwise a
// plain MenuButton.
#pragma once

#include "Library/Menu/Buttons/MenuButton.h"

class MenuWrappableButton : public MenuButton
{
protected:
    void PrintText(const String& shown) override;
};
