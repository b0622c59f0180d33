/*
 * Builds a screen's items from XML, then updates, draws, selects and fades them. Create walks the
 * child elements in order, and macros and groups lead back into it, so their items join the same
 * list. Key messages and the screen's own commands go through ExecuteCommand, which cuts them into
 * pieces for the menu manager. StartTransition sets the items fading, and Update polls them until
 * the menu can move on to Shown or Hidden.
 */
#include "Library/Menu/Menu.h"

#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/MenuTextLayout.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// Items further right come in sooner and items further down later.
constexpr float FadeDelayPerX = 0.00025f;
constexpr float FadeDelayPerY = 0.0005f;
constexpr float FadeInBaseDelay = 0.2f;
constexpr float MaxFadeDelay = 0.3f;

// Has static lifetime so that GetSelectedItemName can return a reference when nothing is selected.
String EmptyName;

// Rectangles that merely touch count as overlapping, with zero width or height. The edges are
// worked out before out is written, so out may be the same object as a, as in GetItemAt. On
// failure out keeps its old value.
bool Overlap(const Rect& a, const Rect& b, Rect& out)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    if (right < left || bottom < top)
        return false;
    out = Rect(left, top, right - left, bottom - top);
    return true;
}

// The first occurrence of key anywhere in out, letter case aside.
bool ReplaceFirst(String& out, const String& key, const String& value)
{
    return out.ReplaceNoCase(key, value, 0, false) >= 0;
}

Rect RectOf(const MenuItem* item)
{
    const float* r = item->GetRect();
    return Rect(r[0], r[1], r[2], r[3]);
}

} // namespace

Menu::Menu() = default;

Menu::~Menu()
{
    DeleteItems();
}

intptr_t Menu::OnMessage(int id, void* param)
{
    MessageServer* server = MessageServer::Instance();
    const String* command = nullptr;
    if (id == server->GetMessageId("menu back"))
        command = &onBack;
    else if (id == server->GetMessageId("menu forward"))
        command = &onForward;
    if (command == nullptr)
        return MessageAnswer::NotHandled;
    // An empty command still counts as handled, but makes no sound.
    if (command->Length() != 0) {
        PlaySound("buttonClick");
        ExecuteCommand(nullptr, command->CStr(), nullptr);
    }
    return MessageAnswer::Handled;
}

// Also runs for nested macros and groups, which read their root attributes before the outer node
// does. The outer node therefore has the last word on fullScreen, interactive, OnBack and
// OnForward, even when it leaves them out.
bool Menu::Create(const XmlNode* node, bool takeOwnership)
{
    // Stored before the children are built, so macro documents land behind it and
    // GetScreenAttribute finds the outermost one at the front.
    if (takeOwnership)
        ownedDocuments.emplace_back(node);
    CreateItems(node);
    ReadRootAttributes(node);
    logicNames.emplace_back(MiscLogicName);
    return true;
}

void Menu::CreateItems(const XmlNode* node)
{
    for (int i = 0; i < node->GetChildCount(); ++i)
        CreateChild(node->GetChildAt(i));
}

void Menu::CreateChild(const XmlNode* child)
{
    const String& element = child->GetName();
    // The factory is asked first, with "Menu" put before the element name: WrappableButton creates
    // a MenuWrappableButton. The element names below are tried only when it creates nothing.
    if (MenuItem* item = MenuItemFactory::Instance()->Create(String("Menu") + element, false)) {
        item->SetMenu(this);
        item->Create(child);
        AddItem(item);
    } else if (element == "Logic") {
        logicNames.push_back(child->GetAttribute("name", ""));
    } else if (element == "Macro") {
        ExpandMacro(child);
    } else if (element == "Group") {
        // A negative answer from OnCreate leaves the whole group out. The group's node belongs to
        // the document around it, so Create must not take ownership.
        if (ExecuteCommand(nullptr, child->GetAttribute("OnCreate", "").CStr(), nullptr) >= 0)
            Create(child, false);
    }
}

