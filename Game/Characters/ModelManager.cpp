/*
 * Builds the models of the game from named templates and dresses their materials with textures.
 * The Ensure functions load a file only when its template or animation is not yet registered;
 * InstantiateModel and CreatePartMesh make new instances from the result, and SetMaterialTexture
 * picks materials by the start of their template name. Horses and avatars are assembled from
 * single part meshes and then handed to makers that must have been registered before, while
 * CreateModelFromDescription follows a data record. A missing template mostly gives null, which
 * the builders skip part by part, and each loaded texture reference is released after use.
 */
#include "Game/Characters/ModelManager.h"

#include "Game/Characters/GameModel.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/Services/GameSettings.h"
#include "Game/World/SkyDome.h"
#include "Game/World/WaypointArrow.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/String.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Models/Model.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewMaterial.h"
#include "Library/Graphics/Sinew/SinewMesh.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"

#include <cstring>

namespace {

using SkyPart = ModelManager::SkyPart;

// The sky variants share one dome model and differ in its texture; the land part brings its own
// model for each variant.
constexpr SkyPart Sky(const char* texture)
{
    return { "SkydomeA1", "<CP>/models/SkyboxA1.sn2", texture };
}

// GetSkyVariant indexes this table directly, so the order of the rows is the numbering of the
// variants.
const ModelManager::SkyVariant SkyVariants[ModelManager::SkyCount] = {
    { Sky("<CP>/models_textures/skybox_sky.tga"),
        { "SkyboxA2", "<CP>/models/SkyboxA2.sn2", "<CP>/models_textures/skybox_land.tga" } },
    { Sky("<CP>/models_textures/skybox_sky_beach.tga"),
        { "SkyboxBeach", "<CP>/models/SkyboxBeach.sn2", "<CP>/models_textures/skybox_land_beach.tga" } },
    { Sky("<CP>/models_textures/skybox_sky_fields.tga"),
        { "SkydomeFields", "<CP>/models/SkyboxFields.sn2", "<CP>/models_textures/skybox_land_fields.tga" } },
    { Sky("<CP>/models_textures/skybox_sky_forest.tga"),
        { "SkydomeForest", "<CP>/models/SkyboxForest.sn2", "<CP>/models_textures/skybox_land_forest.tga" } },
};

// A still model of the part's template with its texture in stage 0 of every
// material; null when the model file does not give the template.
Model* CreateSkyModel(const SkyPart& part)
{
    Anim::SinewModelTemplate* found = ModelManager::EnsureModelTemplate(part.model, part.file, 1);
    if (found == nullptr)
        return nullptr;
    Model* model = found->CreateStaticModel(true, true, true);
    if (model == nullptr)
        return nullptr;
    // A missing texture does not fail the part: the model is returned without one being set here.
    if (Texture* texture = ModelManager::LoadTextureFile(part.texture)) {
        for (int m = 0; m < model->GetMeshCount(); ++m) {
            Mesh* mesh = model->GetMesh(m);
            for (int group = 0; group < mesh->GetGroupCount(); ++group)
                if (Material* material = mesh->GetMaterial(group))
                    material->SetTexture(0, texture);
        }
        // Gives back the reference from the load, after every material has been given the texture.
        texture->Release();
    }
    return model;
}

// Sets a texture that may not have loaded, then lets go of the reference.
void DressAndRelease(Anim::SinewMesh* mesh, const char* prefix, Texture* texture)
{
    if (texture == nullptr)
        return;
    ModelManager::SetMaterialTexture(mesh, prefix, texture);
    texture->Release();
}

} // namespace

// Returns the template registered under the name, loading the file first if there is none. The
// flags count only when the file is really loaded. A file that does not supply the name gives
// null, and the next call tries the load again.
Anim::SinewModelTemplate* ModelManager::EnsureModelTemplate(const char* name, const char* file, int flags)
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    if (!scene->HasModelTemplate(name))
        scene->LoadFile(file, flags, false);
    return scene->FindModelTemplate(name);
}

