// BinarySerializer: the compact form of object settings. Fields follow one
// another as raw little-endian values without names, so a reader must ask
// for exactly the fields the writer stored, in the same order.
//
// Objects and groups are marked by 16-bit tags (Tag of the class text
// "class <Name>", or of the object name) and every group ends with
// EndGroupTag; readers take the tags and the marker and compare them with
// nothing. A writer fills a buffer of BufferBytes that Flush hands to the
// file; a reader reads the whole file when it is built. Neither reads or
// writes past its buffer: a value that does not fit is dropped (writing) or
// reads as zero (reading), and HasError tells the caller afterwards.
#pragma once

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Files/ByteStream.h"

#include <cstdint>
#include <vector>

class File;

class BinarySerializer : public Serializer
{
public:
    static constexpr int BufferBytes = 16384;
    static constexpr uint16_t EndGroupTag = 0xFEED;

    BinarySerializer(File& file, bool writing);

    bool IsWriting() const override { return writing; }
    // Writing: hands the bytes written so far to the file and answers
    // whether it took them all. Reading: does nothing.
    bool Flush();
    bool HasError() const { return stream.HasError(); }

    // The text's bytes as little-endian 16-bit words (an odd length takes
    // the terminating zero as the last high byte), combined with XOR.
    static uint16_t Tag(const char* text);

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

private:
    void Floats(float* values, int count);
    void TagOf(const char* text);

    File& file;
    bool writing;
    std::vector<uint8_t> buffer;
    ByteStream stream;
};
