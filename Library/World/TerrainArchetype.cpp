/*
 * Turns a model file into the data that the elements and sectors of one kind draw on. ResolvePaths
 * fills the two paths, Load uses them up and reads the skeleton's attributes into flags, meshes,
 * distances, shapes and ground values, and ApplyTo and ApplySectorValues hand these on. The read
 * steps need the model template, which goes with the loaded file, so Load runs them before it
 * decides whether file and template stay. A template that stays serves CreateAnimationSampler.
 */
#include "Library/World/TerrainArchetype.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/World/Collision/CollisionPrimitiveBox.h"
#include "Library/World/Collision/CollisionPrimitiveSphere.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainSector.h"

#include <algorithm>
#include <cstring>

namespace {

// The first of the candidates that exists, or an empty text.
String FirstExisting(std::initializer_list<String> candidates)
{
    for (const String& candidate : candidates) {
        if (FileSystem::Instance()->Exists(candidate.CStr()))
            return candidate;
    }
    return String();
}

// The rest pose of a bone raised by height: a shape bone marks the bottom
// centre of its shape.
Matrix4 RaisedRestPose(const Anim::SinewSkeleton& skeleton, int bone, float height)
{
    Matrix4 pose;
    skeleton.GetRestPoseMatrix(bone, pose);
    // Elements 12 to 14 hold the translation, so the lift runs along the model's y axis even when
    // the bone itself is rotated.
    pose.SetTranslation(pose.m[12], pose.m[13] + height, pose.m[14]);
    return pose;
}

// The collision shape a "COL_" bone stands for, or null for a name no shape
// has.
std::unique_ptr<CollisionPrimitive> MakePrimitive(const Anim::SinewSkeleton& skeleton, int bone)
{
    const char* boneName = skeleton.GetBoneName(bone);
    // A missing attribute counts as 1, so a box bone without any gets half extents of 0.5.
    const auto attribute = [&](const char* name) { return skeleton.FindBoneAttributeFloat(bone, name, 1.0f); };
    // Only the start of the name is compared, so numbered bones such as "COL_Sphere02" match as
    // well. The sphere takes the bone's position as it is, without the lift the other shapes get.
    if (std::strncmp(boneName, "COL_Sphere", 10) == 0) {
        Matrix4 pose;
        skeleton.GetRestPoseMatrix(bone, pose);
        return std::make_unique<CollisionPrimitiveSphere>(pose.GetTranslation(), attribute("RADIUS") * 0.5f);
    }
    if (std::strncmp(boneName, "COL_Box", 7) == 0) {
        // WIDTH 4, HEIGHT 2 and LENGTH 6 give half extents (2, 1, 3), and the box is raised by 1
        // so that its bottom rests on the bone.
        const Vector3 half(attribute("WIDTH") * 0.5f, attribute("HEIGHT") * 0.5f, attribute("LENGTH") * 0.5f);
        return std::make_unique<CollisionPrimitiveBox>(RaisedRestPose(skeleton, bone, half.y), half);
    }
    if (std::strncmp(boneName, "COL_Cylinder", 12) == 0) {
        // The box standing in for the cylinder is as wide as twice RADIUS,
        // not twice the radius RADIUS x 0.5 gives: the levels were made so.
        const float radius = attribute("RADIUS") * 0.5f;
        const float half = attribute("HEIGHT") * 0.5f;
        // With RADIUS 3, radius is 1.5 and the half extent in x and z is 3, so the box is 6 wide.
        return std::make_unique<CollisionPrimitiveBox>(
            RaisedRestPose(skeleton, bone, half), Vector3(2.0f * radius, half, 2.0f * radius));
    }
    return nullptr;
}

} // namespace

TerrainArchetype::TerrainArchetype(const char* name, int id)
    : name(name)
    , id(id)
{
}

TerrainArchetype::~TerrainArchetype()
{
    // Either file may be null: Load drops the model file itself when there is no animation file,
    // and an archetype that was not loaded holds neither.
    Anim::Sinew* scene = Anim::Sinew::Instance();
    for (Anim::SinewFile* file : { modelFile, animationFile }) {
        if (file != nullptr)
            scene->UnloadFile(file);
    }
}

