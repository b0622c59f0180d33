/*
 * Checks that the type definitions and objects of a loaded file stay inside its sections before
 * other code follows their pointers. CheckTree starts from one object and works through a list:
 * each item has its definition checked, then its bounds, alignment and members, and the members'
 * pointers add new items. Pointers are judged by the record of applied fix-ups, which therefore
 * has to exist before a check. In definitions, objects and pointer arrays, the fix-ups met while
 * reading pointers are compared with those lying in the bytes, so one that wrote over a number is
 * noticed. Curves come last, and what was checked is remembered between calls on one checker.
 */
#include "ModelFile/Reading/TreeCheck.h"

#include "ModelFile/Animation/Animation.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StlAllocator.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/MemberIterator.h"
#include "ModelFile/Reading/AppliedFixups.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sinew {

namespace {

// A place in the file: the section it lies in and its address there.
struct Ref
{
    // The defaults mean no place; code tests at for null to recognise it.
    int32_t section = -1;
    const uint8_t* at = nullptr;
};

// The bytes run from start up to but not including end. A section that is not in memory keeps null
// pointers, and Decode refuses references into it.
struct Section
{
    const uint8_t* start = nullptr;
    const uint8_t* end = nullptr;
    const AppliedFixups* fixups = nullptr;
};

enum class TypeStatus
{
    // Marks a definition whose records are still being walked. Meeting it again in that state
    // means it contains itself through inline members.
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

// What is remembered of one definition, so that it is walked once however many objects use it. The
// size is that of one object with 64-bit pointers.
struct TypeFacts
{
    TypeStatus status;
    int64_t size;
    // Lets ItemIsSound skip walking the elements of plain data.
    bool hasPointerFields;
    const uint8_t* recordsEnd; // just past the end record
    int32_t section = -1;
    TrackKind track = TrackKind::NotKnownYet;
    // What the object's offset must be a multiple of (see UnitAlignment).
    int32_t alignment = 1;
};

// A curve met inside a track, checked once the whole tree is known to lie
// in the sections, since its data is reached through the tree.
struct MetCurve
{
    const SinewCurve2* curve;
    int32_t section; // of the track that holds the curve
    int32_t dimension;
    const char* trackName;
};

// The address alone is not enough: an object and the member at its start share an address but have
// different types, and each has to be checked as its own.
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

// A run of count objects of one type, lying one after another. Its bounds are not yet checked when
// it is queued; ItemIsSound does that.
struct WorkItem
{
    Ref type;
    Ref object;
    int64_t count;
};

template <typename T> using Vector = std::vector<T, StlAllocator<T>>;

// Inline members are absent because they have no pointer of their own; MemberIsSound takes the
// answer from the embedded definition.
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
    // A unit of 12 bytes gives 4, one of 6 gives 2 and one of 1 gives 1.
    return unit % 4 == 0 ? 4 : unit % 2 == 0 ? 2 : 1;
}

// Returns false in every case, so a check can log and fail in one expression, as in a condition
// followed by || Refuse.
bool Refuse(const char* what)
{
    SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File refers outside its sections: %s", what);
    return false;
}

bool RefuseFixups(const char* what)
{
    SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File's pointer fix-ups do not fit its objects: %s", what);
    return false;
}

} // namespace

