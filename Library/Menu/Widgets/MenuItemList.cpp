/*
 * Lays out, scrolls and draws a column of text entries between two arrow buttons. The view is
 * described by an anchor entry and a direction: top-down puts the anchor at the top edge and fills
 * downwards, bottom-up puts it at the bottom edge and fills upwards. Scrolling, or selecting an
 * entry out of view, changes that pair and marks the layout dirty; RefreshLayout then rebuilds
 * entryRects, which drawing and mouse hits read. Update settles the arrow states, then handles the
 * mouse, then refreshes, so a mouse action takes effect in the same frame. Create must come first,
 * since it makes the images and the text area.
 */
#include "Library/Menu/Widgets/MenuItemList.h"

#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <utility>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuItemList> registerMenuItemList("MenuItemList");

// Marks an entry that has no place in the current layout. Placed entries have x 0, and only their
// y is shifted later, so a real rectangle can't equal this one.
const Rect NotShown(-1.0f, -1.0f, -1.0f, -1.0f);

// Gives the image the size of its texture rectangle, one screen unit per texture unit. PlaceImages
// later reads these sizes to place the arrows and the text area.
std::unique_ptr<ImageSprite> MakeImage(Texture* texture, const XmlNode* element, const char* attribute)
{
    Rect textureRect;
    ReadRect(element, attribute, textureRect);
    auto image = std::make_unique<ImageSprite>(texture);
    image->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
    image->SetSize(textureRect.width, textureRect.height);
    return image;
}

Texture* LoadNamed(const XmlNode* element, const char* attribute)
{
    const String path = element->GetAttribute(attribute, "");
    return TextureManager::Instance()->LoadTexture(path.CStr(), 1);
}

bool Holds(const ImageSprite& image, const Vector2& p)
{
    return Rect(image.GetPosition(), image.GetSize()).Contains(p.x, p.y);
}

void PlayClick()
{
    SoundEngine::Instance()->PlaySound("buttonClick");
}

} // namespace

// The constructor and destructor are defined here because the header only forward declares
// ImageSprite, and unique_ptr needs the complete type to delete it.
MenuItemList::MenuItemList() = default;

MenuItemList::~MenuItemList() = default;

void MenuItemList::Create(const XmlNode* element)
{
    ReadAttributes(element);
    Vector2 at;
    if (ReadVector(element, "position", at)) {
        const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
        rect.x = at.x + origin.x;
        rect.y = at.y + origin.y;
    }
    Vector2 size(rect.width, rect.height);
    if (ReadVector(element, "size", size)) {
        rect.width = size.x;
        rect.height = size.y;
    }
    ReadText(element, "OnSelect", selectCommand);
    ReadColor(element, "color", color);
    ReadOpaqueColor(element, "highlightColor", highlightColor);
    ReadFloat(element, "pointerOffset", pointerOffset);
    ReadFloat(element, "upDownButtonOffset", upDownButtonOffset);
    ReadFloat(element, "itemOffset", itemOffset);
    // The images must exist before PlaceImages, which reads their sizes, and PlaceImages needs the
    // final rect and offsets read above.
    MakeImages(element);
    PlaceImages();
}

void MenuItemList::MakeImages(const XmlNode* element)
{
    Texture* buttons = LoadNamed(element, "buttonsTexture");
    upButton = MakeImage(buttons, element, "buttonUpTextureRect");
    upHighlightButton = MakeImage(buttons, element, "buttonUpHighlightTextureRect");
    upDisabledButton = MakeImage(buttons, element, "buttonUpDisabledTextureRect");
    downButton = MakeImage(buttons, element, "buttonDownTextureRect");
    downHighlightButton = MakeImage(buttons, element, "buttonDownHighlightTextureRect");
    downDisabledButton = MakeImage(buttons, element, "buttonDownDisabledTextureRect");
    Texture* pointerTexture = LoadNamed(element, "pointerTexture");
    pointer = MakeImage(pointerTexture, element, "pointerTextureRect");
    // The references taken by the two loads are given back only after all the images have been
    // built on them.
    for (Texture* loaded : { buttons, pointerTexture }) {
        if (loaded != nullptr)
            loaded->Release();
    }
}

