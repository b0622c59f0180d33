/*
 * Turns an object's Serialize call into a list of dialog controls and later copies the edited
 * controls back. Build runs Serialize with writing set, and each value adds a control; Apply runs
 * it again with writing off, and each value looks up its control by kind and name. Build must
 * therefore come before Apply. Hints given through SetOptions wait in pending for the next value,
 * or lie in scopes that cover a range of group depths.
 */
#include "Library/Tools/InputDialogSerializer.h"

#include "Library/Core/Base/Object.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The bracketed choices from at on: "[Low][Medium][High]".
const char* ReadChoices(const char* at, std::vector<String>& choices)
{
    while (IsBlank(*at))
        ++at;
    while (*at == '[') {
        // A missing "]" makes the rest of the string the last choice. "[Low][High] popup" yields
        // Low and High and stops at the blank; a blank between two brackets also ends the list.
        const char* end = std::strchr(at, ']');
        if (end == nullptr)
            end = at + std::strlen(at);
        String choice;
        choice.Assign(at + 1, end);
        choices.push_back(choice);
        at = *end == ']' ? end + 1 : end;
    }
    return at;
}

bool IsAngleKind(ParameterInput::Kind kind)
{
    using Kind = ParameterInput::Kind;
    // Other kinds, such as matrices and colours, keep their raw numbers even under an "angle"
    // hint.
    return kind == Kind::Float || kind == Kind::Vector2 || kind == Kind::Vector3;
}

} // namespace

// Reads the options word by word and ignores unknown words. "once combobox [A][B] tooltip Pick
// one" gives reach Once, the choices A and B and the tool tip "Pick one".
InputDialogSerializer::Options InputDialogSerializer::ParseOptions(const char* options)
{
    Options parsed;
    const char* at = options != nullptr ? options : "";
    for (bool first = true;; first = false) {
        while (IsBlank(*at))
            ++at;
        if (*at == '\0')
            break;
        const char* end = at;
        // Stopping at "[" lets "combobox[A]" work without a blank. It also means a word can be
        // empty, and the last branch must then step over the bracket or the loop would never end.
        while (*end != '\0' && !IsBlank(*end) && *end != '[')
            ++end;
        const std::string word(at, end);
        at = end;
        // "changed" counts only as the very first word; anywhere else it is ignored.
        if (word == "changed" && first)
            parsed.changed = true;
        else if (word == "angle")
            parsed.hints.angle = true;
        else if (word == "popup")
            parsed.hints.popup = true;
        else if (word == "hide")
            parsed.hints.hide = true;
        else if (word == "filename")
            parsed.hints.filename = true;
        else if (word == "combobox") {
            parsed.hints.combobox = true;
            at = ReadChoices(at, parsed.hints.choices);
        } else if (word == "tooltip") {
            while (IsBlank(*at))
                ++at;
            // The tool tip takes the whole rest of the string, so options written after it become
            // part of its text.
            parsed.hints.tooltip = at;
            break;
        } else if (word == "once")
            parsed.reach = Reach::Once;
        else if (word == "section")
            parsed.reach = Reach::Section;
        else if (word == "children")
            parsed.reach = Reach::Children;
        else if (word == "child")
            parsed.reach = Reach::Child;
        else if (word.empty())
            ++at; // a stray bracket
    }
    return parsed;
}

void InputDialogSerializer::Build(Object& object, const char* name)
{
    controls.clear();
    // Scopes opened outside any group are not removed by EndGroup, so they would last into the
    // next Build.
    scopes.clear();
    hasPending = false;
    depth = 0;
    writing = true;
    object.Serialize(*this, name);
}

bool InputDialogSerializer::Apply(Object& object, const char* name)
{
    writing = false;
    // Build can set this flag through SetOptions too, so it is reset to report only what this pass
    // asks for.
    rebuildAsked = false;
    cursor = 0;
    object.Serialize(*this, name);
    return rebuildAsked;
}

ParameterInput* InputDialogSerializer::FindControl(const char* name)
{
    // The first control of that name wins, whatever its kind. The pointer holds until the list is
    // built again.
    for (ParameterInput& input : controls) {
        if (input.name == name)
            return &input;
    }
    return nullptr;
}

