/*
 * Lists the open objectives of one category in a window of rows and reacts to clicks, the scroll
 * bar and the navigation keys. BuildList copies the objectives into entries, and ShowRows draws
 * the part of entries that starts at firstRow; a change to the list, the scroll position or
 * descriptionShown becomes visible through ShowRows. Messages from the menu arrive in OnMessage,
 * while the up, down, left and right events call the navigate methods directly. Init registers
 * those handlers and Exit removes them.
 */
#include "Game/Screens/Overlays/ObjectiveHudScreenState.h"

#include "Game/Hud/Hud.h"
#include "Game/Data/GameData.h"
#include "Game/Data/ObjectiveTable.h"
#include "Game/Objectives/GameObjective.h"
#include "Game/Objectives/ObjectiveManager.h"
#include "Game/Screens/SliderMenuLogic.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

GameStateFactory::Registrar<ObjectiveHudScreenState> registerObjectiveHudScreenState("ObjectiveHudScreenState");

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

String RowName(const char* format, int row)
{
    return String::FromFormat(format, row);
}

int Byte(float channel)
{
    return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

MenuStaticText* ScrollText(const Menu* menu)
{
    return menu != nullptr ? dynamic_cast<MenuStaticText*>(menu->FindItem("scrollText", 0)) : nullptr;
}

// Whole argument texts only: "3" chooses row 3, "3x" and "" nothing.
bool ReadRow(const void* parameter, int& row)
{
    const auto* message = static_cast<const MenuMessage*>(parameter);
    if (message == nullptr || message->argument == nullptr || message->argument[0] == '\0')
        return false;
    char* end = nullptr;
    const long value = std::strtol(message->argument, &end, 10);
    // A number too large for a long comes back from strtol as the largest or smallest long, so the
    // range test refuses it too.
    if (*end != '\0' || value < 0 || value >= ObjectiveHudScreenState::RowCount)
        return false;
    row = static_cast<int>(value);
    return true;
}

} // namespace

bool ObjectiveHudScreenState::Init()
{
    OverlayState::Init();
    TextDisplay::Instance()->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    parameters = Hud::Instance()->GetObjectiveScreenParameter();
    menu = MenuManager::Instance()->ShowMenu(MenuName);
    descriptionShown = 0;
    BuildList();
    ResetScroll();
    ShowRows();
    cursor = Cursor::Instance()->SaveState();
    Cursor::Instance()->Show();
    hudWasShown = Hud::Instance()->HideForOverlay();
    // The root category, whose objectives are listed first and to which GoBack returns.
    category = 0;
    MenuManager* menus = MenuManager::Instance();
    menus->UpPressed.Add(Event<Menu*>::Handler(this, &ObjectiveHudScreenState::OnNavigateUp));
    menus->DownPressed.Add(Event<Menu*>::Handler(this, &ObjectiveHudScreenState::OnNavigateDown));
    menus->LeftPressed.Add(Event<Menu*>::Handler(this, &ObjectiveHudScreenState::OnNavigateUp));
    menus->RightPressed.Add(Event<Menu*>::Handler(this, &ObjectiveHudScreenState::OnNavigateDown));
    SetPauseAllowed(false);
    // Sent through OnMessage like a real click, so it passes the same checks: when the single
    // entry is the line saying there is no objective, ChooseRow leaves the screen as it is. The
    // local variable hides the member firstRow within this method.
    MenuMessage firstRow;
    firstRow.menu = menu;
    firstRow.argument = "0";
    OnMessage(MessageId("OnTextButtonClick"), &firstRow);
    return true;
}

bool ObjectiveHudScreenState::Exit()
{
    OverlayState::Exit();
    MenuManager* menus = MenuManager::Instance();
    // The handlers carry this object's address, so they have to be gone before the overlay is
    // destroyed.
    menus->UpPressed.Clear();
    menus->DownPressed.Clear();
    menus->LeftPressed.Clear();
    menus->RightPressed.Clear();
    entries.clear();
    // Puts back the pointer state that Init saved before showing the pointer.
    Cursor::Instance()->RestoreState(cursor);
    Hud::Instance()->RestoreAfterOverlay(hudWasShown);
    return true;
}

bool ObjectiveHudScreenState::Update(float dt)
{
    // When the base class answers false, the key is not looked at in this frame.
    if (!OverlayState::Update(dt))
        return false;
    if (InputController::Instance()->GetValue(GameAction::Key4, 0) != 0.0f && menu != nullptr)
        MenuManager::Instance()->CloseSubMenuImmediately();
    return true;
}

bool ObjectiveHudScreenState::IsActive()
{
    return menu != nullptr && MenuManager::Instance()->IsMenuOpen(menu);
}

