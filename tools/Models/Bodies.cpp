/*
 * Builds creature meshes out of simple solids placed at the bones of a finished rig. Both builders
 * work alike: they ask Body::Slot for a part's material slot, then add solids with that slot, its
 * band of the coat picture and a skin on nearby bones. Sizes are shares of one measure, the length
 * or the height, so a creature scales as a whole. Up is +y, the face looks along +z and the left
 * side is -x.
 */
#include "Bodies.h"

#include <algorithm>

namespace {

using Kit::Skin;

// Each part takes its own band of the coat picture, so parts are told apart
// on screen as on the texture.
Kit::UvRect Band(int slot)
{
    // The picture is cut into eight bands, so slot 3 covers v from 0.375 to 0.5. The count wraps
    // after that: the four-legged body's nose, slot 8, shares the band of its chest, slot 0.
    const float v = float(slot % 8) / 8.0f;
    return { 0.0f, v, 1.0f, v + 0.125f };
}

} // namespace

// Parts are only ever appended here, so a slot number once handed out stays valid. Asking again
// for the same name gives the same slot, which lets several solids share one material.
int Body::Slot(const std::string& part)
{
    const auto found = std::find(parts.begin(), parts.end(), part);
    if (found != parts.end())
        return int(found - parts.begin());
    parts.push_back(part);
    return int(parts.size()) - 1;
}

// The rig must already hold the bones named below, as positions and skins are both read from it.
// Slots follow the order in which parts are added.
Body QuadrupedBody(const Kit::Rig& rig, const Kit::QuadrupedShape& shape, const QuadrupedLook& look)
{
    Body body;
    Kit::Geometry& g = body.geometry;
    const auto at = [&rig](const char* bone) { return rig.WorldPosition(rig[bone]); };
    const auto rigid = [&rig](const char* bone) { return Skin::Rigid(rig[bone]); };
    const float l = shape.length;
    // For a length of 0.5 and a girth of 0.12 the radius is 0.06.
    const float r = look.girth * l;
    const auto add = [&body](const std::string& part) { return body.Slot(part); };

    int s = add("Chest");
    g.AddEllipsoid(at("bjChest"), Vector3(r, r * 1.05f, 0.2f * l), s, rigid("bjChest"), Band(s));
    s = add("Abdomen");
    g.AddEllipsoid(
        at("bjSpine") - Vector3(0, 0.2f * r, 0), Vector3(r * 0.95f, r, 0.22f * l), s, rigid("bjSpine"), Band(s));
    s = add("Rear");
    g.AddEllipsoid(at("bjPelvis"), Vector3(r, r, 0.2f * l), s, rigid("bjPelvis"), Band(s));
    s = add("Back");
    g.AddBox(
        at("bjSpine") + Vector3(0, 0.9f * r, 0), Vector3(0.6f * r, 0.15f * r, 0.3f * l), s, rigid("bjSpine"), Band(s));
    s = add("Neck");
    // The neck starts above and in front of the chest bone, inside the body, so that no gap shows.
    // Its skin is shared between two bones so that it bends when the head moves.
    g.AddCapsule(at("bjChest") + Vector3(0, 0.3f * r, 0.1f * l), at("bjHead"), 0.55f * r, s,
        Skin::Between(rig["bjNeck"], rig["bjHead"]), Band(s));
    s = add("Head");
    const Vector3 head = at("bjHead");
    // The part taken from the length keeps a slim animal's head from getting too small: with l =
    // 0.5 and r = 0.06 it is 0.036 + 0.02 = 0.056.
    const float hr = 0.6f * r + 0.04f * l;
    g.AddEllipsoid(head, Vector3(hr, hr, 1.3f * hr), s, rigid("bjHead"), Band(s));
    s = add("Eyes");
    // Both eyes use the one slot, so either of them is the part "Eyes". The ears and each pair of
    // legs do the same.
    for (const float side : { -1.0f, 1.0f })
        g.AddEllipsoid(head + Vector3(side * 0.6f * hr, 0.35f * hr, 0.8f * hr),
            Vector3(0.18f * hr, 0.18f * hr, 0.18f * hr), s, rigid("bjHead"), Band(s), 3, 6);
    s = add("Ears");
    for (const float side : { -1.0f, 1.0f }) {
        const Vector3 base = at(side < 0 ? "bjEar_L" : "bjEar_R");
        // The direction is scaled by the ear's length, and hanging ears only turn it downwards.
        // With ears = 0.12 and l = 0.5 an upright tip lies 0.06 above its base and 0.012 outwards.
        const Vector3 tip
            = base + (look.earsHang ? Vector3(side * 0.3f, -1.0f, 0) : Vector3(side * 0.2f, 1.0f, 0)) * (look.ears * l);
        g.AddCone(base, tip, 0.35f * hr, s, rigid("bjHead"), Band(s), 6);
    }
    s = add("Nose");
    g.AddEllipsoid(head + Vector3(0, 0.1f * hr, 1.3f * hr), Vector3(0.25f * hr, 0.2f * hr, 0.2f * hr), s,
        rigid("bjHead"), Band(s), 3, 6);
    // A rig may have a jaw bone or, failing that, a lip. Position and skin must make the same
    // choice, or the mouth would follow a bone it doesn't sit on.
    const Vector3 jaw = rig.WorldPosition(rig.Find("bjJaw") >= 0 ? rig["bjJaw"] : rig["bjLip"]);
    const Skin jawSkin = Skin::Rigid(rig.Find("bjJaw") >= 0 ? rig["bjJaw"] : rig["bjLip"]);
    s = add("Mouth");
    g.AddBox(jaw, Vector3(0.4f * hr, 0.12f * hr, 0.35f * hr), s, jawSkin, Band(s));
    if (look.whiskers) {
        s = add("Whiskers");
        for (const float side : { -1.0f, 1.0f })
            g.AddBox(jaw + Vector3(side * 0.7f * hr, 0.2f * hr, 0), Vector3(0.4f * hr, 0.02f * hr, 0.02f * hr), s,
                jawSkin, Band(s));
    }
    // A part left out takes no slot, so those after it move up: without a tail the front legs get
    // slot 11 instead of 12. Find parts by name, not by a fixed number.
    if (look.tail) {
        s = add("Tail");
        g.AddCapsule(
            at("bjTail1"), at("bjTail2"), 0.2f * r, s, Skin::Between(rig["bjTail1"], rig["bjTail2"]), Band(s), 6);
    }
    for (const char* legs : { "Front", "Rear" }) {
        s = add(std::string(legs) + "Legs");
        for (const char* side : { "_L", "_R" }) {
            // The pieces make names such as "bjFrontLeg_L", so the rig must follow this spelling.
            const int leg = rig[std::string("bj") + legs + "Leg" + side];
            // The foot is the leg's one child.
            int foot = -1;
            // The rig is asked only for parents, so the child is found by going through all bones.
            // Each leg bone needs a child, since -1 is no bone.
            for (int b = 0; b < rig.Count(); ++b)
                if (rig.Parent(b) == leg)
                    foot = b;
            g.AddCapsule(
                rig.WorldPosition(leg), rig.WorldPosition(foot), 0.3f * r, s, Skin::Between(leg, foot), Band(s), 6);
        }
    }
    return body;
}

