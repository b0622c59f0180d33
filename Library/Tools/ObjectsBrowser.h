// ObjectsBrowser: tool mode's "Objects Browser", an ImGui window listing
// the running state's casts and their objects; choosing an object opens its
// ObjectSettingsDialog (one per object; choosing it again brings nothing
// new). Popup objects of an open dialog get dialogs of their own. A dialog
// whose cast member has left the casts (the state changed, the object was
// deleted) is closed before it is drawn again. Main thread only.
#pragma once

#include <memory>
#include <vector>

class Object;
class ObjectSettingsDialog;

class ObjectsBrowser
{
public:
    static constexpr const char* Caption = "Objects Browser";

    ObjectsBrowser();
    ~ObjectsBrowser();

    void Show() { visible = true; }
    bool IsVisible() const { return visible; }
    // Opens the settings of object, a member of a cast or a popup object of
    // root's; the dialog already open for it, if any.
    ObjectSettingsDialog* Open(Object& object, Object& root);
    // Closes the dialogs whose cast member is gone.
    void CloseOrphans();
    void Draw();

    const std::vector<std::unique_ptr<ObjectSettingsDialog>>& GetDialogs() const { return dialogs; }

private:
    void DrawCasts();
    // The popup dialogs opened from the rebuilt dialog's cast member.
    void ClosePopupsOf(const ObjectSettingsDialog& rebuilt);

    bool visible = false;
    std::vector<std::unique_ptr<ObjectSettingsDialog>> dialogs;
};