// Scrolling, choosing a row and closing the description act on the message and still answer
// NotHandled; GoBack answers Handled, and the closing message gets the HUD's answer. A click whose
// argument is no valid row number matches no later branch and ends as NotHandled.
intptr_t ObjectiveHudScreenState::OnMessage(int messageId, void* parameter)
{
    int row = 0;
    if (messageId == MessageId("OnUp") || messageId == MessageId("OnDown"))
        Scroll();
    else if (messageId == MessageId("OnTextButtonClick") && ReadRow(parameter, row))
        ChooseRow(row);
    else if (messageId == MessageId("CloseObjectiveDescription"))
        MenuManager::Instance()->CloseSubMenu();
    else if (messageId == MessageId("GoBack")) {
        GoBack();
        return MessageAnswer::Handled;
    } else if (messageId == MessageId("ObjectiveHudScreenClosed"))
        return Hud::Instance()->OnMessage(messageId, parameter);
    return MessageAnswer::NotHandled;
}

// Gives the objective's name, followed by its progress as a whole percentage when it has one. The
// fraction is cut off, not rounded: 0.458 shows as (45). An unknown index gives an empty text.
String ObjectiveHudScreenState::EntryText(int objectiveIndex)
{
    const GameObjective* objective = ObjectiveManager::Instance()->GetObjective(objectiveIndex);
    if (objective == nullptr)
        return String();
    const String name = TextManager::Instance()->GetText(objective->text);
    if (!objective->hasProgress)
        return name;
    return TextFormatter::Format("%s (%d)", { name, static_cast<int>(objective->progress * 100.0f) });
}

// The stored state is tested before the category, so an objective in state OpenB is kind 2 even
// when it has a child category. Kinds 0 and 1 end up in the same colour, as ColorOf singles out
// just 2 and 3.
int ObjectiveHudScreenState::EntryKind(int objectiveIndex)
{
    const GameObjective* objective = ObjectiveManager::Instance()->GetObjective(objectiveIndex);
    const int state = GameData::Instance()->GetObjectiveState(objectiveIndex);
    if (state == ObjectiveState::OpenB)
        return 2;
    if (state == ObjectiveState::OpenA)
        return 3;
    if (objective != nullptr && (objective->childCategory != 0 || objective->category != 0))
        return 1;
    return 0;
}

// Refills entries for the current category and goes back to the first row. It leaves the rows
// blank, so callers follow it with ShowRows.
void ObjectiveHudScreenState::BuildList()
{
    ClearRows();
    entries.clear();
    firstRow = 0;
    ObjectiveManager* objectives = ObjectiveManager::Instance();
    GameData* data = GameData::Instance();
    if (objectives->HasOpenObjectives()) {
        for (const GameObjective* objective : objectives->GetOpenObjectives()) {
            // Done before the category test, so open objectives of other categories lose their
            // mark as well.
            data->SetObjectiveNew(objective->index, false);
            if (objective->category != category)
                continue;
            // An objective without a child category opens its description; one with a child
            // category leads to that category's list.
            entries.push_back({ EntryText(objective->index), EntryKind(objective->index), objective->index,
                objective->childCategory == 0 ? 1 : 0 });
        }
    } else {
        // Used when no objective is open at all. If some are open but none belongs to this
        // category, entries stays empty and the rows stay blank.
        entries.push_back({ TextManager::Instance()->GetText(NoObjectiveText), 0, ObjectiveScreenEntry::NoObjective, 0 });
    }
    // The quick menu's notice and the profile's marker of new objectives.
    data->SetObjectiveMarker(false);
}

// Blanks the texts, disables the buttons and hides the images of all rows. ShowRows starts with it
// so that rows past the end of a short list keep nothing from the previous one.
void ObjectiveHudScreenState::ClearRows()
{
    if (menu == nullptr)
        return;
    for (int r = 0; r < RowCount; ++r) {
        menu->SetPlaceholder(RowName("%%objective%d%%", r).CStr(), String());
        if (MenuItem* button = menu->FindItem(RowName("objective%d", r).CStr(), 0))
            button->Disable();
        if (MenuItem* image = menu->FindItem(RowName("objectiveImage%d", r).CStr(), 0))
            image->Hide();
    }
}

void ObjectiveHudScreenState::ResetScroll()
{
    SliderMenuLogic::ScrollTextToTop(menu);
}

const Color& ObjectiveHudScreenState::ColorOf(int kind) const
{
    if (kind == 2)
        return parameters.fulfilledTextColor;
    if (kind == 3)
        return parameters.failedTextColor;
    return parameters.textColor;
}

