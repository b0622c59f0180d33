/*
 * Builds skeletons as a flat list of bones in which a parent comes before its children. The
 * constructor places the root, Add hangs each further bone under a parent found by name, and
 * WorldPosition follows the parent indices back up. The body plans are runs of such Add calls,
 * with offsets scaled to the size asked for, or fixed in the case of Tack. Their order matters,
 * because naming a parent that is not there yet ends the program.
 */
#include "tools/Kit/Models/Rig.h"

#include <cstdio>
#include <cstdlib>

namespace Kit {

// The root's parent of -1 is what ends the walk in WorldPosition.
Rig::Rig(const std::string& rootName)
{
    bones.push_back({ rootName, -1, Vector3(0, 0, 0), {} });
}

// The parent is looked up before the bone is appended, so its index is smaller than the new one
// and no loop can form. Names should be unique, since Find returns the first match.
int Rig::Add(const std::string& name, const std::string& parent, const Vector3& offset)
{
    bones.push_back({ name, (*this)[parent], offset, {} });
    return int(bones.size()) - 1;
}

int Rig::Find(const std::string& name) const
{
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name)
            return int(i);
    return -1;
}

int Rig::operator[](const std::string& name) const
{
    const int bone = Find(name);
    if (bone < 0) {
        std::fprintf(stderr, "Rig %s has no bone %s\n", RootName().c_str(), name.c_str());
        std::abort();
    }
    return bone;
}

// Sums offsets from the bone up to the root. In the default Biped, bjHead stands at 0.95 + 0.2 +
// 0.2 + 0.18 + 0.1 = 1.63.
Vector3 Rig::WorldPosition(int bone) const
{
    Vector3 position(0, 0, 0);
    for (int b = bone; b >= 0; b = bones[size_t(b)].parent)
        position += bones[size_t(b)].offset;
    return position;
}

Rig Rig::Quadruped(const std::string& rootName, const QuadrupedShape& shape, const QuadrupedNames& names)
{
    // The body runs along +z (the head forward), the back at shape.height.
    const float l = shape.length;
    const float h = shape.height;
    const float legWidth = 0.18f * l;
    Rig rig(rootName);
    rig.Add("bjPelvis", rootName, Vector3(0, h * 0.9f, -0.35f * l));
    rig.Add("bjSpine", "bjPelvis", Vector3(0, 0.02f * l, 0.35f * l));
    rig.Add("bjChest", "bjSpine", Vector3(0, 0, 0.35f * l));
    rig.Add("bjNeck", "bjChest", Vector3(0, 0.1f * h, 0.12f * l));
    // Rise and reach are equal, so the neck slopes at 45 degrees, and 0.7 is close to 1 / sqrt(2),
    // which keeps its length near neck * l. For the horse that is 0.768, or about 0.54 each way.
    rig.Add("bjHead", "bjNeck", Vector3(0, shape.neck * l * 0.7f, shape.neck * l * 0.7f));
    rig.Add(names.jaw, "bjHead", Vector3(0, -0.06f * l, 0.14f * l));
    // The tongue hangs from the jaw under whatever name that was given, so the jaw has to be added
    // first.
    if (!names.tongue.empty())
        rig.Add(names.tongue, names.jaw, Vector3(0, 0, 0.05f * l));
    rig.Add("bjEar_L", "bjHead", Vector3(-0.06f * l, 0.08f * l, 0));
    rig.Add("bjEar_R", "bjHead", Vector3(0.06f * l, 0.08f * l, 0));
    rig.Add("bjTail1", "bjPelvis", Vector3(0, 0.05f * h, -0.08f * l));
    rig.Add("bjTail2", "bjTail1", Vector3(0, -0.2f * shape.tail * l, -0.5f * shape.tail * l));
    // Chosen so that the feet end just above the ground: a rear foot rests at 0.9h - 0.1h - 0.8h +
    // 0.05h = 0.05h, which is 0.08 for the horse. The front feet stand 0.02 * l higher, as the
    // chest does.
    const float legTop = h * 0.8f;
    for (const char* side : { "_L", "_R" }) {
        const float x = side[1] == 'L' ? -legWidth : legWidth;
        rig.Add(std::string("bjFrontLeg") + side, "bjChest", Vector3(x, -0.1f * h, 0));
        rig.Add(side[1] == 'L' ? names.frontFootLeft : names.frontFootRight, std::string("bjFrontLeg") + side,
            Vector3(0, -legTop + 0.05f * h, 0));
        rig.Add(std::string("bjRearLeg") + side, "bjPelvis", Vector3(x, -0.1f * h, 0));
        rig.Add(side[1] == 'L' ? names.rearFootLeft : names.rearFootRight, std::string("bjRearLeg") + side,
            Vector3(0, -legTop + 0.05f * h, 0));
    }
    return rig;
}