String TerrainArchetype::FindModelFile(const char* modelName, const char* terrainFolder)
{
    const Anim::Sinew* scene = Anim::Sinew::Instance();
    const String common = String::FromFormat("<CP>\\models\\%s.sn2", modelName);
    const String level = String::FromFormat("%s\\%s.sn2", terrainFolder, modelName);
    // Both project folder paths are tried before both plain ones, so a level's model in the
    // project folder wins over a common model outside it.
    return FirstExisting(
        { scene->ResolveProjectPath(common.CStr()), scene->ResolveProjectPath(level.CStr()), common, level });
}

bool TerrainArchetype::ResolvePaths(const char* terrainFolder)
{
    const Anim::Sinew* scene = Anim::Sinew::Instance();
    modelPath = FindModelFile(name.CStr(), terrainFolder);
    // On failure loadState stays as it was. A missing animation file, by contrast, is no failure:
    // it leaves animationPath empty, which Load takes as not animated.
    if (modelPath.Length() == 0)
        return false;
    const String animations = String::FromFormat("<CP>\\animations\\%s.sn2", name.CStr());
    const String suffixed = String::FromFormat("<CP>\\animations\\%s_Animation.sn2", name.CStr());
    // The order differs from FindModelFile: both places are tried for the plain name first, so a
    // plain file outside the project folder wins over a suffixed one inside it.
    animationPath = FirstExisting({ scene->ResolveProjectPath(animations.CStr()), animations,
        scene->ResolveProjectPath(suffixed.CStr()), suffixed });
    loadState = Resolved;
    return true;
}

void TerrainArchetype::Load(bool preload)
{
    FileSystem* files = FileSystem::Instance();
    Anim::Sinew* scene = Anim::Sinew::Instance();
    const bool hasAnimation = animationPath.Length() > 0;
    if (preload) {
        files->Preload(modelPath.CStr(), "rb");
        if (hasAnimation)
            files->Preload(animationPath.CStr(), "rb");
    }
    Debug::Print("Loading archetype '%s'...\n", name.CStr());
    modelFile = scene->LoadFile(modelPath.CStr(), 0, false);
    if (hasAnimation)
        animationFile = scene->LoadFile(animationPath.CStr(), 0, true);
    // The paths serve one load; from here on GetModelPath and GetAnimationPath answer empty texts.
    modelPath.Clear();
    animationPath.Clear();

    // The template is looked up by the archetype's name, not by its path. If none has that name,
    // the read steps are skipped and the archetype still becomes Loaded, with no meshes or shapes.
    modelTemplate = scene->FindModelTemplate(name.CStr());
    groundType1 = 0;
    groundType2 = 0;
    if (modelTemplate != nullptr) {
        const Anim::SinewSkeleton& skeleton = *modelTemplate->GetSkeleton();
        ReadRenderFlags(skeleton);
        ReadLodMeshes(skeleton);
        ReadLodDistances(skeleton);
        ReadPrimitives(skeleton);
        ReadGroundValues(skeleton);
        // Entry 0 has no mesh and entry i uses mesh i - 1, so n meshes serve n + 1 distances. With
        // two meshes, "0,50,200,1000" is cut from 4 entries to 3, which keeps ApplyTo's index in
        // range.
        if (!lodMeshes.empty())
            lodDistanceCount = std::min(lodDistanceCount, GetLodMeshCount() + 1);
        // IsAnimated and CreateAnimationSampler go by this pointer alone. It is cleared after the
        // read steps because the skeleton is reached through it.
        if (modelTemplate->GetAnimationCount() == 0)
            modelTemplate = nullptr;
    }
    if (animationFile == nullptr) {
        // The LOD meshes are copies: without animations to play nothing of
        // the model file is needed, and the template goes with its file.
        scene->UnloadFile(modelFile);
        modelFile = nullptr;
        modelTemplate = nullptr;
    }
    loadState = Loaded;
}

