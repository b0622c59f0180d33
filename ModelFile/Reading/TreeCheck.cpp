#include "ModelFile/Reading/TreeCheck.h"

#include "ModelFile/Animation/Animation.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StlAllocator.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/MemberIterator.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sinew {

namespace {

struct Span
{
    const uint8_t* start;
    const uint8_t* end;
};

enum class TypeStatus
{
    InProgress,
    Sound,
};

// Tracks are the objects whose curves the samplers read.
enum class TrackKind
{
    NotKnownYet,
    None,
    Transform,
    Vector,
};

struct TypeFacts
{
    TypeStatus status;
    int64_t size;
    bool hasPointerFields;
    const uint8_t* recordsEnd; // just past the end record
    TrackKind track = TrackKind::NotKnownYet;
    // What the object's address must be a multiple of (see UnitAlignment).
    int32_t alignment = 1;
};

// A curve met inside a track, checked once the whole tree is known to lie
// in the sections, since its data is reached through the tree.
struct MetCurve
{
    const SinewCurve2* curve;
    int32_t dimension;
    const char* trackName;
};

struct VisitKey
{
    const void* address;
    const void* type;
    bool operator==(const VisitKey&) const = default;
};

struct VisitKeyHash
{
    size_t operator()(const VisitKey& key) const
    {
        return std::hash<const void*>()(key.address) * 31 + std::hash<const void*>()(key.type);
    }
};

struct WorkItem
{
    const SinewDataTypeMember* type;
    const uint8_t* address;
    int64_t count;
};

template <typename T> using Vector = std::vector<T, StlAllocator<T>>;

bool HasPointerFields(uint32_t kind)
{
    switch (kind) {
    case SinewReferenceMember:
    case SinewReferenceToArrayMember:
    case SinewArrayOfReferencesMember:
    case SinewVariantReferenceMember:
    case SinewReferenceToVariantArrayMember:
    case SinewStringMember:
    case SinewEmptyReferenceMember:
        return true;
    default:
        return false;
    }
}

// Stored objects start at multiples of their section's alignment, which is
// at least 4, and the library and the game read numbers of 2 and 4 bytes
// from them directly; wider members (pointers, counts with pointers) are
// read without assuming more than 4.
int32_t UnitAlignment(uint32_t kind)
{
    const int32_t unit = GetMemberUnitSizeForPointerSize(kind, 64);
    return unit % 4 == 0 ? 4 : unit % 2 == 0 ? 2 : 1;
}

bool Refuse(const char* what)
{
    SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File refers outside its sections: %s", what);
    return false;
}

} // namespace

struct TreeCheck::State
{
    Vector<Span> sections;
    std::unordered_map<const SinewDataTypeMember*, TypeFacts, std::hash<const SinewDataTypeMember*>,
        std::equal_to<const SinewDataTypeMember*>, StlAllocator<std::pair<const SinewDataTypeMember* const, TypeFacts>>>
        types;
    std::unordered_set<VisitKey, VisitKeyHash, std::equal_to<VisitKey>, StlAllocator<VisitKey>> visited;
    // Pointer arrays already checked, with how many of their entries.
    std::unordered_map<const void*, int64_t, std::hash<const void*>, std::equal_to<const void*>,
        StlAllocator<std::pair<const void* const, int64_t>>>
        pointerArrays;
    // Runs of bytes known to end in a NUL, by their start, so that many
    // strings into one long run are scanned once.
    std::map<const uint8_t*, const uint8_t*, std::less<const uint8_t*>,
        StlAllocator<std::pair<const uint8_t* const, const uint8_t*>>>
        terminatedRuns;
    Vector<WorkItem> work;
    Vector<const SinewDataTypeMember*> pendingTypes;
    Vector<MetCurve> curves;

    // Checks a definition and every definition reachable from it.
    TypeFacts* Closure(const SinewDataTypeMember* type)
    {
        TypeFacts* facts = Facts(type, 0);
        while (facts && !pendingTypes.empty()) {
            const SinewDataTypeMember* next = pendingTypes.back();
            pendingTypes.pop_back();
            if (types.find(next) == types.end() && Facts(next, 0) == nullptr)
                facts = nullptr;
        }
        pendingTypes.clear();
        return facts;
    }

