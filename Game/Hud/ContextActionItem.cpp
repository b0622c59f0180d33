/*
 * Keeps the list of actions and turns key and mouse input into state changes, while Update and
 * Render do the timing, layout and drawing. The fading methods set a state and at most prepare a
 * timer; Update then runs the fade and sets listOpen or visible when it ends. Mouse tests use the
 * rectangles that the last Render measured and the side bar as the last Update placed it, so input
 * follows what is on the screen. Entries are found by action id, but the highlight is an index
 * into the same vector, and Update puts it right after the entries have changed.
 */
#include "Game/Hud/ContextActionItem.h"

#include "Game/Hud/Hud.h"
#include "Library/Application/GameState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

// Text-table id of the title that the bar shows instead of the object's name while the list is
// open.
constexpr int ListTitleText = 60060;

// Grows the rectangle to hold the other.
void Include(Rect& area, const Rect& other)
{
    // Both far edges must be taken before x and y move, because they are computed from the old
    // corner. With x 24 and width 289 joined to x 10 and width 65, the right edge is 313, x
    // becomes 10 and the width 303.
    const float right = std::max(area.x + area.width, other.x + other.width);
    const float bottom = std::max(area.y + area.height, other.y + other.height);
    area.x = std::min(area.x, other.x);
    area.y = std::min(area.y, other.y);
    area.width = right - area.x;
    area.height = bottom - area.y;
}

} // namespace

// Members are built in the order of their declaration, so both textures and sideBarClampOffset
// have their values before the sprites that use them. Moving the sprites above them in the class
// would break this.
ContextActionItem::ContextActionItem(bool reportUnselectable)
    : listTitle(TextManager::Instance()->GetText(ListTitleText))
    , reportUnselectable(reportUnselectable)
    , texture(TextureManager::Instance()->LoadTexture(HudTexture, 1))
    , buttonTexture(TextureManager::Instance()->LoadTexture(ButtonTexture, 1))
    , bar(HudPicture(texture, BarTexels))
    , sideBar(HudPicture(texture, Rect(SideBarTexel.x, SideBarTexel.y, SideBarWidth, sideBarClampOffset)))
    , dot(HudPicture(texture, DotTexels))
    , buttonIcon(HudPicture(buttonTexture, ClosedIconTexels))
{
    SetName("ContextActionItem");
    dot->SetVisible(false);
    buttonIcon->SetAnchor(Anchor(ClosedIconTexels.width / 2.0f, ClosedIconTexels.height / 2.0f));
    bar->SetPosition(itemPosition);
    buttonIcon->SetPosition(itemPosition + buttonIconOffset);
}

// The sprites draw from the textures, so they go first. Left to the automatic member destruction
// they would outlive the references released here.
ContextActionItem::~ContextActionItem()
{
    bar.reset();
    sideBar.reset();
    dot.reset();
    buttonIcon.reset();
    for (Texture* held : { texture, buttonTexture }) {
        if (held != nullptr)
            held->Release();
    }
}

