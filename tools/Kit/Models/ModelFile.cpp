/*
 * Gathers textures, materials, skeletons, meshes, models and animations as library records linked
 * by raw pointers, then turns them into the bytes of one file. Each adding call appends records to
 * the deques in Storage and enters the top-level ones in a pointer list. Order matters: a mesh
 * names materials by the index returned for them and borrows bone names from its rig, and a model
 * takes finished meshes. Bytes() points the root record at the lists and hands the whole tree to
 * the file builder.
 */
#include "tools/Kit/Models/ModelFile.h"

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewTextures.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Writing/FileBuilder.h"
#include "tools/Kit/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kit {

namespace {

#pragma pack(push, 1)
// Packed to 40 bytes (12 + 4 + 4 + 12 + 8) and handed over as raw memory that VertexType
// describes, so a field added, resized or moved here must change there and in ComponentNames too.
struct StoredVertex
{
    float Position[3];
    uint8_t BoneWeights[4];
    uint8_t BoneIndices[4];
    float Normal[3];
    float TextureCoordinates0[2];
};
#pragma pack(pop)

// The closing empty entry ends the list, since the array is passed on as a bare pointer without a
// count.
const SinewDataTypeMember VertexType[] = {
    { SinewReal32Member, "Position", nullptr, 3, {}, nullptr },
    { SinewNormalUInt8Member, "BoneWeights", nullptr, 4, {}, nullptr },
    { SinewUInt8Member, "BoneIndices", nullptr, 4, {}, nullptr },
    { SinewReal32Member, "Normal", nullptr, 3, {}, nullptr },
    { SinewReal32Member, "TextureCoordinates0", nullptr, 2, {}, nullptr },
    {},
};
const char* const ComponentNames[] = { "Position", "BoneWeights", "BoneIndices", "Normal", "TextureCoordinates0" };

// The two weights as bytes that add up to 255 exactly.
void StoreWeights(const KitVertex& vertex, uint8_t* weights)
{
    // Only the second weight is read and the first takes the remainder, so rounding cannot spoil
    // the sum: 0.5 gives 127.5, rounded to 128, which leaves 127. The weight must lie in 0..1 to
    // fit a byte.
    const int second = int(std::lround(vertex.weights[1] * 255.0f));
    weights[0] = uint8_t(255 - second);
    weights[1] = uint8_t(second);
}

struct CurveDeleter
{
    void operator()(SinewCurve2* curve) const { SinewFreeCurve(curve); }
};

} // namespace

// Every record and array the file's tree points to, kept at a fixed address.
struct ModelFile::Storage
{
    // Deques, because appending to one leaves its elements where they are, while a growing vector
    // would move them and break the pointers between records. An inner vector must not grow once
    // its data() has been stored in a record.
    std::string fromFileName;
    std::deque<std::string> texts;
    std::deque<std::vector<uint8_t>> bytes;
    std::deque<SinewTextureMIPLevel> mipLevels;
    std::deque<SinewTextureImage> images;
    std::deque<SinewTexture> textures;
    std::deque<SinewMaterial> materials;
    std::deque<std::vector<SinewMaterialMap>> maps;
    // Rigs and skeletons are appended together, so skeletons[i] is the one built from rigs[i];
    // AddModel relies on this.
    std::deque<Rig> rigs;
    std::deque<SkeletonWriter> skeletons;
    std::deque<std::vector<StoredVertex>> vertexArrays;
    std::deque<SinewVertexData> vertexDatas;
    std::deque<std::vector<SinewTriMaterialGroup>> groups;
    std::deque<std::vector<int16_t>> indices16;
    std::deque<std::vector<int32_t>> indices32;
    std::deque<SinewTriTopology> topologies;
    std::deque<std::vector<SinewMaterialBinding>> materialBindings;
    std::deque<std::vector<SinewBoneBinding>> boneBindings;
    std::deque<SinewMesh> meshes;
    std::deque<std::vector<SinewModelMeshBinding>> meshBindings;
    std::deque<SinewModel> models;
    std::deque<std::unique_ptr<SinewCurve2, CurveDeleter>> curves;
    std::deque<std::vector<SinewTransformTrack>> tracks;
    std::deque<SinewTrackGroup> trackGroups;
    std::deque<std::vector<SinewTrackGroup*>> trackGroupLists;
    std::deque<SinewAnimation> animations;