ParameterInput* InputDialogSerializer::Take(ParameterInput::Kind kind, const char* name)
{
    // Null comes back only while applying, when no control matches; callers then leave the value
    // as it is.
    return writing ? Add(kind, name) : Next(kind, name);
}

ParameterInput* InputDialogSerializer::Add(ParameterInput::Kind kind, const char* name)
{
    ParameterInput input;
    input.kind = kind;
    input.name = name;
    input.depth = depth;
    // Scope hints are merged from the outermost inwards and the value's own pending hints last.
    for (const Scope& scope : scopes) {
        if (depth >= scope.first && depth <= scope.last)
            input.hints.Merge(scope.hints);
    }
    // A nested object's children take "children" and "child" hints, not
    // the object itself (SerializeObject opens their scope).
    const bool forChildren
        = kind == ParameterInput::Kind::Object && (pending.reach == Reach::Children || pending.reach == Reach::Child);
    if (hasPending && !forChildren) {
        input.hints.Merge(pending.hints);
        // Pending hints serve one control. Those meant for children stay pending here, so that
        // OpenScopeForNested can turn them into a scope.
        hasPending = false;
    }
    controls.push_back(std::move(input));
    // Valid only until the next control is added, as the vector may move its elements.
    return &controls.back();
}

ParameterInput* InputDialogSerializer::Next(ParameterInput::Kind kind, const char* name)
{
    // The search runs forward from the last match, so two values with the same kind and name get
    // their controls in order. A miss leaves the cursor where it was, and values after it can
    // still be found.
    for (size_t i = cursor; i < controls.size(); ++i) {
        if (controls[i].kind == kind && controls[i].name == name) {
            cursor = i + 1;
            return &controls[i];
        }
    }
    return nullptr;
}

void InputDialogSerializer::Floats(ParameterInput::Kind kind, const char* name, float* const* parts, int count)
{
    ParameterInput* input = Take(kind, name);
    if (input == nullptr)
        return;
    // Angles are held in radians by the object and shown in degrees: Pi / 2 is shown as 90, and 90
    // is stored back as Pi / 2.
    const bool angle = input->hints.angle && IsAngleKind(kind);
    for (int i = 0; i < count; ++i) {
        if (writing)
            input->values[i] = angle ? *parts[i] / Pi * 180.0f : *parts[i];
        else
            *parts[i] = angle ? input->values[i] / 180.0f * Pi : input->values[i];
    }
}

void InputDialogSerializer::SerializeMatrix4(const char* name, Matrix4& value)
{
    // Floats takes pointers to the single numbers, so one routine reads and writes both arrays and
    // separate fields.
    float* parts[16];
    for (int i = 0; i < 16; ++i)
        parts[i] = &value.m[i];
    Floats(ParameterInput::Kind::Matrix4, name, parts, 16);
}

void InputDialogSerializer::SerializeMatrix3(const char* name, Matrix3& value)
{
    float* parts[9];
    for (int i = 0; i < 9; ++i)
        parts[i] = &value.m[i];
    Floats(ParameterInput::Kind::Matrix3, name, parts, 9);
}

void InputDialogSerializer::SerializeQuaternion(const char* name, Quaternion& value)
{
    float* const parts[] = { &value.x, &value.y, &value.z, &value.w };
    Floats(ParameterInput::Kind::Quaternion, name, parts, 4);
}

void InputDialogSerializer::SerializeColor(const char* name, Color& value)
{
    float* const parts[] = { &value.r, &value.g, &value.b, &value.a };
    Floats(ParameterInput::Kind::Color, name, parts, 4);
}

void InputDialogSerializer::SerializeVector2(const char* name, Vector2& value)
{
    float* const parts[] = { &value.x, &value.y };
    Floats(ParameterInput::Kind::Vector2, name, parts, 2);
}

void InputDialogSerializer::SerializeVector3(const char* name, Vector3& value)
{
    float* const parts[] = { &value.x, &value.y, &value.z };
    Floats(ParameterInput::Kind::Vector3, name, parts, 3);
}

void InputDialogSerializer::SerializeFloat(const char* name, float& value)
{
    float* const parts[] = { &value };
    Floats(ParameterInput::Kind::Float, name, parts, 1);
}

void InputDialogSerializer::SerializeString(const char* name, String& value)
{
    ParameterInput* input = Take(ParameterInput::Kind::String, name);
    if (input == nullptr)
        return;
    if (writing)
        input->SetText(value);
    else
        value = input->GetText();
}

