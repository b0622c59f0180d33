// A serializer for tests that read settings: each field takes the next
// value queued under its name, so a test can hand several objects of one
// kind (flares, emitters, way points) their own values.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Data/Serializer.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// Reading: each field takes the next value queued under its name, or keeps
// its own when none is left. Writing records nothing. Options are noted.
class QueuedSerializer : public Serializer
{
public:
    bool IsWriting() const override { return false; }
    void SerializeMatrix4(const char*, Matrix4&) override { }
    void SerializeMatrix3(const char*, Matrix3&) override { }
    void SerializeQuaternion(const char*, Quaternion&) override { }
    void SerializeColor(const char*, Color&) override { }
    void SerializeVector2(const char*, Vector2&) override { }
    void SerializeVector3(const char* name, Vector3& value) override { Take(vectors, name, value); }
    void SerializeString(const char* name, String& value) override
    {
        std::string text;
        if (Take(strings, name, text))
            value = text.c_str();
    }
    void SerializeBool(const char* name, bool& value) override { Take(bools, name, value); }
    void SerializeFloat(const char* name, float& value) override { Take(floats, name, value); }
    void SerializeInt(const char* name, int& value) override { Take(ints, name, value); }
    void SerializeObject(const char* name, Object& object) override { object.Serialize(*this, name); }
    void BeginGroup(const char*, const char*) override { }
    void EndGroup() override { }
    void SetOptions(const char* options, const char*) override { this->options.emplace_back(options); }

    std::map<std::string, std::deque<bool>> bools;
    std::map<std::string, std::deque<float>> floats;
    std::map<std::string, std::deque<int>> ints;
    std::map<std::string, std::deque<Vector3>> vectors;
    std::map<std::string, std::deque<std::string>> strings;
    std::vector<std::string> options;

private:
    template <class Value, class Target> static bool Take(std::map<std::string, std::deque<Value>>& queues, const char* name, Target& value)
    {
        auto found = queues.find(name);
        if (found == queues.end() || found->second.empty())
            return false;
        value = found->second.front();
        found->second.pop_front();
        return true;
    }
};