    // These lists may move as they grow, so their addresses are taken only in Bytes().
    std::vector<SinewTexture*> textureList;
    std::vector<SinewMaterial*> materialList;
    std::vector<SinewSkeleton*> skeletonList;
    std::vector<SinewVertexData*> vertexDataList;
    std::vector<SinewTriTopology*> topologyList;
    std::vector<SinewMesh*> meshList;
    std::vector<SinewModel*> modelList;
    std::vector<SinewAnimation*> animationList;

    // The pointer lasts as long as the storage. A short string may hold its characters inside the
    // object itself, so the string must never move.
    const char* Keep(const std::string& text)
    {
        texts.push_back(text);
        return texts.back().c_str();
    }
};

ModelFile::ModelFile(const std::string& fromFileName)
    : storage(std::make_unique<Storage>())
{
    storage->fromFileName = fromFileName;
}

// Defined here, where Storage is complete, because unique_ptr cannot delete a type that is only
// declared.
ModelFile::~ModelFile() = default;

int ModelFile::AddMaterial(const std::string& name, SinewTexture* texture)
{
    Storage& s = *storage;
    std::vector<SinewMaterialMap>& maps = s.maps.emplace_back();
    if (texture != nullptr) {
        // The texture hangs under the material's diffuse map, as exporters
        // write it and as the game looks it up.
        SinewMaterial& map = s.materials.emplace_back();
        map.Name = texture->FromFileName;
        map.Texture = texture;
        maps.push_back({ "Diffuse Color", &map });
    }
    SinewMaterial& material = s.materials.emplace_back();
    material.Name = s.Keep(name);
    material.Maps = { int32_t(maps.size()), maps.empty() ? nullptr : maps.data() };
    // Only the material proper is listed. The map record above shares the deque but takes no
    // index, so indices count calls, textured or not.
    s.materialList.push_back(&material);
    return int(s.materialList.size()) - 1;
}

int ModelFile::Material(const std::string& name)
{
    return AddMaterial(name, nullptr);
}

int ModelFile::Material(const std::string& name, const std::string& textureFile)
{
    Storage& s = *storage;
    SinewTexture& texture = s.textures.emplace_back();
    texture.FromFileName = s.Keep(textureFile);
    texture.Encoding = SinewRawTextureEncoding;
    s.textureList.push_back(&texture);
    return AddMaterial(name, &texture);
}

int ModelFile::Material(const std::string& name, const std::string& textureName, const Picture& picture)
{
    return AddMaterial(name, EmbeddedTexture(textureName, picture));
}

SinewTexture* ModelFile::EmbeddedTexture(const std::string& name, const Picture& picture)
{
    Storage& s = *storage;
    const int width = picture.Width();
    const int height = picture.Height();
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba pixel = picture.At(x, y);
            rgba.insert(rgba.end(), { pixel.r, pixel.g, pixel.b, pixel.a });
        }
    }
    // Colour planes through the reversible transform and the bit
    // arithmetic coder, at a quarter of the raw size.
    constexpr uint32_t Flags = 0;
    constexpr int32_t Ratio = 4;
    // The compressed length is known only afterwards, so the buffer starts at the library's upper
    // bound and then shrinks. PixelBytes takes its pointer after that.
    std::vector<uint8_t>& compressed
        = s.bytes.emplace_back(size_t(SinewGetMaximumRippleImageSize(width, height, Flags, Ratio)));
    compressed.resize(
        size_t(SinewRippleCompressTexture(width, height, width * 4, rgba.data(), Flags, Ratio, compressed.data())));
    SinewTextureMIPLevel& level = s.mipLevels.emplace_back();
    level.PixelBytes = { int32_t(compressed.size()), compressed.data() };
    SinewTextureImage& image = s.images.emplace_back();
    image.MIPLevels = { 1, &level };
    SinewTexture& texture = s.textures.emplace_back();
    texture.FromFileName = s.Keep(name);
    texture.Width = width;
    texture.Height = height;
    texture.Encoding = SinewRippleTextureEncoding;
    texture.SubFormat = int32_t(Flags);
    texture.Layout = *SinewGetRipplePixelLayout(false);
    texture.Images = { 1, &image };
    s.textureList.push_back(&texture);
    return &texture;
}

