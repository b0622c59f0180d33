// Rig: a skeleton in the making: named bones, each with its parent and its
// rest offset from the parent (bones stand unturned at rest, so a bone's
// world position is the sum of the offsets down to it), and the bone's
// extended-data attributes. Bone 0 is the root and names the model.
//
// The body plans the sample's creatures share are built here: a biped
// (people), a quadruped (the four-legged animals and, with its own bone
// names, the horse), a bird, a horse's tack and the one-bone props.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "tools/Kit/Models/BoneAttributes.h"

#include <string>
#include <vector>

namespace Kit {

// Sizes of a four-legged body: the body is as long as length, its back
// stands at height; the rest scales with it.
struct QuadrupedShape
{
    float length = 1.0f;
    float height = 0.6f;
    float neck = 0.3f; // neck length, as a share of length
    float tail = 0.4f; // tail length, as a share of length
};
// Bone names a quadruped may take from its game: the horse's feet and
// lip, the dogs' tongue.
struct QuadrupedNames
{
    std::string frontFootLeft = "bjFrontFoot_L";
    std::string frontFootRight = "bjFrontFoot_R";
    std::string rearFootLeft = "bjRearFoot_L";
    std::string rearFootRight = "bjRearFoot_R";
    std::string jaw = "bjJaw";
    std::string tongue; // none when empty
};

class Rig
{
public:
    explicit Rig(const std::string& rootName);

    // Appends a bone; the parent must already be there. Returns its index.
    int Add(const std::string& name, const std::string& parent, const Vector3& offset);
    // -1 when there is no bone of that name.
    int Find(const std::string& name) const;
    // The bone's index, which must exist (a misspelt name in a body plan
    // is a fault of the program, not of data).
    int operator[](const std::string& name) const;

    int Count() const { return int(bones.size()); }
    const std::string& Name(int bone) const { return bones[size_t(bone)].name; }
    int Parent(int bone) const { return bones[size_t(bone)].parent; }
    const Vector3& Offset(int bone) const { return bones[size_t(bone)].offset; }
    Vector3 WorldPosition(int bone) const;
    BoneAttributes& Attributes(int bone) { return bones[size_t(bone)].attributes; }
    const std::string& RootName() const { return bones.front().name; }

    static Rig Quadruped(
        const std::string& rootName, const QuadrupedShape& shape, const QuadrupedNames& names = QuadrupedNames());
    // A horse: a quadruped of the horse's size with its foot and lip bones.
    static constexpr QuadrupedShape HorseShape { 2.4f, 1.6f, 0.32f, 0.3f };
    static Rig Horse(const std::string& rootName);
    // A person standing height tall, feet at the root.
    static Rig Biped(const std::string& rootName, float height = 1.75f);
    // A perched bird of the given height.
    static Rig Bird(const std::string& rootName, float height = 0.2f);
    // The saddle, reins and stirrups over a horse's back.
    static Rig Tack(const std::string& rootName);

private:
    struct Bone
    {
        std::string name;
        int parent;
        Vector3 offset;
        BoneAttributes attributes;
    };
    std::vector<Bone> bones;
};

} // namespace Kit
