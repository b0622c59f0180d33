// A serializer that writes nothing but a list of what it was handed, in
// order: "group:<name>", "options:<text>", the field names, "end"; and,
// when reading, answers floats and ints from tables by field name.
#pragma once

#include "Library/Core/Data/Serializer.h"

#include <map>
#include <string>
#include <vector>

// Lets a test check which fields an object serializes and in what order. Tables are keyed by field
// name alone, without the group, so fields of the same name in different groups share one value.
// When reading, only floats and ints can be supplied; the other types are listed and their values
// left as they were. Names must not be null, since each is turned into a std::string.
class RecordingSerializer : public Serializer
{
public:
    explicit RecordingSerializer(bool writing = true)
        : writing(writing)
    {
    }

    bool IsWriting() const override { return writing; }
    void SerializeMatrix4(const char* name, Matrix4&) override { entries.emplace_back(name); }
    void SerializeMatrix3(const char* name, Matrix3&) override { entries.emplace_back(name); }
    void SerializeQuaternion(const char* name, Quaternion&) override { entries.emplace_back(name); }
    void SerializeColor(const char* name, Color&) override { entries.emplace_back(name); }
    void SerializeVector2(const char* name, Vector2&) override { entries.emplace_back(name); }
    void SerializeVector3(const char* name, Vector3& value) override
    {
        entries.emplace_back(name);
        // Kept only when writing; a later vector of the same name replaces the earlier one, though
        // entries lists both.
        if (writing)
            vectors[name] = value;
    }
    void SerializeString(const char* name, String&) override { entries.emplace_back(name); }
    void SerializeBool(const char* name, bool&) override { entries.emplace_back(name); }
    void SerializeFloat(const char* name, float& value) override
    {
        entries.emplace_back(name);
        // The count check comes first because operator[] would insert a zero for a missing name.
        // Without a table entry the caller's value stays unchanged, like a field absent from the
        // data.
        if (!writing && floats.count(name) != 0)
            value = floats[name];
    }
    void SerializeInt(const char* name, int& value) override
    {
        entries.emplace_back(name);
        if (!writing && ints.count(name) != 0)
            value = ints[name];
    }
    void SerializeObject(const char* name, Object&) override { entries.emplace_back(name); }
    void BeginGroup(const char* groupName, const char* objectName) override
    {
        // Joins both names with a slash, so group A with object B gives "group:A/B".
        entries.push_back(std::string("group:") + groupName + "/" + objectName);
    }
    void EndGroup() override { entries.emplace_back("end"); }
    // The second argument is left out of the record, so a test cannot check it here.
    void SetOptions(const char* options, const char*) override { entries.push_back(std::string("options:") + options); }

    bool writing;
    std::vector<std::string> entries;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Vector3> vectors;
};