// Go on with the returned reference rather than the rig passed in: AddMesh keeps pointers to the
// rig's bone names, and AddModel recognises a kept rig by its address.
const Rig& ModelFile::AddRig(const Rig& rig)
{
    Storage& s = *storage;
    Rig& kept = s.rigs.emplace_back(rig);
    s.skeletonList.push_back(s.skeletons.emplace_back(kept).Skeleton());
    return kept;
}

SinewMesh* ModelFile::AddMesh(
    const std::string& name, const Geometry& geometry, const std::vector<int>& materials, const Rig& rig)
{
    Storage& s = *storage;
    // The mesh binds only the bones its vertices use, in the rig's order.
    std::vector<int> used;
    // Both bone entries count, whatever their weights, so that slot() below finds every index a
    // vertex holds.
    for (const KitVertex& vertex : geometry.Vertices())
        for (const uint8_t bone : vertex.bones)
            used.push_back(bone);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::vector<SinewBoneBinding>& bindings = s.boneBindings.emplace_back();
    for (const int bone : used) {
        // The name is borrowed from the rig, which must therefore live until the file is written.
        // The box starts inside out so that the first vertex sets both corners; every used bone
        // has at least one vertex.
        SinewBoneBinding binding = { rig.Name(bone).c_str(), { 1e30f, 1e30f, 1e30f }, { -1e30f, -1e30f, -1e30f }, {} };
        const Vector3 origin = rig.WorldPosition(bone);
        for (const KitVertex& vertex : geometry.Vertices()) {
            if (vertex.bones[0] != bone && vertex.bones[1] != bone)
                continue;
            // Bones stand unturned at rest, so subtracting the bone's world position is enough to
            // bring a vertex into the bone's space.
            const Vector3 local = vertex.position - origin;
            for (int i = 0; i < 3; ++i) {
                binding.OBBMin[i] = std::min(binding.OBBMin[i], local[i]);
                binding.OBBMax[i] = std::max(binding.OBBMax[i], local[i]);
            }
        }
        bindings.push_back(binding);
    }
    // Vertices store places in this mesh's binding list, not rig indices: with used = {2, 5, 9},
    // bone 5 becomes 1. The search hits exactly because every bone asked for is in used.
    const auto slot
        = [&used](int bone) { return uint8_t(std::lower_bound(used.begin(), used.end(), bone) - used.begin()); };

    std::vector<StoredVertex>& stored = s.vertexArrays.emplace_back();
    for (const KitVertex& vertex : geometry.Vertices()) {
        // Zeroing leaves the third and fourth bone entries at weight 0, since a vertex has at most
        // two bones.
        StoredVertex out = {};
        for (int i = 0; i < 3; ++i) {
            out.Position[i] = vertex.position[i];
            out.Normal[i] = vertex.normal[i];
        }
        StoreWeights(vertex, out.BoneWeights);
        out.BoneIndices[0] = slot(vertex.bones[0]);
        out.BoneIndices[1] = slot(vertex.bones[1]);
        out.TextureCoordinates0[0] = vertex.u;
        out.TextureCoordinates0[1] = vertex.v;
        stored.push_back(out);
    }
    SinewVertexData& vertexData = s.vertexDatas.emplace_back();
    vertexData.Vertices = { VertexType, int32_t(stored.size()), stored.data() };
    vertexData.VertexComponentNames = { int32_t(std::size(ComponentNames)), const_cast<const char**>(ComponentNames) };

    std::vector<SinewTriMaterialGroup>& groupList = s.groups.emplace_back();
    std::vector<int32_t> all;
    for (int m = 0; m < geometry.MaterialCount(); ++m) {
        const std::vector<uint32_t>& triangles = geometry.TrianglesByMaterial()[size_t(m)];
        if (triangles.empty())
            continue;
        // Material slot, first triangle, triangle count. With 12 triangles in slot 0, none in slot
        // 1 and 4 in slot 2, the groups are {0, 0, 12} and {2, 12, 4}; slots keep their numbers so
        // that they still match the materials argument.
        groupList.push_back({ m, int32_t(all.size() / 3), int32_t(triangles.size() / 3) });
        all.insert(all.end(), triangles.begin(), triangles.end());
    }
    SinewTriTopology& topology = s.topologies.emplace_back();
    topology.Groups = { int32_t(groupList.size()), groupList.data() };
    // The highest index is then 32766, which fits a signed 16-bit integer. Larger meshes take
    // 32-bit indices, and only one of the two arrays is filled.
    if (stored.size() <= 32767) {
        std::vector<int16_t>& small = s.indices16.emplace_back(all.begin(), all.end());
        topology.Indices16 = { int32_t(small.size()), small.data() };
    } else {
        std::vector<int32_t>& large = s.indices32.emplace_back(all);
        topology.Indices = { int32_t(large.size()), large.data() };
    }

    std::vector<SinewMaterialBinding>& materialList = s.materialBindings.emplace_back();
    // Each entry must be an index that a Material() call returned, so materials are added before
    // the meshes that use them.
    for (const int material : materials)
        materialList.push_back({ s.materialList[size_t(material)] });
    SinewMesh& mesh = s.meshes.emplace_back();
    mesh.Name = s.Keep(name);
    mesh.PrimaryVertexData = &vertexData;
    mesh.PrimaryTopology = &topology;
    mesh.MaterialBindings = { int32_t(materialList.size()), materialList.empty() ? nullptr : materialList.data() };
    mesh.BoneBindings = { int32_t(bindings.size()), bindings.data() };
    s.vertexDataList.push_back(&vertexData);
    s.topologyList.push_back(&topology);
    s.meshList.push_back(&mesh);
    return &mesh;
}