// The containers may throw std::bad_alloc, which the public methods catch and turn into a refusal.
struct TreeCheck::State
{
    // Indexed like the file's own sections, with empty entries for those not in memory.
    Vector<Section> sections;
    // Keyed by the address of a definition's first record. The map does not move its elements when
    // it grows, so the TypeFacts pointers handed out stay valid while more definitions are added.
    std::unordered_map<const SinewDataTypeMember*, TypeFacts, std::hash<const SinewDataTypeMember*>,
        std::equal_to<const SinewDataTypeMember*>, StlAllocator<std::pair<const SinewDataTypeMember* const, TypeFacts>>>
        types;
    // Objects already walked under a given type. This is what ends the walk when objects point
    // back at each other.
    std::unordered_set<VisitKey, VisitKeyHash, std::equal_to<VisitKey>, StlAllocator<VisitKey>> visited;
    // Pointer arrays already checked, by address and element type, with how
    // many of their entries: one array named by two members of different
    // types is checked as each, or an object could pass for a type it was
    // never checked as.
    std::unordered_map<VisitKey, int64_t, VisitKeyHash, std::equal_to<VisitKey>,
        StlAllocator<std::pair<const VisitKey, int64_t>>>
        pointerArrays;
    // Runs of bytes known to end in a NUL, by their start, so that many
    // strings into one long run are scanned once.
    std::map<const uint8_t*, const uint8_t*, std::less<const uint8_t*>,
        StlAllocator<std::pair<const uint8_t* const, const uint8_t*>>>
        terminatedRuns;
    // A list in place of recursion, so a long chain of objects, each pointing to the next, does
    // not use up the stack.
    Vector<WorkItem> work;
    // Definitions named by pointer members, waiting for Closure to check them.
    Vector<Ref> pendingTypes;
    Vector<MetCurve> curves;
    // False when a loaded section has pointer fix-ups in its entry but no record of their being
    // applied; both checks then refuse.
    bool fixupsApplied = true;

    Ref Decode(SinewSNWReference reference) const
    {
        // An offset equal to the section's size is let through, since a place with nothing behind
        // it can still hold zero bytes. In a section of 100 bytes, offset 100 decodes and 101 does
        // not.
        if (reference.SectionIndex >= sections.size() || sections[reference.SectionIndex].start == nullptr
            || reference.Offset
                > uint64_t(sections[reference.SectionIndex].end - sections[reference.SectionIndex].start))
            return Ref {};
        return Ref { int32_t(reference.SectionIndex), sections[reference.SectionIndex].start + reference.Offset };
    }

    // The place must have a valid section, as there is no test for the -1 of an empty Ref.
    uint64_t OffsetOf(Ref place) const { return uint64_t(place.at - sections[size_t(place.section)].start); }

    // Whether byteCount bytes from the place lie in its own section.
    bool Holds(Ref place, int64_t byteCount) const
    {
        if (place.section < 0 || place.at == nullptr || byteCount < 0)
            return false;
        const Section& section = sections[size_t(place.section)];
        // The count is compared with the bytes that are left, so no pointer past the section is
        // formed. With 100 bytes and a place at offset 96, 4 bytes fit and 5 do not.
        return place.at >= section.start && place.at <= section.end && byteCount <= section.end - place.at;
    }

    // How many fix-ups wrote into the bytes; the place lies in its section.
    uint64_t FixupsWithin(Ref place, int64_t byteCount) const
    {
        const AppliedFixups* fixups = sections[size_t(place.section)].fixups;
        return fixups ? fixups->CountWithin(OffsetOf(place), uint64_t(byteCount)) : 0;
    }

    // The pointer in the field at the place (which lies in its section): the
    // place its fix-up names, or null when there is none and the field is
    // zero. Counts the fix-ups met.
    bool ReadReference(Ref field, Ref* target, uint64_t* fixupsMet) const
    {
        const void* stored = ReadPointer(field.at);
        const AppliedFixups* fixups = sections[size_t(field.section)].fixups;
        const SinewPointerFixup* fixup = fixups ? fixups->At(uint32_t(OffsetOf(field))) : nullptr;
        if (fixup == nullptr) {
            *target = Ref {};
            // Without a fix-up, a value other than null is just a number stored in the file and
            // cannot be a usable address.
            return stored == nullptr || RefuseFixups("a pointer without its fix-up");
        }
        ++*fixupsMet;
        *target = Decode(fixup->To);
        // Comparing with the field itself catches a pointer changed after its fix-up was applied,
        // for example by another fix-up that overlaps it. If the target cannot be decoded, it is
        // null and the field has to be null too.
        return stored == target->at || RefuseFixups("a pointer that no longer holds what its fix-up wrote");
    }