// Splits rect into a left column as wide as the pointer image plus pointerOffset, and a text area
// between the arrows. With rect (100, 50, 300, 200), a pointer 20 wide, pointerOffset 5, arrows 16
// high and upDownButtonOffset 4, arrowX is 25 and textRect becomes (125, 70, 275, 167), the height
// being 200 - 16 - 16 - 8 + 7.
void MenuItemList::PlaceImages()
{
    const float arrowX = pointer->GetSize().x + pointerOffset;
    const float upHeight = upButton->GetSize().y;
    const float downHeight = downButton->GetSize().y;
    for (ImageSprite* up : { upButton.get(), upHighlightButton.get(), upDisabledButton.get() })
        up->SetPosition(rect.x + arrowX, rect.y);
    for (ImageSprite* down : { downButton.get(), downHighlightButton.get(), downDisabledButton.get() })
        down->SetPosition(rect.x + arrowX, rect.y + rect.height - down->GetSize().y);
    pointer->SetPosition(rect.x, rect.y + upHeight + upDownButtonOffset);
    textRect = Rect(rect.x + arrowX, rect.y + upHeight + upDownButtonOffset, rect.width - arrowX,
        rect.height - upHeight - downHeight - 2.0f * upDownButtonOffset + 7.0f);
}

// Runs step with the display set up for the entries. Layout and drawing both go through here, so
// the measured sizes match the drawn text; a setting changed for only one of them would make the
// rectangles wrong. PopStyle drops the style changes, while area, clipping and alignment are saved
// and put back by hand.
template <class Step> void MenuItemList::WithEntryStyle(Step step) const
{
    TextDisplay* display = TextDisplay::Instance();
    const Rect savedArea = display->GetArea();
    const Rect savedClip = display->GetClipRect();
    const bool savedClipping = display->IsClipping();
    const TextAlign savedH = display->GetHAlign();
    display->PushStyle();
    display->SetArea(textRect);
    display->SetClipRect(textRect);
    display->SetClipping(true);
    display->SetHAlign(TextAlign::Left);
    display->GetStyle().scaleX = display->GetStyle().scaleY = EntryScale;
    step(*display);
    display->PopStyle();
    display->SetArea(savedArea);
    display->SetClipRect(savedClip);
    display->SetClipping(savedClipping);
    display->SetHAlign(savedH);
}

// Accepts any index and answers false outside the list, so callers may ask about a neighbour such
// as last + 1 without checking the range.
bool MenuItemList::IsShown(int index) const
{
    return index >= 0 && index < GetEntryCount() && !(entryRects[index] == NotShown);
}

void MenuItemList::SetItems(const std::vector<String>& texts)
{
    entries = texts;
    entryRects.assign(entries.size(), NotShown);
    selectedIndex = 0;
    topDown = true;
    anchorIndex = 0;
    const Rect arrowed = textRect;
    textRect.y = rect.y;
    textRect.height = rect.height;
    LayOut();
    // The first layout is a trial with the full height of the list, as if there were no arrows. If
    // both the first and the last entry fit, that layout stays and the arrows are hidden;
    // otherwise a second one is made in the smaller area.
    if (entries.empty() || (IsShown(0) && IsShown(GetEntryCount() - 1))) {
        allVisible = true;
        upButtonState = downButtonState = ArrowHidden;
        return;
    }
    allVisible = false;
    downButtonState = ArrowNormal;
    upButtonState = ArrowDisabled;
    textRect.y = arrowed.y;
    textRect.height = arrowed.height;
    LayOut();
}

void MenuItemList::LayOut()
{
    entryRects.assign(entries.size(), NotShown);
    if (entries.empty())
        return;
    // std::clamp needs its lower bound not to exceed the upper one, so the empty list has to
    // return before this.
    anchorIndex = std::clamp(anchorIndex, 0, GetEntryCount() - 1);
    if (topDown)
        LayOutTopDown();
    else
        LayOutBottomUp();
    KeepWholeRun();
    layoutDirty = false;
}

