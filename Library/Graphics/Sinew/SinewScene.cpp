/*
 * Loads files and registers the templates and animations made from them, pairing each entry with
 * its file so that unloading can pick out what belongs to it. LoadFile runs Register, which makes
 * mesh templates before model templates because models look their meshes up by name. Models and
 * animations are linked by track group name when the later of the two is registered. Unloading
 * empties the registry of the file through TakeOut, then deletes or retires the result depending
 * on the file's user count.
 */
#include "Library/Graphics/Sinew/SinewScene.h"

#include "Library/Core/Base/LoadingProgress.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sinew/SinewAnimation.h"
#include "Library/Graphics/Sinew/SinewFile.h"
#include "Library/Graphics/Sinew/SinewMaterial.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Platform/System/PlatformHooks.h"

#include "ModelFile/Api/Sinew.h"

#include <algorithm>
#include <cstring>

namespace Anim {

namespace {

// The file's name without its ".sn2" and without the folders before its last
// "/", which names numbered mesh templates.
String MeshBaseName(const String& path)
{
    String base = path;
    if (base.Find(String(".sn2")) > 0)
        base.RemoveRight(4);
    const int slash = base.ReverseFind('/');
    if (slash >= 0)
        base.RemoveLeft(slash + 1);
    return base;
}

// The file's name without folder (backslashes first) and before ".sn2".
String AnimationName(const String& path)
{
    // A slash is looked for only when there is no backslash; "Anims\Walk.sn2" and "Anims/Walk.sn2"
    // both give "Walk".
    String name = path;
    int cut = name.ReverseFind('\\');
    if (cut < 0)
        cut = name.ReverseFind('/');
    if (cut >= 0)
        name.RemoveLeft(cut + 1);
    const int extension = name.ReverseFind(String(".sn2"));
    if (extension >= 0)
        name = name.Left(extension);
    return name;
}

template <class T> T* FindNamed(const std::vector<std::pair<SinewFile*, T*>>& list, const char* name)
{
    for (const auto& [file, item] : list)
        if (item->IsNamed(name))
            return item;
    return nullptr;
}

// Moves the file's entries out of the list in registration order. Nothing is deleted; the caller
// takes over the returned objects.
template <class T> std::vector<T*> TakeEntriesOf(std::vector<std::pair<SinewFile*, T*>>& list, const SinewFile* file)
{
    std::vector<T*> taken;
    for (const auto& [owner, item] : list)
        if (owner == file)
            taken.push_back(item);
    std::erase_if(list, [file](const auto& entry) { return entry.first == file; });
    return taken;
}

} // namespace

SinewScene::~SinewScene()
{
    // Clear may add to the retired list, so it runs before the loop. The loop ignores user counts:
    // models and samplers must be gone before the scene.
    Clear();
    for (Retired& entry : retired)
        Delete(entry);
}

SinewFile* SinewScene::LoadFile(const char* path, int flags, bool announce)
{
    if (announce)
        BeginLoading(false);
    auto* file = new SinewFile();
    if (!file->Load(path) || file->GetFileInfo() == nullptr) {
        delete file;
        if (announce)
            EndLoading();
        return nullptr;
    }
    // A refused file may already have mesh templates registered when a bad model turns up; TakeOut
    // collects them and Delete frees them with the file. With RegisterNothing the file is only
    // listed.
    if ((flags & RegisterNothing) == 0 && !Register(file, flags)) {
        Retired taken = TakeOut(file);
        Delete(taken);
        if (announce)
            EndLoading();
        return nullptr;
    }
    files.push_back(file);
    if (announce)
        EndLoading();
    LoadingProgress::Advance(1, false);
    return file;
}

bool SinewScene::Register(SinewFile* file, int flags)
{
    // A file with animations gets no mesh or model templates, whatever the flags. For a file
    // without them RegisterAnimations has nothing to loop over and answers true.
    if (file->GetFileInfo()->Animations.Count == 0) {
        if ((flags & NoMeshTemplates) == 0 && !RegisterMeshes(file, flags))
            return false;
        if ((flags & NoModelTemplates) == 0 && !RegisterModels(file))
            return false;
    }
    return RegisterAnimations(file);
}

bool SinewScene::RegisterMeshes(SinewFile* file, int flags)
{
    const String base = MeshBaseName(file->GetPath());
    const SinewFileInfo* info = file->GetFileInfo();
    // Null entries are looked for before any template is made. The next loop merely skips a mesh
    // that is present but unusable.
    for (int i = 0; i < info->Meshes.Count; ++i) {
        if (info->Meshes.Items[i] == nullptr)
            return SinewMeshTemplate::IsUsable(nullptr, file->GetPath().CStr());
    }
    for (int i = 0; i < info->Meshes.Count; ++i) {
        const ::SinewMesh* mesh = info->Meshes.Items[i];
        if (!SinewMeshTemplate::IsUsable(mesh, file->GetPath().CStr()))
            continue;
        auto* meshTemplate = new SinewMeshTemplate(mesh);
        // The number is the mesh's position in the file, so skipped meshes leave gaps: Hero.sn2
        // without its second of three gives Hero_Mesh00 and Hero_Mesh02.
        if ((flags & NumberedMeshNames) != 0)
            meshTemplate->SetName(String::FromFormat("%s_Mesh%02d", base.CStr(), i).CStr());
        if ((flags & NoMaterials) == 0 && mesh->MaterialBindings.Count > 0) {
            const int groupCount = SinewGetMeshTriangleGroupCount(mesh);
            const SinewTriMaterialGroup* groups = SinewGetMeshTriangleGroups(mesh);
            int previous = -1;
            for (int g = 0; g < groupCount; ++g) {
                // The mask keeps the index within 0 to 65535, so a negative one never reaches the
                // subscript: -1 becomes 65535.
                const int index = groups[g].MaterialIndex & 0xFFFF;
                // Makes one material per run of neighbouring groups with the same index: 0, 0, 1,
                // 0 gives three materials.
                if (g > 0 && index == previous)
                    continue;
                previous = index;
                // A group naming a binding the mesh lacks gets no material.
                const ::SinewMaterial* material
                    = index < mesh->MaterialBindings.Count ? mesh->MaterialBindings.Items[index].Material : nullptr;
                meshTemplate->AddMaterial(
                    new SinewMaterial(file->GetPath().CStr(), material, (flags & NoTextures) != 0));
            }
        }
        meshTemplates.emplace_back(file, meshTemplate);
    }
    return true;
}

bool SinewScene::RegisterModels(SinewFile* file)
{
    const SinewFileInfo* info = file->GetFileInfo();
    // All models are checked before the first template is made, so a refusal here leaves no model
    // of the file registered.
    for (int i = 0; i < info->Models.Count; ++i) {
        if (!SinewModelTemplate::IsUsable(info->Models.Items[i], file->GetPath().CStr()))
            return false;
    }
    for (int i = 0; i < info->Models.Count; ++i) {
        const ::SinewModel* model = info->Models.Items[i];
        auto* modelTemplate = new SinewModelTemplate(file, model);
        modelTemplates.emplace_back(file, modelTemplate);
        for (int b = 0; b < model->MeshBindings.Count; ++b) {
            const ::SinewMesh* mesh = model->MeshBindings.Items[b].Mesh;
            if (mesh == nullptr || mesh->Name == nullptr)
                continue;
            // Searches this file only, as another file may hold a mesh of the same name. A mesh
            // without a template is left out.
            if (SinewMeshTemplate* found = FindMeshTemplateOfFile(file, mesh->Name))
                modelTemplate->AddMeshTemplate(found);
        }
        // Picks up the animations registered before this model; RegisterAnimations links later
        // ones.
        for (const auto& [owner, animation] : animations)
            for (int g = 0; g < animation->GetTrackGroupCount(); ++g)
                if (modelTemplate->IsNamed(animation->GetTrackGroupName(g)))
                    modelTemplate->AddAnimation(animation);
    }
    return true;
}

bool SinewScene::RegisterAnimations(SinewFile* file)
{
    const SinewFileInfo* info = file->GetFileInfo();
    const String name = AnimationName(file->GetPath());
    for (int i = 0; i < info->Animations.Count; ++i) {
        if (!SinewAnimation::IsUsable(info->Animations.Items[i], file->GetPath().CStr()))
            return false;
    }
    for (int i = 0; i < info->Animations.Count; ++i) {
        auto* animation = new SinewAnimation(file, info->Animations.Items[i]);
        // All animations of one file share its name, so FindAnimation returns the first of them.
        animation->SetName(name.CStr());
        animations.emplace_back(file, animation);
        for (int g = 0; g < animation->GetTrackGroupCount(); ++g)
            if (SinewModelTemplate* modelTemplate = FindModelTemplate(animation->GetTrackGroupName(g)))
                modelTemplate->AddAnimation(animation);
    }
    return true;
}

SinewMeshTemplate* SinewScene::FindMeshTemplateOfFile(const SinewFile* file, const char* name) const
{
    for (const auto& [owner, meshTemplate] : meshTemplates)
        if (owner == file && meshTemplate->IsNamed(name))
            return meshTemplate;
    return nullptr;
}

bool SinewScene::UnloadFile(SinewFile* file)
{
    if (std::find(files.begin(), files.end(), file) == files.end())
        return false;
    Retired taken = TakeOut(file);
    // TakeOut frees nothing, so the file can still be asked for its users.
    if (file->GetUserCount() > 0)
        retired.push_back(std::move(taken));
    else
        Delete(taken);
    return true;
}

bool SinewScene::UnloadFile(const char* path)
{
    // Unloads the first match and returns at once, because the call erases from the list being
    // walked. A path loaded twice takes two calls.
    for (SinewFile* file : files)
        if (file->GetPath().EqualsNoCase(path))
            return UnloadFile(file);
    return false;
}

// Keeps models made later from picking up an animation that is leaving the registry.
void SinewScene::UnlinkAnimation(SinewAnimation* animation)
{
    for (int g = 0; g < animation->GetTrackGroupCount(); ++g)
        if (SinewModelTemplate* modelTemplate = FindModelTemplate(animation->GetTrackGroupName(g)))
            modelTemplate->RemoveAnimation(animation);
}

SinewScene::Retired SinewScene::TakeOut(SinewFile* file)
{
    Retired taken;
    taken.file = file;
    taken.modelTemplates = TakeEntriesOf(modelTemplates, file);
    taken.meshTemplates = TakeEntriesOf(meshTemplates, file);
    taken.animations = TakeEntriesOf(animations, file);
    for (SinewAnimation* animation : taken.animations)
        UnlinkAnimation(animation);
    std::erase(files, file);
    return taken;
}

// Model templates point into the file's data, so what was made from the file goes before the file
// itself. The reset drops the pointers that now dangle.
void SinewScene::Delete(Retired& entry)
{
    for (SinewModelTemplate* modelTemplate : entry.modelTemplates)
        delete modelTemplate;
    for (SinewAnimation* animation : entry.animations)
        delete animation;
    for (SinewMeshTemplate* meshTemplate : entry.meshTemplates)
        delete meshTemplate;
    entry.file->Free();
    delete entry.file;
    entry = Retired();
}

void SinewScene::Clear()
{
    // Model templates first, then animations, mesh templates and files.
    while (!files.empty()) {
        // UnloadFile takes the file off the list, which ends the loop. Files still in use move to
        // the retired list.
        SinewFile* file = files.front();
        UnloadFile(file);
    }
    modelTemplates.clear();
    meshTemplates.clear();
    animations.clear();
}

void SinewScene::ReleaseStorage()
{
    files.shrink_to_fit();
    modelTemplates.shrink_to_fit();
    meshTemplates.shrink_to_fit();
    animations.shrink_to_fit();
}

// Counts one user per distinct file: a template with three animations from two other files raises
// three files by one each. The caller must keep this list for ReleaseFiles, since the template's
// animations may change in the meantime.
std::vector<SinewFile*> SinewScene::AcquireFilesOf(const SinewModelTemplate& modelTemplate)
{
    std::vector<SinewFile*> used { modelTemplate.GetFile() };
    for (int i = 0; i < modelTemplate.GetAnimationCount(); ++i) {
        SinewFile* file = modelTemplate.GetAnimation(i)->GetFile();
        if (std::find(used.begin(), used.end(), file) == used.end())
            used.push_back(file);
    }
    for (SinewFile* file : used)
        file->AddUser();
    return used;
}

void SinewScene::ReleaseFiles(const std::vector<SinewFile*>& used)
{
    for (SinewFile* file : used)
        ReleaseFile(file);
}

void SinewScene::ReleaseFile(SinewFile* file)
{
    // At zero users only a retired file is deleted; one that is still registered stays loaded.
    if (file->ReleaseUser() > 0)
        return;
    for (auto it = retired.begin(); it != retired.end(); ++it) {
        if (it->file == file) {
            // Moved out first, because erasing destroys the element whose pointers Delete still
            // needs.
            Retired entry = std::move(*it);
            retired.erase(it);
            Delete(entry);
            return;
        }
    }
}

SinewModelTemplate* SinewScene::FindModelTemplate(const char* name) const
{
    return FindNamed(modelTemplates, name);
}

SinewMeshTemplate* SinewScene::FindMeshTemplate(const char* name) const
{
    return FindNamed(meshTemplates, name);
}

SinewAnimation* SinewScene::FindAnimation(const char* name) const
{
    return FindNamed(animations, name);
}

// If the path was loaded more than once, each of those files contributes, in load order.
std::vector<SinewMeshTemplate*> SinewScene::GetMeshTemplatesOfFile(const char* path) const
{
    std::vector<SinewMeshTemplate*> found;
    for (const SinewFile* file : files)
        if (file->GetPath().EqualsNoCase(path))
            for (const auto& [owner, meshTemplate] : meshTemplates)
                if (owner == file)
                    found.push_back(meshTemplate);
    return found;
}

// Tries the path with the folder of "<CP>/" replaced by that of "<PP>/". If nothing exists there,
// the caller gets the path back as passed in, not its resolved form.
String SinewScene::ResolveProjectPath(const char* path) const
{
    FileSystem* fileSystem = FileSystem::Instance();
    String resolved = fileSystem->ResolvePath(path);
    const String project = fileSystem->ResolvePath("<PP>/");
    const String common = fileSystem->ResolvePath("<CP>/");
    resolved.ReplaceNoCase(common, project, 0, false);
    if (fileSystem->Exists(resolved.CStr()))
        return resolved;
    return String(path);
}

} // namespace Anim