    // Checks a definition and every definition reachable from it.
    TypeFacts* Closure(Ref type)
    {
        // Facts follows inline members itself and puts the definitions reached by pointers on
        // pendingTypes, which the loop below empties.
        TypeFacts* facts = Facts(type, 0);
        while (facts && !pendingTypes.empty()) {
            const Ref next = pendingTypes.back();
            pendingTypes.pop_back();
            const auto* definition = reinterpret_cast<const SinewDataTypeMember*>(next.at);
            // A definition can be queued several times before it is checked, so it is looked up
            // again here. As known ones are skipped, definitions that refer to each other in a
            // ring still come to an end.
            if (types.find(definition) == types.end() && Facts(next, 0) == nullptr)
                facts = nullptr;
        }
        // After a failure some entries may remain, and they must not carry over into the next
        // call.
        pendingTypes.clear();
        return facts;
    }

    // Succeeds if a NUL follows within the section and no fix-up wrote into the text or its NUL.
    // The scan result is kept in terminatedRuns.
    bool StringIsSound(Ref text)
    {
        if (!Holds(text, 0))
            return Refuse("a string");
        const uint8_t* at = text.at;
        const uint8_t* sectionEnd = sections[size_t(text.section)].end;
        // Finds the first run that starts after the text, so the one before it is the only one
        // looked at as possibly containing it. With a run from 100 to its NUL at 120, a string at
        // 110 is answered without a scan.
        auto known = terminatedRuns.upper_bound(at);
        if (known != terminatedRuns.begin() && at <= std::prev(known)->second)
            return true;
        // The scan stops where the next known run of this section starts. A string at 90 is
        // searched only up to 100, and if no NUL is found it ends with that run, at 120.
        const uint8_t* limit = known != terminatedRuns.end() && known->first < sectionEnd ? known->first : sectionEnd;
        const void* nul = std::memchr(at, 0, size_t(limit - at));
        const uint8_t* end = nul ? static_cast<const uint8_t*>(nul) : nullptr;
        if (end == nullptr && limit != sectionEnd)
            end = known->second; // runs into a known terminated run
        if (end == nullptr)
            return Refuse("a string without its terminating zero");
        // The range includes the NUL itself, as an address written over it could take the
        // terminator away or only seem to supply one.
        if (FixupsWithin(text, end + 1 - at) != 0)
            return RefuseFixups("a string");
        terminatedRuns[at] = end;
        return true;
    }

    // Walks the records up to the end record and sums up size, alignment and pointer use. It calls
    // itself through MemberIsSound for inline members only, with depth counting the nesting. Null
    // means refused, and the reason is already logged.
    TypeFacts* Facts(Ref type, int32_t depth)
    {
        const auto* definition = reinterpret_cast<const SinewDataTypeMember*>(type.at);
        auto known = types.find(definition);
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
        // Entered before the members are walked, so that an inline member leading back here finds
        // the definition in progress and does not recurse without end.
        types[definition] = TypeFacts { TypeStatus::InProgress, 0, false, nullptr, type.section };
        TypeFacts facts = { TypeStatus::Sound, 0, false, nullptr, type.section };
        for (Ref record = type;; record.at += sizeof(SinewDataTypeMember)) {
            // Each record is tested before it is read, so a definition without an end record stops
            // at the end of its section.
            if (!Holds(record, sizeof(SinewDataTypeMember))) {
                Refuse("a type definition");
                return nullptr;
            }
            const auto* member = reinterpret_cast<const SinewDataTypeMember*>(record.at);
            if (member->Type == SinewEndMember) {
                // A fix-up over the kind would mean that part of an address is being read as the
                // end mark.
                if (FixupsWithin(record, sizeof member->Type) != 0) {
                    RefuseFixups("a type definition's end");
                    return nullptr;
                }
                facts.recordsEnd = record.at + sizeof(SinewDataTypeMember);
                break;
            }
            if (!MemberIsSound(record, depth, &facts))
                return nullptr;
            // Tested after each member, not once at the end, so the 64-bit sum stays far from
            // overflow and object sizes fit in an int32.
            if (facts.size > INT32_MAX) {
                Refuse("a type definition of more than 2 GiB");
                return nullptr;
            }
        }
        TypeFacts& stored = types[definition];
        stored = facts;
        return &stored;
    }

