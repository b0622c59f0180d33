// A small but complete model in memory, built the way an exporter would: a
// three-bone skeleton, a mesh skinned to it, a material tree and a raw
// texture, all reachable from one file info. Tests write it with the
// library's builder; the seed tool and the benchmark use it too.
#pragma once

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Writing/FileBuilder.h"
#include "tests/ModelFile/Support/WrittenTree.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace sample {

#pragma pack(push, 1)
// Packed to one byte, so the fields sit at 0, 12, 16, 20 and 32 and a vertex takes 36 bytes. The
// builder reads this memory by kVertexType, so a change here needs the same change there.
struct Vertex
{
    float Position[3];
    uint8_t BoneWeights[4];
    uint8_t BoneIndices[4];
    float Normal[3];
    uint16_t TextureCoordinates[2];
};
#pragma pack(pop)

// Describes Vertex field by field in memory order; the empty entry ends the list. Write also uses
// this array to send the vertices to their own section.
inline const SinewDataTypeMember kVertexType[] = {
    { SinewReal32Member, "Position", nullptr, 3, { 0, 0, 0 }, nullptr },
    { SinewNormalUInt8Member, "BoneWeights", nullptr, 4, { 0, 0, 0 }, nullptr },
    { SinewUInt8Member, "BoneIndices", nullptr, 4, { 0, 0, 0 }, nullptr },
    { SinewReal32Member, "Normal", nullptr, 3, { 0, 0, 0 }, nullptr },
    { SinewNormalUInt16Member, "TextureCoordinates", nullptr, 2, { 0, 0, 0 }, nullptr },
    {},
};

// The members point at one another, with info as the root, so the object must stay where it was
// built and outlive whatever reads through info.
struct Model
{
    std::vector<Vertex> vertices;
    std::vector<int16_t> indices;
    const char* componentNames[5] = { "Position", "BoneWeights", "BoneIndices", "Normal", "TextureCoordinates" };
    SinewVertexData vertexData = {};
    SinewTriMaterialGroup group = {};
    SinewTriTopology topology = {};
    SinewBone bones[3] = {};
    SinewSkeleton skeleton = {};
    SinewBoneBinding boneBindings[3] = {};
    uint8_t pixels[16] = {};
    SinewTextureMIPLevel mipLevel = {};
    SinewTextureImage image = {};
    SinewTexture texture = {};
    SinewMaterial textureMaterial = {};
    SinewMaterialMap surfaceMaps[2] = {};
    SinewMaterial surface = {};
    SinewMaterialBinding materialBinding = {};
    SinewMesh mesh = {};
    SinewModelMeshBinding meshBinding = {};
    SinewModel model = {};
    SinewArtToolInfo artTool = {};
    SinewExporterInfo exporter = {};
    SinewTexture* textures[1] = {};
    SinewMaterial* materials[2] = {};
    SinewSkeleton* skeletons[1] = {};
    SinewVertexData* vertexDatas[1] = {};
    SinewTriTopology* topologies[1] = {};
    SinewMesh* meshes[1] = {};
    SinewModel* models[1] = {};
    SinewFileInfo info = {};