void TerrainArchetype::ReadRenderFlags(const Anim::SinewSkeleton& skeleton)
{
    shader = skeleton.FindBoneAttributeInt(0, "SHADER", LitTextureShader);
    water = shader == WaterShader;
    transparent = skeleton.FindBoneAttributeInt(0, "TRANSPARENT", 0) != 0;
    backfaceCulling = skeleton.FindBoneAttributeInt(0, "BACKFACECULLING", 1) != 0;
    stamp = skeleton.FindBoneAttributeInt(0, "ISSTAMP", 0) != 0;
    // Scroll speeds are read for water alone; other shaders keep the defaults from the header.
    if (water) {
        scroll1
            = Vector2(skeleton.FindBoneAttributeFloat(0, "U1", 0.1f), skeleton.FindBoneAttributeFloat(0, "V1", 0.0f));
        scroll2
            = Vector2(skeleton.FindBoneAttributeFloat(0, "U2", 0.01f), skeleton.FindBoneAttributeFloat(0, "V2", 0.04f));
    }
}

int TerrainArchetype::FindLodBone(const Anim::SinewSkeleton& skeleton, int digit)
{
    for (int bone = 0; bone < skeleton.GetBoneCount(); ++bone) {
        const char* boneName = skeleton.GetBoneName(bone);
        const size_t length = std::strlen(boneName);
        // "TreeL0" and "treel0" both match digit 0, but "TreeL10" matches no digit, as its last
        // two characters are "10". The digit must be 0 to 9, which MaxLodMeshes ensures.
        if (length >= 2 && String::ToUpper(boneName[length - 2]) == 'L' && boneName[length - 1] == '0' + digit)
            return bone;
    }
    return -1;
}

void TerrainArchetype::ReadLodMeshes(const Anim::SinewSkeleton& skeleton)
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    for (int lod = 0; lod < MaxLodMeshes; ++lod) {
        const int bone = FindLodBone(skeleton, lod);
        Anim::SinewMeshTemplate* meshTemplate
            = bone >= 0 ? scene->FindMeshTemplate(skeleton.GetBoneName(bone)) : nullptr;
        // The first gap ends the list: with "L0" and "L2" but no "L1", one mesh is kept. This way
        // a mesh's index equals its bone's digit.
        if (meshTemplate == nullptr)
            return;
        if (lod == 0)
            lodBone = bone;
        auto mesh = std::unique_ptr<Mesh>(meshTemplate->CreateStaticMesh(true, true, true));
        mesh->SetVisible(true);
        if (mesh->GetVertexBuffer() != nullptr && mesh->GetVertexBuffer()->GetVertexCount() > 0) {
            // The mesh's vertices stand in its bone's space; its bounds are
            // wanted in the model's.
            mesh->UpdateBounds();
            Vector3 corners[8];
            mesh->GetBounds().GetCorners(corners);
            Matrix4 pose;
            skeleton.GetRestPoseMatrix(bone, pose);
            AABB box;
            float points[8 * 3];
            for (int i = 0; i < 8; ++i) {
                Vector3 placed;
                pose.TransformPoint(placed, corners[i]);
                // The box is built anew around the eight placed corners, since a rotated box no
                // longer lies along the axes; it can be larger than the mesh needs.
                box.Extend(placed);
                points[i * 3] = placed.x;
                points[i * 3 + 1] = placed.y;
                points[i * 3 + 2] = placed.z;
            }
            Sphere enclosing;
            Sphere::FromPoints(points, 8, enclosing);
            mesh->SetBounds(box, enclosing);
            meshBounds.Extend(box);
        }
        // A mesh without vertices is added too, without bounds, so that later indices still match
        // their digits.
        lodMeshes.push_back(std::move(mesh));
    }
}

void TerrainArchetype::ReadLodDistances(const Anim::SinewSkeleton& skeleton)
{
    // Without the attribute there are two entries: nothing at 0 and the first mesh at 1000.
    StringTokenizer pieces(skeleton.FindBoneAttributeString(0, "LOD", "0,1000"), ",");
    lodDistanceCount = pieces.GetCount();
    lodDistances.clear();
    for (int i = 0; i < lodDistanceCount; ++i)
        lodDistances.push_back(pieces.NextFloat());
}