// Places entries from the anchor down for as long as their top edge is inside the area, so the
// last one may stick out at the bottom; KeepWholeRun removes it. With height 110, entries 30 high
// and itemOffset 5, tops fall at 0, 35, 70 and 105, and the fourth is cut.
void MenuItemList::LayOutTopDown()
{
    if (textRect.height <= 0.0f)
        return;
    WithEntryStyle([this](TextDisplay& display) {
        float y = 0.0f;
        for (int i = anchorIndex; i < GetEntryCount() && y < textRect.height; ++i) {
            const Rect measured = display.GetTextRect(entries[i].CStr());
            entryRects[i] = Rect(0.0f, y, measured.width, measured.height);
            y += measured.height + itemOffset;
        }
    });
}

// Mirror of LayOutTopDown: the anchor's bottom edge sits on the area's bottom edge and earlier
// entries stack above it. With height 110, entries 30 high and itemOffset 5, tops fall at 80, 45,
// 10 and -25, and KeepWholeRun drops the last.
void MenuItemList::LayOutBottomUp()
{
    WithEntryStyle([this](TextDisplay& display) {
        float y = textRect.height;
        for (int i = anchorIndex; i >= 0; --i) {
            const Rect measured = display.GetTextRect(entries[i].CStr());
            entryRects[i] = Rect(0.0f, y - measured.height, measured.width, measured.height);
            y -= measured.height;
            // At this point y is the entry's top, so the sum is its bottom edge. An entry wholly
            // above the area is unmarked and ends the loop; one that is only cut stays for
            // KeepWholeRun.
            if (y + measured.height < 0.0f) {
                entryRects[i] = NotShown;
                break;
            }
            y -= itemOffset;
        }
    });
}

int MenuItemList::FirstShown() const
{
    for (int i = 0; i < GetEntryCount(); ++i) {
        if (IsShown(i))
            return i;
    }
    return -1;
}

// Relies on the shown entries being one unbroken run. The loop ends at the list's end because
// IsShown is false there.
int MenuItemList::LastShownFrom(int first) const
{
    int last = first;
    while (IsShown(last + 1))
        ++last;
    return last;
}

// Drops an entry cut by the top or bottom edge, then centres the rest. An entry taller than the
// area is dropped too, which can leave nothing shown.
void MenuItemList::KeepWholeRun()
{
    int first = FirstShown();
    if (first < 0)
        return;
    int last = LastShownFrom(first);
    if (entryRects[first].y < 0.0f) {
        entryRects[first] = NotShown;
        ++first;
    }
    if (last >= first && entryRects[last].y + entryRects[last].height > textRect.height) {
        entryRects[last] = NotShown;
        --last;
    }
    if (last < first)
        return;
    const float top = entryRects[first].y;
    const float bottom = entryRects[last].y + entryRects[last].height;
    // Half of the free height becomes the new top of the run. A run from 10 to 110 in a height of
    // 110 gives 5 - 10 = -5, so it moves to 5 to 105.
    const float shift = (textRect.height - (bottom - top)) * 0.5f - top;
    for (int i = first; i <= last; ++i)
        entryRects[i].y += shift;
}

void MenuItemList::PlacePointer()
{
    if (!IsShown(selectedIndex))
        return;
    const Rect& entry = entryRects[selectedIndex];
    pointer->SetPosition(pointer->GetPosition().x, textRect.y + entry.y + (entry.height - pointer->GetSize().y) * 0.5f);
}

void MenuItemList::RefreshLayout()
{
    // LayOut clears layoutDirty, so the flag is copied first to tell whether the entries have
    // moved.
    const bool relaid = layoutDirty;
    if (layoutDirty)
        LayOut();
    if (relaid || selectionChanged)
        PlacePointer();
    layoutDirty = selectionChanged = false;
}