    // Fills the leaves first and the file info last. The count must not be negative, and up to
    // 32768 vertices fit the 16-bit signed indices.
    explicit Model(int32_t vertexCount = 24)
    {
        vertices.resize(size_t(vertexCount));
        for (int32_t v = 0; v < vertexCount; ++v) {
            Vertex& vertex = vertices[size_t(v)];
            // The weights 200 and 55 add up to 255, the full range of a byte. The first bone slot,
            // v % 3, stays within the three bones.
            vertex = Vertex { { float(v), float(v % 7), -float(v) }, { 200, 55, 0, 0 }, { uint8_t(v % 3), 0, 0, 0 },
                { 0, 1, 0 }, { uint16_t(v * 3), uint16_t(v * 5) } };
        }
        // Consecutive vertices form separate triangles and a remainder is left out: 24 vertices
        // give 8 triangles, 400 give 133 with vertex 399 unused.
        for (int32_t t = 0; t + 2 < vertexCount; t += 3)
            for (int32_t corner = 0; corner < 3; ++corner)
                indices.push_back(int16_t(t + corner));
        // The addresses of the vertices and indices are taken once both vectors have their final
        // size, since growing them later could move the storage.
        vertexData.Vertices = { kVertexType, vertexCount, vertices.data() };
        vertexData.VertexComponentNames = { 5, componentNames };
        group = { 0, 0, int32_t(indices.size() / 3) };
        topology.Groups = { 1, &group };
        topology.Indices16 = { int32_t(indices.size()), indices.data() };

        // The array is local, but the bones and bindings keep pointers to the literals, which last
        // for the whole program.
        const char* boneNames[3] = { "root", "spine", "head" };
        for (int32_t b = 0; b < 3; ++b) {
            SinewBone& bone = bones[b];
            bone.Name = boneNames[b];
            // Gives -1 for the root, then 0 and 1, so each parent stands before its child.
            bone.ParentIndex = b - 1;
            bone.Transform
                = { SinewHasPosition, { 0, float(b), 0 }, { 0, 0, 0, 1 }, { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
            // Steps of 5 reach 0, 5, 10 and 15, the diagonal of the 4x4 matrix.
            for (int32_t i = 0; i < 4; ++i)
                bone.InverseWorldTransform[i * 5] = 1;
            bone.InverseWorldTransform[13] = -float(b);
            bone.LODError = 0.5f * float(b);
            // The binding carries the same name as its bone, which is what ties the mesh to the
            // skeleton here.
            boneBindings[b] = { boneNames[b], { -1, -1, -1 }, { 1, 1, 1 }, { 0, nullptr } };
        }
        skeleton = { "skeleton", { 3, bones }, 1 };

        // Bytes 0, 16, 32 up to 240, all different, so a shifted or swapped pixel byte shows up in
        // a comparison.
        for (int32_t i = 0; i < 16; ++i)
            pixels[i] = uint8_t(i * 16);
        // Two pixels of 4 bytes make a row of 8 bytes, and two rows make the 16 bytes.
        mipLevel = { 8, { 16, pixels } };
        image.MIPLevels = { 1, &mipLevel };
        texture.FromFileName = "fur.tga";
        texture.Width = texture.Height = 2;
        texture.Encoding = 1;
        texture.Layout = { 4, { 16, 8, 0, 24 }, { 8, 8, 8, 8 } };
        texture.Images = { 1, &image };
        textureMaterial = { "fur", { 0, nullptr }, &texture, {} };
        // A map without a material comes first, so that writing, comparing and texture lookup all
        // meet a null reference before the useful entry.
        surfaceMaps[0] = { "Bump", nullptr };
        surfaceMaps[1] = { "Diffuse Color", &textureMaterial };
        // The coat has no texture of its own; the texture is reached through its second map.
        surface = { "coat", { 2, surfaceMaps }, nullptr, {} };
        materialBinding.Material = &surface;

        mesh.Name = "body";
        mesh.PrimaryVertexData = &vertexData;
        mesh.PrimaryTopology = &topology;
        mesh.MaterialBindings = { 1, &materialBinding };
        mesh.BoneBindings = { 3, boneBindings };
        meshBinding.Mesh = &mesh;
        model.Name = "Dog";
        model.Skeleton = &skeleton;
        // Three different coordinates, so that a test can tell the axes apart in the placement
        // matrix.
        model.InitialPlacement
            = { SinewHasPosition, { 1, 2, 3 }, { 0, 0, 0, 1 }, { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
        model.MeshBindings = { 1, &meshBinding };

        artTool = { "Modeller", 7, 1, 100, { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, {} };
        exporter = { "Exporter", 2, 7, 0, 42, {} };
        // The lists name objects that the model also reaches through its own pointers. A file must
        // therefore keep them shared; the writer tests compare addresses and rely on the coat
        // being material 0 and the fur material 1.
        textures[0] = &texture;
        materials[0] = &surface;
        materials[1] = &textureMaterial;
        skeletons[0] = &skeleton;
        vertexDatas[0] = &vertexData;
        topologies[0] = &topology;
        meshes[0] = &mesh;
        models[0] = &model;
        info.ArtToolInfo = &artTool;
        info.ExporterInfo = &exporter;
        info.FromFileName = "dog.scene";
        info.Textures = { 1, textures };
        info.Materials = { 2, materials };
        info.Skeletons = { 1, skeletons };
        info.VertexDatas = { 1, vertexDatas };
        info.TriTopologies = { 1, topologies };
        info.Meshes = { 1, meshes };
        info.Models = { 1, models };
    }

    // A copy's pointers would still lead into the object it was copied from.
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The model as a file of the eight standard sections, vertices, indices
    // and texture each in their own, every section stored with the
    // compression given.
    std::vector<uint8_t> Write(SinewCompression compression = SinewNoCompression) const
    {
        sinew::FileBuilder builder(8, sinew::FileInfoTypeTag);
        for (int32_t section = 0; section < 8; ++section)
            builder.SetSectionCompression(section, compression);
        // Sections are chosen by the type of the data, so the pixel bytes, for example, go to
        // section 5. The writer tests check these numbers, and expect the mesh object in section 0
        // and section 7 empty.
        builder.AssignSection(kVertexType, 3);
        builder.AssignSection(SinewInt16Type, 4);
        builder.AssignSection(SinewUInt8Type, 5);
        builder.SetExtraTag(0, 0xFE0D);
        return WriteTree(builder, SinewFileInfoType, &info);
    }
};

} // namespace sample
