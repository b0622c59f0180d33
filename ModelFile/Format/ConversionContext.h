// Carrying objects from one type layout into another, member by member by
// name: the single-object conversion and merge, and the conversion of whole
// trees into one block.
//
// A tree is converted twice: a measuring run that only counts the bytes it
// would hand out, then a writing run into a block of that size that hands
// out exactly the same sequence. Every source object is converted once (a
// map keeps what became of it), and so is every array, by its place, count
// and destination member: shared objects and arrays stay shared, cycles end
// and a file cannot make the work grow beyond its own size; a referenced object whose source and destination types are equal is
// not copied and the converted tree points into the source. A tree that
// would need more than INT32_MAX bytes is refused (logged, origin DataType).
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Base/StlAllocator.h"

#include <cstdint>
#include <climits>
#include <unordered_map>
#include <unordered_set>

namespace sinew {

class ConversionContext
{
public:
    // withMap: a tree conversion (objects converted once); output null:
    // measuring; limit: the most bytes the tree may take.
    ConversionContext(bool resetMembers, bool withMap, uint8_t* output, int64_t limit = INT32_MAX);

    void* ConvertObject(const SinewDataTypeMember* sourceType, const void* sourceObject,
        const SinewDataTypeMember* destinationType, void* destinationObject);
    void ConvertMembers(const SinewDataTypeMember* sourceType, const void* sourceObject,
        const SinewDataTypeMember* destinationType, void* destinationObject, int32_t depth);
    // After the writing run: pointers of the converted tree that still lead
    // to converted source objects are turned to their conversions.
    void RemapConvertedPointers(const SinewDataTypeMember* type, void* root);

    int64_t Total() const { return total; }
    bool Overflowed() const { return overflowed; }

private:
    template <typename K, typename V, typename H = std::hash<K>>
    using Map = std::unordered_map<K, V, H, std::equal_to<K>, StlAllocator<std::pair<const K, V>>>;

    struct ArrayKey
    {
        const void* array;
        int32_t count;
        const SinewDataTypeMember* destinationMember;
        bool operator==(const ArrayKey&) const = default;
    };
    struct ArrayKeyHash
    {
        size_t operator()(const ArrayKey& key) const
        {
            return (std::hash<const void*>()(key.array) * 31 + size_t(key.count)) * 31
                + std::hash<const void*>()(key.destinationMember);
        }
    };

    bool Writing() const { return output != nullptr; }
    uint8_t* HandOut(int64_t byteCount);
    void ConvertSubObjects(const SinewDataTypeMember* sourceType, const void* sourceObject,
        const SinewDataTypeMember* destinationType, void* destinationObject, int32_t depth);
    void ConvertValue(const SinewDataTypeMember* sourceMember, const void* sourceAddress,
        const SinewDataTypeMember* destinationMember, void* destinationAddress);
    void ConvertSameKindReferences(const SinewDataTypeMember* sourceMember, const void* sourceAddress,
        const SinewDataTypeMember* destinationMember, void* destinationAddress);
    void ConvertOldCurve(const SinewDataTypeMember* sourceType, const void* sourceObject, void* curveMember);
    void Remap(void*& pointer) const;
    void WalkConverted(const SinewDataTypeMember* type, uint8_t* object);
    bool InOutput(const void* address) const;

    bool resetMembers;
    bool withMap;
    uint8_t* output;
    int64_t limit;
    int64_t total = 0;
    bool overflowed = false;
    Map<const void*, void*> objectMap;
    Map<ArrayKey, uint8_t*, ArrayKeyHash> arrayMap;
    std::unordered_set<const void*, std::hash<const void*>, std::equal_to<const void*>, StlAllocator<const void*>>
        walked;
};

// A tree conversion that gives up once the tree would take more than limit
// bytes; the file reader bounds it by the file's own size, so that no file
// can make the conversion run far longer than its reading.
void* ConvertTreeWithin(const SinewDataTypeMember* sourceType, const void* sourceObject,
    const SinewDataTypeMember* destinationType, int64_t limit);

} // namespace sinew
