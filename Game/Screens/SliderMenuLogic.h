// The logic of a scrolled menu: a clip area named "clipAreaStart" marks the
// window, the items marked scrollable move with the content, and a standing
// slider named "scrollBar" picks the position. "InitSlider" measures how far
// the content overhangs the window and sets the bar up with the content at
// its top (value = maximum = overhang); the bar's own commands send "OnUp"
// and "OnDown" on every change, which move the scrollable items by the bar's
// last change. Raising the value scrolls towards the top.
//
// It always works on the menu on top of the stack, not on the menu of the
// message, so other code drives it by sending its messages to the menu
// manager. A menu without both named items, or with items of other classes
// under those names, is left alone. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

class Menu;
class MenuClipArea;
class MenuSlider;

class SliderMenuLogic : public MenuLogic
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { }

    // The top menu's "scrollBar" and "clipAreaStart" when they are of their
    // classes; null otherwise.
    static MenuSlider* FindScrollBar(const Menu* menu);
    static MenuClipArea* FindClipArea(const Menu* menu);
    // Puts the menu's "scrollText" at its top and has the top menu's scroll
    // logic fit its bar to the text as it now reads ("InitSlider" through
    // the menu manager); the text goes back to its top after the measure.
    static void ScrollTextToTop(const Menu* menu);

protected:
    static void InitSlider();
    // Moves every scrollable item down by the bar's last change.
    static void MoveContent();
    // The lowest edge of the content, in virtual-screen units.
    static float MeasureContentBottom(const Menu& menu);
};
