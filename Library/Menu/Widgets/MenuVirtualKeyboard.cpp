/*
 * Builds a grid of keys from XML and turns mouse, direction messages and typed characters into one
 * selected key index and, on a press, a menu command. Create reads the shared attributes and the
 * texture, then CreateGroup appends the keys of each group, so a key's index follows document
 * order. Update polls the physical keyboard through HandleKeyboard and Fire, OnMessage handles the
 * menu's messages, and both end in PressKey. They share selectedKey, where -1 means none, and
 * Render compares it with lastSelectedKey to notice a move.
 */
#include "Library/Menu/Widgets/MenuVirtualKeyboard.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/CodePage1252.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <cmath>
#include <cstdio>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuVirtualKeyboard> registerMenuVirtualKeyboard("MenuVirtualKeyboard");

// Indexed by VirtualKey::Type, so the order must follow the enum. The same words are matched
// against the "type" attribute and sent as command arguments.
constexpr const char* TypeNames[] = { "Text", "BackSpace", "Space", "Clear" };

// Code page 1252 bytes, unsigned, so letters above 0x7F compare too.
bool SameIgnoringCase(const String& a, const char* b)
{
    // Reading as unsigned keeps bytes above 0x7F from turning negative where char is signed.
    const auto* x = reinterpret_cast<const unsigned char*>(a.CStr());
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (; *x != 0 && *y != 0; ++x, ++y) {
        if (CodePage1252::ToLower(*x) != CodePage1252::ToLower(*y))
            return false;
    }
    // The loop stops at the shorter text, so this is true only if both ended together: "ab"
    // against "abc" compares 0 with 'c' and fails.
    return *x == *y;
}

bool OverlapsVertically(const Rect& a, const Rect& b)
{
    // Strict comparisons: a key at y 0 with height 50 does not overlap one at y 50, so rows that
    // only touch are separate rows to MoveSelection.
    return b.y + b.height > a.y && b.y < a.y + a.height;
}

bool OverlapsHorizontally(const Rect& a, const Rect& b)
{
    return b.x + b.width > a.x && b.x < a.x + a.width;
}

} // namespace

MenuVirtualKeyboard::MenuVirtualKeyboard() = default;

// Defined here, where ImageSprite is a complete type, as the unique_ptr in each key needs to
// delete it.
MenuVirtualKeyboard::~MenuVirtualKeyboard()
{
    // The sprites were built on keyTexture, so they go before this object's reference to it is
    // released.
    keys.clear();
    if (keyTexture != nullptr)
        keyTexture->Release();
}

const char* MenuVirtualKeyboard::TypeName(int type)
{
    // A type outside the enum answers "Text" instead of reading past the table.
    return type >= VirtualKey::Text && type <= VirtualKey::Clear ? TypeNames[type] : TypeNames[0];
}

void MenuVirtualKeyboard::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadText(element, "name", name);
    ReadVector(element, "position", position);
    ReadFloat(element, "textScale", textScale);
    ReadFloat(element, "textScaleFactor", textScaleFactor);
    ReadColor(element, "color", color);
    // The texture must be loaded before the groups are read, because CreateGroup hands keyTexture
    // to every sprite it makes.
    if (ReadText(element, "keyTexture", keyTexturePath)) {
        keyTexturePath = String("<CP>\\Menu\\Screens\\<TP>\\") + keyTexturePath;
        keyTexture = TextureManager::Instance()->LoadTexture(keyTexturePath.CStr(), 1);
    }
    ReadText(element, "OnSelect", selectCommand);
    for (int i = 0; i < element->GetChildCount(); ++i) {
        if (element->GetChildAt(i)->IsNamed("KeyGroup"))
            CreateGroup(element->GetChildAt(i));
    }
    // Computed last, because extent grows with every key the groups add. It is measured from
    // position; Render adds the menu's origin.
    keyboardRect = Rect(position, extent);
}

