// ModelFile: one model or animation file in the making, written with the
// model library's own file builder: materials (plain, with a texture the
// game finds by file name beside the models, or with a picture embedded as
// a Ripple image), skeletons from rigs, meshes skinned to them, models, and
// animations of clips in track groups named after the model they drive.
//
// Everything the file's records point to is owned here until the file is
// written. Bytes() lays the file out in the standard sections (vertices,
// indices and pixels each in their own), every section Squash1-compressed;
// the same calls give the same bytes on every run.
#pragma once

#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewObjects.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/Geometry.h"
#include "tools/Kit/Models/Rig.h"
#include "tools/Kit/Models/SkeletonWriter.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Kit {

class Picture;

class ModelFile
{
public:
    explicit ModelFile(const std::string& fromFileName);
    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    // Materials; each returns the material's index in the file.
    int Material(const std::string& name);
    // The texture is the TGA file of that name the game finds beside the
    // model's folder ("<CP>/models_textures/" for "<CP>/models/").
    int Material(const std::string& name, const std::string& textureFile);
    // The picture travels inside the file as a Ripple image.
    int Material(const std::string& name, const std::string& textureName, const Picture& picture);

    // The rig is copied; meshes, models and clips of it use the copy.
    const Rig& AddRig(const Rig& rig);
    // A mesh whose vertices are skinned to the rig's bones; material slot i
    // of the geometry uses the file's material materials[i].
    SinewMesh* AddMesh(
        const std::string& name, const Geometry& geometry, const std::vector<int>& materials, const Rig& rig);
    // A model named after the rig's root bone, with the meshes given.
    void AddModel(const Rig& rig, const std::vector<SinewMesh*>& meshes);
    // The clip as an animation whose one track group, named trackGroup,
    // moves the rig's bones (tracks sorted by bone name).
    void AddAnimation(const Clip& clip, const Rig& rig, const std::string& trackGroup);

    // The whole file; empty when the library could not write it.
    std::string Bytes();

private:
    struct Storage;
    SinewTexture* EmbeddedTexture(const std::string& name, const Picture& picture);
    int AddMaterial(const std::string& name, SinewTexture* texture);
    SinewCurve2 Curve(int dimension, const std::vector<float>& times, const std::vector<float>& values);

    std::unique_ptr<Storage> storage;
    SinewFileInfo info = {};
};

} // namespace Kit
