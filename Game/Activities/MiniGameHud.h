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
class ContextActionItem;
class HudItem;
class String;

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

    // Hides the items (null ones are skipped) and remembers which of them,
    // and of the kept items, which stay as they are, were visible. The
    // pointer and the animal panel are left alone.
    void HideItems(std::initializer_list<HudItem*> items, std::initializer_list<HudItem*> kept);
    // The remembered items that were visible come back.
    void ShowItems();
    // The bar is shown with that text and the one entry to stop.
    static void ShowStopBar(const String& objectText);

private:
    static void FillStopBar(ContextActionItem* item, const String& objectText);

    std::vector<std::pair<HudItem*, bool>> hidden;
    Cursor::SavedState savedCursor;
};