Rig Rig::Horse(const std::string& rootName)
{
    // The tongue name stays empty, so a horse gets no tongue bone.
    QuadrupedNames names;
    names.frontFootLeft = "bjBall_L";
    names.frontFootRight = "bjBall_R";
    names.rearFootLeft = "bjToe1_L";
    names.rearFootRight = "bjToe1_R";
    names.jaw = "bjLip";
    return Quadruped(rootName, HorseShape, names);
}

Rig Rig::Biped(const std::string& rootName, float height)
{
    // The offsets below are for a person 1.75 tall, where s is 1; a height of 1.4 gives 0.8 and
    // puts the pelvis at 0.76.
    const float s = height / 1.75f;
    Rig rig(rootName);
    rig.Add("bjPelvis", rootName, Vector3(0, 0.95f * s, 0));
    rig.Add("bjSpine", "bjPelvis", Vector3(0, 0.2f * s, 0));
    rig.Add("bjChest", "bjSpine", Vector3(0, 0.2f * s, 0));
    rig.Add("bjNeck", "bjChest", Vector3(0, 0.18f * s, 0));
    rig.Add("bjHead", "bjNeck", Vector3(0, 0.1f * s, 0));
    rig.Add("bjLeftShoulder_l", "bjChest", Vector3(-0.2f * s, 0.12f * s, 0));
    rig.Add("bjLeftElbow_l", "bjLeftShoulder_l", Vector3(0, -0.3f * s, 0));
    rig.Add("bjLeftFingerBase_l", "bjLeftElbow_l", Vector3(0, -0.27f * s, 0));
    rig.Add("bjRightShoulder_r", "bjChest", Vector3(0.2f * s, 0.12f * s, 0));
    rig.Add("bjRightElbow_r", "bjRightShoulder_r", Vector3(0, -0.3f * s, 0));
    rig.Add("bjRightFingerBase_r", "bjRightElbow_r", Vector3(0, -0.27f * s, 0));
    rig.Add("bjLeftHip_l", "bjPelvis", Vector3(-0.1f * s, -0.05f * s, 0));
    rig.Add("bjLeftKnee_l", "bjLeftHip_l", Vector3(0, -0.43f * s, 0));
    rig.Add("bjLeftBall_r", "bjLeftKnee_l", Vector3(0, -0.42f * s, 0.08f * s));
    rig.Add("bjRightHip_r", "bjPelvis", Vector3(0.1f * s, -0.05f * s, 0));
    rig.Add("bjRightKnee_r", "bjRightHip_r", Vector3(0, -0.43f * s, 0));
    rig.Add("bjRightBall_r", "bjRightKnee_r", Vector3(0, -0.42f * s, 0.08f * s));
    return rig;
}

Rig Rig::Bird(const std::string& rootName, float height)
{
    // Here s is the height itself, so offsets are shares of it: the head rests at 0.45 + 0.2 + 0.2
    // = 0.85 of the height, or 0.17 by default.
    const float s = height;
    Rig rig(rootName);
    rig.Add("bjBody", rootName, Vector3(0, 0.45f * s, 0));
    rig.Add("bjNeck", "bjBody", Vector3(0, 0.2f * s, 0.1f * s));
    rig.Add("bjHead", "bjNeck", Vector3(0, 0.2f * s, 0.05f * s));
    rig.Add("bjBeak", "bjHead", Vector3(0, -0.02f * s, 0.12f * s));
    rig.Add("bjWing_L", "bjBody", Vector3(-0.15f * s, 0.1f * s, 0));
    rig.Add("bjWing_R", "bjBody", Vector3(0.15f * s, 0.1f * s, 0));
    rig.Add("bjTail", "bjBody", Vector3(0, -0.1f * s, -0.25f * s));
    rig.Add("bjLeg_L", "bjBody", Vector3(-0.07f * s, -0.2f * s, 0));
    rig.Add("bjLeg_R", "bjBody", Vector3(0.07f * s, -0.2f * s, 0));
    return rig;
}

Rig Rig::Tack(const std::string& rootName)
{
    Rig rig(rootName);
    // Fixed numbers that suit HorseShape, whose bjSpine rests at about 1.49. Nothing links the
    // two, so a change to the horse's size means changing these as well.
    rig.Add("bjSaddle", rootName, Vector3(0, 1.5f, -0.1f));
    rig.Add("bjStirrup_L", "bjSaddle", Vector3(-0.3f, -0.55f, 0));
    rig.Add("bjStirrup_R", "bjSaddle", Vector3(0.3f, -0.55f, 0));
    rig.Add("bjReins", "bjSaddle", Vector3(0, 0.2f, 0.9f));
    return rig;
}

} // namespace Kit