    // Checks one record and adds its share to facts. The caller has made sure that the whole
    // record lies in the section.
    bool MemberIsSound(Ref record, int32_t depth, TypeFacts* facts)
    {
        const auto& member = *reinterpret_cast<const SinewDataTypeMember*>(record.at);
        uint64_t fixupsMet = 0;
        Ref name, referenced;
        // The fields are addressed by offset and read through ReadReference, so the pointers are
        // compared with their fix-ups before anything follows them.
        if (!ReadReference(Ref { record.section, record.at + offsetof(SinewDataTypeMember, Name) }, &name, &fixupsMet)
            || !ReadReference(Ref { record.section, record.at + offsetof(SinewDataTypeMember, ReferenceType) },
                &referenced, &fixupsMet))
            return false;
        // Only the two pointer fields may hold addresses: the kind and width
        // are read as numbers.
        if (FixupsWithin(record, sizeof member) != fixupsMet)
            return RefuseFixups("a type definition's numbers");
        if (member.Type >= SinewOnePastLastMemberType)
            return Refuse("a member of unknown kind");
        if (name.at && !StringIsSound(name))
            return false;
        if (member.Type == SinewInlineMember) {
            // An inline member without a definition takes up no space. MembersAreSound steps over
            // it by 0 bytes to match.
            if (referenced.at == nullptr)
                return true;
            const TypeFacts* inner = Facts(referenced, depth + 1);
            if (inner == nullptr)
                return false;
            // An embedded object counts once, whatever the member's ArrayWidth says;
            // MembersAreSound moves ahead by the same amount. The two have to agree, or later
            // fields would be read at wrong offsets.
            facts->size += inner->size;
            facts->hasPointerFields |= inner->hasPointerFields;
            facts->alignment = std::max(facts->alignment, inner->alignment);
            return true;
        }
        // Referenced definitions may refer back, so they are checked after
        // this one rather than inside it.
        const auto* definition = reinterpret_cast<const SinewDataTypeMember*>(referenced.at);
        if (definition && types.find(definition) == types.end())
            pendingTypes.push_back(referenced);
        // A width of 0 or less means a single element, so a unit of 4 bytes adds 4 with width 0
        // and 12 with width 3.
        const int32_t width = member.ArrayWidth > 0 ? member.ArrayWidth : 1;
        facts->size += int64_t(GetMemberUnitSizeForPointerSize(member.Type, 64)) * width;
        facts->hasPointerFields |= HasPointerFields(member.Type);
        // An object needs the strictest alignment among its members.
        facts->alignment = std::max(facts->alignment, UnitAlignment(member.Type));
        return true;
    }

    // The definition a checked record refers to; checking the record checked
    // it too, so it is known.
    Ref ReferencedType(const SinewDataTypeMember& member) const
    {
        // Copied out first: the packed record's pointer may lie unaligned.
        const SinewDataTypeMember* definition = member.ReferenceType;
        const auto known = types.find(definition);
        // A member that names no type gives an empty Ref, which Push then treats as an untyped
        // pointer.
        if (known == types.end())
            return Ref {};
        // The raw pointer does not say which section it lies in, so that is taken from the
        // remembered facts.
        return Ref { known->second.section, reinterpret_cast<const uint8_t*>(definition) };
    }

    // Queues an object or array for checking. A null object is accepted only with a count of 0,
    // which is why callers with a single pointer pass 1 or 0 depending on whether it is null.
    bool Push(Ref type, Ref object, int64_t count)
    {
        if (object.at == nullptr)
            return count == 0 || Refuse("an array with a count but no elements");
        // Without a type the size is unknown, so all that can be asked is that the address lies in
        // a section.
        if (type.at == nullptr)
            return Holds(object, 0) || Refuse("an untyped pointer");
        work.push_back(WorkItem { type, object, count });
        return true;
    }

    bool VariantTypeIsSound(Ref type) { return type.at == nullptr || Closure(type) != nullptr; }