void TerrainArchetype::ReadPrimitives(const Anim::SinewSkeleton& skeleton)
{
    primitives.clear();
    for (int bone = 0; bone < skeleton.GetBoneCount(); ++bone) {
        if (std::strncmp(skeleton.GetBoneName(bone), "COL_", 4) != 0)
            continue;
        // A "COL_" bone of unknown shape is skipped, so shape indices count the shapes made, not
        // the bones.
        if (std::unique_ptr<CollisionPrimitive> primitive = MakePrimitive(skeleton, bone))
            primitives.push_back(std::move(primitive));
    }
}

void TerrainArchetype::ReadGroundValues(const Anim::SinewSkeleton& skeleton)
{
    groundType1 = skeleton.FindBoneAttributeInt(0, "GROUNDTYPE1", 0);
    groundType2 = skeleton.FindBoneAttributeInt(0, "GROUNDTYPE2", 0);
    // These defaults equal the members' initial values, so a model without the attributes changes
    // nothing here.
    waterLevel = skeleton.FindBoneAttributeFloat(0, "WATERLEVEL", -1000.0f);
    animationType = skeleton.FindBoneAttributeInt(0, "ANIMTYPE", 1);
    walkable = skeleton.FindBoneAttributeInt(0, "ISWALKABLE", 1) != 0;
}

CollisionPrimitive* TerrainArchetype::GetPrimitive(int index, const Matrix4& world, const Vector3& scale) const
{
    if (index < 0 || index >= GetPrimitiveCount())
        return nullptr;
    CollisionPrimitive* primitive = primitives[size_t(index)].get();
    // This moves the one shared shape, although the method is const. Finish with the result before
    // asking for the same index for another element, or the shape will stand in the wrong place.
    primitive->SetTransform(world, scale);
    return primitive;
}

Anim::SinewAnimationSampler* TerrainArchetype::CreateAnimationSampler() const
{
    return modelTemplate != nullptr ? modelTemplate->CreateSampler() : nullptr;
}

void TerrainArchetype::ApplyTo(TerrainElement& element) const
{
    element.transparent = transparent;
    element.animationType = animationType;
    // Without meshes no entries are added; the distance count was not cut in that case, so it must
    // not be used to index meshes.
    if (!lodMeshes.empty()) {
        if (element.GetLodOverride().Length() > 0) {
            StringTokenizer pieces(element.GetLodOverride().CStr(), ",");
            for (int i = 0, count = pieces.GetCount(); i < count; ++i) {
                const float distance = pieces.NextFloat();
                // With one mesh, the override "0,30,80" gives nothing at 0 and mesh 0 at 30, and
                // the entry at 80 is dropped.
                Mesh* mesh = i > 0 && i <= GetLodMeshCount() ? GetLodMesh(i - 1) : nullptr;
                // Entry 0 shows nothing; a later one without its mesh is left out.
                if (i == 0 || mesh != nullptr)
                    element.AddLod(distance, mesh);
            }
        } else {
            for (int i = 0; i < lodDistanceCount; ++i)
                element.AddLod(lodDistances[size_t(i)], i == 0 ? nullptr : GetLodMesh(i - 1));
        }
    }
    // Any sampler the element had is replaced, by null when the archetype is not animated.
    element.animationSampler.reset(CreateAnimationSampler());
}

void TerrainArchetype::ApplySectorValues(TerrainSector& sector) const
{
    // Zero means not set, so the first archetype with a nonzero type decides it. Water level and
    // walkability are overwritten on each call, so there the last archetype applied decides.
    if (sector.groundType1 == 0)
        sector.groundType1 = groundType1;
    if (sector.groundType2 == 0)
        sector.groundType2 = groundType2;
    sector.waterLevel = waterLevel;
    sector.walkable = walkable;
}
