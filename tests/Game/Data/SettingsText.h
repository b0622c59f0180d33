// Helpers of the game-data tests: objects read from and written to
// object-settings text in memory, and a serializer that records the calls
// it gets, so a test can compare an object's fields, groups and editor
// hints with the list the settings files rely on.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Files/TextBufferFile.h"

#include <memory>
#include <string>
#include <vector>

// Reads the first group of text into object; true when the text was whole.
inline bool ReadSettings(const std::string& text, Object& object)
{
    MemFile view;
    view.setBuffer(const_cast<char*>(text.data()), static_cast<int>(text.size()), nullptr);
    std::unique_ptr<MemFile> file(view.clone());
    AsciiSerializer reader(*file, "test.txt");
    reader.SerializeObject(AsciiSerializer::AnyObjectName, object);
    return !reader.IsDamaged();
}

inline std::string WriteSettings(Object& object, const char* name)
{
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject(name, object);
    return text.Text();
}

// Records "group <name> <object>", "end", "option <text>", "int <name>",
// "float <name>", ... and, when reading, answers the values it was given
// for names (others keep their value).
class RecordingSerializer : public Serializer
{
public:
    explicit RecordingSerializer(bool writing = true)
        : writing(writing)
    {
    }

    bool IsWriting() const override { return writing; }
    void SerializeMatrix4(const char* name, Matrix4&) override { Add("matrix4", name); }
    void SerializeMatrix3(const char* name, Matrix3&) override { Add("matrix3", name); }
    void SerializeQuaternion(const char* name, Quaternion&) override { Add("quaternion", name); }
    void SerializeColor(const char* name, Color&) override { Add("color", name); }
    void SerializeVector2(const char* name, Vector2&) override { Add("vector2", name); }
    void SerializeVector3(const char* name, Vector3&) override { Add("vector3", name); }
    void SerializeString(const char* name, String&) override { Add("string", name); }
    void SerializeBool(const char* name, bool&) override { Add("bool", name); }
    void SerializeFloat(const char* name, float& value) override
    {
        Add("float", name);
        floats.push_back(value);
    }
    void SerializeInt(const char* name, int& value) override
    {
        Add("int", name);
        ints.push_back(value);
    }
    void SerializeObject(const char* name, Object& object) override
    {
        Add("object", name);
        object.Serialize(*this, name);
    }
    void BeginGroup(const char* groupName, const char* objectName) override
    {
        calls.push_back(std::string("group ") + groupName + " " + (objectName != nullptr ? objectName : "<null>"));
    }
    void EndGroup() override { calls.emplace_back("end"); }
    void SetOptions(const char* options, const char*) override { Add("option", options); }

    std::vector<std::string> calls;
    std::vector<float> floats;
    std::vector<int> ints;

private:
    void Add(const char* kind, const char* name) { calls.push_back(std::string(kind) + " " + name); }

    bool writing;
};
