// What the yard's animal mini-games do to the HUD: while a game runs some
// items and the animal panel make way, the pointer may hide, and the
// context-action bar names the animal and offers to stop. On the way out
// the items and the pointer come back as they were.
#pragma once

#include "Library/Menu/Cursor.h"

#include <initializer_list>
#include <utility>
#include <vector>

class Animal;
class HudItem;

class MiniGameHud
{
public:
    static constexpr int StopAction = 2005;
    static constexpr int StopText = 203039;

    // Hides the items (null ones are skipped) and the animal panel and
    // remembers the pointer, hiding it when asked.
    void Hide(std::initializer_list<HudItem*> items, bool hideCursor);
    // The pointer and the items that were visible come back; the
    // context-action bar closes.
    void Restore();
    // The bar shows the animal's nickname and the one entry to stop.
    static void ShowAnimalBar(const Animal* animal);

private:
    std::vector<std::pair<HudItem*, bool>> hidden;
    Cursor::SavedState savedCursor;
};
