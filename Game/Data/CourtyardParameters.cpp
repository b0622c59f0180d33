/*
 * Passes the yard's layout settings, such as collision sizes, leading points, cameras, script
 * boxes and arrival places, between their fields and the serializer. Serialize opens the outer
 * group and calls one helper per topic; each helper opens and closes its own groups inside it.
 * Nothing is computed or checked on the way, so the names and the nesting are what ties a stored
 * value to its field.
 */
#include "Game/Data/CourtyardParameters.h"

#include "Library/Core/Data/Serializer.h"

namespace {

// A float the property editor shows as an angle.
void SerializeAngle(Serializer& serializer, const char* name, float& radians)
{
    // The option has to be set before the float it describes, and this helper keeps the two
    // together. The value itself stays in radians.
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat(name, radians);
}

// One "Back from ..." group: where avatar and horse arrive.
struct Arrival
{
    // These are the stored names, not the values. Only pointers are kept, which is enough here
    // because the callers pass string literals.
    const char* group;
    const char* avatarPosition;
    const char* avatarAngle;
    const char* horsePosition;
    const char* horseAngle;
};

// Avatar and horse arguments have the same types, so swapping them compiles and silently stores
// one's place under the other's name. Keep the order of the Arrival fields: avatar first, position
// before angle.
void SerializeArrival(Serializer& serializer, const Arrival& names, Vector3& avatarPosition, float& avatarAngle,
    Vector3& horsePosition, float& horseAngle)
{
    serializer.BeginGroup(names.group, "");
    serializer.SerializeVector3(names.avatarPosition, avatarPosition);
    SerializeAngle(serializer, names.avatarAngle, avatarAngle);
    serializer.SerializeVector3(names.horsePosition, horsePosition);
    SerializeAngle(serializer, names.horseAngle, horseAngle);
    serializer.EndGroup();
}

} // namespace

void CourtyardParameters::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CourtyardParameters", name);
    // Belongs to no topic and therefore sits directly in the outer group.
    serializer.SerializeFloat("Avatar anim. speed", avatarAnimSpeed);
    SerializeCollisions(serializer);
    SerializeLeading(serializer);
    SerializeCameras(serializer);
    SerializeBridgeBoxes(serializer);
    SerializeArrivals(serializer);
    serializer.EndGroup();
}

// Writes three sibling groups, each closed before the next begins; a missing EndGroup would nest
// the following group and change its path.
void CourtyardParameters::SerializeCollisions(Serializer& serializer)
{
    serializer.BeginGroup("Collisions", "");
    serializer.SerializeFloat("Avatar <-> Scene radius", avatarSceneRadius);
    serializer.SerializeFloat("Horse capsule extent", horseCapsuleExtent);
    serializer.SerializeFloat("Horse capsule radius", horseCapsuleRadius);
    serializer.SerializeFloat("Horse <-> Avatar capsule extent", horseAvatarCapsuleExtent);
    serializer.SerializeFloat("Horse <-> Avatar capsule radius", horseAvatarCapsuleRadius);
    serializer.EndGroup();
    // Holds only the distances between the two; the capsule used for horse against avatar is
    // stored with the other shapes in "Collisions".
    serializer.BeginGroup("Horse <-> Avatar collision", "");
    serializer.SerializeFloat("Horse walking dist.", horseWalkingDistance);
    serializer.SerializeFloat("Max leash length", maxLeashLength);
    serializer.EndGroup();
    serializer.BeginGroup("Activities box", "");
    // "Extent" and "Offset" are told apart from other boxes only by this group's name, so they
    // must stay inside it.
    serializer.SerializeVector3("Extent", activitiesBoxExtent);
    serializer.SerializeVector3("Offset", activitiesBoxOffset);
    serializer.SerializeFloat("Turn threshold", turnThreshold);
    serializer.EndGroup();
}

