// MessageBoxManager: one call opens a message box over the running state.
//
// A box is the overlay "MessageBoxState" showing a message-box menu (an XML
// screen) with its placeholders filled. Only one box shows at a time: a
// request made while one is open becomes that box's queued box, replacing
// any earlier queued one, and opens when the open box closes. The manager
// counts the box overlays (0 or 1).
//
// When the main program tears its overlays down (a state switch, the end of
// the program) a closing box opens nothing: its queued box dies with it and
// the count returns to 0. Opening while the count says a box is open but no
// box overlay exists (it went without telling) logs and opens a fresh one.
// Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

class MenuMessageBox;
class MessageBoxState;
class StateParameters;

class MessageBoxManager : public Singleton<MessageBoxManager>
{
public:
    static constexpr const char* OverlayName = "MessageBoxState";
    static constexpr const char* GenericMessageBoxName = "GenericMessageBox";
    // The item of a message-box menu that is the box; the box is open for
    // as long as a menu holding it is.
    static constexpr const char* BoxItemName = "MessageBox";

    // The show calls answer the box now on top of the open menus (the
    // earlier box when the new one waits in the queue), or null.
    MenuMessageBox* ShowMessageBox(const String& messageBoxName, const String& bodyText, const String& titleText);
    MenuMessageBox* ShowGenericMessageBox(const String& bodyText, const String& titleText, int first, int second);
    MenuMessageBox* ShowGenericMessageBoxByIds(int bodyTextId, int titleTextId, int first, int second);
    void ShowMessageBoxWithParameters(const String& messageBoxName, const StateParameters& parameters);
    bool IsMessageBoxOpen() const;
    // The topmost open menu's item "MessageBox" that is a real box; an item
    // of that name of another class is passed over.
    MenuMessageBox* FindMessageBox() const;
    void Open(const StateParameters& parameters);
    void OnClosed(MessageBoxState* state);

    int GetOpenCount() const { return openCount; }

private:
    int openCount = 0;
};
