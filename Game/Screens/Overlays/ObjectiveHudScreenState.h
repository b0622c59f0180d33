// The objective screen: an overlay over a running world state that shows
// the menu "ObjectiveHudScreen" with the objectives of one category in
// eight rows ("objective0".."objective7", each a button whose label holds
// "%objective<r>%" and an image "objectiveImage<r>"), highest priority
// first. Choosing a row opens the objective's child category or its
// description ("%MessageBoxBody%" in the scrolled "scrollText"); "GoBack"
// returns from the description to its list, or from a list to the root.
// Opening the screen clears the "new" mark of every listed objective and
// chooses the first row at once. Key 4 deletes the menu at once; the
// screen ends when its menu is gone and puts the pointer back.
//
// Row r shows the entry at first row + r: its text in the colour of its
// kind (done, failed again, or plain), the button enabled and the image
// shown while the row stands for an objective. Up on the first row and down
// on the last scroll the list by the bar instead of moving the selection;
// left and right act as up and down. Main thread only.
#pragma once

#include "Game/Screens/Overlays/ObjectiveScreenEntry.h"
#include "Library/Application/OverlayState.h"
#include "Game/Hud/ObjectiveHudScreenParameter.h"
#include "Library/Core/Math/Color.h"
#include "Library/Menu/Cursor.h"

#include <vector>

class Menu;

class ObjectiveHudScreenState : public OverlayState
{
public:
    static constexpr int RowCount = 8;
    static constexpr int NoObjectiveText = 25001;
    static constexpr const char* MenuName = "ObjectiveHudScreen";

    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render2D() override { return true; }
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool IsActive() override;
    const char* GetName() const override { return "ObjectiveHudScreenState"; }

    void BuildList();
    void ClearRows();
    void ResetScroll();
    void ShowRows();
    void SetFirstRow(int row);
    void OnNavigateUp(Menu* top);
    void OnNavigateDown(Menu* top);

    int GetLargestFirstRow() const;
    int GetFirstRow() const { return firstRow; }
    int GetCategory() const { return category; }
    int GetDescriptionShown() const { return descriptionShown; }
    const std::vector<ObjectiveScreenEntry>& GetEntries() const { return entries; }
    // The text and kind of an objective's row.
    static String EntryText(int objectiveIndex);
    static int EntryKind(int objectiveIndex);

    // The colours of the rows' texts, from the display's settings.
    ObjectiveHudScreenParameter parameters;

private:
    void ChooseRow(int row);
    void GoBack();
    void Scroll();
    void FillRow(int row, const ObjectiveScreenEntry& entry);
    const Color& ColorOf(int kind) const;

    std::vector<ObjectiveScreenEntry> entries;
    int firstRow = 0;
    int category = 0;
    Menu* menu = nullptr;
    Cursor::SavedState cursor;
    bool hudWasShown = true;
    int descriptionShown = 0;
};
