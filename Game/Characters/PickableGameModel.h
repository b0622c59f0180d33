// PickableGameModel: a game model the mouse can point at: it tells which body
// part of an animal or horse lies under a screen point, and where exactly
// the point meets the surface. Picking tests the skinned vertices of the
// pose last sampled, so the bone matrices are brought up to date first.
//
// Contract:
// - Each mesh material is given a body part once, when the model is made:
//   a mesh whose name holds a body-part name gives that part to all its
//   materials; otherwise each material's own name decides.
// - Names are searched for the body-part names in code order, ignoring
//   case; "RabbitEars" counts as "Rabbit", so a rabbit's ears are not
//   mistaken for "Ears".
// - The meshes are tried in entry order and the first one the ray meets
//   answers, even when a later one lies in front of it.
// - A screen point over no mesh, or over a part of a mesh that has no
//   material of its own (a mesh that is not one of the model file's, a
//   triangle group past the mesh's materials), is BodyPart::Unknown.
// - The meshes' bounds are widened when the model is made (sphere 1.5
//   times, box a cube 1.5 times the farthest corner about the origin), so
//   that an animated pose stays inside them.
// - Main thread only.
#pragma once

#include "Game/Characters/BodyPart.h"
#include "Game/Characters/GameModel.h"
#include "Library/World/Collision/CollisionMesh.h"

#include <vector>

class String;
class Vector2;

class PickableGameModel : public GameModel
{
public:
    // The player's-language names are the texts BodyPartTextBase + code.
    static constexpr int BodyPartTextBase = 110020;
    // How far a picking ray reaches into the scene.
    static constexpr float PickLength = 100.0f;
    // The screen distance, in pixels, of the four extra rays that smooth a
    // picked surface point.
    static constexpr float SurfaceSpread = 5.0f;

    explicit PickableGameModel(Anim::SinewModel* owned);

    const char* GetClassName() const override { return "PickableGameModel"; }

    BodyPart PickBodyPart(float x, float y);
    // Outputs untouched when no mesh lies under the point.
    void PickSurface(const Vector2& point, Vector3* outPosition, Vector3* outNormal);

    static BodyPart GetBodyPartCode(const char* name);
    // Exactly as named (letter case included); Unknown for any other text,
    // "Unknown" itself included.
    static BodyPart FindBodyPart(const String& name);
    static void GetBodyPartText(String* out, BodyPart part);

    void BuildBodyPartTables();

private:
    void WidenMeshBounds();
    // The mesh entry under the point and its hit primitive group, with
    // pickMesh left bound to that entry; -1 when none.
    int FindMeshUnder(const Vector2& point, int& group);
    BodyPart BodyPartOf(int entry, int group) const;

    CollisionMesh pickMesh;
    std::vector<int> batchStart; // per mesh entry: its first batch
    std::vector<BodyPart> batchBodyPart; // per batch
};
