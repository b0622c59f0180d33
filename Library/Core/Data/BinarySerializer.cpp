/*
 * Moves settings values between memory and a byte stream, with one method serving both directions:
 * the writing flag decides whether a value goes into the stream or is taken from it. The buffer is
 * filled or allocated at construction, and every later call advances the one stream position they
 * share. Matrices, vectors, colours and single floats all pass through Floats, while objects and
 * groups add tags around the values their own Serialize calls produce. A writer's bytes reach the
 * file only through Flush, after the last value.
 */
#include "Library/Core/Data/BinarySerializer.h"

#include "Library/Core/Base/Object.h"
#include "Library/Core/Files/File.h"

#include <cstring>
#include <string>

namespace {

// Rewinds first, so the file's current position does not matter. The result is cut to the bytes
// really read, so after a short read the stream ends where the data ends; an empty or unreadable
// file gives an empty buffer.
std::vector<uint8_t> ReadAll(File& file)
{
    const int size = file.size();
    if (size <= 0)
        return {};
    std::vector<uint8_t> bytes(size);
    file.seek(0, File::FromStart);
    const int got = file.read(bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(got > 0 ? got : 0);
    return bytes;
}

} // namespace

// The stream keeps a pointer into buffer, so buffer must stay declared before stream and must not
// be resized afterwards.
BinarySerializer::BinarySerializer(File& file, bool writing)
    : file(file)
    , writing(writing)
    , buffer(writing ? std::vector<uint8_t>(BufferBytes) : ReadAll(file))
    , stream(buffer.data(), static_cast<int>(buffer.size()), true)
{
}

bool BinarySerializer::Flush()
{
    if (!writing)
        return true;
    // The position is not reset here, so a second call would hand over the same bytes again from
    // the start.
    const int used = stream.GetPosition();
    return file.write(buffer.data(), used) == used;
}

uint16_t BinarySerializer::Tag(const char* text)
{
    const size_t length = std::strlen(text);
    uint16_t tag = 0;
    // Reading one byte past an odd length takes the terminating zero.
    for (size_t i = 0; i < length; i += 2) {
        const auto low = static_cast<uint8_t>(text[i]);
        const auto high = static_cast<uint8_t>(text[i + 1]);
        // For "abc" the words are 0x6261 and 0x0063, which combine to 0x6202.
        tag ^= static_cast<uint16_t>(low | high << 8);
    }
    return tag;
}

// A reader must still take the two bytes, or every later value would be read from the wrong place.
void BinarySerializer::TagOf(const char* text)
{
    if (writing)
        stream.WriteInt16(static_cast<int16_t>(Tag(text)));
    else
        stream.ReadUInt16();
}

void BinarySerializer::Floats(float* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (writing)
            stream.WriteFloat(values[i]);
        else
            values[i] = stream.ReadFloat();
    }
}

void BinarySerializer::SerializeMatrix4(const char* name, Matrix4& value)
{
    Floats(value.m, 16);
}

void BinarySerializer::SerializeMatrix3(const char* name, Matrix3& value)
{
    Floats(value.m, 9);
}

void BinarySerializer::SerializeQuaternion(const char* name, Quaternion& value)
{
    float q[4] = { value.x, value.y, value.z, value.w };
    Floats(q, 4);
    value = Quaternion(q[0], q[1], q[2], q[3]);
}

void BinarySerializer::SerializeColor(const char* name, Color& value)
{
    float c[4] = { value.r, value.g, value.b, value.a };
    Floats(c, 4);
    if (!writing)
        value.Set(c[0], c[1], c[2], c[3]);
}

void BinarySerializer::SerializeVector2(const char* name, Vector2& value)
{
    float v[2] = { value.x, value.y };
    Floats(v, 2);
    value = Vector2(v[0], v[1]);
}

void BinarySerializer::SerializeVector3(const char* name, Vector3& value)
{
    float v[3] = { value.x, value.y, value.z };
    Floats(v, 3);
    value = Vector3(v[0], v[1], v[2]);
}

void BinarySerializer::SerializeString(const char* name, String& value)
{
    // Stored as a 32-bit length and then the characters without a terminator, so "abc" takes seven
    // bytes.
    if (writing) {
        stream.WriteInt32(static_cast<int32_t>(value.Length()));
        stream.WriteBytes(value.CStr(), static_cast<int>(value.Length()));
        return;
    }
    const int32_t length = stream.ReadInt32();
    const int remaining = stream.GetSize() - stream.GetPosition();
    // Checked before the text is allocated, so a damaged length cannot ask for more memory than
    // the file has bytes left.
    if (length < 0 || length > remaining) {
        // Past the end on purpose: the stream refuses it and flags the error.
        stream.SetPosition(stream.GetSize() + 1);
        value.Clear();
        return;
    }
    std::string text(static_cast<size_t>(length), '\0');
    stream.ReadBytes(text.data(), length);
    value = text.c_str();
}

void BinarySerializer::SerializeBool(const char* name, bool& value)
{
    if (writing)
        stream.WriteBool(value);
    else
        value = stream.ReadUInt8() != 0;
}

void BinarySerializer::SerializeFloat(const char* name, float& value)
{
    Floats(&value, 1);
}

void BinarySerializer::SerializeInt(const char* name, int& value)
{
    if (writing)
        stream.WriteInt32(value);
    else
        value = stream.ReadInt32();
}

void BinarySerializer::SerializeObject(const char* name, Object& object)
{
    TagOf((std::string("class ") + object.GetClassName()).c_str());
    object.Serialize(*this, name);
}

// The group name is not stored; only the object name leaves a trace, and null counts as an empty
// name.
void BinarySerializer::BeginGroup(const char* groupName, const char* objectName)
{
    TagOf(objectName != nullptr ? objectName : "");
}

void BinarySerializer::EndGroup()
{
    if (writing)
        stream.WriteInt16(static_cast<int16_t>(EndGroupTag));
    else
        stream.ReadUInt16();
}