// Works like EnsureModelTemplate, but for a single mesh that can be added to another model.
Anim::SinewMeshTemplate* ModelManager::EnsureMeshTemplate(const char* name, const char* file, int flags)
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    if (!scene->HasMeshTemplate(name))
        scene->LoadFile(file, flags, false);
    return scene->FindMeshTemplate(name);
}

Anim::SinewAnimation* ModelManager::EnsureAnimation(const char* name, const char* file, int flags)
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    if (!scene->HasAnimation(name))
        scene->LoadFile(file, flags, false);
    return scene->FindAnimation(name);
}

// Every call makes a new instance from the shared template, and the caller takes it over; null
// when the template cannot be found.
Anim::SinewModel* ModelManager::InstantiateModel(const char* name, const char* file, int flags)
{
    Anim::SinewModelTemplate* found = EnsureModelTemplate(name, file, flags);
    return found != nullptr ? found->Instantiate() : nullptr;
}

Anim::SinewMesh* ModelManager::CreatePartMesh(const char* name, const char* file, int flags)
{
    Anim::SinewMeshTemplate* found = EnsureMeshTemplate(name, file, flags);
    return found != nullptr ? found->CreateMesh() : nullptr;
}

// The result carries a reference that the caller must release; it is null when there is no such
// file.
Texture* ModelManager::LoadTextureFile(const char* file)
{
    return TextureManager::Instance()->LoadTextureIfPresent(file, 1);
}

void ModelManager::ApplyTextureFile(Anim::SinewMesh* mesh, const char* prefix, const char* file)
{
    // The mesh is tested before the load, so an absent part costs no texture loading.
    if (mesh != nullptr)
        DressAndRelease(mesh, prefix, LoadTextureFile(file));
}

// Puts the texture in stage 0 of each material whose template name starts with the prefix. The
// comparison respects case: "Skin" matches "Skin_Arm" but not "skin". The result is the number of
// materials in the template, not the number changed, and 0 for a null mesh.
int ModelManager::SetMaterialTexture(Anim::SinewMesh* mesh, const char* prefix, Texture* texture)
{
    if (mesh == nullptr)
        return 0;
    const Anim::SinewMeshTemplate* source = mesh->GetTemplate();
    const size_t length = std::strlen(prefix);
    // A mesh has a material only on the first group of each material run;
    // the run's template material gives the name.
    for (int group = 0; group < mesh->GetGroupCount(); ++group) {
        Material* material = mesh->GetMaterial(group);
        // Groups beyond those of the template get slot -1 and are passed over, which keeps the
        // lookups below within range.
        const int slot = group < source->GetGroupCount() ? source->GetGroup(group).materialSlot : -1;
        if (material == nullptr || slot < 0 || slot >= source->GetMaterialCount())
            continue;
        if (std::strncmp(source->GetMaterial(slot)->GetName(), prefix, length) == 0)
            material->SetTexture(0, texture);
    }
    return source->GetMaterialCount();
}

// In low detail, a full texture that is already held is used in place of the small one, which
// avoids loading a second picture of the same part.
Texture* ModelManager::LoadPartTexture(const char* file, bool lowDetail)
{
    if (!lowDetail)
        return LoadTextureFile(file);
    const String path = ImageReader::Instance()->ResolveProjectPath(file);
    if (Texture* held = TextureManager::Instance()->Find(path.CStr()))
        return held;
    String low = file;
    // The suffix goes in front of the extension: hair.tga becomes hair_low.tga.
    low.Replace(".", "_low.", 0, false);
    return LoadTextureFile(low.CStr());
}