// The skeleton is found by the rig's address. A rig that AddRig did not return, even an equal one,
// is copied and gets a skeleton of its own in the file.
void ModelFile::AddModel(const Rig& rig, const std::vector<SinewMesh*>& meshes)
{
    Storage& s = *storage;
    SinewSkeleton* skeleton = nullptr;
    for (size_t i = 0; i < s.rigs.size(); ++i)
        if (&s.rigs[i] == &rig)
            skeleton = s.skeletons[i].Skeleton();
    if (skeleton == nullptr)
        skeleton = s.skeletonList.emplace_back(s.skeletons.emplace_back(s.rigs.emplace_back(rig)).Skeleton());
    std::vector<SinewModelMeshBinding>& bindings = s.meshBindings.emplace_back();
    for (SinewMesh* mesh : meshes)
        bindings.push_back({ mesh });
    SinewModel& model = s.models.emplace_back();
    model.Name = skeleton->Name;
    model.Skeleton = skeleton;
    SinewMakeIdentityTransform(&model.InitialPlacement);
    model.MeshBindings = { int32_t(bindings.size()), bindings.empty() ? nullptr : bindings.data() };
    s.modelList.push_back(&model);
}

// values holds dimension floats for each entry of times: 4 for a turn, 3 for a position.
SinewCurve2 ModelFile::Curve(int dimension, const std::vector<float>& times, const std::vector<float>& values)
{
    // A value that never changes is stored once; a changing one as plain
    // keys played back linearly.
    bool constant = true;
    // Each component is compared with the same one in the first key, not in the key before, so a
    // slow drift still counts as change. For dimension 3, values[4] is held against values[1]. A
    // single key is constant.
    for (size_t i = size_t(dimension); i < values.size(); ++i)
        constant = constant && std::fabs(values[i] - values[i % size_t(dimension)]) < 1e-6f;
    const SinewDataTypeMember* format = SinewCurveDataDaK32fC32fType;
    int32_t degree = 1;
    int32_t knots = int32_t(times.size());
    if (constant) {
        format = dimension == 4 ? SinewCurveDataD4Constant32fType : SinewCurveDataD3Constant32fType;
        degree = 0;
        knots = 1;
    }
    auto* builder = SinewBeginCurve(format, degree, dimension, knots);
    SinewPushCurveKnotArray(builder, constant ? nullptr : times.data());
    SinewPushCurveControlArray(builder, values.data());
    storage->curves.emplace_back(SinewEndCurve(builder));
    // The caller gets a copy of the record; the original stays in storage, which frees it along
    // with the ModelFile.
    return *storage->curves.back();
}

