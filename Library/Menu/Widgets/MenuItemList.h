// A vertical list of text entries that a menu logic fills at run time, with
// the selected (and the hovered) entry in a highlight colour, up and down
// arrows and its own clipping. Entries cut by the list's edges are not
// drawn, and the shown run is centred. Moving the mouse over an entry
// selects it; every change of the selection plays "buttonClick" and runs the
// select command (default "ListItemSelected"), after which the logic reads
// GetSelectedIndex. The list is fixed on the screen when it is created and
// is never selected by the menu. Arrow states: 0 normal, 1 highlighted,
// 2 disabled, 3 hidden. Owns its images and its copies of the entries.
// Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <memory>
#include <vector>

class ImageSprite;

class MenuItemList : public MenuItem
{
public:
    enum ArrowState
    {
        ArrowNormal = 0,
        ArrowHighlighted = 1,
        ArrowDisabled = 2,
        ArrowHidden = 3,
    };
    static constexpr float ArrowFlashSeconds = 0.125f;
    static constexpr float EntryScale = 0.8f;

    MenuItemList();
    ~MenuItemList() override;

    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::Handled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    void SetItems(const std::vector<String>& texts);
    void SelectPrevious();
    void SelectNext();
    int GetSelectedIndex() const { return selectedIndex; }
    void SelectEntry(int index, bool fromTop);
    void ScrollUp();
    void ScrollDown();

    int GetUpButtonState() const { return upButtonState; }
    int GetDownButtonState() const { return downButtonState; }
    bool IsAllVisible() const { return allVisible; }
    bool IsShown(int index) const;
    const Rect& GetEntryRect(int index) const { return entryRects[index]; }
    const Rect& GetTextRect() const { return textRect; }
    int GetAnchorIndex() const { return anchorIndex; }
    bool IsTopDown() const { return topDown; }
    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    // Lays the entries out now when they are due.
    void RefreshLayout();

private:
    void MakeImages(const XmlNode* element);
    void PlaceImages();
    void LayOut();
    void LayOutTopDown();
    void LayOutBottomUp();
    void KeepWholeRun();
    void PlacePointer();
    void UpdateArrows(float dt);
    void HandleMouse();
    int FirstShown() const;
    int LastShownFrom(int first) const;
    // Text settings the entries are measured and drawn with.
    template <class Step> void WithEntryStyle(Step step) const;

    Rect rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    Rect textRect;
    Color color = Color(255, 255, 255, 255);
    Color highlightColor = Color(255, 186, 0, 255);
    String selectCommand = "ListItemSelected";
    std::unique_ptr<ImageSprite> upButton;
    std::unique_ptr<ImageSprite> upHighlightButton;
    std::unique_ptr<ImageSprite> upDisabledButton;
    std::unique_ptr<ImageSprite> downButton;
    std::unique_ptr<ImageSprite> downHighlightButton;
    std::unique_ptr<ImageSprite> downDisabledButton;
    std::unique_ptr<ImageSprite> pointer;
    float pointerOffset = 0.0f;
    float upDownButtonOffset = 0.0f;
    float itemOffset = 0.0f;
    std::vector<String> entries;
    int selectedIndex = 0;
    bool topDown = true;
    int anchorIndex = 0;
    int upButtonState = ArrowHidden;
    int downButtonState = ArrowHidden;
    int hoverIndex = -1;
    float upFlashTime = -1.0f;
    float downFlashTime = -1.0f;
    std::vector<Rect> entryRects;
    bool layoutDirty = true;
    bool selectionChanged = true;
    bool mouseWasDown = false;
    bool allVisible = false;
};
