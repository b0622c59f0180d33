/*
 * Turns named values into a member table and a packed object that it describes. Int, Float and
 * Text only record entries; Reference builds both forms from them, and its result points into this
 * object's own buffers.
 */
#include "tools/Kit/Models/BoneAttributes.h"

#include <cstring>

namespace Kit {

// Only the entries are copied: the built buffers hold pointers into the other object's texts.
BoneAttributes::BoneAttributes(const BoneAttributes& other)
    : entries(other.entries)
{
}

BoneAttributes& BoneAttributes::operator=(const BoneAttributes& other)
{
    entries = other.entries;
    type.clear();
    object.clear();
    texts.clear();
    return *this;
}

BoneAttributes& BoneAttributes::Int(const std::string& name, int32_t value)
{
    entries.push_back({ name, SinewInt32Member, value, 0.0f, {} });
    return *this;
}

BoneAttributes& BoneAttributes::Float(const std::string& name, float value)
{
    entries.push_back({ name, SinewReal32Member, 0, value, {} });
    return *this;
}

BoneAttributes& BoneAttributes::Text(const std::string& name, const std::string& value)
{
    entries.push_back({ name, SinewStringMember, 0, 0.0f, value });
    return *this;
}

// Each call rebuilds the buffers, so it ends the validity of the reference returned before.
// Without entries both pointers are null.
SinewVariantReference BoneAttributes::Reference()
{
    if (entries.empty())
        return { nullptr, nullptr };
    type.clear();
    object.clear();
    texts.clear();
    for (const Entry& entry : entries) {
        // texts is a deque because its push_back leaves earlier strings in place; in a vector,
        // growth would break the c_str pointers already stored.
        texts.push_back(entry.name);
        type.push_back({ entry.kind, texts.back().c_str(), nullptr, 0, {}, nullptr });
        const size_t at = object.size();
        if (entry.kind == SinewStringMember) {
            texts.push_back(entry.text);
            const char* text = texts.back().c_str();
            // A text member holds the pointer itself, not the characters. Members are packed
            // without padding, hence memcpy rather than a typed write.
            object.resize(at + sizeof text);
            std::memcpy(&object[at], &text, sizeof text);
        } else {
            object.resize(at + 4);
            std::memcpy(&object[at],
                entry.kind == SinewInt32Member ? static_cast<const void*>(&entry.integer)
                                               : static_cast<const void*>(&entry.real),
                4);
        }
    }
    // An empty member ends the table.
    type.push_back({});
    return { type.data(), object.data() };
}

} // namespace Kit
