/*
 * Answers which body part, or which surface point, lies under a screen position. The constructor
 * lays out two tables, a first batch for every mesh entry and a body part for every batch;
 * FindMeshUnder then gives an entry and a triangle group, and BodyPartOf looks the pair up. A
 * successful FindMeshUnder leaves pickMesh bound to the mesh it found, so its callers clear it
 * when they are done.
 */
#include "Game/Characters/PickableGameModel.h"

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/SinewMaterial.h"
#include "Library/Graphics/Sinew/SinewMesh.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <iterator>

namespace {

// The names of the parts, in code order: the order names are searched in.
constexpr const char* BodyPartNames[] = { "FrontLegs", "Whiskers", "RearLegs", "Abdomen", "Wings", "Mouth", "Chest",
    "Tail", "Rear", "Nose", "Neck", "Head", "Eyes", "Ears", "Back" };
// A name's place in the list is its code. RearLegs has to stay ahead of Rear, or the search would
// answer Rear for rear legs.
static_assert(std::size(BodyPartNames) == size_t(BodyPart::Unknown), "one name per named body part");

} // namespace

PickableGameModel::PickableGameModel(Anim::SinewModel* owned)
    : GameModel(owned)
{
    WidenMeshBounds();
    BuildBodyPartTables();
}

void PickableGameModel::WidenMeshBounds()
{
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        Mesh* mesh = model->GetMesh(i);
        if (mesh == nullptr)
            continue;
        mesh->UpdateBounds();
        const Sphere sphere(mesh->GetSphere().centre, mesh->GetSphere().radius * 1.5f);
        // Corners (-1, 0, -2) and (1, 2, 2) lie 2.24 and 3 from the origin, so the cube reaches
        // 4.5 each way.
        const float reach = 1.5f * std::max(mesh->GetBounds().min.Length(), mesh->GetBounds().max.Length());
        mesh->SetBounds(AABB(Vector3(-reach, -reach, -reach), Vector3(reach, reach, reach)), sphere);
    }
}

void PickableGameModel::BuildBodyPartTables()
{
    batchStart.clear();
    batchBodyPart.clear();
    // Every entry gets a row, those that are not the file's meshes one
    // without batches, so that a row is found by the entry's own index.
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        // Three entries with 2 materials, no Sinew mesh and 3 materials start at 0, 2 and 2: an
        // empty row starts where the next one does.
        batchStart.push_back(int(batchBodyPart.size()));
        const Anim::SinewMesh* mesh = model->GetSinewMesh(i);
        if (mesh == nullptr)
            continue;
        const Anim::SinewMeshTemplate* meshTemplate = mesh->GetTemplate();
        const BodyPart meshPart = GetBodyPartCode(meshTemplate->GetName());
        for (int j = 0; j < meshTemplate->GetMaterialCount(); ++j)
            batchBodyPart.push_back(
                meshPart != BodyPart::Unknown ? meshPart : GetBodyPartCode(meshTemplate->GetMaterial(j)->GetName()));
    }
}

BodyPart PickableGameModel::GetBodyPartCode(const char* name)
{
    String searched(name);
    searched.ReplaceNoCase("RabbitEars", "Rabbit", 0, false);
    for (size_t code = 0; code < std::size(BodyPartNames); ++code)
        if (searched.FindNoCase(BodyPartNames[code]) >= 0)
            return BodyPart(code);
    return BodyPart::Unknown;
}

BodyPart PickableGameModel::FindBodyPart(const String& name)
{
    for (size_t code = 0; code < std::size(BodyPartNames); ++code)
        if (name == BodyPartNames[code])
            return BodyPart(code);
    return BodyPart::Unknown;
}

// Code 11, Head, reads text 110031.
void PickableGameModel::GetBodyPartText(String* out, BodyPart part)
{
    *out = TextManager::Instance()->GetText(BodyPartTextBase + int(part));
}

int PickableGameModel::FindMeshUnder(const Vector2& point, int& group)
{
    UpdateBoneMatrices();
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        Mesh* mesh = model->GetMesh(i);
        if (mesh == nullptr)
            continue;
        pickMesh.SetMesh(mesh, *model->GetTransform());
        if (pickMesh.PickScreen(point, PickLength) && pickMesh.GetNearestHitGroup(group))
            return i;
        pickMesh.Clear();
    }
    return -1;
}

BodyPart PickableGameModel::BodyPartOf(int entry, int group) const
{
    // A negative entry turns into a huge row, which the same test refuses.
    const size_t row = size_t(entry);
    if (row >= batchStart.size())
        return BodyPart::Unknown;
    // A row ends where the next begins, the last one at the end of the table. With starts 0, 2, 2
    // and five batches, entry 0 and group 2 give batch 2, which is not below the end 2, so the
    // part of another mesh is not answered by mistake.
    const int end = row + 1 < batchStart.size() ? batchStart[row + 1] : int(batchBodyPart.size());
    const int batch = batchStart[row] + group;
    return group >= 0 && batch < end ? batchBodyPart[size_t(batch)] : BodyPart::Unknown;
}

BodyPart PickableGameModel::PickBodyPart(float x, float y)
{
    int group = 0;
    const int entry = FindMeshUnder(Vector2(x, y), group);
    if (entry < 0)
        return BodyPart::Unknown;
    pickMesh.Clear();
    return BodyPartOf(entry, group);
}

void PickableGameModel::PickSurface(const Vector2& point, Vector3* outPosition, Vector3* outNormal)
{
    int group = 0;
    if (FindMeshUnder(point, group) < 0)
        return;
    // The extra rays test only the mesh already found, and those that miss it are left out of the
    // average.
    const Vector2 rays[] = { point - Vector2(SurfaceSpread, 0.0f), point + Vector2(SurfaceSpread, 0.0f),
        point - Vector2(0.0f, SurfaceSpread), point + Vector2(0.0f, SurfaceSpread), point };
    int count = 0;
    Vector3 positionSum;
    Vector3 normalSum;
    for (const Vector2& ray : rays) {
        if (!pickMesh.PickScreen(ray, PickLength))
            continue;
        Vector3 position;
        Vector3 normal;
        pickMesh.GetNearestHitPoint(position);
        pickMesh.GetNearestHitNormal(normal);
        positionSum += position;
        normalSum += normal;
        ++count;
    }
    pickMesh.Clear();
    // The centre ray met the mesh a moment ago, so count is at least 1.
    positionSum /= float(count);
    normalSum /= float(count);
    // Averaging unlike normals shortens them, so the length is put back to 1.
    normalSum.Normalize();
    // The sums are in the model's own space. The position takes the whole transform, the normal
    // only the rotation, since a direction must not be shifted.
    model->GetTransform()->TransformPoint(*outPosition, positionSum);
    *outNormal = model->GetTransform()->GetRotation().Transform(normalSum);
}
