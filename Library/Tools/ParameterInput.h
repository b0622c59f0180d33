// ParameterInput: one input control of the object-settings dialog, made by
// InputDialogSerializer for one setting of an object (or for the start or
// end of a group of settings) and drawn by the dialog with ImGui.
//
// A control holds its own copy of the value while the dialog is open: the
// object sees it again only when the dialog is applied. Angles are held in
// degrees (the object keeps radians). Strings are edited in a buffer that
// leaves room for TextRoom more characters than the value had.
//
// Draw answers true when the control's "Settings" button was pressed (a
// popup object); the dialog then opens that object's own dialog. Main
// thread only, inside an ImGui frame.
#pragma once

#include "Library/Core/Base/String.h"

#include <array>
#include <vector>

class Object;

// What SetOptions said about a setting.
struct ParameterHints
{
    bool angle = false;
    bool combobox = false;
    bool popup = false;
    bool hide = false;
    bool filename = false;
    std::vector<String> choices;
    String tooltip;

    // Adds other's hints; other's choices and tooltip win when it has them.
    void Merge(const ParameterHints& other);
};

struct ParameterInput
{
    enum class Kind
    {
        Matrix4,
        Matrix3,
        Quaternion,
        Color,
        Vector2,
        Vector3,
        String,
        Bool,
        Float,
        Int,
        Object,
        Group,
        EndGroup,
    };
    static constexpr int TextRoom = 256;

    Kind kind = Kind::Float;
    String name;
    // The number of groups open around the setting.
    int depth = 0;
    ParameterHints hints;
    std::array<float, 16> values {};
    int integer = 0;
    std::vector<char> text;
    // A popup object's own dialog is made from it.
    Object* object = nullptr;

    // How many of values the kind uses.
    int GetValueCount() const;
    void SetText(const String& value);
    String GetText() const { return String(text.data()); }

    bool Draw(int index);
};
