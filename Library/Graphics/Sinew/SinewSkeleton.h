// SinewSkeleton: the skeleton of a model template: bone names, rest
// matrices, bone lookup, the attributes the modelling tool attached to bones,
// and the one local pose every model of the template samples into.
//
// The library's skeleton lives in the file; the local pose is owned. Bone
// records are read one sizeof(SinewBone) apart.
#pragma once

#include "Library/Core/Base/Uncopyable.h"

#include "ModelFile/Api/SinewTypes.h"

struct SinewSkeleton;
struct SinewLocalPose;
class Matrix4;

namespace Anim {

class SinewSkeleton : public Uncopyable
{
public:
    explicit SinewSkeleton(const ::SinewSkeleton* skeleton);
    ~SinewSkeleton() override;

    // Whether the model's skeleton is there to be wrapped; logs when not.
    static bool IsUsable(const ::SinewSkeleton* skeleton, const char* modelName, const char* filePath);

    int GetBoneCount() const;
    const char* GetBoneName(int bone) const;
    int GetBoneParent(int bone) const;
    SinewLocalPose* GetLocalPose() const { return localPose; }
    const ::SinewSkeleton* GetSkeleton() const { return skeleton; }

    // The bone's rest transform relative to the skeleton's root.
    void GetRestPoseMatrix(int bone, Matrix4& out) const;
    void GetLocalMatrix(int bone, Matrix4& out) const;
    // The first bone named so (case counts), or, with a length, whose first
    // length characters match the name's; -1 when none is.
    int FindBone(const char* name, int length = -1) const;

    int FindBoneAttributeInt(int bone, const char* name, int defaultValue) const;
    float FindBoneAttributeFloat(int bone, const char* name, float defaultValue) const;
    const char* FindBoneAttributeString(int bone, const char* name, const char* defaultValue) const;

private:
    // The member record and value address of a bone's attribute.
    bool FindAttribute(int bone, const char* name, SinewVariant* result) const;

    const ::SinewSkeleton* skeleton;
    SinewLocalPose* localPose;
};

} // namespace Anim