// "fade time" is used in both "item" and "scrollbar"; only the groups keep the two values apart,
// so a setting must stay in its group.
void ContextActionItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ContextActionItem0", name);
    serializer.BeginGroup("item", "");
    serializer.SerializeVector2("item position", itemPosition);
    serializer.SerializeFloat("text size", textSize);
    serializer.SerializeVector2("objectbar text offset", objectBarTextOffset);
    serializer.SerializeFloat("fade time", fadeTime);
    serializer.SerializeVector2("button icon offset", buttonIconOffset);
    serializer.SerializeFloat("button icon scale", buttonIconScale);
    serializer.SerializeFloat("blink alpha base", blinkAlphaBase);
    serializer.SerializeVector2("objectbar active area pos", activeAreaPosition);
    serializer.SerializeVector2("objectbar active area size", activeAreaSize);
    serializer.SerializeFloat("objectBar text width", objectBarTextWidth);
    serializer.SerializeFloat("objectBar text height", objectBarTextHeight);
    serializer.SerializeFloat("object Highlight Scale", objectHighlightScale);
    serializer.EndGroup();
    serializer.BeginGroup("scrollbar", "");
    serializer.SerializeVector2("offset", listOffset);
    serializer.SerializeVector2("text offset", entryTextOffset);
    serializer.SerializeVector2("sidebar offset", sideBarOffset);
    serializer.SerializeVector2("sidebar dot offset", sideBarDotOffset);
    serializer.SerializeFloat("entry height", entryHeight);
    serializer.SerializeFloat("side bar clamp offset", sideBarClampOffset);
    serializer.SerializeFloat("fade time", listFadeTime);
    serializer.SerializeFloat("entry highlight scale", entryHighlightScale);
    serializer.SerializeFloat("entry fade time", entryFadeTime);
    serializer.EndGroup();
    serializer.BeginGroup("text colors", "");
    serializer.SerializeColor("enabled object text", enabledObjectText);
    serializer.SerializeColor("disabled object text", disabledObjectText);
    serializer.SerializeColor("highlighted object text", highlightedObjectText);
    serializer.SerializeColor("enabled entry", enabledEntry);
    serializer.SerializeColor("disabled entry", disabledEntry);
    serializer.SerializeColor("highlighted entry", highlightedEntry);
    serializer.SerializeColor("highlighted disabled entry", highlightedDisabledEntry);
    serializer.EndGroup();
    serializer.EndGroup();
    // The fade times are divisors in the alpha and highlight computations, so values just read are
    // checked before a frame can use them.
    if (serializer.IsReading()) {
        CheckFadeTime(fadeTime, DefaultFadeSeconds, PositiveFadeTimeMessage);
        CheckFadeTime(listFadeTime, DefaultListFadeSeconds, PositiveFadeTimeMessage);
        CheckFadeTime(entryFadeTime, DefaultEntryFadeSeconds, PositiveFadeTimeMessage);
    }
    // Update moves only the side bar and the dot. The bar and its icon stay where they are put
    // here and in the constructor, so a new item position has to be applied at once.
    bar->SetPosition(itemPosition);
    buttonIcon->SetPosition(itemPosition + buttonIconOffset);
}

// ---- entries --------------------------------------------------------------------------

ContextActionItem::Entry* ContextActionItem::FindEntry(int actionId)
{
    // With a duplicate action id the first entry wins, and later ones cannot be reached by id.
    for (Entry& entry : entries) {
        if (entry.actionId == actionId)
            return &entry;
    }
    return nullptr;
}

const ContextActionItem::Entry* ContextActionItem::FindEntry(int actionId) const
{
    // The cast only shares the search, which changes nothing; the result is const again for the
    // caller.
    return const_cast<ContextActionItem*>(this)->FindEntry(actionId);
}

void ContextActionItem::ClearEntries()
{
    entries.clear();
    highlighted = -1;
}

// The row starts at the list's origin, which Render takes as "not laid out yet" and skips. The
// entry appears once Update has given it a row above the origin.
void ContextActionItem::AddEntry(const String& text, int actionId)
{
    Entry& entry = entries.emplace_back();
    entry.text = text;
    entry.actionId = actionId;
    entry.row = ListOrigin();
}

// Changes the colour only: choosing looks at selectable, not at disabled. An unknown id is
// ignored.
void ContextActionItem::SetEntryDisabled(int actionId, bool disabled)
{
    if (Entry* entry = FindEntry(actionId))
        entry->disabled = disabled;
}

bool ContextActionItem::IsEntryDisabled(int actionId) const
{
    const Entry* entry = FindEntry(actionId);
    return entry != nullptr && entry->disabled;
}

void ContextActionItem::SetAllEntriesDisabled(bool disabled)
{
    for (Entry& entry : entries)
        entry.disabled = disabled;
}

// Sets disabled as well, so that the entry is also drawn grey. Nothing sets selectable back to
// true, so an entry that should be selectable again has to be cleared and added anew.
void ContextActionItem::MakeEntryUnselectable(int actionId)
{
    if (Entry* entry = FindEntry(actionId)) {
        entry->selectable = false;
        entry->disabled = true;
    }
}

void ContextActionItem::MakeAllEntriesUnselectable()
{
    for (Entry& entry : entries) {
        entry.selectable = false;
        entry.disabled = true;
    }
}

bool ContextActionItem::HasEntry(int actionId) const
{
    return FindEntry(actionId) != nullptr;
}