// Makes one key for each non-empty piece of the group's text, all with the same size, images and
// type, stepping place by spacing after each one.
void MenuVirtualKeyboard::CreateGroup(const XmlNode* group)
{
    int textId = -1;
    ReadInt(group, "textId", textId);
    int type = VirtualKey::Text;
    if (const XmlAttribute* found = group->FindAttribute("type")) {
        // A missing or unknown type name leaves the group as text keys.
        for (int t = VirtualKey::Text; t <= VirtualKey::Clear; ++t) {
            if (found->value.EqualsNoCase(TypeNames[t]))
                type = t;
        }
    }
    Vector2 place;
    ReadVector(group, "position", place);
    Vector2 size(50.0f, 50.0f);
    ReadVector(group, "size", size);
    // Each default builds on values read before it, so the order of the reads matters: spacing
    // defaults to one key width to the right, the text area to the whole key, and the highlight
    // image to the normal one.
    Vector2 spacing(size.x, 0.0f);
    ReadVector(group, "spacing", spacing);
    Rect textArea(Vector2(), size);
    ReadRect(group, "textArea", textArea);
    Rect textureRect;
    ReadRect(group, "textureRect", textureRect);
    Rect highlightRect = textureRect;
    ReadRect(group, "highlightRect", highlightRect);

    // Without a text id the group still gets one key. "| |" splits into an empty piece, " " and
    // another empty piece, and only the middle one counts.
    const String labels = textId == -1 ? String("| |") : TextManager::Instance()->GetText(textId, 0);
    int start = 0;
    const int length = static_cast<int>(labels.Length());
    while (start <= length) {
        int end = labels.Find('|', start);
        if (end < 0)
            end = length;
        // Empty pieces make no key and take no room: "A||B" gives A and B side by side. To leave a
        // hole the text needs a piece of one space.
        if (end > start) {
            VirtualKey key;
            key.type = type;
            key.rect = Rect(position + place, size);
            key.textArea = textArea;
            key.textureRect = textureRect;
            key.highlightRect = highlightRect;
            key.label = labels.SubString(start, end - start);
            // Only text keys turn into gaps. A Space, BackSpace or Clear key labelled " " stays
            // active.
            if (type == VirtualKey::Text && key.label == " ") {
                key.active = false;
                key.label = "";
            }
            key.sprite = std::make_unique<ImageSprite>(keyTexture);
            key.sprite->SetPosition(key.rect.x, key.rect.y);
            key.sprite->SetSize(size);
            key.sprite->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
            // The far corner relative to position, kept as a maximum over all groups, since a
            // later group may lie left of or above an earlier one.
            extent.x = std::max(extent.x, place.x + size.x);
            extent.y = std::max(extent.y, place.y + size.y);
            keys.push_back(std::move(key));
            place = place + spacing;
        }
        start = end + 1;
    }
}

void MenuVirtualKeyboard::PressKey(int index)
{
    // Without a menu there is nobody to run the command. The active flag is not tested here:
    // FindKey and OnMessage do that before they call.
    if (index < 0 || index >= GetKeyCount() || menu == nullptr)
        return;
    const VirtualKey& key = keys[index];
    // With a select command "Edit", a text key "A" runs "Edit A" and the backspace key runs "Edit
    // BackSpace".
    const String command = String::FromFormat(
        "%s %s", selectCommand.CStr(), key.type == VirtualKey::Text ? key.label.CStr() : TypeName(key.type));
    menu->ExecuteCommand(this, command.CStr(), nullptr);
    menu->PlaySound("buttonClick");
}

int MenuVirtualKeyboard::FindKey(int type, const char* text) const
{
    for (int i = 0; i < GetKeyCount(); ++i) {
        const VirtualKey& key = keys[i];
        // The text matters only for text keys, so callers looking for another type may pass
        // anything. Gaps are skipped.
        if (key.active && key.type == type && (type != VirtualKey::Text || SameIgnoringCase(key.label, text)))
            return i;
    }
    return -1;
}