void ModelFile::AddAnimation(const Clip& clip, const Rig& rig, const std::string& trackGroup)
{
    Storage& s = *storage;
    // One identity curve of nine values serves as the scale of every track, since only turns and
    // moves are taken from the clip.
    auto* identityBuilder = SinewBeginCurve(SinewCurveDataDaIdentityType, 0, 9, 0);
    SinewPushCurveKnotArray(identityBuilder, nullptr);
    SinewPushCurveControlArray(identityBuilder, nullptr);
    s.curves.emplace_back(SinewEndCurve(identityBuilder));
    const SinewCurve2 noScale = *s.curves.back();

    std::vector<SinewTransformTrack>& tracks = s.tracks.emplace_back();
    for (const auto& [bone, track] : clip.Tracks()) {
        // A clip that names a bone the rig lacks stops the program here, in the rig's operator[].
        const Vector3 rest = rig.Offset(rig[bone]);
        std::vector<float> turns, moves;
        for (const Clip::Pose& pose : track.poses) {
            turns.insert(turns.end(), { pose.turn.x, pose.turn.y, pose.turn.z, pose.turn.w });
            // A clip's move is relative to rest, while the track holds the whole offset from the
            // parent: a rest height of 0.95 and a move of 0.05 are stored as 1.0.
            const Vector3 at = rest + pose.move;
            moves.insert(moves.end(), { at.x, at.y, at.z });
        }
        tracks.push_back({ s.Keep(bone), 0, Curve(4, track.times, turns), Curve(3, track.times, moves), noScale });
    }
    SinewTrackGroup& group = s.trackGroups.emplace_back();
    group.Name = s.Keep(trackGroup);
    group.TransformTracks = { int32_t(tracks.size()), tracks.data() };
    SinewMakeIdentityTransform(&group.InitialPlacement);
    // The flag promises tracks in name order. They are pushed as clip.Tracks() yields them, so
    // that order has to be by name.
    group.AccumulationFlags = SinewTrackGroupTracksSorted;
    std::vector<SinewTrackGroup*>& groups = s.trackGroupLists.emplace_back(1, &group);
    SinewAnimation& animation = s.animations.emplace_back();
    animation.Name = s.Keep(clip.Name());
    animation.Duration = clip.Seconds();
    animation.TimeStep = 1.0f / 30.0f;
    animation.Oversampling = 1.0f;
    animation.TrackGroups = { 1, groups.data() };
    s.animationList.push_back(&animation);
}

std::string ModelFile::Bytes()
{
    Storage& s = *storage;
    info.FromFileName = s.fromFileName.c_str();
    info.Textures = { int32_t(s.textureList.size()), s.textureList.data() };
    info.Materials = { int32_t(s.materialList.size()), s.materialList.data() };
    info.Skeletons = { int32_t(s.skeletonList.size()), s.skeletonList.data() };
    info.VertexDatas = { int32_t(s.vertexDataList.size()), s.vertexDataList.data() };
    info.TriTopologies = { int32_t(s.topologyList.size()), s.topologyList.data() };
    info.Meshes = { int32_t(s.meshList.size()), s.meshList.data() };
    info.Models = { int32_t(s.modelList.size()), s.modelList.data() };
    info.Animations = { int32_t(s.animationList.size()), s.animationList.data() };

    sinew::FileBuilder builder(8, sinew::FileInfoTypeTag);
    for (int32_t section = 0; section < 8; ++section)
        builder.SetSectionCompression(section, SinewSquash1Compression);
    // Arrays are placed by element type. Both index widths share section 4, as a mesh uses one or
    // the other.
    builder.AssignSection(SinewReal32Type, 1);
    builder.AssignSection(VertexType, 3);
    builder.AssignSection(SinewInt16Type, 4);
    builder.AssignSection(SinewInt32Type, 4);
    builder.AssignSection(SinewUInt8Type, 5);
    std::string bytes;
    sinew::BuiltFile built = {};
    // End runs only after the tree was written, and bytes stays empty if either step fails. The
    // library allocated the result, so it is copied out and given back through the library's own
    // Free.
    if (builder.WriteRootTree(SinewFileInfoType, &info) && builder.End(&built)) {
        bytes.assign(reinterpret_cast<const char*>(built.Bytes), built.Size);
        sinew::Free(built.Bytes);
    }
    return bytes;
}

} // namespace Kit