Horse* ModelManager::CreateHorse(HorseData* data, bool withCollision)
{
    Anim::SinewModel* model
        = InstantiateModel(HorseData::GetSkeletonName(), HorseData::GetSkeletonModelFile(withCollision), 0);
    // The model belongs to this function until the maker gets it, so the way out without a maker
    // has to delete it.
    if (model == nullptr)
        return nullptr;
    if (horseMaker == nullptr) {
        Debug::Warning("ModelManager::CreateHorse: no horse maker is registered\n");
        delete model;
        return nullptr;
    }
    // The meshes go in before the maker runs, because the GameModel constructor measures its local
    // bounds from the meshes the model has at that moment.
    BuildHorseModel(model, data);
    return horseMaker(model);
}

// Replaces all meshes of the model with the parts chosen in the data, so it also serves to change
// a horse that already exists. It sees only the bare model; the bounds of a GameModel around it
// are not recomputed here.
void ModelManager::BuildHorseModel(Anim::SinewModel* model, HorseData* data)
{
    const bool lowDetail = GameSettings::Instance()->UsesLowDetailTextures();
    // Without this the new parts would be added on top of the meshes already there.
    model->RemoveAllMeshes();
    Anim::SinewMesh* body = CreatePartMesh(data->GetBodyMeshName(), data->GetBodyModelFile(), 1);
    Anim::SinewMesh* teeth = CreatePartMesh(data->GetTeethMeshName(), data->GetTeethModelFile(), 0);
    Anim::SinewMesh* mane = CreatePartMesh(data->GetManeMeshName(), data->GetManeModelFile(), 1);
    Anim::SinewMesh* tail = CreatePartMesh(data->GetTailMeshName(), data->GetTailModelFile(), 1);
    // A saddle or blanket number of 0 means none: the mesh stays null, is not added below, and its
    // texture is not loaded.
    Anim::SinewMesh* saddle = data->GetSaddle() != 0
        ? CreatePartMesh(HorseData::GetSaddleMeshName(), HorseData::GetSaddleModelFile(), 1)
        : nullptr;
    Anim::SinewMesh* blanket = data->GetBlanket() != 0
        ? CreatePartMesh(data->GetBlanketMeshName(), data->GetBlanketModelFile(), 1)
        : nullptr;
    for (Anim::SinewMesh* mesh : { body, teeth, mane, tail, saddle, blanket })
        if (mesh != nullptr)
            model->AddMesh(mesh);

    // Body and teeth share the coat texture, mane and tail the mane texture. The data picks the
    // low detail files itself, so LoadPartTexture is not needed here.
    const char* coat = data->GetCoatTexture(lowDetail);
    ApplyTextureFile(body, "", coat);
    ApplyTextureFile(teeth, "", coat);
    const String maneTexture = data->GetManeTexture(lowDetail);
    ApplyTextureFile(mane, "", maneTexture.CStr());
    ApplyTextureFile(tail, "", maneTexture.CStr());
    ApplyTextureFile(saddle, "", data->GetSaddleTexture());
    ApplyTextureFile(blanket, "", data->GetBlanketTexture());
    model->RebuildRenderOrder();
}

Anim::SinewModel* ModelManager::CreateTackModel()
{
    return InstantiateModel(HorseData::GetTackName(), HorseData::GetTackModelFile(), 0);
}

Anim::SinewModel* ModelManager::CreateSaddleModel(int saddle)
{
    // Number 0 stands for no saddle and gives null, as a missing template does.
    if (saddle == 0)
        return nullptr;
    Anim::SinewModel* model = InstantiateModel(SaddleModelName, SaddleModelFile, 1);
    // Only the first mesh is dressed, always in full detail. If the texture is missing, the model
    // is still returned.
    if (model != nullptr && model->GetMeshCount() > 0)
        DressAndRelease(model->GetSinewMesh(0), "", LoadPartTexture(HorseData::GetSaddleTextureFile(saddle), false));
    return model;
}