// Most of the trunk is set around the one bone bjBody and moves with it stiffly; the neck is the
// only part shared between two bones.
Body BirdBody(const Kit::Rig& rig, float height)
{
    Body body;
    Kit::Geometry& g = body.geometry;
    const auto at = [&rig](const char* bone) { return rig.WorldPosition(rig[bone]); };
    const auto rigid = [&rig](const char* bone) { return Skin::Rigid(rig[bone]); };
    // The unit for all the bird's solids: a height of 0.35 gives 0.063.
    const float r = 0.18f * height;
    const auto add = [&body](const std::string& part) { return body.Slot(part); };
    const Vector3 centre = at("bjBody");

    int s = add("Chest");
    g.AddEllipsoid(
        centre + Vector3(0, 0.3f * r, 0.5f * r), Vector3(0.8f * r, 0.8f * r, 0.7f * r), s, rigid("bjBody"), Band(s));
    s = add("Abdomen");
    g.AddEllipsoid(
        centre - Vector3(0, 0.4f * r, 0), Vector3(0.75f * r, 0.6f * r, 0.8f * r), s, rigid("bjBody"), Band(s));
    s = add("Back");
    g.AddEllipsoid(
        centre + Vector3(0, 0.5f * r, -0.3f * r), Vector3(0.6f * r, 0.3f * r, 0.8f * r), s, rigid("bjBody"), Band(s));
    s = add("Rear");
    g.AddEllipsoid(
        centre - Vector3(0, 0.1f * r, 0.9f * r), Vector3(0.55f * r, 0.5f * r, 0.5f * r), s, rigid("bjBody"), Band(s));
    s = add("Neck");
    g.AddCapsule(at("bjNeck"), at("bjHead"), 0.4f * r, s, Skin::Between(rig["bjNeck"], rig["bjHead"]), Band(s), 6);
    s = add("Head");
    g.AddEllipsoid(at("bjHead"), Vector3(0.6f * r, 0.6f * r, 0.6f * r), s, rigid("bjHead"), Band(s));
    s = add("Eyes");
    for (const float side : { -1.0f, 1.0f })
        g.AddEllipsoid(at("bjHead") + Vector3(side * 0.45f * r, 0.15f * r, 0.3f * r),
            Vector3(0.1f * r, 0.1f * r, 0.1f * r), s, rigid("bjHead"), Band(s), 3, 6);
    // The beak goes by the name "Mouth", as on the four-legged body, so both plans answer to the
    // same part.
    s = add("Mouth");
    g.AddCone(at("bjBeak") - Vector3(0, 0, 0.2f * r), at("bjBeak") + Vector3(0, -0.1f * r, 0.4f * r), 0.2f * r, s,
        rigid("bjBeak"), Band(s), 6);
    s = add("Wings");
    for (const char* wing : { "bjWing_L", "bjWing_R" }) {
        // Character 7 of "bjWing_L" is the side letter, so a renamed bone needs a new index here.
        const float side = wing[7] == 'L' ? -1.0f : 1.0f;
        g.AddEllipsoid(at(wing) + Vector3(side * 0.2f * r, -0.2f * r, -0.3f * r), Vector3(0.2f * r, 0.6f * r, 0.9f * r),
            s, rigid(wing), Band(s));
    }
    s = add("Tail");
    g.AddBox(
        at("bjTail") - Vector3(0, 0, 0.4f * r), Vector3(0.35f * r, 0.05f * r, 0.6f * r), s, rigid("bjTail"), Band(s));
    // The legs are short cylinders straight down from their bones, so a bird's rig needs no foot
    // bones for them.
    s = add("RearLegs");
    for (const char* leg : { "bjLeg_L", "bjLeg_R" })
        g.AddCylinder(at(leg), at(leg) - Vector3(0, 0.5f * r, 0), 0.08f * r, s, rigid(leg), Band(s), 5);
    return body;
}
