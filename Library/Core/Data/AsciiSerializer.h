// Object settings as text: the format of the settings files from which
// named objects are loaded.
//
// A written object is its class-type line ("class type: "class <Name>""),
// its group line ("[<Group>] "<object name>""), "{", one line per field
// (the field's name in double quotes, then its values separated by single
// spaces, floats with six decimals, texts in double quotes), nested objects
// in the same pattern, "}" and a blank line; every level of nesting is
// indented by four more spaces.
//
// A reader takes in, from the file's position, the lines before the first
// top-level group and that group with all it holds, and keeps pointers into
// the memory file's buffer, which must outlive it. Fields are looked for at
// the cursor first (the order in which they were written), then anywhere in
// the group at the cursor and the groups nested in it, so reordered fields
// are found and missing fields keep their values. A missing group leaves
// its fields alone until its EndGroup. Malformed lines are skipped with a
// warning that names the file, and a file that ends inside a group is
// reported; IsDamaged then tells the caller. The cursor never leaves the
// table, whatever the file holds.
#pragma once

#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Data/Serializer.h"

#include <cstdint>
#include <vector>

class AsciiSerializer : public Serializer
{
public:
    // As an object name to read, matches whatever the file's first group
    // is called.
    static constexpr const char* AnyObjectName = "***BADHACK***";

    // A writer of lines to file.
    explicit AsciiSerializer(File& file);
    // A reader of file from its position; sourceName names it in warnings.
    AsciiSerializer(MemFile& file, const char* sourceName);

    bool IsWriting() const override { return writing; }
    bool IsDamaged() const { return damaged; }

    // Put the cursor on the value or group asked for; false leaves it.
    bool FindEntry(const char* name);
    bool FindGroup(const char* groupName, const char* objectName);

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
    enum class Kind
    {
        Value,
        GroupBegin,
        GroupEnd,
    };

    struct Entry
    {
        Kind kind;
        const char* name; // value name, or the object name of a group
        const char* text; // the rest of a value line, or the group name
        int depth;
        uint32_t hash;
    };

    void BuildTable(MemFile& file);
    bool AddLine(char* line, int& depth);
    void Malformed(int lineNumber);
    template <class Matches> bool Seek(Matches matches, uint32_t hash);
    // The text of the value name at the cursor, which then moves on; null
    // when the value is not there.
    const char* TakeValue(const char* name);
    // Reads up to count floats into values; the rest keep theirs.
    int ReadFloats(const char* name, float* values, int count);
    void WriteFloats(const char* name, const float* values, int count);
    void WriteLine(const char* format, ...) FENHAVEN_PRINTF(2);

    File& file;
    bool writing;
    const char* sourceName = "";
    int indentation = 0;
    std::vector<Entry> entries;
    int cursor = 0;
    // The field depth of each open group, -1 for one that was not found.
    std::vector<int> openGroups;
    bool valid = true;
    bool damaged = false;
};
