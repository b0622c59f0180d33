/*
 * Shows a sorted list of topics with a picture each, and a reading view for the chosen topic's
 * text. Topics and textures sit in two parallel vectors, and index picks from both, so their order
 * must agree. Messages change the reading flag and the current entry; ShowList and ShowReading
 * then switch the widgets, either directly or at the next Update through refreshPending. Back and
 * forward commands are translated into the same messages that the buttons send, which keeps one
 * path for each change.
 */
#include "Game/Screens/Overlays/LexiconMenuLogic.h"

#include "Game/Screens/ItemInfos/LexiconItemInfo.h"
#include "Game/Screens/SliderMenuLogic.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

MenuLogicFactory::Registrar<LexiconMenuLogic> registerLexiconMenuLogic("LexiconMenuLogic");

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

String TextOf(int id)
{
    return TextManager::Instance()->GetText(id);
}

bool Held(int action)
{
    return InputController::Instance()->GetValue(action, 0) != 0.0f;
}

// An item that takes commands: present, enabled and visible.
bool IsLive(const MenuItem* item)
{
    return item != nullptr && item->IsEnabled() && item->IsVisible();
}

} // namespace

// The order matters: LoadImages walks the topics as CollectItems has just sorted them, so that
// images[i] belongs to items[i].
void LexiconMenuLogic::LoadItems()
{
    CollectItems();
    LoadImages();
}

// Rebuilds the topic list from the cast, skipping members of another type. The pointers are
// borrowed and nothing here deletes them. A missing cast leaves the list empty.
void LexiconMenuLogic::CollectItems()
{
    items.clear();
    const Cast* cast = CastManager::Instance()->GetCast("Lexicon");
    if (cast == nullptr)
        return;
    for (int i = 0; i < cast->GetMemberCount(); ++i) {
        if (auto* topic = dynamic_cast<LexiconItemInfo*>(cast->GetMemberAt(i).object))
            items.push_back(topic);
    }
    // Stable, so topics with equal names keep their cast order. InitLexicon collects again without
    // reloading the images, and a changed order would pair topics with the wrong pictures.
    std::stable_sort(items.begin(), items.end(), CompareByName);
}

// Compares the displayed names, not the ids, so the order follows the loaded texts. Equal names
// must yield false, as the sort requires.
bool LexiconMenuLogic::CompareByName(const LexiconItemInfo* a, const LexiconItemInfo* b)
{
    return TextOf(a->NameId).Compare(TextOf(b->NameId).CStr()) < 0;
}

void LexiconMenuLogic::LoadImages()
{
    // A second load in one world state must not leave the first set behind
    // and out of step with the topics.
    ReleaseImages();
    // The result is stored even when it is null, since skipping it would shift the pictures of the
    // topics that follow.
    for (const LexiconItemInfo* topic : items)
        images.push_back(TextureManager::Instance()->LoadTexture(topic->Image.CStr(), 1));
}

// Gives back one reference for each texture loaded and empties the vector, so calling it twice
// does no harm.
void LexiconMenuLogic::ReleaseImages()
{
    for (Texture* image : images) {
        if (image != nullptr)
            image->Release();
    }
    images.clear();
}

intptr_t LexiconMenuLogic::OnMessage(int id, void* param)
{
    if (id == MessageId("InitLexicon"))
        return InitLexicon();
    if (id == MessageId("ListItemSelected"))
        return SelectFromList();
    if (id == MessageId("CloseLexicon")) {
        MenuManager::Instance()->CloseMenu();
        return MessageAnswer::HandledStop;
    }
    if (id == MessageId("QuitReading"))
        return SwitchReading(false);
    if (id == MessageId("Read"))
        return SwitchReading(true);
    // Back goes one step at a time: from reading to the list, and from the list out of the menu.
    if (id == MessageId("LexiconBack")) {
        Send(reading ? "QuitReading" : "CloseLexicon");
        return MessageAnswer::Handled;
    }
    if (id == MessageId("LexiconForward") && !reading)
        Send("Read");
    return MessageAnswer::NotHandled;
}

// Calls this object's own OnMessage directly instead of posting through the message server, so the
// effect is complete when it returns.
int LexiconMenuLogic::Send(const char* message)
{
    return static_cast<int>(OnMessage(MessageId(message), nullptr));
}

// With no topics it returns before touching the menu or the selection, which also keeps front()
// from being called on an empty vector. The entry and index are set before ShowList, which reads
// both.
int LexiconMenuLogic::InitLexicon()
{
    CollectItems();
    if (items.empty())
        return MessageAnswer::Handled;
    menu = MenuManager::Instance()->GetCurrentMenu();
    index = 0;
    currentEntry = items.front();
    reading = false;
    ShowList();
    if (auto* list = menu != nullptr ? dynamic_cast<MenuItemList*>(menu->FindItem("itemList", 0)) : nullptr) {
        std::vector<String> names;
        for (const LexiconItemInfo* topic : items)
            names.push_back(TextOf(topic->NameId));
        list->SetItems(names);
    }
    return MessageAnswer::Handled;
}

