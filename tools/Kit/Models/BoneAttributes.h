// BoneAttributes: the extended data of one bone, the way an artist's
// exporter stores named values: a type definition with one member per
// attribute (a 32-bit integer, a float or a text) and the object those
// members describe. Terrain archetypes read their settings this way from
// the root bone ("SHADER", "LOD", ...) and collision shapes from theirs.
#pragma once

#include "ModelFile/Api/SinewObjects.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Kit {

class BoneAttributes
{
public:
    BoneAttributes() = default;
    BoneAttributes(const BoneAttributes& other);
    BoneAttributes& operator=(const BoneAttributes& other);

    BoneAttributes& Int(const std::string& name, int32_t value);
    BoneAttributes& Float(const std::string& name, float value);
    BoneAttributes& Text(const std::string& name, const std::string& value);

    bool Empty() const { return entries.empty(); }
    // The stored form; valid while this object lives and is not changed.
    SinewVariantReference Reference();

private:
    struct Entry
    {
        std::string name;
        uint32_t kind;
        int32_t integer = 0;
        float real = 0.0f;
        std::string text;
    };
    std::vector<Entry> entries;
    std::vector<SinewDataTypeMember> type;
    std::vector<uint8_t> object;
    std::deque<std::string> texts;
};

} // namespace Kit