void ContextActionItem::ShowContextActions(int firstActionId, int objectTextId, std::initializer_list<int> textIds)
{
    if (visible)
        return;
    const TextManager* table = TextManager::Instance();
    objectText = table->GetText(objectTextId);
    entries.clear();
    highlighted = 0;
    // Ids follow the order of the texts: with a first id of 10 and three texts the entries get 10,
    // 11 and 12. The caller's list must therefore keep the order of its action ids.
    int actionId = firstActionId;
    for (const int textId : textIds)
        AddEntry(table->GetText(textId), actionId++);
    FadeIn();
}

// The first selectable entry from `from` on in steps of `step`, or -1.
int ContextActionItem::FirstSelectable(int from, int step) const
{
    // The index check ends the search at either end of the list and also turns a start of -1 into
    // the answer -1. With selectable, unselectable, selectable, a search from 1 in steps of 1
    // gives 2. The step must not be 0, or an unselectable entry would be tested forever.
    for (int i = from; IsValidEntry(i); i += step) {
        if (entries[i].selectable)
            return i;
    }
    return -1;
}

// ---- fades, keys and choosing ---------------------------------------------------------

bool ContextActionItem::Close()
{
    // The timers run down from where they stand, so closing a half-faded bar does not make it
    // flash up first. A list that is still opening does not count as open: its timer is cleared
    // and it disappears at once.
    state = ClosingAll;
    if (!listOpen)
        listTimer = 0.0f;
    return listOpen;
}

// Drops the list without a fade or a sound and leaves the bar alone. The height is computed again
// by the next Update.
void ContextActionItem::CloseListNow()
{
    listTimer = 0.0f;
    listHeight = 0.0f;
    listOpen = false;
}

// Visible is set at the start so that Render draws the fade. The bar timer is not reset: the fade
// goes on from the value the last fade or Hide left.
void ContextActionItem::FadeIn()
{
    if (state != Idle)
        return;
    visible = true;
    state = BarFadingIn;
}

void ContextActionItem::FadeOut()
{
    // Unlike Close, a running fade is not interrupted: the call is dropped, and the caller has to
    // ask again when the item is idle.
    if (state != Idle)
        return;
    if (!listOpen)
        listTimer = 0.0f;
    barTimer = fadeTime;
    state = BarFadingOut;
}

void ContextActionItem::Show()
{
    visible = true;
    barTimer = fadeTime;
}

void ContextActionItem::Hide()
{
    visible = false;
    barTimer = 0.0f;
}

void ContextActionItem::OpenList()
{
    if (state != Idle || listOpen || entries.empty())
        return;
    state = ListOpening;
    // The first entry may be unselectable; the next Update then moves the highlight to the first
    // one that is not. The keys do nothing until listOpen is set at the end of the fade.
    highlighted = 0;
    PlaySound("buttonClick");
}

void ContextActionItem::CloseList()
{
    if (state != Idle || !listOpen)
        return;
    listTimer = listFadeTime;
    state = ListClosing;
    PlaySound("buttonClick");
}

void ContextActionItem::SelectNext()
{
    if (state != Idle || !listOpen)
        return;
    // A highlight of -1, as the mouse on the bar leaves it, makes the search start at the top.
    // Going down past the last selectable entry closes the list, whereas SelectPrevious stops at
    // the first.
    const int next = FirstSelectable(IsValidEntry(highlighted) ? highlighted + 1 : 0, 1);
    if (next < 0) {
        CloseList();
        return;
    }
    highlighted = next;
    PlaySound("buttonSwitch");
}

void ContextActionItem::SelectPrevious()
{
    if (state != Idle || !listOpen || highlighted <= 0)
        return;
    // The limit matters when entries were removed since the last Update: with a highlight of 5 and
    // 3 entries left, the search starts at index 2 instead of failing on an invalid index.
    const int previous = FirstSelectable(std::min(highlighted, int(entries.size())) - 1, -1);
    if (previous < 0)
        return;
    highlighted = previous;
    PlaySound("buttonSwitch");
}