    // Checks the slots of an array and queues what they point to, each as a single object.
    bool PointerArrayIsSound(Ref type, Ref array, int64_t count)
    {
        if (array.at == nullptr)
            return count == 0 || Refuse("an array with a count but no elements");
        if (!Holds(array, count * int64_t(sizeof(void*))))
            return Refuse("an array of pointers");
        // Starts at 0 for an array not met before. If an array was checked with 3 entries and is
        // now named with 5, only slots 3 and 4 are read, and the fix-ups are counted over those 16
        // bytes.
        int64_t& checked = pointerArrays[VisitKey { array.at, type.at }];
        // A null slot is an empty place in the array, not a missing element.
        uint64_t fixupsMet = 0;
        for (int64_t i = checked; i < count; ++i) {
            Ref element;
            if (!ReadReference(Ref { array.section, array.at + i * sizeof(void*) }, &element, &fixupsMet)
                || !Push(type, element, element.at ? 1 : 0))
                return false;
        }
        if (count > checked
            && FixupsWithin(Ref { array.section, array.at + checked * sizeof(void*) },
                   (count - checked) * int64_t(sizeof(void*)))
                != fixupsMet)
            return RefuseFixups("an array of pointers");
        // A later, shorter count must not lower what is known to be checked.
        checked = std::max(checked, count);
        return true;
    }

    // One element of a pointer-bearing member at the field.
    bool FieldIsSound(const SinewDataTypeMember& member, Ref field, uint64_t* fixupsMet)
    {
        // Pointers inside a field may follow a 4-byte count directly, so they are reached by byte
        // offset and not through a struct.
        const auto fieldAt = [&field](int32_t offset) { return Ref { field.section, field.at + offset }; };
        Ref pointer, type;
        switch (member.Type) {
        case SinewReferenceMember:
            return ReadReference(field, &pointer, fixupsMet)
                && Push(ReferencedType(member), pointer, pointer.at ? 1 : 0);
        case SinewEmptyReferenceMember:
            return ReadReference(field, &pointer, fixupsMet)
                && (pointer.at == nullptr || Holds(pointer, 0) || Refuse("a pointer"));
        case SinewStringMember:
            return ReadReference(field, &pointer, fixupsMet) && (pointer.at == nullptr || StringIsSound(pointer));
        case SinewVariantReferenceMember:
            // The type comes first and the object 8 bytes on. The type is checked here in its own
            // right, because for a null object Push queues nothing and the definition would go
            // unchecked.
            return ReadReference(field, &type, fixupsMet) && ReadReference(fieldAt(8), &pointer, fixupsMet)
                && VariantTypeIsSound(type) && Push(type, pointer, pointer.at ? 1 : 0);
        case SinewReferenceToArrayMember:
            // The count is at the start of the field and the pointer at offset 4. A negative count
            // is refused before it can reach any size calculation.
            return ReadReference(fieldAt(4), &pointer, fixupsMet)
                && (ReadInt32(field.at) >= 0 ? Push(ReferencedType(member), pointer, ReadInt32(field.at))
                                             : Refuse("a negative count"));
        case SinewReferenceToVariantArrayMember: {
            // The type pointer fills the first 8 bytes, the count follows at 8 and the pointer to
            // the elements at 12.
            const int32_t count = ReadInt32(field.at + 8);
            return ReadReference(field, &type, fixupsMet) && ReadReference(fieldAt(12), &pointer, fixupsMet)
                && (count >= 0 ? VariantTypeIsSound(type) && Push(type, pointer, count) : Refuse("a negative count"));
        }
        case SinewArrayOfReferencesMember:
            // Laid out like a plain array, but the elements are pointers, so the slots are checked
            // before the objects behind them.
            return ReadReference(fieldAt(4), &pointer, fixupsMet)
                && (ReadInt32(field.at) >= 0 ? PointerArrayIsSound(ReferencedType(member), pointer, ReadInt32(field.at))
                                             : Refuse("a negative count"));
        default:
            return true;
        }
    }

