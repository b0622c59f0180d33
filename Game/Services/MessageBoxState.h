// MessageBoxState: the overlay that shows one message box (registered as
// "MessageBoxState"). It loads the box's menu, fills its placeholders, shows
// the cursor and hides the head-up display while it runs (its shown flag
// comes back as it was, and its first frame after is not drawn), forbids pausing,
// and stays until the box is gone from the open menus; its Exit gives the
// cursor back as it found it (hidden or not, its fade where it was) and tells the MessageBoxManager, which then opens
// the box queued on it, if any.
//
// Parameters: "messageBoxName" (the menu; "GenericMessageBox" for the
// generic box), "titleText" and "bodyText" (the placeholders
// "%MessageBoxTitle%" and "%MessageBoxBody%"), "first" and "second" (the
// generic box's button types; 0 and 9, no second button, by default); any
// other name is a placeholder of its own with the value as its text. A list
// of one entry names the menu only.
#pragma once

#include "Library/Application/OverlayState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Base/String.h"
#include "Library/Menu/Cursor.h"

#include <utility>
#include <vector>

class MessageBoxState : public OverlayState
{
public:
    static constexpr int NoSecondButton = 9;

    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override { return OverlayState::Update(dt); }
    bool Render() override { return OverlayState::Render(); }
    bool Render2D() override { return true; }
    bool IsActive() override;
    const char* GetName() const override { return "MessageBoxState"; }

    void SetQueuedParameters(const StateParameters& parameters) { queued = parameters; }
    const StateParameters& GetQueuedParameters() const { return queued; }
    const String& GetMessageBoxName() const { return messageBoxName; }
    int GetFirstButton() const { return firstButton; }
    int GetSecondButton() const { return secondButton; }
    const std::vector<std::pair<String, String>>& GetPlaceholders() const { return placeholders; }
    bool IsBoxActive() const { return active; }
    // "InitSlider" to the menu manager, after a box is filled.
    static void SendInitSlider();

private:
    void LoadBoxMenu();

    String messageBoxName;
    int firstButton = 0;
    int secondButton = NoSecondButton;
    std::vector<std::pair<String, String>> placeholders;
    Cursor::SavedState savedCursor;
    bool hudWasShown = false;
    bool active = false;
    StateParameters queued;
};
