// CourtyardParameters: the practice yard's tuning: collision sizes of the
// avatar and the led horse, the leading distances, the box within which the
// horse's actions are offered, the paddock's way points and camera, and
// where avatar and horse arrive back from the riding areas and the town.
// The yard adds one to the cast "General" as "CourtyardParameters" before
// its "general.txt" is read, so the block of that name fills it; a file
// without the block leaves every default in force.
//
// Contract:
// - Angles are radians. Rows the yard does not use (stable leading, most
//   cameras, the bridge boxes) are still read and written, so the level
//   files keep them.
// - "Avatar anim. speed" is one value for the whole program, shared by
//   every instance: reading it in the yard changes the avatar's walk
//   blending in the town as well, until another value is read. Making an
//   instance does not reset it.
// - The three places where the avatar leaves the examination are fixed and
//   never read or written.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector3.h"

class CourtyardParameters : public Object
{
public:
    static constexpr float DefaultAvatarAnimSpeed = 1.5f;

    // Where the avatar stands, and which way it looks, once it has left the
    // examination.
    struct Place
    {
        Vector3 position;
        float heading;
    };

    CourtyardParameters() = default;
    const char* GetClassName() const override { return "CourtyardParameters"; }
    void Serialize(Serializer& serializer, const char* name) override;

    static float GetAvatarAnimSpeed() { return avatarAnimSpeed; }
    static void SetAvatarAnimSpeed(float speed) { avatarAnimSpeed = speed; }

    // Collisions
    float avatarSceneRadius = 0.5f;
    float horseCapsuleExtent = 1.4f;
    float horseCapsuleRadius = 0.35f;
    float horseAvatarCapsuleExtent = 1.1f;
    float horseAvatarCapsuleRadius = 0.25f;
    // Horse <-> Avatar collision
    float horseWalkingDistance = 1.25f;
    float maxLeashLength = 3.5f;
    // Activities box
    Vector3 activitiesBoxExtent = Vector3(1.0f, 0.5f, 1.0f);
    Vector3 activitiesBoxOffset = Vector3(0.0f, 0.0f, 0.0f);
    float turnThreshold = 0.0f;
    // Horse leading (not used by the yard)
    Vector3 avatarInsideStable = Vector3(12.7f, 0.0f, -9.83f);
    Vector3 avatarOutsideStable = Vector3(12.7f, 0.0f, -2.53f);
    Vector3 horseInsideStable = Vector3(12.7f, 0.0f, -8.13f);
    Vector3 horseAtStableDoor = Vector3(12.7f, 0.0f, -6.33f);
    Vector3 horseOutsideStable = Vector3(12.7f, 0.0f, -4.83f);
    // Paddock leading
    Vector3 horseInsidePaddock = Vector3(22.23f, 0.0f, 1.02f);
    Vector3 horseAtPaddockDoor = Vector3(17.23f, 0.0f, 1.02f);
    Vector3 horseOutsidePaddock = Vector3(13.23f, 0.0f, 1.02f);
    // Cameras (only the paddock's is used)
    Vector3 stableCameraPosition = Vector3(17.0f, 11.0f, 0.0f);
    Vector3 stableCameraDirection = Vector3(-1.0f, -1.75f, 0.0f);
    Vector3 mainhouseCameraPosition = Vector3(4.0f, 11.0f, 0.0f);
    Vector3 mainhouseCameraDirection = Vector3(-1.0f, -1.5f, 0.0f);
    Vector3 fieldsCameraPosition;
    Vector3 fieldsCameraDirection;
    Vector3 beachCameraPosition;
    Vector3 beachCameraDirection;
    Vector3 paddockCameraPosition;
    Vector3 paddockCameraDirection;
    Vector3 hosestationCameraPosition;
    Vector3 hosestationCameraDirection;
    // Bridge script boxes (not used)
    Vector3 upperBoxExtent;
    Vector3 upperBoxOffset;
    float upperBoxOrientation = 0.0f;
    Vector3 lowerBoxExtent;
    Vector3 lowerBoxOffset;
    float lowerBoxOrientation = 0.0f;
    // Arrivals back from the riding areas and the town
    Vector3 fieldsAvatarPosition = Vector3(-40.0f, 0.0f, -4.5f);
    float fieldsAvatarAngle = 1.5f;
    Vector3 fieldsHorsePosition = Vector3(-40.0f, 0.0f, -4.0f);
    float fieldsHorseAngle = 1.5f;
    Vector3 woodsAvatarPosition = Vector3(56.6f, 0.0f, 19.7f);
    float woodsAvatarAngle = 2.5f;
    Vector3 woodsHorsePosition = Vector3(56.1f, 0.0f, 19.7f);
    float woodsHorseAngle = 2.5f;
    Vector3 beachAvatarPosition = Vector3(3.8f, 0.0f, -45.0f);
    float beachAvatarAngle = 0.5f;
    Vector3 beachHorsePosition = Vector3(3.8f, 0.0f, -45.2f);
    float beachHorseAngle = 0.5f;
    Vector3 cityAvatarPosition = Vector3(20.58f, 0.12f, 24.79f);
    float cityAvatarAngle = -2.51f;
    Vector3 cityHorsePosition = Vector3(20.58f, 0.12f, 25.79f);
    float cityHorseAngle = -2.51f;

    // Fixed, never serialised.
    Place afterAnimalExamination { Vector3(-3.51f, 0.08f, 3.13f), 3.06f };
    Place afterHorseExamination { Vector3(-2.19f, 0.08f, 3.47f), 0.0f };
    Place afterInpatientTreatment { Vector3(-25.92f, 0.0f, -12.07f), 1.73f };

private:
    void SerializeCollisions(Serializer& serializer);
    void SerializeLeading(Serializer& serializer);
    void SerializeCameras(Serializer& serializer);
    void SerializeBridgeBoxes(Serializer& serializer);
    void SerializeArrivals(Serializer& serializer);

    static inline float avatarAnimSpeed = DefaultAvatarAnimSpeed;
};