void Menu::ExpandMacro(const XmlNode* macro)
{
    const String path = String(ScreenFolder) + macro->GetAttribute("name", "") + ".xml";
    // A macro in the screen file is expanded at depth 0, so sixteen levels can nest and the
    // seventeenth is refused.
    if (macroDepth >= MaxMacroDepth) {
        Debug::Error(
            "Menu::Create: macro file '%s' nests deeper than %d macros, not included\n", path.CStr(), MaxMacroDepth);
        return;
    }
    File* file = FileSystem::Instance()->Open(path.CStr(), "r", FileSystem::Normal);
    if (file == nullptr) {
        Debug::Error("Found defined macro, but macro file '%s' doesn't exist!\n", path.CStr());
        return;
    }
    std::unique_ptr<XmlNode> root = XmlParser().Parse(file, true, path.CStr());
    if (root == nullptr)
        return;
    // Fills in the macro's parameters: an attribute whose value names an attribute of the Macro
    // element takes that one's value. With title="Play" on the macro, a child's text="title"
    // becomes text="Play". Only direct children of the root are treated.
    for (int c = 0; c < root->GetChildCount(); ++c) {
        XmlNode* child = root->GetChildAt(c);
        for (int a = 0; a < child->GetAttributeCount(); ++a) {
            if (const XmlAttribute* given = macro->FindAttribute(child->GetAttributeAt(a).value.CStr()))
                child->SetAttributeValue(a, given->value);
        }
    }
    // The counter spans the Create call because nested macros are expanded inside it.
    ++macroDepth;
    Create(root.release(), true);
    --macroDepth;
}

void Menu::ReadRootAttributes(const XmlNode* node)
{
    fullScreen = node->GetAttributeBool("fullScreen", false);
    interactive = node->GetAttributeBool("interactive", true);
    onBack = node->GetAttribute("OnBack", "");
    onForward = node->GetAttribute("OnForward", "");
    // A missing or unreadable number leaves the fade speed as it was.
    if (const XmlAttribute* speed = node->FindAttribute("fadespeed"))
        std::sscanf(speed->value.CStr(), "%f", &fadeSpeed);
    suppressRendering = node->GetAttributeBool("suppressRendering", suppressRendering);
    menuNavigation = node->GetAttributeBool("menuNavigation", menuNavigation);
}

bool Menu::DeleteItems()
{
    // Items go before the documents, so none outlives the XML it was built from. Both lists end up
    // empty, which makes a second call harmless.
    for (MenuItem* item : items)
        delete item;
    items.clear();
    ownedDocuments.clear();
    return true;
}

String Menu::GetScreenAttribute(const char* attributeName) const
{
    return ownedDocuments.empty() ? String() : ownedDocuments.front()->GetAttribute(attributeName, "");
}

void Menu::Update(float dt)
{
    const String onUpdate = GetScreenAttribute("OnUpdate");
    if (onUpdate.Length() != 0)
        ExecuteCommand(nullptr, onUpdate.CStr(), nullptr);
    // An item's own command may add or remove items; the index is checked
    // against the list as it is now.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->Update(dt);
    if (transitionState == FadingIn && IsTransitionComplete())
        StartTransition(Shown);
    else if (transitionState == FadingOut && IsTransitionComplete())
        StartTransition(Hidden);
}

// True for a menu without items, whose transition thus ends in its first Update. Items still
// waiting to fade count as unfinished.
bool Menu::IsTransitionComplete() const
{
    return std::all_of(items.begin(), items.end(), [](const MenuItem* item) {
        return item->GetFadeState() == MenuItem::FadedIn || item->GetFadeState() == MenuItem::FadedOut;
    });
}

bool Menu::AreItemsIdle() const
{
    return std::all_of(
        items.begin(), items.end(), [](const MenuItem* item) { return item->GetFadeState() == MenuItem::Idle; });
}

void Menu::Render()
{
    if (suppressRendering || transitionState == Hidden)
        return;
    origin = Vector2(0.0f, 0.0f);
    for (MenuItem* item : items)
        item->Render();
}

// Unlike Render this ignores suppressRendering, and it keeps a MenuTextLayout alive for the whole
// draw.
void Menu::RenderInScreenArea()
{
    MenuTextLayout layout;
    if (transitionState == Hidden)
        return;
    origin = Vector2(0.0f, 0.0f);
    for (MenuItem* item : items)
        item->Render();
}

// Sends the pieces from left to right until one answers HandledStop, and returns the result of the
// last one sent. A null command acts like an empty one and sends nothing.
int Menu::ExecuteCommand(MenuItem* sender, const char* command, MenuMessage* out)
{
    MenuMessage message;
    message.menu = this;
    message.sender = sender;
    // The command is copied: a message may delete or change the item or
    // the text it came from.
    const String text(command != nullptr ? command : "");
    int start = 0;
    while (start < static_cast<int>(text.Length())) {
        int end = text.Find(';', start);
        if (end < 0)
            end = static_cast<int>(text.Length());
        // Skips empty pieces: "a;;b" sends a, then b.
        if (end > start && SendPiece(text.SubString(start, end - start), message) == MessageAnswer::HandledStop)
            break;
        start = end + 1;
    }
    if (out != nullptr)
        *out = message;
    return message.result;
}

