/*
 * Turns one model of a loaded file into animated models and samplers, each around a library
 * instance of its own, and into static models put together from the mesh templates. IsUsable has
 * to accept a model before the constructor runs, which reads the model and its skeleton unchecked.
 * The lists of mesh templates and animations start empty and are filled from outside.
 */
#include "Library/Graphics/Sinew/SinewModelTemplate.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Models/Model.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include "ModelFile/Api/Sinew.h"

#include <algorithm>

namespace Anim {

SinewModelTemplate::SinewModelTemplate(SinewFile* file, const ::SinewModel* model)
    : file(file)
    , model(model)
    , skeleton(new SinewSkeleton(model->Skeleton))
{
    SetName(model->Name != nullptr ? model->Name : "");
    SinewBuildCompositeTransform4x4(&model->InitialPlacement, initialMatrix.m);
}

bool SinewModelTemplate::IsUsable(const ::SinewModel* model, const char* filePath)
{
    if (model == nullptr) {
        Debug::Error("Model file %s lists a model that is missing; the file is not used\n", filePath);
        return false;
    }
    return SinewSkeleton::IsUsable(model->Skeleton, model->Name != nullptr ? model->Name : "", filePath);
}

SinewModelTemplate::~SinewModelTemplate()
{
    delete skeleton;
}

// Returns nullptr when the library makes no instance. The model is handed this template.
SinewModel* SinewModelTemplate::Instantiate()
{
    SinewModelInstance* instance = SinewInstantiateModel(model);
    return instance != nullptr ? new SinewModel(instance, this) : nullptr;
}

SinewAnimationSampler* SinewModelTemplate::CreateSampler()
{
    SinewModelInstance* instance = SinewInstantiateModel(model);
    return instance != nullptr ? new SinewAnimationSampler(instance, this) : nullptr;
}

Model* SinewModelTemplate::CreateStaticModel(bool withIndexStream, bool withPrimitiveGroups, bool withMaterials)
{
    auto* result = new Model();
    for (SinewMeshTemplate* meshTemplate : meshTemplates)
        result->AddMesh(meshTemplate->CreateStaticMesh(withIndexStream, withPrimitiveGroups, withMaterials));
    return result;
}

Model* SinewModelTemplate::CreateStaticModel(
    const VertexFormat& format, bool withIndexStream, bool withPrimitiveGroups, bool withMaterials)
{
    auto* result = new Model();
    for (SinewMeshTemplate* meshTemplate : meshTemplates) {
        // Without an index stream the mesh gets nullptr for it. withMaterials has an effect here
        // only together with withPrimitiveGroups.
        auto* mesh = new Mesh(
            meshTemplate->CreateVertexBuffer(format), withIndexStream ? meshTemplate->CreateIndexStream() : nullptr);
        if (withPrimitiveGroups)
            meshTemplate->AddPrimitiveGroups(*mesh, withMaterials);
        result->AddMesh(mesh);
    }
    return result;
}

// Erases every copy: an animation is listed once per track group of the model's name, so two such
// groups list it twice and one call drops both.
void SinewModelTemplate::RemoveAnimation(SinewAnimation* animation)
{
    std::erase(animations, animation);
}

} // namespace Anim
