/*
 * Answers questions about bones by reading the library's records in place, so the wrapped skeleton
 * has to outlive the wrapper. The constructor reads the bone count through its pointer untested,
 * so IsUsable has to pass first. Bone numbers index the bone array directly and must lie within
 * 0..GetBoneCount() - 1. The three attribute readers share FindAttribute, which yields a member
 * record and a value address; each reader checks the member's type before it copies the value out.
 */
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Matrix4.h"

#include "ModelFile/Api/Sinew.h"

#include <cstdint>
#include <cstring>

namespace Anim {

namespace {

// Converts an attribute value of any numeric member type.
double NumericValue(const SinewDataTypeMember* member, const void* value)
{
    switch (member->Type) {
    case SinewReal32Member: {
        float f;
        // The bytes are copied rather than read through a cast pointer, so the value needs no
        // particular alignment.
        std::memcpy(&f, value, sizeof f);
        return f;
    }
    // Normalised types give their stored integer, not a fraction: a SinewNormalUInt8Member holding
    // 255 reads as 255.0.
    case SinewInt8Member:
    case SinewBinormalInt8Member:
        return *static_cast<const int8_t*>(value);
    case SinewUInt8Member:
    case SinewNormalUInt8Member:
        return *static_cast<const uint8_t*>(value);
    case SinewInt16Member:
    case SinewBinormalInt16Member: {
        int16_t v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    case SinewUInt16Member:
    case SinewNormalUInt16Member: {
        uint16_t v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    case SinewInt32Member: {
        int32_t v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    case SinewUInt32Member: {
        uint32_t v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    default:
        return 0.0;
    }
}

// A range test, which relies on the library numbering its numeric types in one run from
// SinewReal32Member to SinewUInt32Member. A type in that run without a case in NumericValue would
// read as 0.
bool IsNumeric(uint32_t type)
{
    return type >= SinewReal32Member && type <= SinewUInt32Member;
}

} // namespace

SinewSkeleton::SinewSkeleton(const ::SinewSkeleton* skeleton)
    : skeleton(skeleton)
    , localPose(SinewNewLocalPose(skeleton->Bones.Count))
{
}

bool SinewSkeleton::IsUsable(const ::SinewSkeleton* skeleton, const char* modelName, const char* filePath)
{
    if (skeleton == nullptr) {
        Debug::Error("Model %s of %s has no skeleton; the file is not used\n", modelName, filePath);
        return false;
    }
    return true;
}

SinewSkeleton::~SinewSkeleton()
{
    // Frees the pose made in the constructor; the skeleton itself is only borrowed.
    SinewFreeLocalPose(localPose);
}

int SinewSkeleton::GetBoneCount() const
{
    return skeleton->Bones.Count;
}

const char* SinewSkeleton::GetBoneName(int bone) const
{
    const char* name = skeleton->Bones.Items[bone].Name;
    // An unnamed bone answers an empty string, so FindBone can compare names without testing for
    // null.
    return name != nullptr ? name : "";
}

int SinewSkeleton::GetBoneParent(int bone) const
{
    return skeleton->Bones.Items[bone].ParentIndex;
}

void SinewSkeleton::GetRestPoseMatrix(int bone, Matrix4& out) const
{
    const SinewBone* bones = skeleton->Bones.Items;
    SinewTransform relative;
    // Both strides are sizeof(SinewBone) because transforms and parent indices are fields inside
    // the bone records, not arrays of their own.
    SinewBuildSkeletonRelativeTransform(int32_t(sizeof(SinewBone)), &bones[0].Transform, int32_t(sizeof(SinewBone)),
        &bones[0].ParentIndex, bone, &relative);
    SinewBuildCompositeTransform4x4(&relative, out.m);
}

void SinewSkeleton::GetLocalMatrix(int bone, Matrix4& out) const
{
    // Uses the transform in the bone's own record alone, with no parent composed into it.
    SinewBuildCompositeTransform4x4(&skeleton->Bones.Items[bone].Transform, out.m);
}

int SinewSkeleton::FindBone(const char* name, int length) const
{
    for (int i = 0; i < GetBoneCount(); ++i) {
        const char* boneName = GetBoneName(i);
        // With length 3, "Arm_L" finds a bone called "Armour". A length of 0 matches the first
        // bone whatever its name.
        const bool match
            = length < 0 ? std::strcmp(boneName, name) == 0 : std::strncmp(boneName, name, size_t(length)) == 0;
        if (match)
            return i;
    }
    return -1;
}

bool SinewSkeleton::FindAttribute(int bone, const char* name, SinewVariant* result) const
{
    const SinewVariantReference& extended = skeleton->Bones.Items[bone].ExtendedData;
    if (extended.Type == nullptr || extended.Object == nullptr)
        return false;
    const SinewDataTypeMember* type = extended.Type;
    const void* object = extended.Object;
    SinewVariant standard;
    // If the object has an ET_STANDARD reference, the search moves into the object it points to
    // and no longer looks at the outer one. A null reference there counts as not found.
    if (SinewFindMatchingMember(type, object, "ET_STANDARD", &standard) && standard.Type->Type == SinewReferenceMember
        && standard.Type->ReferenceType != nullptr) {
        void* referenced = nullptr;
        // The member's value is itself a pointer, so standard.Object is the address of that
        // pointer.
        std::memcpy(&referenced, standard.Object, sizeof referenced);
        if (referenced == nullptr)
            return false;
        type = standard.Type->ReferenceType;
        object = referenced;
    }
    return SinewFindMatchingMember(type, object, name, result);
}

int SinewSkeleton::FindBoneAttributeInt(int bone, const char* name, int defaultValue) const
{
    SinewVariant found;
    if (!FindAttribute(bone, name, &found))
        return defaultValue;
    // Only a 32-bit signed integer is accepted. Another type logs a warning and gives the default,
    // while a missing attribute gives it silently.
    if (found.Type->Type != SinewInt32Member) {
        Debug::Print("!!Warning!! FindBoneAttributeInt(%d, '%s', %d): Wrong DataType!\n", bone, name, defaultValue);
        return defaultValue;
    }
    int32_t value;
    std::memcpy(&value, found.Object, sizeof value);
    return value;
}

float SinewSkeleton::FindBoneAttributeFloat(int bone, const char* name, float defaultValue) const
{
    // The value is converted from its own type: an integer attribute reads
    // as its number, not as the bits of a float.
    SinewVariant found;
    if (!FindAttribute(bone, name, &found) || !IsNumeric(found.Type->Type))
        return defaultValue;
    // A double holds any 32-bit integer exactly, but the float may round: 16777217 comes back as
    // 16777216.
    return float(NumericValue(found.Type, found.Object));
}

const char* SinewSkeleton::FindBoneAttributeString(int bone, const char* name, const char* defaultValue) const
{
    SinewVariant found;
    if (!FindAttribute(bone, name, &found) || found.Type->Type != SinewStringMember)
        return defaultValue;
    const char* text = nullptr;
    // The attribute stores a pointer to its text. That pointer is returned uncopied, so the text
    // lasts only as long as the model data.
    std::memcpy(&text, found.Object, sizeof text);
    return text != nullptr ? text : defaultValue;
}

} // namespace Anim