    const Span* FindSection(const void* pointer) const
    {
        const uint8_t* at = static_cast<const uint8_t*>(pointer);
        auto after = std::upper_bound(
            sections.begin(), sections.end(), at, [](const uint8_t* p, const Span& span) { return p < span.start; });
        if (after == sections.begin())
            return nullptr;
        const Span* span = &*(after - 1);
        return at <= span->end ? span : nullptr;
    }

    bool Holds(const void* pointer, int64_t byteCount) const
    {
        const Span* span = FindSection(pointer);
        return span && byteCount >= 0 && byteCount <= span->end - static_cast<const uint8_t*>(pointer);
    }

    bool StringIsSound(const void* pointer)
    {
        const uint8_t* at = static_cast<const uint8_t*>(pointer);
        const Span* span = FindSection(at);
        if (span == nullptr)
            return Refuse("a string");
        auto known = terminatedRuns.upper_bound(at);
        if (known != terminatedRuns.begin() && at <= std::prev(known)->second)
            return true;
        const uint8_t* limit = known != terminatedRuns.end() && known->first < span->end ? known->first : span->end;
        const void* nul = std::memchr(at, 0, size_t(limit - at));
        const uint8_t* end = nul ? static_cast<const uint8_t*>(nul) : nullptr;
        if (end == nullptr && limit != span->end)
            end = known->second; // runs into a known terminated run
        if (end == nullptr)
            return Refuse("a string without its terminating zero");
        terminatedRuns[at] = end;
        return true;
    }

    TypeFacts* Facts(const SinewDataTypeMember* type, int32_t depth)
    {
        auto known = types.find(type);
        if (known != types.end()) {
            if (known->second.status == TypeStatus::InProgress) {
                Refuse("a type definition that embeds itself");
                return nullptr;
            }
            return &known->second;
        }
        if (depth > MaximumTypeDepth) {
            Refuse("a type definition nested too deeply");
            return nullptr;
        }
        types[type] = TypeFacts { TypeStatus::InProgress, 0, false, nullptr };
        TypeFacts facts = { TypeStatus::Sound, 0, false, nullptr };
        for (const SinewDataTypeMember* member = type;; ++member) {
            if (!Holds(member, sizeof *member)) {
                Refuse("a type definition");
                return nullptr;
            }
            if (member->Type == SinewEndMember) {
                facts.recordsEnd = reinterpret_cast<const uint8_t*>(member + 1);
                break;
            }
            if (!MemberIsSound(*member, depth, &facts))
                return nullptr;
            if (facts.size > INT32_MAX) {
                Refuse("a type definition of more than 2 GiB");
                return nullptr;
            }
        }
        TypeFacts& stored = types[type];
        stored = facts;
        return &stored;
    }

    bool MemberIsSound(const SinewDataTypeMember& member, int32_t depth, TypeFacts* facts)
    {
        if (member.Type >= SinewOnePastLastMemberType)
            return Refuse("a member of unknown kind");
        if (member.Name && !StringIsSound(member.Name))
            return false;
        if (member.Type == SinewInlineMember) {
            if (member.ReferenceType == nullptr)
                return true;
            const TypeFacts* inner = Facts(member.ReferenceType, depth + 1);
            if (inner == nullptr)
                return false;
            facts->size += inner->size;
            facts->hasPointerFields |= inner->hasPointerFields;
            facts->alignment = std::max(facts->alignment, inner->alignment);
            return true;
        }
        // Referenced definitions may refer back, so they are checked after
        // this one rather than inside it.
        const SinewDataTypeMember* referenced = member.ReferenceType;
        if (referenced && types.find(referenced) == types.end())
            pendingTypes.push_back(referenced);
        const int32_t width = member.ArrayWidth > 0 ? member.ArrayWidth : 1;
        facts->size += int64_t(GetMemberUnitSizeForPointerSize(member.Type, 64)) * width;
        facts->hasPointerFields |= HasPointerFields(member.Type);
        facts->alignment = std::max(facts->alignment, UnitAlignment(member.Type));
        return true;
    }

    bool Push(const SinewDataTypeMember* type, const void* address, int64_t count)
    {
        if (address == nullptr)
            return count == 0 || Refuse("an array with a count but no elements");
        if (type == nullptr)
            return Holds(address, 0) || Refuse("an untyped pointer");
        work.push_back(WorkItem { type, static_cast<const uint8_t*>(address), count });
        return true;
    }