void InputDialogSerializer::SerializeBool(const char* name, bool& value)
{
    ParameterInput* input = Take(ParameterInput::Kind::Bool, name);
    if (input == nullptr)
        return;
    // The control keeps a bool as 0 or 1; when read back, any non-zero number is true.
    if (writing)
        input->integer = value ? 1 : 0;
    else
        value = input->integer != 0;
}

void InputDialogSerializer::SerializeInt(const char* name, int& value)
{
    ParameterInput* input = Take(ParameterInput::Kind::Int, name);
    if (input == nullptr)
        return;
    if (writing)
        input->integer = value;
    else
        value = input->integer;
}

void InputDialogSerializer::SerializeObject(const char* name, Object& object)
{
    if (!writing) {
        const ParameterInput* input = Next(ParameterInput::Kind::Object, name);
        // A popup object is applied by its own dialog.
        if (input == nullptr || !input->hints.popup)
            object.Serialize(*this, name);
        return;
    }
    ParameterInput* input = Add(ParameterInput::Kind::Object, name);
    // The control keeps a bare pointer, so the object must outlive the list. It is set before the
    // nested Serialize, which adds controls and can invalidate input.
    input->object = &object;
    // A popup's members get no controls in this list, which is why applying skips them as well.
    if (input->hints.popup)
        return;
    const size_t scopeCount = scopes.size();
    OpenScopeForNested();
    object.Serialize(*this, name);
    // Drops scopes opened for or inside the object, including a "section" without a group of its
    // own, so they do not reach the values after it.
    if (scopes.size() > scopeCount)
        scopes.resize(scopeCount);
}

void InputDialogSerializer::OpenScopeForNested()
{
    if (!hasPending || (pending.reach != Reach::Children && pending.reach != Reach::Child))
        return;
    // Reaches one level further for "child" because the nested object's own group raises the
    // depth: at depth 1 it covers 1 to 2, while "children" has no lower end.
    scopes.push_back({ pending.hints, depth, pending.reach == Reach::Children ? INT_MAX : depth + 1 });
    hasPending = false;
}

void InputDialogSerializer::BeginGroup(const char* groupName, const char* objectName)
{
    // Groups carry no value, so applying ignores them; Next passes over their controls because no
    // value asks for that kind.
    if (!writing)
        return;
    ++depth;
    // A group opened on its own (not by a nested object) is the next nested
    // thing for "children" and "child" too.
    if (hasPending && (pending.reach == Reach::Children || pending.reach == Reach::Child)) {
        // The depth is already raised here, so "child" covers just this group's level.
        scopes.push_back({ pending.hints, depth, pending.reach == Reach::Children ? INT_MAX : depth });
        hasPending = false;
    }
    ParameterInput group;
    group.kind = ParameterInput::Kind::Group;
    // "Light" with the object name "Lamp" reads "Light: Lamp"; a null or empty object name leaves
    // "Light".
    group.name = objectName != nullptr && objectName[0] != '\0' ? String::FromFormat("%s: %s", groupName, objectName)
                                                                : String(groupName);
    group.depth = depth;
    controls.push_back(std::move(group));
}

void InputDialogSerializer::EndGroup()
{
    if (!writing)
        return;
    ParameterInput end;
    end.kind = ParameterInput::Kind::EndGroup;
    end.depth = depth;
    controls.push_back(std::move(end));
    --depth;
    // Runs after the depth is lowered: closing a group at depth 2 removes scopes starting at 2 and
    // keeps those starting at 1.
    std::erase_if(scopes, [this](const Scope& scope) { return scope.first > depth; });
}

void InputDialogSerializer::SetOptions(const char* options, const char* extra)
{
    const Options parsed = ParseOptions(options);
    // Noted in both passes, since Apply returns it to tell the caller that the controls must be
    // built again.
    if (parsed.changed)
        rebuildAsked = true;
    if (!writing)
        return;
    if (parsed.reach == Reach::Section) {
        // A section takes effect at once, from this depth downwards, until its group closes, and
        // leaves waiting hints alone.
        scopes.push_back({ parsed.hints, depth, INT_MAX });
        return;
    }
    // Hints still waiting from an earlier call are replaced, not merged.
    pending = parsed;
    hasPending = true;
}