void MenuItemList::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
    UpdateArrows(dt);
    if (enabled)
        HandleMouse();
    RefreshLayout();
}

// A flash time below zero means no flash is running; SelectPrevious and SelectNext start one at 0.
// While it runs the highlighted state is left alone. Otherwise a visible arrow's state is worked
// out afresh from the anchor, which also clears last frame's mouse highlight, so this has to run
// before HandleMouse.
void MenuItemList::UpdateArrows(float dt)
{
    for (auto [flash, state] : { std::pair { &upFlashTime, &upButtonState }, { &downFlashTime, &downButtonState } }) {
        if (*flash < 0.0f)
            continue;
        *flash += dt;
        if (*flash > ArrowFlashSeconds) {
            *flash = -1.0f;
            *state = ArrowNormal;
        }
    }
    if (upFlashTime < 0.0f && upButtonState != ArrowHidden)
        upButtonState = topDown && anchorIndex == 0 ? ArrowDisabled : ArrowNormal;
    if (downFlashTime < 0.0f && downButtonState != ArrowHidden)
        downButtonState = !topDown && anchorIndex == GetEntryCount() - 1 ? ArrowDisabled : ArrowNormal;
}

void MenuItemList::HandleMouse()
{
    InputController* input = InputController::Instance();
    const bool down = input->GetValue(GameAction::MenuButton, 0) != 0.0f;
    // Only the frame in which the button goes down counts as a click, so holding it on an arrow
    // scrolls once.
    const bool click = down && !mouseWasDown;
    mouseWasDown = down;
    const Vector2 p = MenuPointer::Position();
    hoverIndex = -1;
    if (textRect.Contains(p.x, p.y)) {
        for (int i = 0; i < GetEntryCount(); ++i) {
            if (!IsShown(i))
                continue;
            // Entry rectangles are relative to textRect, while the mouse position is in the
            // coordinates of rect.
            Rect placed = entryRects[i];
            placed.x += textRect.x;
            placed.y += textRect.y;
            if (placed.Contains(p.x, p.y)) {
                hoverIndex = i;
                if (i != selectedIndex)
                    SelectEntry(i, true);
                return;
            }
        }
    }
    // Disabled and hidden arrows ignore the mouse. The highlighted state is accepted as well, so
    // an arrow flashing after a key press can still be clicked.
    if ((upButtonState == ArrowNormal || upButtonState == ArrowHighlighted) && Holds(*upButton, p)) {
        upButtonState = ArrowHighlighted;
        if (click)
            ScrollUp();
    } else if ((downButtonState == ArrowNormal || downButtonState == ArrowHighlighted) && Holds(*downButton, p)) {
        downButtonState = ArrowHighlighted;
        if (click)
            ScrollDown();
    }
}

// An index outside the list is ignored. The click sounds only when the index changes, but the
// select command runs on each valid call. It runs last, when selectedIndex already holds the new
// entry.
void MenuItemList::SelectEntry(int index, bool fromTop)
{
    if (index < 0 || index >= GetEntryCount())
        return;
    if (index != selectedIndex)
        PlayClick();
    selectedIndex = index;
    // fromTop chooses the edge at which an entry out of view appears. With entries 0 to 4 shown,
    // SelectNext from 4 passes false, so 5 becomes the bottom entry and the list moves by about
    // one entry.
    if (!IsShown(index)) {
        topDown = fromTop;
        anchorIndex = index;
        layoutDirty = true;
    } else if (entryRects[index].y < 0.0f) {
        topDown = true;
        anchorIndex = index;
        layoutDirty = true;
    } else if (entryRects[index].y + entryRects[index].height > textRect.height) {
        topDown = false;
        anchorIndex = index;
        layoutDirty = true;
    }
    selectionChanged = true;
    if (menu != nullptr)
        menu->ExecuteCommand(this, selectCommand.CStr(), nullptr);
}

