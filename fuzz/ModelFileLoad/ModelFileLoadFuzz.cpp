// Loads any bytes as a model file. A load either fails with its log lines or
// yields a checked tree; the file info of an accepted file is then walked the
// way the game walks it, so that every pointer it follows is exercised.
#include "ModelFile/Objects/Material.h"
#include "ModelFile/Objects/Model.h"
#include "ModelFile/Reading/FileInfo.h"
#include "ModelFile/Reading/LoadedFile.h"

#include <cstdint>
#include <cstring>

namespace {

template <typename T> T* Item(T* const* items, int32_t index)
{
    T* item;
    std::memcpy(&item, reinterpret_cast<const uint8_t*>(items) + sizeof(T*) * size_t(index), sizeof item);
    return item;
}

void WalkLikeTheGame(const SinewFileInfo* info)
{
    for (int32_t m = 0; m < info->Materials.Count; ++m) {
        const SinewMaterial* material = Item(info->Materials.Items, m);
        for (int32_t type = 1; type <= 9; ++type)
            SinewGetMaterialTextureByType(material, type);
        SinewGetMaterialTextureByChannelName(material, "Diffuse Color");
    }
    for (int32_t m = 0; m < info->Models.Count; ++m) {
        const SinewModel* model = Item(info->Models.Items, m);
        if (model == nullptr)
            continue;
        float placement[16];
        SinewGetModelInitialPlacement4x4(model, placement);
        for (int32_t b = 0; b < model->MeshBindings.Count; ++b) {
            const SinewMesh* mesh = model->MeshBindings.Items[b].Mesh;
            if (mesh && mesh->PrimaryTopology && mesh->PrimaryTopology->Indices16.Count > 0)
                (void)mesh->PrimaryTopology->Indices16.Items[mesh->PrimaryTopology->Indices16.Count - 1];
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(INT32_MAX))
        return 0;
    SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(size), data);
    if (file == nullptr)
        return 0;
    if (const SinewFileInfo* info = SinewGetFileInfo(file))
        WalkLikeTheGame(info);
    SinewGetInMemoryFileCRC(file);
    SinewFreeFile(file);
    return 0;
}