Menu* LexiconMenuLogic::LiveMenu() const
{
    return menu != nullptr && MenuManager::Instance()->IsMenuOpen(menu) ? menu : nullptr;
}

int LexiconMenuLogic::SelectFromList()
{
    Menu* open = LiveMenu();
    auto* list = open != nullptr ? dynamic_cast<MenuItemList*>(open->FindItem("itemList", 0)) : nullptr;
    if (!IsLive(list))
        return MessageAnswer::NotHandled;
    const int selected = list->GetSelectedIndex();
    // An index out of range, such as -1 for no selection, keeps the previous entry; the list view
    // is refreshed all the same.
    if (selected >= 0 && selected < static_cast<int>(items.size())) {
        index = selected;
        currentEntry = items[selected];
    }
    reading = false;
    ShowList();
    return MessageAnswer::Handled;
}

// Changes the flag and the button at once but leaves the widgets to the next Update. The button
// offers the opposite of the current state, hence the negation: while reading it says done and
// sends "QuitReading".
int LexiconMenuLogic::SwitchReading(bool read)
{
    if (LiveMenu() == nullptr || !IsLive(menu->FindItem("quitAndReadButton", 0)))
        return MessageAnswer::NotHandled;
    reading = read;
    refreshPending = true;
    SetQuitAndReadButton(!read);
    return MessageAnswer::Handled;
}

void LexiconMenuLogic::SetQuitAndReadButton(bool read)
{
    if (auto* button = dynamic_cast<MenuButton*>(menu->FindItem("quitAndReadButton", 0))) {
        const String label = TextOf(read ? ReadText : DoneText);
        button->SetText(label.CStr());
        button->SetSelectedText(label.CStr());
        button->SetOnSelect(read ? "Read" : "QuitReading");
        button->SetTextureRect(read ? Rect(48.0f, 48.0f, 48.0f, 48.0f) : Rect(0.0f, 96.0f, 48.0f, 48.0f));
    }
    // The forward command is emptied while reading, as there is no further step to take.
    menu->SetOnForward(read ? "LexiconForward" : "");
}

void LexiconMenuLogic::Update(float dt)
{
    Menu* open = LiveMenu();
    auto* list = open != nullptr ? dynamic_cast<MenuItemList*>(open->FindItem("itemList", 0)) : nullptr;
    // The reading test is part of each condition, so while reading a held up or down key falls
    // through and the close key is still checked.
    if (Held(GameAction::MenuUp) && !reading) {
        if (list != nullptr)
            list->SelectPrevious();
    } else if (Held(GameAction::MenuDown) && !reading) {
        if (list != nullptr)
            list->SelectNext();
    } else if (Held(GameAction::CloseLexicon)) {
        Send("CloseLexicon");
    }
    // Safe after a close in the same update: both views ask LiveMenu again and do nothing when the
    // menu is gone.
    if (refreshPending) {
        if (reading)
            ShowReading();
        else
            ShowList();
        refreshPending = false;
    }
}

// With switchEnabled false only the visibility changes and the enabled state is left alone. An
// item the menu does not have is skipped.
void LexiconMenuLogic::SetItemShown(const char* itemName, bool shown, bool switchEnabled)
{
    MenuItem* item = menu->FindItem(itemName, 0);
    if (item == nullptr)
        return;
    if (shown)
        item->SetVisible(true);
    else
        item->Hide();
    if (switchEnabled && shown)
        item->SetEnabled(true);
    else if (switchEnabled)
        item->Disable();
}

// The done button and the list are disabled as well as hidden while reading, so SelectFromList
// turns down a selection until the list view is back.
void LexiconMenuLogic::SetViewItems(bool list)
{
    SetItemShown("itemImage", list, false);
    SetItemShown("doneButton", list, true);
    SetItemShown("itemList", list, true);
    for (const char* frame : { "twoButtonsSocket", "smallLeftPanel", "smallRightPanel" })
        SetItemShown(frame, list, false);
    for (const char* reader : { "scrollText", "scrollBar", "singleButtonSocket", "bigPanel" })
        SetItemShown(reader, !list, false);
}

void LexiconMenuLogic::ShowList()
{
    if (LiveMenu() == nullptr)
        return;
    SetViewItems(true);
    menu->SetPlaceholder("%doneButton%", TextOf(DoneText));
    auto* image = dynamic_cast<MenuImage*>(menu->FindItem("itemImage", 0));
    if (image == nullptr || currentEntry == nullptr)
        return;
    // The topics may be there without their images, so an index past the end clears the picture
    // instead of reading beyond the vector.
    image->SetTexture(index < static_cast<int>(images.size()) ? images[index] : nullptr);
    image->SetTextureRect(currentEntry->ImageRect);
}

void LexiconMenuLogic::ShowReading()
{
    if (LiveMenu() == nullptr)
        return;
    SetViewItems(false);
    if (currentEntry != nullptr)
        menu->SetPlaceholder("%scrollText%", TextOf(currentEntry->TextId));
    // Comes after the new text is set, so the topic starts at its first line whatever the last
    // scroll position was.
    SliderMenuLogic::ScrollTextToTop(menu);
}