void MenuVirtualKeyboard::Update(float dt)
{
    MenuItem::Update(dt);
    if (visible && enabled)
        HandleKeyboard(dt);
    UpdateFade(dt);
    for (VirtualKey& key : keys) {
        if (!key.active)
            continue;
        // Returns active keys to their normal image; Render chooses between normal and highlight
        // again for each frame.
        key.sprite->SetTextureRect(key.textureRect.x, key.textureRect.y, key.textureRect.width, key.textureRect.height);
        key.sprite->UpdateGeometry();
    }
}

// Turns the held key into presses: one at once when the key changes, then repeats after
// repeatDelay. Releasing the key resets the state, so pressing the same key again fires at once.
void MenuVirtualKeyboard::HandleKeyboard(float dt)
{
    const int held = KeyboardInput::Instance()->GetHeldKey();
    if (held == 0) {
        firedKeyCode = heldKeyCode = 0;
        heldTime = 0.0f;
        return;
    }
    if (held != heldKeyCode) {
        heldKeyCode = firedKeyCode = held;
        heldTime = 0.0f;
        // Starting with a full interval makes the first repeat come in the first update past the
        // delay, not one interval later.
        repeatTime = repeatInterval;
        Fire(held);
        return;
    }
    heldTime += dt;
    firedKeyCode = 0;
    if (heldTime < repeatDelay)
        return;
    repeatTime += dt;
    // At most one repeat per update, with the remainder carried over. With an interval of 0.05 and
    // updates of 0.03, repeatTime goes 0.08 (fires, leaves 0.03), 0.06 (fires, leaves 0.01), then
    // 0.04 (waits).
    if (repeatTime > repeatInterval) {
        firedKeyCode = held;
        repeatTime -= repeatInterval;
        Fire(held);
    }
}

void MenuVirtualKeyboard::Fire(int code)
{
    int index = -1;
    if (code == BackSpaceKeyCode) {
        index = FindKey(VirtualKey::BackSpace, "");
    } else {
        // The key code only says that something is held; the typed character decides which
        // on-screen key is meant. A negative value means no character was waiting.
        const int typed = KeyboardInput::Instance()->TakeChar();
        if (typed < 0)
            return;
        if (typed == ' ') {
            index = FindKey(VirtualKey::Space, "");
        } else {
            // The search text is a single byte, so only keys with a one-character label can be
            // reached by typing.
            const char text[2] = { static_cast<char>(typed & 0xFF), 0 };
            index = FindKey(VirtualKey::Text, text);
        }
    }
    if (index < 0)
        return;
    // Moves the selection too, so the highlight follows what is typed.
    selectedKey = index;
    PressKey(index);
}

void MenuVirtualKeyboard::Render()
{
    if (!visible)
        return;
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    // Refreshed each time it is drawn, because the menu's origin may move and GetRect hands out
    // this rectangle.
    keyboardRect = Rect(position + origin, extent);
    TextDisplay* display = TextDisplay::Instance();
    display->PushStyle();
    // The alignments are saved by hand next to the pushed style and set back after PopStyle, so
    // text drawn later keeps its own layout.
    const TextAlign savedH = display->GetHAlign();
    const TextAlign savedV = display->GetVAlign();
    const TextAlign savedBlock = display->GetBlockAlign();
    display->SetHAlign(TextAlign::Center);
    display->SetVAlign(TextAlign::Center);
    display->SetBlockAlign(TextAlign::Center);
    // Checked once per frame, so several moves between two frames give one sound, whichever input
    // caused them.
    if (selectedKey != lastSelectedKey) {
        if (menu != nullptr)
            menu->PlaySound("buttonSwitch");
        lastSelectedKey = selectedKey;
    }
    for (int i = 0; i < GetKeyCount(); ++i) {
        VirtualKey& key = keys[i];
        Vector2 at(key.rect.x + origin.x, key.rect.y + origin.y);
        if (menu != nullptr)
            menu->ScaleXY(&at.x, &at.y);
        const bool chosen = i == selectedKey && key.active;
        const Rect& look = chosen ? key.highlightRect : key.textureRect;
        // With textScale 0.8 and textScaleFactor 1.25 the chosen label prints at 1.0 and the
        // others at 0.8.
        const float scale = chosen ? textScale * textScaleFactor : textScale;
        key.sprite->SetTextureRect(look.x, look.y, look.width, look.height);
        key.sprite->SetPosition(at);
        key.sprite->Render();
        // A gap has its sprite drawn but no label.
        if (!key.active)
            continue;
        TextStyle& style = display->GetStyle();
        style.topColor = style.bottomColor = color;
        style.scaleX = style.scaleY = scale;
        display->Print(key.label.CStr(),
            Rect(at.x + key.textArea.x, at.y + key.textArea.y, key.textArea.width, key.textArea.height));
    }
    display->PopStyle();
    display->SetHAlign(savedH);
    display->SetVAlign(savedV);
    display->SetBlockAlign(savedBlock);
}