GameModel* ModelManager::CreateAvatar()
{
    Anim::SinewModel* model = InstantiateModel(AvatarData::GetRootBoneName(), AvatarData::GetModelFileName(), 0);
    if (model == nullptr)
        return nullptr;
    if (avatarMaker == nullptr) {
        Debug::Warning("ModelManager::CreateAvatar: no avatar maker is registered\n");
        delete model;
        return nullptr;
    }
    // In contrast to CreateHorse, the maker runs before the parts are added, since
    // BuildAvatarModel works on a GameModel; it recomputes the bounds at its end to make up for
    // that.
    GameModel* avatar = avatarMaker(model);
    BuildAvatarModel(avatar, &GameData::Instance()->GetAvatarData(), false);
    return avatar;
}

// Exchanges all parts of the avatar, at creation or for a later change of clothes. Each part is
// made, dressed and added in turn. A part whose mesh is missing is left out and the others still
// go in.
void ModelManager::BuildAvatarModel(GameModel* avatar, AvatarData* data, bool lowDetail)
{
    Anim::SinewModel* model = avatar->GetModel();
    model->RemoveAllMeshes();
    // One skin texture serves head, body and legs, so its reference is held until the legs are
    // done and released after the last part.
    Texture* skin = LoadPartTexture(data->GetSkinTextureFile().CStr(), lowDetail);
    const auto part
        = [](const String& name, const String& file) { return CreatePartMesh(name.CStr(), file.CStr(), 1); };
    // Each call loads its own texture and releases it again; with a null mesh the texture is
    // loaded and released without being set.
    const auto dress = [this, lowDetail](Anim::SinewMesh* mesh, const char* prefix, const String& file) {
        DressAndRelease(mesh, prefix, LoadPartTexture(file.CStr(), lowDetail));
    };
    const auto add = [model](Anim::SinewMesh* mesh) {
        if (mesh != nullptr)
            model->AddMesh(mesh);
    };

    Anim::SinewMesh* head = part(data->GetHeadMeshName(), data->GetHeadModelFile());
    // The head takes the skin texture on two sets of materials, those starting with "Skin" and
    // those starting with "Head".
    if (head != nullptr && skin != nullptr) {
        SetMaterialTexture(head, "Skin", skin);
        SetMaterialTexture(head, "Head", skin);
    }
    add(head);

    Anim::SinewMesh* hair = part(data->GetHairMeshName(), data->GetHairModelFile());
    dress(hair, "Hair", data->GetHairTextureFile());
    // The hat is not a mesh of its own but the "Headtop" materials of the hair mesh, touched only
    // when the data names a texture for it.
    const String headTop = data->GetHatTextureFile();
    if (headTop.Length() > 0)
        dress(hair, "Headtop", headTop);
    add(hair);

    Anim::SinewMesh* body = part(data->GetBodyMeshName(), data->GetBodyModelFile());
    // Skin and clothing are different materials of the same mesh, so the two calls do not
    // overwrite each other.
    if (body != nullptr && skin != nullptr)
        SetMaterialTexture(body, "Skin", skin);
    dress(body, "Body", data->GetBodyTextureFile());
    add(body);

    Anim::SinewMesh* legs = part(data->GetLegsMeshName(), data->GetLegsModelFile());
    if (legs != nullptr && skin != nullptr)
        SetMaterialTexture(legs, "Skin", skin);
    dress(legs, "Legs", data->GetLegsTextureFile());
    add(legs);

    Anim::SinewMesh* shoes = part(data->GetShoesMeshName(), data->GetShoesModelFile());
    dress(shoes, "Shoes", data->GetShoesTextureFile());
    add(shoes);

    if (skin != nullptr)
        skin->Release();
    model->RebuildRenderOrder();
    // The parts have changed, so the spheres measured from the old meshes no longer hold.
    avatar->RecomputeBounds();
}

