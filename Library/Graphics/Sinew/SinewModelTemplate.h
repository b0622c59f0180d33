// SinewModelTemplate: one model of a loaded file: its name, skeleton, the
// mesh templates of its meshes and the animations that belong to it. It
// makes animated models, light samplers and static models.
//
// The library's model lives in the file; the skeleton is owned; the mesh
// templates and animations are the scene's. A template is only made of a
// model that IsUsable accepts (the model and its skeleton are there).
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Uncopyable.h"
#include "Library/Core/Math/Matrix4.h"

#include <vector>

struct SinewModel;
class Model;
class VertexFormat;

namespace Anim {

class SinewAnimation;
class SinewAnimationSampler;
class SinewFile;
class SinewMeshTemplate;
class SinewModel;
class SinewSkeleton;

class SinewModelTemplate : public Object, public Uncopyable
{
public:
    SinewModelTemplate(SinewFile* file, const ::SinewModel* model);
    ~SinewModelTemplate() override;

    // Whether a template can be made of the model; logs why not, naming the file.
    static bool IsUsable(const ::SinewModel* model, const char* filePath);

    SinewModel* Instantiate();
    SinewAnimationSampler* CreateSampler();
    Model* CreateStaticModel(bool withIndexStream, bool withPrimitiveGroups, bool withMaterials);
    // The same, with every mesh's vertices in the given format.
    Model* CreateStaticModel(
        const VertexFormat& format, bool withIndexStream, bool withPrimitiveGroups, bool withMaterials);

    SinewSkeleton* GetSkeleton() const { return skeleton; }
    const Matrix4& GetInitialMatrix() const { return initialMatrix; }
    int GetAnimationCount() const { return int(animations.size()); }
    SinewAnimation* GetAnimation(int i) const { return animations[size_t(i)]; }
    int GetMeshTemplateCount() const { return int(meshTemplates.size()); }
    SinewMeshTemplate* GetMeshTemplate(int i) const { return meshTemplates[size_t(i)]; }
    const ::SinewModel* GetModel() const { return model; }
    SinewFile* GetFile() const { return file; }

    void AddAnimation(SinewAnimation* animation) { animations.push_back(animation); }
    void RemoveAnimation(SinewAnimation* animation);
    void AddMeshTemplate(SinewMeshTemplate* meshTemplate) { meshTemplates.push_back(meshTemplate); }

private:
    SinewFile* file;
    const ::SinewModel* model;
    SinewSkeleton* skeleton;
    std::vector<SinewAnimation*> animations;
    std::vector<SinewMeshTemplate*> meshTemplates;
    Matrix4 initialMatrix;
};

} // namespace Anim