int Menu::SendPiece(const String& piece, MenuMessage& message)
{
    // Only the first blank splits: "open main menu" sends open with the argument "main menu". A
    // blank straight after a semicolon would leave the message name empty.
    const int blank = piece.Find(' ');
    const String messageName = blank < 0 ? piece : piece.Left(blank);
    const String argument
        = blank < 0 ? String() : piece.SubString(blank + 1, static_cast<int>(piece.Length()) - blank - 1);
    message.argument = argument.CStr();
    const int id = MessageServer::Instance()->GetMessageId(messageName.CStr());
    message.result = static_cast<int>(MessageServer::SendMessage(MenuManager::Instance(), id, &message));
    // The pointer leads into the local argument string, so it must not survive in the message that
    // ExecuteCommand copies to its caller.
    message.argument = nullptr;
    return message.result;
}

void Menu::AddItem(MenuItem* item)
{
    items.push_back(item);
}

void Menu::RemoveItem(const char* itemName)
{
    const int index = IndexOfItem(itemName);
    if (index < 0)
        return;
    // Taken out of the list before deletion, so the list never holds a dead pointer. Later items
    // move down one index.
    MenuItem* item = items[index];
    items.erase(items.begin() + index);
    delete item;
}

// n counts matches from 0, so n = 1 finds the second item of that name; items with other names do
// not use it up.
MenuItem* Menu::FindItem(const char* itemName, int n) const
{
    for (MenuItem* item : items) {
        if (item->GetName() == itemName && n-- == 0)
            return item;
    }
    return nullptr;
}

// Does not wrap. An index one past the end gives the last item, just as GetNextItem takes -1 to
// give the first.
MenuItem* Menu::GetPreviousItem(int index) const
{
    return index > 0 && index <= static_cast<int>(items.size()) ? items[index - 1] : nullptr;
}

MenuItem* Menu::GetNextItem(int index) const
{
    return index >= -1 && index + 1 < static_cast<int>(items.size()) ? items[index + 1] : nullptr;
}

// The first hit in list order wins. An item with its own hit test decides alone, without the
// clipping and the selectable check below.
MenuItem* Menu::GetItemAt(int x, int y) const
{
    const MenuItem* clipArea = FindItem("clipAreaStart", 0);
    for (MenuItem* item : items) {
        if (item->HasOwnHitTest()) {
            if (item->IsHit(x, y))
                return item;
            continue;
        }
        Rect r = RectOf(item);
        // Overlap cuts r down to the part inside the clip area. When there is none it leaves r
        // whole, so r is emptied here to keep scrolled-out items from being hit.
        if (item->IsScrollable() && clipArea != nullptr && !Overlap(r, RectOf(clipArea), r))
            r = Rect();
        if (r.Contains(static_cast<float>(x), static_cast<float>(y)) && item->IsSelectable())
            return item;
    }
    return nullptr;
}

MenuItem* Menu::GetSelectedItem() const
{
    const int index = IndexOfSelected();
    return index < 0 ? nullptr : items[index];
}

const String& Menu::GetSelectedItemName() const
{
    const MenuItem* item = GetSelectedItem();
    return item != nullptr ? item->GetName() : EmptyName;
}

void Menu::ScaleXY(float* x, float* y) const
{
    *x *= scale.x;
    *y *= scale.y;
}

void Menu::ScaleRect(float rect[4]) const
{
    ScaleXY(&rect[0], &rect[1]);
    ScaleXY(&rect[2], &rect[3]);
}

int Menu::SendToItem(const char* itemName, int messageId, void* param)
{
    MenuItem* item = FindItem(itemName, 0);
    return item != nullptr ? static_cast<int>(MessageServer::SendMessage(item, messageId, param))
                           : MessageAnswer::NotHandled;
}

// An index out of range just clears the selection.
void Menu::SelectItemAt(int index)
{
    DeselectAll();
    if (index >= 0 && index < static_cast<int>(items.size()))
        items[index]->Select();
}

void Menu::SelectItem(const char* itemName)
{
    DeselectAll();
    if (itemName == nullptr || itemName[0] == '\0')
        return;
    if (MenuItem* item = FindItem(itemName, 0))
        item->Select();
}

void Menu::DeselectAll()
{
    for (MenuItem* item : items)
        item->Deselect();
}

void Menu::DisableAll()
{
    for (MenuItem* item : items)
        item->Disable();
}

bool Menu::IsSteppingTarget(int index) const
{
    const MenuItem* item = items[index];
    return item->IsSelectable() && item->IsEnabled() && item->IsVisible();
}