    bool VariantTypeIsSound(const void* type)
    {
        return type == nullptr || Closure(static_cast<const SinewDataTypeMember*>(type)) != nullptr;
    }

    bool PointerArrayIsSound(const SinewDataTypeMember* type, const uint8_t* array, int64_t count)
    {
        if (array == nullptr)
            return count == 0 || Refuse("an array with a count but no elements");
        if (!Holds(array, count * int64_t(sizeof(void*))))
            return Refuse("an array of pointers");
        int64_t& checked = pointerArrays[array];
        // A null slot is an empty place in the array, not a missing element.
        for (int64_t i = checked; i < count; ++i) {
            const void* element = ReadPointer(array + i * sizeof(void*));
            if (!Push(type, element, element ? 1 : 0))
                return false;
        }
        checked = std::max(checked, count);
        return true;
    }

    // One element of a pointer-bearing member at 'at'.
    bool FieldIsSound(const SinewDataTypeMember& member, const uint8_t* at)
    {
        switch (member.Type) {
        case SinewReferenceMember:
            return Push(member.ReferenceType, ReadPointer(at), ReadPointer(at) ? 1 : 0);
        case SinewEmptyReferenceMember:
            return ReadPointer(at) == nullptr || Holds(ReadPointer(at), 0) || Refuse("a pointer");
        case SinewStringMember:
            return ReadPointer(at) == nullptr || StringIsSound(ReadPointer(at));
        case SinewVariantReferenceMember: {
            const auto* type = static_cast<const SinewDataTypeMember*>(ReadPointer(at));
            const void* object = ReadPointer(at + 8);
            return VariantTypeIsSound(type) && Push(type, object, object ? 1 : 0);
        }
        case SinewReferenceToArrayMember:
            return ReadInt32(at) >= 0 ? Push(member.ReferenceType, ReadPointer(at + 4), ReadInt32(at))
                                      : Refuse("a negative count");
        case SinewReferenceToVariantArrayMember: {
            const auto* type = static_cast<const SinewDataTypeMember*>(ReadPointer(at));
            const int32_t count = ReadInt32(at + 8);
            return count >= 0 ? VariantTypeIsSound(type) && Push(type, ReadPointer(at + 12), count)
                              : Refuse("a negative count");
        }
        case SinewArrayOfReferencesMember:
            return ReadInt32(at) >= 0 ? PointerArrayIsSound(
                       member.ReferenceType, static_cast<const uint8_t*>(ReadPointer(at + 4)), ReadInt32(at))
                                      : Refuse("a negative count");
        default:
            return true;
        }
    }

