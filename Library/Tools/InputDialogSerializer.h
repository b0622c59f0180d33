// InputDialogSerializer: the serializer behind tool mode's object-settings
// dialog. Build runs the object's own Serialize while answering IsWriting
// true and makes one ParameterInput per setting, titled with the setting's
// name, in the order of the calls (groups become headings). Apply switches
// to reading and runs Serialize again: each setting takes the value of the
// next control of its name and kind (a setting without one keeps its value),
// and Apply answers whether the object gave the hint "changed" on the way,
// i.e. whether the dialog must be built again from the object.
//
// Settings objects may test whether they were handed this serializer (a
// dynamic_cast) to stop reading once they have asked for a rebuild.
//
// SetOptions takes words separated by blanks or tabs. A first word
// "changed" asks for the rebuild. Of the others, "angle" shows a float (or
// the parts of a vector) in degrees, "combobox" followed by choices in
// square brackets shows an int as the choice of that index, "popup" gives a
// nested object a "Settings" button that opens its own dialog instead of
// laying it out in place, "hide" makes no visible control, "tooltip" takes
// the rest of the text as the control's tooltip, "filename" lets a string be
// chosen among files. Unknown words are passed over. How far the hints
// reach:
//   once (or no modifier)  the next setting only (a nested object counts as
//                          one setting);
//   section                every following setting until the group the
//                          hint was given in ends;
//   children               every setting inside the next nested object, at
//                          any depth;
//   child                  the settings directly inside the next nested
//                          object, not those of objects nested in it.
// Main thread only.
#pragma once

#include "Library/Core/Data/Serializer.h"
#include "Library/Tools/ParameterInput.h"

#include <vector>

class InputDialogSerializer : public Serializer
{
public:
    enum class Reach
    {
        Once,
        Section,
        Children,
        Child,
    };
    struct Options
    {
        bool changed = false;
        Reach reach = Reach::Once;
        ParameterHints hints;
    };
    static Options ParseOptions(const char* options);

    void Build(Object& object, const char* name);
    bool Apply(Object& object, const char* name);

    std::vector<ParameterInput>& GetControls() { return controls; }
    const std::vector<ParameterInput>& GetControls() const { return controls; }
    // The first control of that name, or null.
    ParameterInput* FindControl(const char* name);

    bool IsWriting() const override { return writing; }
    void SerializeMatrix4(const char* name, Matrix4& value) override;
    void SerializeMatrix3(const char* name, Matrix3& value) override;
    void SerializeQuaternion(const char* name, Quaternion& value) override;
    void SerializeColor(const char* name, Color& value) override;
    void SerializeVector2(const char* name, Vector2& value) override;
    void SerializeVector3(const char* name, Vector3& value) override;
    void SerializeString(const char* name, String& value) override;
    void SerializeBool(const char* name, bool& value) override;
    void SerializeFloat(const char* name, float& value) override;
    void SerializeInt(const char* name, int& value) override;
    void SerializeObject(const char* name, Object& object) override;
    void BeginGroup(const char* groupName, const char* objectName) override;
    void EndGroup() override;
    void SetOptions(const char* options, const char* extra) override;

private:
    // Hints that reach every setting at a depth from first to last.
    struct Scope
    {
        ParameterHints hints;
        int first = 0;
        int last = 0;
    };

    // Building: a new control with the hints that reach it. Reading: the
    // next control of that name and kind, or null.
    ParameterInput* Take(ParameterInput::Kind kind, const char* name);
    ParameterInput* Add(ParameterInput::Kind kind, const char* name);
    ParameterInput* Next(ParameterInput::Kind kind, const char* name);
    // Floats through the controls: in place of count values.
    void Floats(ParameterInput::Kind kind, const char* name, float* const* parts, int count);
    void OpenScopeForNested();

    bool writing = true;
    bool rebuildAsked = false;
    int depth = 0;
    size_t cursor = 0;
    Options pending;
    bool hasPending = false;
    std::vector<Scope> scopes;
    std::vector<ParameterInput> controls;
};
