// Mesh bindings: the bone of the target skeleton for each bone binding of a
// mesh, found by name once so that skinning only indexes.
#include "ModelFile/Api/SinewMeshes.h"
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Runtime/RuntimeObjects.h"

namespace sinew {

// The result holds one index into toSkeleton's bones per bone binding, in the mesh's order, and no
// pointer to the mesh or the skeleton. The caller releases it with SinewFreeMeshBinding.
SINEW_API SinewMeshBinding* SinewNewMeshBinding(
    const SinewMesh* mesh, const SinewSkeleton*, const SinewSkeleton* toSkeleton)
{
    if (mesh == nullptr || toSkeleton == nullptr) {
        SINEW_LOG_ERROR(SinewMeshLogMessage, "Mesh and skeleton are not allowed to be 0");
        return nullptr;
    }
    const int32_t count = mesh->BoneBindings.Count > 0 ? mesh->BoneBindings.Count : 0;
    auto* binding = static_cast<SinewMeshBinding*>(AllocateSize(sizeof(SinewMeshBinding)));
    if (binding == nullptr)
        return nullptr;
    binding->BoneCount = count;
    // At least one entry is requested, so that a mesh without bone bindings does not ask for zero
    // bytes and a null result can be read as failure.
    binding->FromBoneIndices = static_cast<int32_t*>(AllocateSize(sizeof(int32_t) * size_t(count > 0 ? count : 1)));
    if (binding->FromBoneIndices == nullptr) {
        Free(binding);
        return nullptr;
    }
    for (int32_t index = 0; index < count; ++index) {
        const char* name = mesh->BoneBindings.Items[index].BoneName;
        int32_t bone = -1;
        if (!SinewFindBoneByName(toSkeleton, name, &bone)) {
            SINEW_LOG_WARNING(SinewMeshLogMessage, "Mesh \"%s\" is bound to bone \"%s\", which skeleton \"%s\" lacks",
                mesh->Name ? mesh->Name : "", name ? name : "", toSkeleton->Name ? toSkeleton->Name : "");
            // A missing bone is only a warning, and its entry becomes -1, which users must test
            // before indexing. Setting it again here makes the entry independent of what the
            // failed lookup left in the variable.
            bone = -1;
        }
        binding->FromBoneIndices[index] = bone;
    }
    return binding;
}

SINEW_API void SinewFreeMeshBinding(SinewMeshBinding* binding)
{
    if (binding) {
        Free(binding->FromBoneIndices);
        Free(binding);
    }
}

// The array belongs to the binding, has BoneCount entries and is gone after SinewFreeMeshBinding.
SINEW_API const int32_t* SinewGetMeshBindingFromBoneIndices(const SinewMeshBinding* binding)
{
    return binding->FromBoneIndices;
}

SINEW_API int32_t SinewGetMeshBindingBoneCount(const SinewMeshBinding* binding)
{
    return binding->BoneCount;
}

} // namespace sinew