void Menu::Step(int direction, const char* message)
{
    const int count = static_cast<int>(items.size());
    const int current = IndexOfSelected();
    // With nothing selected the walk starts just outside the list, so the first step lands on the
    // first or last item. From item 2 of 3, a step forward gives 3 and wraps to 0.
    int i = current >= 0 ? current : (direction > 0 ? -1 : count);
    for (int tries = 0; tries < count; ++tries) {
        i += direction;
        if (i >= count)
            i = 0;
        else if (i < 0)
            i = count - 1;
        // Back at the start without another target: the selection stays and no message goes out.
        if (i == current)
            return;
        if (IsSteppingTarget(i)) {
            SelectItem(nullptr);
            items[i]->Select();
            MessageServer::SendMessage(items[i], MessageServer::Instance()->GetMessageId(message), nullptr);
            return;
        }
    }
}

void Menu::StartTransition(int state)
{
    if (state == FadingIn || state == FadingOut) {
        for (MenuItem* item : items)
            item->SetFadeState(state == FadingIn ? MenuItem::WaitingToFadeIn : MenuItem::WaitingToFadeOut);
        for (MenuItem* item : items) {
            const float* r = item->GetRect();
            // At x 200, y 100 an item fading in gets 0.2 - 0.05 + 0.05 = 0.2, and one fading out
            // 0.05 + 0.05 = 0.1, so items on the left leave first. The clamp comes before the
            // factor, which makes the longest delay 0.3 times fadeDelayFactor.
            const float away = state == FadingIn ? FadeInBaseDelay - r[0] * FadeDelayPerX : r[0] * FadeDelayPerX;
            item->StartFade(std::clamp(away + r[1] * FadeDelayPerY, 0.0f, MaxFadeDelay) * fadeDelayFactor);
        }
    } else if (state == Shown) {
        for (MenuItem* item : items)
            item->SetFadeState(MenuItem::Idle);
    }
    transitionState = state;
}

void Menu::ReplacePlaceholders(const String& text, String& out) const
{
    out = text;
    int replacements = 0;
    int p = 0;
    // The scan stays at p after a replacement, so placeholders inside an inserted text are
    // expanded too.
    while ((p = out.Find('%', p)) >= 0) {
        if (replacements >= MaxPlaceholderReplacements) {
            if (!overExpandedTexts.insert(text).second)
                return;
            Debug::Warning("Menu::ReplacePlaceholders: more than %d placeholders in \"%s\", the rest stays as it is\n",
                MaxPlaceholderReplacements, text.CStr());
            return;
        }
        p = ExpandPlaceholderAt(out, p, replacements);
        if (p < 0)
            return;
    }
}

int Menu::ExpandPlaceholderAt(String& out, int p, int& replacements) const
{
    int number = 0;
    // sscanf answers 1 once it has the number, even without a closing percent sign. Searching for
    // the rebuilt form settles it: in "%5 off" there is no "%5%", so the scan moves on.
    if (std::sscanf(out.CStr() + p, "%%%d%%", &number) == 1) {
        const String occurrence = String::FromFormat("%%%d%%", number);
        if (!ReplaceFirst(out, occurrence, TextManager::Instance()->GetText(number, 0)))
            return p + 1;
        ++replacements;
        return p;
    }
    const int close = out.Find('%', p + 1);
    // No percent sign follows, so nothing further can be expanded.
    if (close < 0)
        return -1;
    // The key includes both percent signs, so SetPlaceholder must be given it that way. After an
    // unknown key the scan moves one character, letting its closing sign open the next: in "100%
    // of %name%", "% of %" fails and "%name%" is still found.
    const auto stored = placeholders.find(out.SubString(p, close - p + 1));
    if (stored == placeholders.end() || !ReplaceFirst(out, stored->first, stored->second))
        return p + 1;
    ++replacements;
    return p;
}

void Menu::PlaySound(const char* soundName)
{
    SoundEngine::Instance()->PlaySound(soundName);
}

void Menu::SetAlpha(float value)
{
    menuAlpha = std::clamp(value, 0.0f, 1.0f);
}

// The selection lives in the items themselves, so the index is searched anew and stays right after
// items come or go.
int Menu::IndexOfSelected() const
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->IsSelected())
            return static_cast<int>(i);
    }
    return -1;
}

int Menu::IndexOfItem(const char* itemName) const
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->GetName() == itemName)
            return static_cast<int>(i);
    }
    return -1;
}

// The menu keeps only the address, so the integer must outlive its use here.
int* Menu::GetEditValue(const char* valueName) const
{
    const auto found = editValues.find(valueName);
    return found != editValues.end() ? found->second : nullptr;
}

Menu* Menu::Load(const char* screenName)
{
    Menu* menu = new Menu;
    // Set before the file is read, so items can already ask for the scale while they are built.
    menu->SetScale(Vector2(1.0f, 1.0f));
    MenuManager::LoadMenuFile(menu, screenName);
    menu->SetName(screenName);
    return menu;
}