// Builds a model from a data record in three steps: the chosen meshes are added, then each gets
// the textures of its slots, then the skins go over all meshes. Null when the root template is not
// found after loading.
Anim::SinewModel* ModelManager::CreateModelFromDescription(ModelData* description)
{
    const int row = description->GetType();
    // The files must be loaded before the lookup, which only searches what is already registered.
    ModelData::LoadModel(row);
    Anim::SinewModelTemplate* found = Anim::Sinew::Instance()->FindModelTemplate(description->GetRootBoneName());
    if (found == nullptr)
        return nullptr;
    Anim::SinewModel* model = found->Instantiate();
    ModelData::LoadMeshes(row);
    for (int i = 0; i < description->GetSelectionCount(); ++i) {
        const String name = description->GetMeshName(i);
        Anim::SinewMeshTemplate* mesh = Anim::Sinew::Instance()->FindMeshTemplate(name.CStr());
        // A selection without a name or without a template is skipped, so the model may end up
        // with fewer meshes than there are selections.
        if (name.Length() > 0 && mesh != nullptr)
            model->AddMesh(mesh->CreateMesh());
    }
    model->RebuildRenderOrder();

    for (int i = 0; i < description->GetSelectionCount(); ++i) {
        const String name = description->GetMeshName(i);
        // Meshes are found again by name because skipped selections make the selection number
        // differ from the mesh index.
        const int entry = name.Length() > 0 ? model->FindMesh(name.CStr()) : -1;
        if (entry < 0)
            continue;
        for (int slot = 0; slot < description->GetSlotCount(i); ++slot)
            ApplyTextureFile(model->GetSinewMesh(entry), description->GetSlotShaderName(i, slot).CStr(),
                description->GetTextureFile(i, slot).CStr());
    }
    for (int skin = 0; skin < description->GetSkinCount(); ++skin) {
        Texture* texture = LoadTextureFile(description->GetSkinTextureFile(skin).CStr());
        if (texture == nullptr)
            continue;
        const String prefix = description->GetSkinShaderName(skin);
        // Skins come last and go to every mesh, so where a skin prefix and a slot prefix match the
        // same material, the skin replaces the slot's texture.
        for (int entry = 0; entry < model->GetMeshCount(); ++entry)
            SetMaterialTexture(model->GetSinewMesh(entry), prefix.CStr(), texture);
        texture->Release();
    }
    return model;
}

Anim::SinewModel* ModelManager::CreateBirdModel()
{
    // The result is not checked: without the animation the bird model is still made.
    EnsureAnimation(BirdAnimationName, BirdAnimationFile, 0);
    return InstantiateModel(BirdModelName, BirdModelFile, 0);
}

Anim::SinewModel* ModelManager::CreateBallModel()
{
    return InstantiateModel(BallModelName, BallModelFile, 0);
}

WaypointArrow* ModelManager::CreateWaypointArrow()
{
    Anim::SinewMeshTemplate* found = EnsureMeshTemplate(ArrowMeshName, ArrowMeshFile, 0);
    if (found == nullptr)
        return nullptr;
    // The arrow is a static mesh, made without an animated model around it; the caller receives
    // the new object.
    return new WaypointArrow(found->CreateStaticMesh(true, true, true));
}

const ModelManager::SkyVariant& ModelManager::GetSkyVariant(int variant)
{
    // Guards the table access: -1 or SkyCount would read outside the array, so both give the
    // default sky and a warning.
    if (variant < 0 || variant >= SkyCount) {
        Debug::Warning("ModelManager: no sky variant %d, the default sky stands in\n", variant);
        variant = DefaultSky;
    }
    return SkyVariants[variant];
}

SkyDome* ModelManager::CreateSkyDome(int variant)
{
    // The dome stands even when its files are missing: it then draws less.
    const SkyVariant& chosen = GetSkyVariant(variant);
    // Sky and land are made independently, and a part that fails is passed on as null.
    return new SkyDome(CreateSkyModel(chosen.sky), CreateSkyModel(chosen.land));
}