    // Walks the members of one object and counts the fix-ups its pointers use. The type must have
    // passed Closure and the object's bytes must lie in the section, as neither is tested here.
    // The recursion ends because Facts has ruled out definitions that embed themselves.
    bool MembersAreSound(const SinewDataTypeMember* type, Ref object, uint64_t* fixupsMet)
    {
        for (const SinewDataTypeMember* member = type; member->Type != SinewEndMember; ++member) {
            if (member->Type == SinewInlineMember) {
                const SinewDataTypeMember* inner = member->ReferenceType;
                if (inner && !MembersAreSound(inner, object, fixupsMet))
                    return false;
                // The inner call moved only its own copy of the place, so the embedded object's
                // size is added here.
                object.at += inner ? types[inner].size : 0;
                continue;
            }
            const int32_t width = member->ArrayWidth > 0 ? member->ArrayWidth : 1;
            const int32_t unit = GetMemberUnitSizeForPointerSize(member->Type, 64);
            // Members without pointers skip the loop and are only stepped over.
            for (int32_t element = 0; element < width && HasPointerFields(member->Type); ++element) {
                if (!FieldIsSound(*member, Ref { object.section, object.at + int64_t(element) * unit }, fixupsMet))
                    return false;
            }
            object.at += int64_t(unit) * width;
        }
        return true;
    }

    // Only called once the type and everything it reaches is checked, as the
    // comparison follows the file's definitions.
    static TrackKind TrackKindOf(const SinewDataTypeMember* type, TypeFacts* facts)
    {
        if (facts->track == TrackKind::NotKnownYet) {
            // The layout comparison is made once per definition and the answer kept in the facts,
            // so large arrays of tracks do not repeat it.
            facts->track = DataTypeHasLayoutOf(type, SinewTransformTrackType) ? TrackKind::Transform
                : DataTypeHasLayoutOf(type, SinewVectorTrackType)             ? TrackKind::Vector
                                                                              : TrackKind::None;
        }
        return facts->track;
    }

    // Only notes the curves and follows none of their data. A transform track's curves have fixed
    // dimensions of 4, 3 and 9, while a vector track states its own.
    void MeetCurves(TrackKind kind, Ref element)
    {
        if (kind == TrackKind::Transform) {
            const auto* track = reinterpret_cast<const SinewTransformTrack*>(element.at);
            curves.push_back(MetCurve { &track->OrientationCurve, element.section, 4, track->Name });
            curves.push_back(MetCurve { &track->PositionCurve, element.section, 3, track->Name });
            curves.push_back(MetCurve { &track->ScaleShearCurve, element.section, 9, track->Name });
        } else if (kind == TrackKind::Vector) {
            const auto* track = reinterpret_cast<const SinewVectorTrack*>(element.at);
            curves.push_back(MetCurve { &track->ValueCurve, element.section, track->Dimension, track->Name });
        }
    }

    bool CurvesAreSound()
    {
        for (const MetCurve& met : curves) {
            const auto* field = reinterpret_cast<const uint8_t*>(&met.curve->CurveData);
            Ref data;
            uint64_t fixupsMet = 0;
            if (!ReadReference(Ref { met.section, field }, &data, &fixupsMet))
                return false;
            // The header has to fit in the section before SinewCurveIsWellFormed is given the
            // curve.
            if (data.at && !Holds(data, sizeof(SinewCurveDataHeader)))
                return Refuse("a curve's data");
            if (!SinewCurveIsWellFormed(met.curve, met.dimension)) {
                SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Track %s has a curve that cannot be sampled; file refused",
                    met.trackName ? met.trackName : "(unnamed)");
                return false;
            }
        }
        // Cleared so that another CheckTree on the same checker does not check these curves again.
        curves.clear();
        return true;
    }

    // Checks one queued run in order: definition, bounds, alignment, then contents. Each step
    // relies on the ones before it, and nothing in the objects is read until their bytes are known
    // to lie in the section.
    bool ItemIsSound(const WorkItem& item)
    {
        TypeFacts* facts = Closure(item.type);
        if (facts == nullptr)
            return false;
        // The count is tested before the multiplication. With count and size both at most
        // INT32_MAX, the product stays below 2^62.
        if (item.count > INT32_MAX || !Holds(item.object, item.count * facts->size))
            return Refuse("an object or array");
        // A pointer fix-up aimed at an odd place would have its numbers read
        // misaligned, which no written file asks for. Sections are aligned
        // to at least 4, so the offset tells.
        if (item.count > 0 && OffsetOf(item.object) % uint64_t(facts->alignment) != 0) {
            SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File places an object or array off the alignment of its type");
            return false;
        }
        // Plain data is settled with one count over the whole run, so a long array of numbers is
        // not walked element by element.
        if (!facts->hasPointerFields) {
            return FixupsWithin(item.object, item.count * facts->size) == 0
                || RefuseFixups("an object or array without pointers");
        }
        const auto* type = reinterpret_cast<const SinewDataTypeMember*>(item.type.at);
        const TrackKind track = TrackKindOf(type, facts);
        for (int64_t i = 0; i < item.count; ++i) {
            const Ref element { item.object.section, item.object.at + i * facts->size };
            // Marked before the members are read, so an object that points back to itself is
            // passed over when it is met again.
            if (!visited.insert(VisitKey { element.at, type }).second)
                continue;
            uint64_t fixupsMet = 0;
            if (!MembersAreSound(type, element, &fixupsMet))
                return false;
            // Every fix-up inside the object must be one of its pointers.
            if (FixupsWithin(element, facts->size) != fixupsMet)
                return RefuseFixups("an object's numbers");
            MeetCurves(track, element);
        }
        return true;
    }
};

