// Keeping the avatar and its horse out of the scene's walls and apart, and
// the leash holding the avatar back from a horse that stands.
#include "Game/Horses/Avatar.h"

#include "Game/Horses/Horse.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/World/Collision/CollisionContact.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <cmath>
#include <vector>

namespace {

// The push-outs are repeated so that a corner's two walls both let go.
constexpr int PushPasses = 3;
// Elements are gathered this far around the shape.
constexpr float GatherShare = 1.5f;

// Triggers and sectors do not push anything out.
bool IsSolid(const TerrainElement* element)
{
    return !element->IsTrigger() && !element->IsSector();
}

// Runs the push-outs over the solid elements near the sphere; move adds a
// contact's push to the shape's centre. True when any contact was found.
template <class Collide, class Move>
bool PushOut(const Sphere& near, Collide collide, Move move)
{
    // Gathered once, before any push. The shape moves during the passes but the list is not
    // renewed, so the query sphere has to be larger than the shape.
    std::vector<TerrainElement*> elements;
    TerrainManager::Instance()->QuerySphere(near, elements);
    std::vector<CollisionContact> contacts;
    bool found = false;
    for (int pass = 0; pass < PushPasses; ++pass) {
        for (const TerrainElement* element : elements) {
            if (!IsSolid(element))
                continue;
            // Emptied for each element, or the pushes of the previous one would be applied again.
            contacts.clear();
            if (!collide(*element, contacts))
                continue;
            found = true;
            // The contacts of one element were all found at the same position, so their pushes add
            // up; the next element is tested against the shape already moved.
            for (const CollisionContact& contact : contacts)
                move(contact);
        }
    }
    return found;
}

// Drops the height: the world's z becomes the second coordinate of the plane.
Vector2 Ground(const Vector3& v)
{
    return Vector2(v.x, v.z);
}

// Follows the same convention as the avatar's headingVector, so heading 0 gives (0, 1).
Vector2 Axis(float heading)
{
    return Vector2(std::sin(heading), std::cos(heading));
}

// Replaces only the translation; the horse's rotation is kept.
void PlaceHorse(Horse& horse, const Vector3& position)
{
    Matrix4 placed = *horse.GetTransform();
    placed.SetTranslation(position.x, position.y, position.z);
    horse.SetTransform(placed);
}

} // namespace

bool Avatar::ResolveSphereCollision(const Sphere& sphere, Vector3* correction)
{
    // Both lambdas hold this copy by reference, so each test sees the pushes made before it, and
    // the correction is simply the difference from the original.
    Sphere moved = sphere;
    const bool found = PushOut(
        Sphere(sphere.centre, sphere.radius * GatherShare),
        [&moved](const TerrainElement& element, std::vector<CollisionContact>& contacts) {
            return element.CollideSphere(moved, contacts);
        },
        [&moved](const CollisionContact& contact) {
            // The vertical part of the push is dropped so that a slanted wall cannot lift the
            // shape: normal (0.6, 0.8, 0) with depth 0.1 moves it 0.06 along x.
            moved.centre += Vector3(contact.normal.x, 0.0f, contact.normal.z) * contact.depth;
        });
    *correction = moved.centre - sphere.centre;
    return found;
}

bool Avatar::ResolveCapsuleCollision(const Capsule2D& capsule, Vector3* correction, float height)
{
    Capsule2D moved = capsule;
    // The query sphere has to reach past both ends of the capsule, so the half length is added
    // whole and only the radius is widened: 1.0 and 0.4 give 1.0 + 0.6 = 1.6.
    const bool found = PushOut(
        Sphere(Vector3(capsule.centre.x, height, capsule.centre.y), capsule.halfLength + GatherShare * capsule.radius),
        [&moved](const TerrainElement& element, std::vector<CollisionContact>& contacts) {
            return element.CollideShape(moved, contacts);
        },
        [&moved](const CollisionContact& contact) { moved.centre += Vector2(contact.normal.x, contact.normal.z); });
    const Vector2 shift = moved.centre - capsule.centre;
    *correction = Vector3(shift.x, 0.0f, shift.y);
    return found;
}

void Avatar::CollideWithScene(float, float radius)
{
    // A ridden horse is swept with its own capsule in CollideWithHorse, and the rider follows it.
    if (IsRiding())
        return;
    const Vector3 move = Position() - previousPosition;
    // Steps shorter than the radius keep a fast move from jumping through a thin wall. A move of
    // 0.5 with radius 0.3 gives floor(0.5 / 0.27) + 1 = 2 steps of 0.25. Without any move there is
    // still one step, which tests the spot itself. The radius must be above zero.
    const int steps = int(std::floor(move.Length() / (SweepStepShare * radius))) + 1;
    for (int i = 1; i <= steps; ++i) {
        const Vector3 point = previousPosition + move * (float(i) / float(steps));
        Vector3 correction;
        if (ResolveSphereCollision(Sphere(point, radius), &correction)) {
            // The first contact ends the sweep, and the rest of the frame's move is given up.
            PlaceAt(point + correction);
            return;
        }
    }
}

