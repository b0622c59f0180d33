// The one interface through which objects write, read and show their
// named fields.
//
// An object's Serialize opens a group named after its class, hands each
// field to the serializer under a readable text, and closes the group; the
// same code then writes settings, reads them back, or builds the editor's
// dialog, depending on the serializer it is given. When reading, a field
// that the source lacks keeps the value it had.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Quaternion.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"

class Object;

class Serializer
{
public:
    virtual ~Serializer() = default;
    virtual bool IsWriting() const = 0;
    bool IsReading() const { return !IsWriting(); }

    virtual void SerializeMatrix4(const char* name, Matrix4& value) = 0;
    virtual void SerializeMatrix3(const char* name, Matrix3& value) = 0;
    virtual void SerializeQuaternion(const char* name, Quaternion& value) = 0;
    virtual void SerializeColor(const char* name, Color& value) = 0;
    virtual void SerializeVector2(const char* name, Vector2& value) = 0;
    virtual void SerializeVector3(const char* name, Vector3& value) = 0;
    virtual void SerializeString(const char* name, String& value) = 0;
    virtual void SerializeBool(const char* name, bool& value) = 0;
    virtual void SerializeFloat(const char* name, float& value) = 0;
    virtual void SerializeInt(const char* name, int& value) = 0;
    // Hands the object this serializer and name through its own Serialize.
    virtual void SerializeObject(const char* name, Object& object) = 0;
    virtual void BeginGroup(const char* groupName, const char* objectName) = 0;
    virtual void EndGroup() = 0;
    // A hint about the next field for the editor ("combobox [Low][High]",
    // "popup", "angle", "tooltip ...", "changed"); others ignore it.
    virtual void SetOptions(const char* options, const char* reserved) { }
};