// Copies the section bounds and keeps pointers to the applied fix-ups, so the file's sections must
// not be freed or fixed up again while the checker is in use. When memory runs out, state stays
// null and both checks return false.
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
        AppliedFixups* const* applied = AppliedFixups::Slots(&file);
        state->sections.resize(size_t(file.SectionCount));
        for (int32_t i = 0; i < file.SectionCount; ++i) {
            const uint8_t* start = static_cast<const uint8_t*>(file.SectionMemory[i]);
            // The entry keeps its defaults, so section indices still match those of the file.
            if (start == nullptr)
                continue;
            state->sections[size_t(i)] = Section { start, start + entries[i].ExpandedSize, applied[i] };
            if (entries[i].PointerFixupArrayCount > 0 && applied[i] == nullptr)
                state->fixupsApplied = false;
        }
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

// Checks a definition and those it reaches, and writes objectSize only on success. A definition
// already known is answered from the stored facts.
bool TreeCheck::CheckType(SinewSNWReference type, int64_t* objectSize)
{
    if (state == nullptr)
        return false;
    if (!state->fixupsApplied)
        return RefuseFixups("they were not applied");
    try {
        const Ref place = state->Decode(type);
        const TypeFacts* facts = place.at ? state->Closure(place) : nullptr;
        // When the place exists, the refusal has already been logged along the way; only a
        // reference that leads nowhere needs a message here.
        if (facts == nullptr)
            return place.at ? false : Refuse("a missing type definition");
        *objectSize = facts->size;
        return true;
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Out of memory while checking a file");
        return false;
    }
}

// Checks everything that can be reached from the given object, and stops at the first refusal.
bool TreeCheck::CheckTree(SinewSNWReference type, SinewSNWReference object, int64_t count)
{
    if (state == nullptr)
        return false;
    if (!state->fixupsApplied)
        return RefuseFixups("they were not applied");
    try {
        if (!state->Push(state->Decode(type), state->Decode(object), count))
            return false;
        while (!state->work.empty()) {
            // Copied out before the pop, since checking the item adds to the same vector.
            const WorkItem item = state->work.back();
            state->work.pop_back();
            if (!state->ItemIsSound(item))
                return false;
        }
        // Left until the list is empty, when the objects reached from the root are known to lie in
        // their sections.
        return state->CurvesAreSound();
    } catch (const std::bad_alloc&) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Out of memory while checking a file");
        return false;
    }
}

// Tells whether the bytes touch a definition this checker has walked; it knows no others, so
// CheckType has to succeed for the relevant types first.
bool TreeCheck::OverlapsTypes(const void* start, int64_t byteCount) const
{
    const uint8_t* begin = static_cast<const uint8_t*>(start);
    for (const auto& [type, facts] : state->types) {
        const uint8_t* records = reinterpret_cast<const uint8_t*>(type);
        // Both ranges exclude their end: with records from 200 to 296, objects starting at 296 do
        // not overlap and objects starting at 290 do. Definitions that were not completed have a
        // null recordsEnd and are skipped.
        if (facts.recordsEnd && begin < facts.recordsEnd && records < begin + byteCount)
            return true;
    }
    return false;
}

} // namespace sinew
