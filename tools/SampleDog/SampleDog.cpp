// Writes models/dog/dog.sn2 and animations/dog_trot.sn2 below the folder
// given (sample/data/common): the sample dog of the model library's tests,
// its body made of one box per bone so that the trot shows on screen. The
// same skeleton and trot, renamed "DummyCameras", are the intro's camera
// path (camerapath/CameraPath_model.SN2 and CameraPath_animations.SN2)
// until the yard has a flight of its own: the camera rides the dog's head.
// The skeleton comes from the kit's skeleton writer, so its bones carry the
// level-of-detail errors and order the library's builder gives them.
//
// Usage: SampleDog <common folder>
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"
#include "tools/Kit/SkeletonWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr float HalfSize = 0.4f;

// The rest height of each bone: the root at 0, the spine 1 above it, the
// head 2 above the spine.
constexpr float BoneHeight[3] = { 0.0f, 1.0f, 3.0f };
constexpr const char* BoneName[3] = { "root", "spine", "head" };

// The chain root, spine, head, each bone standing on its parent.
void AddBones(Kit::SkeletonWriter& rig)
{
    for (int bone = 0; bone < 3; ++bone) {
        SinewTransform local;
        SinewMakeIdentityTransform(&local);
        local.Flags = SinewHasPosition;
        local.Position[1] = BoneHeight[bone] - (bone > 0 ? BoneHeight[bone - 1] : 0.0f);
        rig.AddBone(BoneName[bone], bone - 1, local);
    }
}

// One box of 24 vertices (four per face, so each face has its own normal)
// around the bone's rest position, skinned wholly to that bone.
void AddBox(sample::Model& model, int bone)
{
    static const float normals[6][3]
        = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    for (int face = 0; face < 6; ++face) {
        const float* n = normals[face];
        // Two axes across the face.
        const float u[3] = { n[1] != 0 || n[2] != 0 ? 1.0f : 0.0f, n[0] != 0 ? 1.0f : 0.0f, 0.0f };
        const float v[3] = { n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0] };
        const int16_t first = int16_t(model.vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            const float a = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
            const float b = corner >= 2 ? 1.0f : -1.0f;
            sample::Vertex vertex = {};
            for (int i = 0; i < 3; ++i) {
                vertex.Position[i] = HalfSize * (n[i] + a * u[i] + b * v[i]);
                vertex.Normal[i] = n[i];
            }
            vertex.Position[1] += BoneHeight[bone];
            vertex.BoneWeights[0] = 255;
            vertex.BoneIndices[0] = uint8_t(bone);
            vertex.TextureCoordinates[0] = a > 0 ? 65535 : 0;
            vertex.TextureCoordinates[1] = b > 0 ? 65535 : 0;
            model.vertices.push_back(vertex);
        }
        for (int16_t i : { 0, 1, 2, 0, 2, 3 })
            model.indices.push_back(int16_t(first + i));
    }
}

bool Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: SampleDog <common folder>\n");
        return 2;
    }
    Kit::SkeletonWriter rig("skeleton");
    AddBones(rig);
    if (!rig.Build()) {
        std::fprintf(stderr, "SampleDog: could not build the skeleton\n");
        return 1;
    }
    sample::Model dog(0);
    dog.skeleton = rig.Skeleton();
    for (int bone = 0; bone < 3; ++bone)
        AddBox(dog, bone);
    dog.vertexData.Vertices = { sample::kVertexType, int32_t(dog.vertices.size()), dog.vertices.data() };
    dog.group = { 0, 0, int32_t(dog.indices.size() / 3) };
    dog.topology.Indices16 = { int32_t(dog.indices.size()), dog.indices.data() };
    dog.model.InitialPlacement.Position[0] = dog.model.InitialPlacement.Position[1]
        = dog.model.InitialPlacement.Position[2] = 0.0f;
    // A warm brown coat instead of the tests' grey ramp.
    for (int p = 0; p < 4; ++p) {
        const uint8_t shade = uint8_t(p % 2 == 0 ? 0 : 40);
        dog.pixels[p * 4 + 0] = uint8_t(40 + shade);
        dog.pixels[p * 4 + 1] = uint8_t(90 + shade);
        dog.pixels[p * 4 + 2] = uint8_t(160 + shade);
        dog.pixels[p * 4 + 3] = 255;
    }
    sample::Model cameras;
    cameras.skeleton = rig.Skeleton();
    cameras.model.Name = "DummyCameras";
    sample::Animation flight;
    flight.dog.Name = "DummyCameras";
    const std::filesystem::path common = argv[1];
    if (!Save(common / "models/dog/dog.sn2", dog.Write())
        || !Save(common / "animations/dog_trot.sn2", sample::Animation().Write())
        || !Save(common / "camerapath/CameraPath_model.SN2", cameras.Write())
        || !Save(common / "camerapath/CameraPath_animations.SN2", flight.Write())) {
        std::fprintf(stderr, "SampleDog: could not write the files\n");
        return 1;
    }
    return 0;
}