// Picks the nearest active key in the given direction among those sharing part of the current row
// (left, right) or column (up, down). With none, left and right stay put, while up and down leave
// the keyboard.
void MenuVirtualKeyboard::MoveSelection(int direction)
{
    // 0 left, 1 right, 2 up, 3 down.
    if (selectedKey < 0 || selectedKey >= GetKeyCount())
        return;
    const Rect& from = keys[selectedKey].rect;
    int best = -1;
    float bestDistance = 1.0e7f;
    for (int i = 0; i < GetKeyCount(); ++i) {
        const VirtualKey& key = keys[i];
        if (i == selectedKey || !key.active)
            continue;
        const bool across = direction < 2;
        if (across ? !OverlapsVertically(from, key.rect) : !OverlapsHorizontally(from, key.rect))
            continue;
        // Positive when the other key lies left of or above the current one. From x 100, a key at
        // x 50 gives 50 and suits left; one at x 150 gives -50 and suits right.
        const float d = across ? from.x - key.rect.x : from.y - key.rect.y;
        const bool backwards = direction == 0 || direction == 2;
        if (backwards ? d < 0.0f : d > 0.0f)
            continue;
        // Strictly nearer, so on a tie the earlier key wins: going up from a wide key with several
        // keys above it lands on the first of them in the list.
        if (std::fabs(d) < bestDistance) {
            bestDistance = std::fabs(d);
            best = i;
        }
    }
    if (best >= 0) {
        selectedKey = best;
        return;
    }
    if (direction < 2 || menu == nullptr)
        return;
    // Clears the selection so that no key stays highlighted once the menu moves to its
    // neighbouring item.
    selectedKey = -1;
    if (direction == 2)
        menu->SelectPrevious();
    else
        menu->SelectNext();
}

intptr_t MenuVirtualKeyboard::OnMessage(int id, void* param)
{
    // Messages count only while this item is selected and no fade is running.
    if (fadeState != Idle || !selected)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("menu select")) {
        std::printf("Keyboard Select.\n");
        if (selectedKey >= 0 && selectedKey < GetKeyCount() && keys[selectedKey].active)
            PressKey(selectedKey);
    } else if (id == server->GetMessageId("mouse over") && param != nullptr) {
        // The parameter points to two floats, x and y. The origin is taken off because key
        // rectangles are stored without it.
        const float* p = static_cast<const float*>(param);
        const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
        const float x = p[0] - origin.x;
        const float y = p[1] - origin.y;
        for (int i = 0; i < GetKeyCount(); ++i) {
            const Rect& r = keys[i].rect;
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
                selectedKey = i;
        }
    } else if (id == server->GetMessageId("menu selected next")) {
        selectedKey = 0;
    } else if (id == server->GetMessageId("menu selected previous")) {
        // Entering from the item after this one starts at the last key. With no keys this gives
        // -1, the same as no selection.
        selectedKey = GetKeyCount() - 1;
    } else if (id == server->GetMessageId("menu left")) {
        MoveSelection(0);
    } else if (id == server->GetMessageId("menu right")) {
        MoveSelection(1);
    } else if (id == server->GetMessageId("menu up")) {
        MoveSelection(2);
    } else if (id == server->GetMessageId("menu down")) {
        MoveSelection(3);
    }
    // Answers NotHandled even after acting on a message.
    return MessageAnswer::NotHandled;
}