void MenuItemList::SelectPrevious()
{
    // While the mouse rests on the selected entry, keys do nothing, because the next HandleMouse
    // would select that entry again.
    if (selectedIndex == hoverIndex || entries.empty())
        return;
    if (allVisible) {
        // Only a list that fits completely wraps around; a scrolling one stops at its ends.
        SelectEntry(selectedIndex == 0 ? GetEntryCount() - 1 : selectedIndex - 1, true);
    } else if (!IsShown(selectedIndex)) {
        // When the selection has been scrolled out of view, the key picks the first shown entry
        // instead of jumping back to the old place. SelectNext picks the last shown one.
        const int first = FirstShown();
        if (first >= 0 && first != selectedIndex)
            SelectEntry(first, true);
    } else if (selectedIndex != 0) {
        if (!IsShown(selectedIndex - 1)) {
            upFlashTime = 0.0f;
            upButtonState = ArrowHighlighted;
        }
        SelectEntry(selectedIndex - 1, true);
    }
    RefreshLayout();
}

void MenuItemList::SelectNext()
{
    if (selectedIndex == hoverIndex || entries.empty())
        return;
    if (allVisible) {
        SelectEntry(selectedIndex == GetEntryCount() - 1 ? 0 : selectedIndex + 1, true);
        return;
    }
    if (IsShown(selectedIndex)) {
        if (selectedIndex != GetEntryCount() - 1) {
            if (!IsShown(selectedIndex + 1)) {
                downFlashTime = 0.0f;
                downButtonState = ArrowHighlighted;
            }
            SelectEntry(selectedIndex + 1, false);
        }
    } else {
        const int first = FirstShown();
        if (first >= 0 && selectedIndex != first)
            SelectEntry(LastShownFrom(first), true);
    }
    RefreshLayout();
}

// Moves the view and leaves the selection alone, so the selected entry may go out of view.
void MenuItemList::ScrollUp()
{
    PlayClick();
    if (topDown) {
        if (anchorIndex > 0)
            --anchorIndex;
    } else {
        // Turning a bottom-up layout round needs a new anchor, the entry just above the first
        // shown one. With 3 to 7 shown, the anchor goes from 7 to 2.
        const int first = std::max(FirstShown(), 0);
        topDown = true;
        anchorIndex = first == 0 || entryRects[first].y < 0.0f ? first : first - 1;
    }
    layoutDirty = true;
}

void MenuItemList::ScrollDown()
{
    PlayClick();
    if (!topDown) {
        if (anchorIndex < GetEntryCount() - 1)
            ++anchorIndex;
    } else {
        // The reverse turn: with 0 to 4 shown top-down, the layout becomes bottom-up with anchor
        // 5, limited to the last entry.
        const int first = FirstShown();
        const int last = first >= 0 ? LastShownFrom(first) : 0;
        topDown = false;
        anchorIndex = std::min(last + 1, GetEntryCount() - 1);
    }
    layoutDirty = true;
}

void MenuItemList::Render()
{
    if (!visible)
        return;
    // Both arrays are indexed by ArrowState, so their order must follow the enum. ArrowHidden
    // would index past the end and is tested first.
    ImageSprite* ups[] = { upButton.get(), upHighlightButton.get(), upDisabledButton.get() };
    ImageSprite* downs[] = { downButton.get(), downHighlightButton.get(), downDisabledButton.get() };
    if (upButtonState != ArrowHidden && ups[upButtonState] != nullptr)
        ups[upButtonState]->Render();
    if (downButtonState != ArrowHidden && downs[downButtonState] != nullptr)
        downs[downButtonState]->Render();
    WithEntryStyle([this](TextDisplay& display) {
        for (int i = 0; i < GetEntryCount(); ++i) {
            if (!IsShown(i))
                continue;
            const Color& shown = i == hoverIndex || i == selectedIndex ? highlightColor : color;
            display.GetStyle().topColor = display.GetStyle().bottomColor = shown;
            display.Print(entries[i].CStr(), 0.0f, entryRects[i].y);
        }
    });
}
