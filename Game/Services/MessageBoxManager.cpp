/*
 * Turns requests for a message box into an overlay, or into a queue entry on the overlay already
 * up. The show calls pack their arguments into named parameters and pass them to Open, then look
 * the box up among the open menus. When an overlay ends it calls OnClosed, which lowers the count
 * and sends a queued request back through Open.
 */
#include "Game/Services/MessageBoxManager.h"

#include "Game/Services/MessageBoxState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Text/TextManager.h"

MenuMessageBox* MessageBoxManager::ShowMessageBox(
    const String& messageBoxName, const String& bodyText, const String& titleText)
{
    StateParameters parameters;
    parameters.Add("messageBoxName", messageBoxName);
    parameters.Add("titleText", titleText);
    parameters.Add("bodyText", bodyText);
    Open(parameters);
    return FindMessageBox();
}

MenuMessageBox* MessageBoxManager::ShowGenericMessageBox(
    const String& bodyText, const String& titleText, int first, int second)
{
    StateParameters parameters;
    parameters.Add("messageBoxName", GenericMessageBoxName);
    parameters.Add("titleText", titleText);
    parameters.Add("bodyText", bodyText);
    // The button types travel as text; MessageBoxState turns them back into numbers.
    parameters.Add("first", String(first));
    parameters.Add("second", String(second));
    Open(parameters);
    return FindMessageBox();
}

MenuMessageBox* MessageBoxManager::ShowGenericMessageBoxByIds(int bodyTextId, int titleTextId, int first, int second)
{
    const TextManager* texts = TextManager::Instance();
    return ShowGenericMessageBox(texts->GetText(bodyTextId), texts->GetText(titleTextId), first, second);
}

void MessageBoxManager::ShowMessageBoxWithParameters(const String& messageBoxName, const StateParameters& parameters)
{
    // The name is added to a copy, so the caller's list stays as it was.
    StateParameters named = parameters;
    named.Add("messageBoxName", messageBoxName);
    Open(named);
}

bool MessageBoxManager::IsMessageBoxOpen() const
{
    return FindMessageBox() != nullptr;
}

MenuMessageBox* MessageBoxManager::FindMessageBox() const
{
    const std::vector<Menu*>& menus = MenuManager::Instance()->GetOpenMenus();
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if (!(*it)->HasItem(BoxItemName, 0))
            continue;
        if (auto* box = dynamic_cast<MenuMessageBox*>((*it)->FindItem(BoxItemName, 0)))
            return box;
    }
    return nullptr;
}

void MessageBoxManager::Open(const StateParameters& parameters)
{
    MainProgram* program = MainProgram::Instance();
    if (openCount > 0) {
        if (auto* open = static_cast<MessageBoxState*>(program->FindOverlay(OverlayName))) {
            open->SetQueuedParameters(parameters);
            return;
        }
        Debug::Warning(
            "MessageBoxManager::Open: no message box overlay is left of %d counted, opening a new one\n", openCount);
        openCount = 0;
    }
    // A failed push leaves the count alone, so the next request tries a new overlay instead of
    // looking for one to queue on.
    if (program->PushOverlay(OverlayName, parameters) != nullptr)
        ++openCount;
}

void MessageBoxManager::OnClosed(MessageBoxState* state)
{
    // The count must drop before Open runs below; otherwise Open could find the closing overlay
    // and queue the request on it again.
    openCount = openCount > 0 ? openCount - 1 : 0;
    if (MainProgram::Instance()->AreOverlaysClosing()) {
        // The state below is going too: the queued box has nothing to show
        // over, and a box pushed now would outlive the switch.
        openCount = 0;
        return;
    }
    // A copy is needed because the next line empties the list this call refers to.
    const StateParameters queued = state->GetQueuedParameters();
    state->SetQueuedParameters(StateParameters());
    if (!queued.IsEmpty())
        Open(queued);
}
