// ObjectSettingsDialog: the settings of one object as an ImGui window of
// input controls, built by InputDialogSerializer from the object's own
// Serialize. "Apply" hands the controls' values back to the object, sends
// the command "object updated" with the object to the running state, and
// builds the dialog again when the object asked for it ("changed"). A
// nested object with the hint "popup" gets a "Settings" button; the button
// asks the owner (ObjectsBrowser) to open that object's own dialog.
//
// root is the cast member the object belongs to (the object itself, or the
// object a popup was opened from): the browser closes the dialog when root
// leaves the casts, so the dialog never touches an object that is gone.
// Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Tools/InputDialogSerializer.h"

#include <vector>

class Object;

class ObjectSettingsDialog
{
public:
    static constexpr const char* UpdatedCommand = "object updated";

    ObjectSettingsDialog(Object& object, const String& title, Object& root);

    // Makes the controls from the object's settings.
    void Build();
    // Answers whether the dialog was built again.
    bool Apply();
    // False once the window was closed. Objects whose "Settings" button was
    // pressed are added to popups.
    bool Draw(std::vector<Object*>& popups);

    // Whether Apply built the dialog again since the last call.
    bool TakeRebuilt();

    Object& GetObject() const { return object; }
    Object& GetRoot() const { return root; }
    const String& GetTitle() const { return title; }
    InputDialogSerializer& GetSerializer() { return serializer; }

private:
    Object& object;
    Object& root;
    String title;
    InputDialogSerializer serializer;
    bool open = true;
    bool rebuilt = false;
};