// Checks neither the state nor listOpen, so the caller decides when a choice counts. The click is
// heard even if an unselectable entry then sends nothing; reportUnselectable lets such entries
// through to the receiver.
void ContextActionItem::ActivateHighlighted()
{
    if (!IsValidEntry(highlighted))
        return;
    PlaySound("buttonClick");
    Entry& entry = entries[highlighted];
    if (!entry.selectable && !reportUnselectable)
        return;
    GameState* receiver = MainProgram::Instance()->GetCurrentState();
    if (receiver == nullptr)
        return;
    // Ids hold for one run of the message server, so the name is asked each
    // time; a choice is rare. The id itself is the parameter, as the yard
    // and the garden read it (a pointer to it would arrive as an address).
    MessageServer::SendMessage(receiver, MessageServer::Instance()->GetMessageId("ContextActionSelected"),
        reinterpret_cast<void*>(intptr_t(entry.actionId)));
}

void ContextActionItem::PlaySound(const char* name) const
{
    SoundEngine::Instance()->PlaySound(name);
}

// ---- the mouse ------------------------------------------------------------------------

Rect ContextActionItem::SideBarRect() const
{
    return Rect(sideBar->GetPosition(), sideBar->GetSize());
}

bool ContextActionItem::IsMouseOver(int x, int y) const
{
    Rect area(activeAreaPosition, activeAreaSize);
    if (listOpen || state == ListOpening) {
        // The area is one rectangle around the bar, the texts and the side bar, so the gaps
        // between them belong to the item too.
        for (const Entry& entry : entries)
            Include(area, entry.textRect);
        Include(area, SideBarRect());
    }
    return area.Contains(float(x), float(y));
}

// Answers whether the item claims the mouse. `down` is the button's present level, not a change,
// so a click is a call with it set followed by one without, and `pressed` remembers the first.
bool ContextActionItem::HandleMouse(float x, float y, bool down)
{
    if (!visible)
        return false;
    // During a fade the mouse is still claimed over the item, but hover and press are left
    // untouched, so a click cannot start a second change.
    if (state != Idle)
        return IsMouseOver(int(x), int(y));
    // The old value is needed to play the sound once on entering the bar rather than on each call.
    const bool wasOverBar = mouseOverBar;
    mouseOverBar = Rect(activeAreaPosition, activeAreaSize).Contains(x, y);
    if (mouseOverBar && !wasOverBar)
        PlaySound("buttonSwitch");
    if (listOpen)
        return HandleListMouse(x, y, down);
    if (mouseOverBar) {
        if (down) {
            pressed = true;
            return true;
        }
        if (pressed) {
            // A release on the bar is claimed even when the item is not enabled; only the opening
            // is left out.
            if (enabled)
                OpenList();
            pressed = false;
            return true;
        }
        return IsMouseOver(int(x), int(y));
    }
    // A release away from the bar drops the press, so dragging off the bar cancels the click.
    if (!down)
        pressed = false;
    return IsMouseOver(int(x), int(y));
}

bool ContextActionItem::HandleListMouse(float x, float y, bool down)
{
    int hit = -1;
    for (int i = 0; i < int(entries.size()); ++i) {
        // Unselectable entries are never hit, so a click on one counts as a click beside the
        // entries and closes the list.
        if (entries[i].selectable && entries[i].textRect.Contains(x, y))
            hit = i;
    }
    if (down) {
        pressed = true;
        // While the button is held the highlight follows the mouse from entry to entry, so the
        // entry under the mouse at the release is chosen, not the one first pressed.
        if (hit >= 0)
            highlighted = hit;
        else if (mouseOverBar)
            highlighted = -1;
        return true;
    }
    if (pressed) {
        pressed = false;
        // Only an entry that was already highlighted is chosen. If the mouse jumped to another one
        // between two calls, the release does nothing and the list stays open.
        if (hit >= 0 && hit == highlighted)
            ActivateHighlighted();
        else if (hit < 0)
            CloseList();
        return true;
    }
    if (hit >= 0) {
        // lastHovered keeps the sound to one per entry, even when the keys have moved the
        // highlight in the meantime.
        if (hit != lastHovered) {
            PlaySound("buttonSwitch");
            lastHovered = hit;
        }
        highlighted = hit;
        return true;
    }
    if (mouseOverBar) {
        // With the mouse on the bar no entry is highlighted, and forgetting the last one lets its
        // sound play again on return.
        highlighted = -1;
        lastHovered = -1;
        return true;
    }
    pressed = false;
    return IsMouseOver(int(x), int(y));
}