    bool MembersAreSound(const SinewDataTypeMember* type, const uint8_t* object)
    {
        for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member) {
            if (member->Type == SinewInlineMember) {
                const SinewDataTypeMember* inner = member->ReferenceType;
                if (inner && !MembersAreSound(inner, object))
                    return false;
                object += inner ? types[inner].size : 0;
                continue;
            }
            const int32_t width = member->ArrayWidth > 0 ? member->ArrayWidth : 1;
            const int32_t unit = GetMemberUnitSizeForPointerSize(member->Type, 64);
            for (int32_t element = 0; element < width && HasPointerFields(member->Type); ++element) {
                if (!FieldIsSound(*member, object + int64_t(element) * unit))
                    return false;
            }
            object += int64_t(unit) * width;
        }
        return true;
    }

    // Only called once the type and everything it reaches is checked, as the
    // comparison follows the file's definitions.
    static TrackKind TrackKindOf(const SinewDataTypeMember* type, TypeFacts* facts)
    {
        if (facts->track == TrackKind::NotKnownYet) {
            facts->track = DataTypeHasLayoutOf(type, SinewTransformTrackType) ? TrackKind::Transform
                : DataTypeHasLayoutOf(type, SinewVectorTrackType)             ? TrackKind::Vector
                                                                              : TrackKind::None;
        }
        return facts->track;
    }

    void MeetCurves(TrackKind kind, const uint8_t* element)
    {
        if (kind == TrackKind::Transform) {
            const auto* track = reinterpret_cast<const SinewTransformTrack*>(element);
            curves.push_back(MetCurve { &track->OrientationCurve, 4, track->Name });
            curves.push_back(MetCurve { &track->PositionCurve, 3, track->Name });
            curves.push_back(MetCurve { &track->ScaleShearCurve, 9, track->Name });
        } else if (kind == TrackKind::Vector) {
            const auto* track = reinterpret_cast<const SinewVectorTrack*>(element);
            curves.push_back(MetCurve { &track->ValueCurve, track->Dimension, track->Name });
        }
    }

    bool CurvesAreSound()
    {
        for (const MetCurve& met : curves) {
            const void* data = met.curve->CurveData;
            if (data && !Holds(data, sizeof(SinewCurveDataHeader)))
                return Refuse("a curve's data");
            if (!SinewCurveIsWellFormed(met.curve, met.dimension)) {
                SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Track %s has a curve that cannot be sampled; file refused",
                    met.trackName ? met.trackName : "(unnamed)");
                return false;
            }
        }
        curves.clear();
        return true;
    }

    bool ItemIsSound(const WorkItem& item)
    {
        TypeFacts* facts = Closure(item.type);
        if (facts == nullptr)
            return false;
        if (item.count > INT32_MAX || !Holds(item.address, item.count * facts->size))
            return Refuse("an object or array");
        // A pointer fix-up aimed at an odd place would have its numbers read
        // misaligned, which no written file asks for.
        if (item.count > 0 && reinterpret_cast<uintptr_t>(item.address) % uintptr_t(facts->alignment) != 0) {
            SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File places an object or array off the alignment of its type");
            return false;
        }
        if (!facts->hasPointerFields)
            return true;
        const TrackKind track = TrackKindOf(item.type, facts);
        for (int64_t i = 0; i < item.count; ++i) {
            const uint8_t* element = item.address + i * facts->size;
            if (!visited.insert(VisitKey { element, item.type }).second)
                continue;
            if (!MembersAreSound(item.type, element))
                return false;
            MeetCurves(track, element);
        }
        return true;
    }
};

TreeCheck::TreeCheck(const SinewLoadedFile& file)
    : state(nullptr)
{
    state = New<State>(__FILE__, __LINE__);
    if (state == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Out of memory while checking a file");
        return;
    }
    try {
        const SinewSectionEntry* entries = SinewGetSNWSectionArray(file.Header);
        for (int32_t i = 0; i < file.SectionCount; ++i) {
            const uint8_t* start = static_cast<const uint8_t*>(file.SectionMemory[i]);
            if (start)
                state->sections.push_back(Span { start, start + entries[i].ExpandedSize });
        }
        std::sort(state->sections.begin(), state->sections.end(),
            [](const Span& a, const Span& b) { return a.start < b.start; });
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Out of memory while checking a file");
        Delete(__FILE__, __LINE__, state);
        state = nullptr;
    }
}

TreeCheck::~TreeCheck()
{
    Delete(__FILE__, __LINE__, state);
}

bool TreeCheck::CheckType(const SinewDataTypeMember* type, int64_t* objectSize)
{
    if (state == nullptr)
        return false;
    try {
        const TypeFacts* facts = type ? state->Closure(type) : nullptr;
        if (facts == nullptr)
            return type ? false : Refuse("a missing type definition");
        *objectSize = facts->size;
        return true;
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Out of memory while checking a file");
        return false;
    }
}

bool TreeCheck::CheckTree(const SinewDataTypeMember* type, const void* address, int64_t count)
{
    if (state == nullptr)
        return false;
    try {
        if (!state->Push(type, address, count))
            return false;
        while (!state->work.empty()) {
            const WorkItem item = state->work.back();
            state->work.pop_back();
            if (!state->ItemIsSound(item))
                return false;
        }
        return state->CurvesAreSound();
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Out of memory while checking a file");
        return false;
    }
}

bool TreeCheck::OverlapsTypes(const void* start, int64_t byteCount) const
{
    const uint8_t* begin = static_cast<const uint8_t*>(start);
    for (const auto& [type, facts] : state->types) {
        const uint8_t* records = reinterpret_cast<const uint8_t*>(type);
        if (facts.recordsEnd && begin < facts.recordsEnd && records < begin + byteCount)
            return true;
    }
    return false;
}

void TreeCheck::ForgetTypes()
{
    if (state)
        state->types.clear();
}

} // namespace sinew