// Stable and paddock each have three horse points, inside, at the door and outside. Only the
// stable also has points for the avatar.
void CourtyardParameters::SerializeLeading(Serializer& serializer)
{
    serializer.BeginGroup("Horse leading", "");
    serializer.SerializeVector3("Avatar inside stable", avatarInsideStable);
    serializer.SerializeVector3("Avatar outside stable", avatarOutsideStable);
    serializer.SerializeVector3("Horse inside stable", horseInsideStable);
    serializer.SerializeVector3("Horse at stable door", horseAtStableDoor);
    serializer.SerializeVector3("Horse outside stable", horseOutsideStable);
    serializer.EndGroup();
    serializer.BeginGroup("Paddock leading", "");
    serializer.SerializeVector3("Horse inside Paddock", horseInsidePaddock);
    serializer.SerializeVector3("Horse at Paddock door", horseAtPaddockDoor);
    serializer.SerializeVector3("Horse outside Paddock", horseOutsidePaddock);
    serializer.EndGroup();
}

// Each camera is a position and a direction, both plain vectors; a direction is not normalised
// here. The woods and the city have arrival places below but no camera in this group.
void CourtyardParameters::SerializeCameras(Serializer& serializer)
{
    serializer.BeginGroup("Cameras", "");
    serializer.SerializeVector3("Stable camera pos.", stableCameraPosition);
    serializer.SerializeVector3("Stable camera dir.", stableCameraDirection);
    serializer.SerializeVector3("Mainhouse camera pos.", mainhouseCameraPosition);
    serializer.SerializeVector3("Mainhouse camera dir.", mainhouseCameraDirection);
    serializer.SerializeVector3("Fields camera pos.", fieldsCameraPosition);
    serializer.SerializeVector3("Fields camera dir.", fieldsCameraDirection);
    serializer.SerializeVector3("Beach camera pos.", beachCameraPosition);
    serializer.SerializeVector3("Beach camera dir.", beachCameraDirection);
    serializer.SerializeVector3("Paddock camera pos.", paddockCameraPosition);
    serializer.SerializeVector3("Paddock camera dir.", paddockCameraDirection);
    // "Hosestation" is the spelling of the stored name as well as of the field; changing the
    // string would cut the entry off from existing settings.
    serializer.SerializeVector3("Hosestation camera pos.", hosestationCameraPosition);
    serializer.SerializeVector3("Hosestation camera dir.", hosestationCameraDirection);
    serializer.EndGroup();
}

// Each box is an extent, an offset and one orientation. The orientations go through SerializeFloat
// directly, without the "angle" option that the arrival angles get.
void CourtyardParameters::SerializeBridgeBoxes(Serializer& serializer)
{
    serializer.BeginGroup("Bridge script boxes", "");
    serializer.SerializeVector3("Upper box extent", upperBoxExtent);
    serializer.SerializeVector3("Upper box offset", upperBoxOffset);
    serializer.SerializeFloat("Upper box orientation", upperBoxOrientation);
    serializer.SerializeVector3("Lower box extent", lowerBoxExtent);
    serializer.SerializeVector3("Lower box offset", lowerBoxOffset);
    serializer.SerializeFloat("Lower box orientation", lowerBoxOrientation);
    serializer.EndGroup();
}

// One call for each way back into the yard, in the order of CourtyardData::Gate; the place called
// City here is Town there. The strings and the four fields of a call must name the same place, as
// the compiler cannot notice a mix-up.
void CourtyardParameters::SerializeArrivals(Serializer& serializer)
{
    SerializeArrival(serializer,
        { "Back from Fields", "Fields Avatar Pos", "Fields Avatar Angle", "Fields Horse Pos", "Fields Horse Angle" },
        fieldsAvatarPosition, fieldsAvatarAngle, fieldsHorsePosition, fieldsHorseAngle);
    SerializeArrival(serializer,
        { "Back from Woods", "Woods Avatar Pos", "Woods Avatar Angle", "Woods Horse Pos", "Woods Horse Angle" },
        woodsAvatarPosition, woodsAvatarAngle, woodsHorsePosition, woodsHorseAngle);
    SerializeArrival(serializer,
        { "Back from Beach", "Beach Avatar Pos", "Beach Avatar Angle", "Beach Horse Pos", "Beach Horse Angle" },
        beachAvatarPosition, beachAvatarAngle, beachHorsePosition, beachHorseAngle);
    SerializeArrival(serializer,
        { "Back from City", "City Avatar Pos", "City Avatar Angle", "City Horse Pos", "City Horse Angle" },
        cityAvatarPosition, cityAvatarAngle, cityHorsePosition, cityHorseAngle);
}
