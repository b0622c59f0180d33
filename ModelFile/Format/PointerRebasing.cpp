// Rebasing the pointers of a tree: the image of a raw file holds offsets
// from its start, and a tree moved in memory holds its old addresses.
#include "ModelFile/Api/SinewTypes.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StlAllocator.h"
#include "ModelFile/Format/MemberIterator.h"

#include <cstring>
#include <unordered_set>
#include <vector>

namespace sinew {

namespace {

// Moves the pointers of one tree by a fixed offset. Run takes objects from a stack, and
// RebaseMembers rewrites their slots and stacks what those lead to. A slot is rewritten first and
// then followed through its new value, so the tree must already lie where the moved pointers lead.
// An instance holds the state of one pass over one tree.
class Rebasing
{
public:
    Rebasing(intptr_t offset, bool rebaseStrings, SinewRebaseStringCallback* callback, void* userData)
        : offset(offset)
        , rebaseStrings(rebaseStrings)
        , callback(callback)
        , userData(userData)
    {
    }

    void Run(const SinewDataTypeMember* type, uint8_t* object)
    {
        pending.push_back({ type, object });
        while (!pending.empty()) {
            const Item item = pending.back();
            pending.pop_back();
            // Shared and cyclic objects come up again, and a second pass would add the offset
            // twice, so an address is entered in visited before its slots are touched. Types
            // without pointers are turned away before that insert and leave no entry.
            if (item.object == nullptr || item.type == nullptr || !SinewTypeHasPointers(item.type)
                || !visited.insert(item.object).second)
                continue;
            RebaseMembers(item.type, item.object, 0);
        }
    }

private:
    struct Item
    {
        const SinewDataTypeMember* type;
        uint8_t* object;
    };

    // Null stays null, as adding the offset would turn it into a stray address. With an offset of
    // 0x1000, a stored 0x40 becomes 0x1040.
    void* Moved(void* pointer) const { return pointer ? static_cast<uint8_t*>(pointer) + offset : nullptr; }

    void* RebaseSlot(void* slot) const
    {
        void* moved = Moved(ReadPointer(slot));
        std::memcpy(slot, &moved, sizeof moved);
        return moved;
    }

    // A callback takes precedence over the flag: it is handed the pointer as stored, not moved,
    // and what it returns is written back unchanged. With neither, the slot keeps its value.
    void RebaseString(void* slot) const
    {
        if (callback) {
            char* mapped = callback(userData, static_cast<char*>(ReadPointer(slot)));
            std::memcpy(slot, &mapped, sizeof mapped);
        } else if (rebaseStrings) {
            RebaseSlot(slot);
        }
    }

    // The type pointer of a variant member, and the definition it leads to.
    const SinewDataTypeMember* RebaseTypeSlot(void* slot)
    {
        auto* type = static_cast<SinewDataTypeMember*>(RebaseSlot(slot));
        RebaseDefinition(type);
        return type;
    }

    void RebaseDefinition(SinewDataTypeMember* type)
    {
        // Marked before its members are walked, so a definition that refers back to itself ends
        // here, and one shared by several variants is moved once.
        if (type == nullptr || !visited.insert(type).second)
            return;
        for (SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member) {
            RebaseString(&member->Name);
            if (member->ReferenceType)
                RebaseTypeSlot(&member->ReferenceType);
        }
    }

    void RebaseMembers(const SinewDataTypeMember* type, uint8_t* at, int32_t depth)
    {
        if (depth > MaximumInlineDepth)
            return;
        for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member) {
            switch (member->Type) {
            case SinewInlineMember:
                // An inline object lies inside its parent, so it is walked at once, not stacked:
                // as a first member it has its parent's address and would be dropped as visited.
                RebaseMembers(member->ReferenceType, at, depth + 1);
                break;
            case SinewReferenceMember:
                pending.push_back({ member->ReferenceType, static_cast<uint8_t*>(RebaseSlot(at)) });
                break;
            case SinewVariantReferenceMember: {
                // The type slot comes first, because the object behind the next slot is walked
                // with this definition, whose own pointers must have been moved by then.
                const SinewDataTypeMember* target = RebaseTypeSlot(at);
                pending.push_back({ target, static_cast<uint8_t*>(RebaseSlot(at + sizeof(void*))) });
                break;
            }
            case SinewReferenceToArrayMember:
                PushArray(member->ReferenceType, ReadInt32(at), RebaseSlot(at + 4));
                break;
            case SinewReferenceToVariantArrayMember: {
                const SinewDataTypeMember* target = RebaseTypeSlot(at);
                // The type pointer is followed by a 4-byte count and, with no padding, the array
                // pointer: offsets 0, 8 and 12 where pointers take 8 bytes.
                PushArray(target, ReadInt32(at + sizeof(void*)), RebaseSlot(at + sizeof(void*) + 4));
                break;
            }
            case SinewArrayOfReferencesMember: {
                auto* slots = static_cast<uint8_t*>(RebaseSlot(at + 4));
                for (int32_t i = 0; slots && i < ReadInt32(at); ++i)
                    pending.push_back({ member->ReferenceType,
                        static_cast<uint8_t*>(RebaseSlot(slots + int64_t(i) * int64_t(sizeof(void*)))) });
                break;
            }
            case SinewStringMember:
                RebaseString(at);
                break;
            default:
                break;
            }
            at += SinewGetMemberTypeSize(member);
        }
    }

    void PushArray(const SinewDataTypeMember* type, int32_t count, void* array)
    {
        const int32_t size = SinewGetTotalObjectSize(type);
        for (int32_t i = 0; array && type && i < count && SinewTypeHasPointers(type); ++i)
            pending.push_back({ type, static_cast<uint8_t*>(array) + int64_t(i) * size });
    }

    static constexpr int32_t MaximumInlineDepth = 32;
    intptr_t offset;
    bool rebaseStrings;
    SinewRebaseStringCallback* callback;
    void* userData;
    std::vector<Item, StlAllocator<Item>> pending;
    std::unordered_set<const void*, std::hash<const void*>, std::equal_to<const void*>, StlAllocator<const void*>>
        visited;
};

// Turns running out of memory into a logged false, so no bad_alloc leaves the exported functions.
// Slots moved before the failure stay moved.
bool Rebase(const SinewDataTypeMember* type, void* object, intptr_t offset, bool rebaseStrings,
    SinewRebaseStringCallback* callback, void* userData)
{
    try {
        Rebasing(offset, rebaseStrings, callback, userData).Run(type, static_cast<uint8_t*>(object));
        return true;
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewDataTypeLogMessage, "Out of memory while rebasing pointers");
        return false;
    }
}

} // namespace

SINEW_API bool SinewRebasePointers(const SinewDataTypeMember* type, void* object, intptr_t offset, bool rebaseStrings)
{
    return Rebase(type, object, offset, rebaseStrings, nullptr, nullptr);
}

SINEW_API bool SinewRebasePointersStringCallback(
    const SinewDataTypeMember* type, void* object, intptr_t offset, SinewRebaseStringCallback* callback, void* userData)
{
    return Rebase(type, object, offset, false, callback, userData);
}

} // namespace sinew