void Avatar::CollideWithHorse(float dt, float maxLeashLength, float horseExtent, float horseRadius,
    float pairExtent, float pairRadius, float avatarRadius)
{
    if (horse == nullptr || (mode != LeadingHorse && mode != Riding))
        return;
    if (!horse->IsFollowingPath())
        CollideHorseWithScene(horseExtent, horseRadius);
    if (mode != LeadingHorse)
        return;
    // Read only after the horse has been pushed out of the walls, so the avatar is kept apart from
    // where the horse really ends up.
    const Vector3 horseAt = horse->GetTransform()->GetTranslation();
    const Capsule2D pair(Ground(horseAt), Axis(horse->GetRidingHeading()), pairExtent, pairRadius);
    Vector3 push;
    // Only the avatar gives way here; the horse stays where it is.
    if (pair.IntersectsSphere(Sphere(Position(), avatarRadius), push))
        PlaceAt(Position() + Vector3(push.x, 0.0f, push.z));
    // Comes last because it measures the distance between the final positions.
    HoldOnLeash(dt, maxLeashLength);
}

void Avatar::HoldOnLeash(float dt, float maxLeashLength)
{
    Vector3 away = Position() - horse->GetTransform()->GetTranslation();
    away.y = 0.0f;
    const float distance = away.Length();
    // Distance alone does not block: the avatar must also be facing away from the horse, so
    // turning back towards it frees the walk at once.
    blocked = distance > maxLeashLength && away.Dot(headingVector) > 0.0f;
    if (!blocked)
        return;
    // The avatar is not pulled back; its walk just dies down. At 5 per second a full blend is gone
    // in 0.2 s.
    walkBlend = Clamp(walkBlend - LeashBrakeRate * dt, 0.0f, 1.0f);
    jogBlend = Clamp(jogBlend - LeashBrakeRate * dt, 0.0f, 1.0f);
}

void Avatar::CollideHorseWithScene(float horseExtent, float horseRadius)
{
    const Vector3 from = horse->GetPreviousPosition();
    // The turn is tested first, at the place the horse came from. If it meets a wall, the move is
    // not swept in this pass.
    if (!SweepHorseTurn(from, horseExtent, horseRadius))
        SweepHorseMove(from, horseExtent, horseRadius);
    // The next pass starts its turn sweep from this heading, so it is stored after any correction.
    horseHeading = horse->GetRidingHeading();
    FollowHorse();
}

void Avatar::FollowHorse()
{
    // Goes to the model directly, not through Avatar::SetTransform, which would reset
    // previousPosition and lose the ridden distance from the statistics.
    if (IsRiding())
        model->SetTransform(*horse->GetTransform());
    // The tack, and the rider where the horse knows one, go with the horse.
    horse->FollowRider();
}

bool Avatar::SweepHorseTurn(const Vector3& from, float horseExtent, float horseRadius)
{
    const float to = horse->GetRidingHeading();
    // A turn of 10 degrees gives floor(10 / 3) + 1 = 4 steps of 2.5 degrees, so the ends of the
    // capsule cannot swing across a wall unnoticed.
    const int steps = int(std::floor(std::fabs(AngleDifference(horseHeading, to)) / TurnSweepStep)) + 1;
    for (int i = 1; i <= steps; ++i) {
        const float stepHeading = InterpolateAngle(horseHeading, to, float(i) / float(steps));
        Vector3 correction;
        if (ResolveCapsuleCollision(
                Capsule2D(Ground(from), Axis(stepHeading), horseExtent, horseRadius), &correction, from.y)) {
            PlaceHorse(*horse, horse->GetTransform()->GetTranslation() + correction);
            // The horse keeps the heading at which it met the wall, not the one it was turning to.
            horse->SetRidingHeading(stepHeading);
            return true;
        }
    }
    return false;
}

void Avatar::SweepHorseMove(const Vector3& from, float horseExtent, float horseRadius)
{
    const Vector3 to = horse->GetTransform()->GetTranslation();
    const Vector3 move = to - from;
    // The steps are counted from the ground distance, while each point below still follows the
    // change in height.
    const float distance = Ground(move).Length();
    // A move of 1.0 with radius 0.5 gives floor(1.0 / 0.45) + 1 = 3 steps.
    const int steps = int(std::floor(distance / (SweepStepShare * horseRadius))) + 1;
    const Vector2 axis = Axis(horse->GetRidingHeading());
    for (int i = 1; i <= steps; ++i) {
        const Vector3 point = from + move * (float(i) / float(steps));
        Vector3 correction;
        // The height only places the query for nearby elements; the capsule itself is flat. When
        // no step meets anything, the horse stays where its own movement put it.
        if (ResolveCapsuleCollision(Capsule2D(Ground(point), axis, horseExtent, horseRadius), &correction, point.y)) {
            PlaceHorse(*horse, point + correction);
            return;
        }
    }
}