// Needs a menu, which ShowRows has checked. The text is wrapped in a colour tag, for example
// "<color 255 128 0>name</color>".
void ObjectiveHudScreenState::FillRow(int row, const ObjectiveScreenEntry& entry)
{
    const Color& color = ColorOf(entry.kind);
    String label = String::FromFormat("<color %d %d %d>", Byte(color.r), Byte(color.g), Byte(color.b));
    label += entry.text;
    label += "</color>";
    menu->SetPlaceholder(RowName("%%objective%d%%", row).CStr(), label);
    // The line saying there is no objective gets its text, but its button stays disabled and its
    // image hidden, as ClearRows left them.
    if (entry.objectiveIndex == ObjectiveScreenEntry::NoObjective)
        return;
    if (MenuItem* button = menu->FindItem(RowName("objective%d", row).CStr(), 0))
        button->SetEnabled(true);
    if (MenuItem* image = menu->FindItem(RowName("objectiveImage%d", row).CStr(), 0))
        image->SetVisible(true);
}

void ObjectiveHudScreenState::ShowRows()
{
    ClearRows();
    if (menu == nullptr)
        return;
    // While a description is open the rows stay blank and the scrolled text takes their place.
    if (descriptionShown == 1) {
        if (MenuItem* text = menu->FindItem("scrollText", 0))
            text->SetVisible(true);
        return;
    }
    // With 10 entries and firstRow 2, rows 0 to 7 show entries 2 to 9; with 3 entries, rows 3 to 7
    // stay blank.
    for (int r = 0; r < RowCount && firstRow + r < static_cast<int>(entries.size()); ++r)
        FillRow(r, entries[firstRow + r]);
}

int ObjectiveHudScreenState::GetLargestFirstRow() const
{
    // With 10 entries and 8 rows this is 2; with 8 entries or fewer it is 0 and the list cannot
    // scroll.
    return std::max(0, static_cast<int>(entries.size()) - RowCount);
}

void ObjectiveHudScreenState::SetFirstRow(int row)
{
    firstRow = std::clamp(row, 0, GetLargestFirstRow());
    ShowRows();
}

// Expects a row from 0 to 7, as ReadRow delivers it. A row past the end of the list, the line
// without an objective and an objective the manager no longer knows are ignored.
void ObjectiveHudScreenState::ChooseRow(int row)
{
    const int index = firstRow + row;
    if (index >= static_cast<int>(entries.size()) || entries[index].objectiveIndex == ObjectiveScreenEntry::NoObjective)
        return;
    const ObjectiveScreenEntry& entry = entries[index];
    const GameObjective* objective = ObjectiveManager::Instance()->GetObjective(entry.objectiveIndex);
    if (objective == nullptr)
        return;
    if (entry.opensDescription == 0) {
        category = objective->childCategory;
        // BuildList clears entries, so the reference entry is no longer valid after this call and
        // must not be read below.
        BuildList();
    } else {
        descriptionShown = 1;
        if (menu != nullptr)
            menu->SetPlaceholder("%MessageBoxBody%", objective->GetDescription());
    }
    ResetScroll();
    ShowRows();
}

void ObjectiveHudScreenState::GoBack()
{
    if (descriptionShown == 1) {
        // The list is not rebuilt here: entries and firstRow are still those from which the
        // description was opened.
        descriptionShown = 0;
    } else {
        category = 0;
        BuildList();
    }
    ResetScroll();
    ShowRows();
}

void ObjectiveHudScreenState::Scroll()
{
    const MenuSlider* bar = SliderMenuLogic::FindScrollBar(menu);
    if (bar == nullptr)
        return;
    if (descriptionShown == 0) {
        // The bar runs opposite to the list: its highest value is the top. With 10 entries the
        // largest first row is 2, so value 2 shows the list from entry 0 and value 0 from entry 2.
        // SetFirstRow clamps anything outside that range.
        SetFirstRow(GetLargestFirstRow() - static_cast<int>(bar->GetValue()));
        return;
    }
    // An open description moves by the bar's last change, not to a position worked out from its
    // value.
    MenuStaticText* text = ScrollText(menu);
    if (text != nullptr && text->IsScrollable())
        text->SetTextOffset(text->GetTextOffset().x, text->GetTextOffset().y + bar->lastChange);
}

void ObjectiveHudScreenState::OnNavigateUp(Menu* top)
{
    const MenuItem* selected = top->GetSelectedItem();
    if (selected == nullptr || !(selected->GetName() == "objective0")) {
        top->SelectPrevious();
        return;
    }
    // At the very top nothing happens: the selection neither moves nor wraps. Increasing the bar
    // means going up, matching the reversed reading in Scroll.
    if (firstRow > 0) {
        if (MenuSlider* bar = SliderMenuLogic::FindScrollBar(top))
            bar->Increase();
    }
}

void ObjectiveHudScreenState::OnNavigateDown(Menu* top)
{
    const MenuItem* selected = top->GetSelectedItem();
    // The name of the last row, RowCount - 1, is written out here and has to change together with
    // RowCount.
    if (selected == nullptr || !(selected->GetName() == "objective7")) {
        top->SelectNext();
        return;
    }
    if (firstRow < GetLargestFirstRow()) {
        if (MenuSlider* bar = SliderMenuLogic::FindScrollBar(top))
            bar->Decrease();
    }
}
