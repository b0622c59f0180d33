// SinewScene: the registry of everything loaded from model and animation
// files: the files, the model templates and mesh templates made from their
// models and meshes, and the animations, each found by name.
//
// Contract:
// - A file that holds animations registers only its animations; a model
//   template collects every registered animation with a track group of its
//   name (ignoring case), whichever file was loaded first.
// - Lookups by name ignore case and find the first registration.
// - The scene counts the users of each file (the models and samplers made
//   from it or playing its animations). Unloading or clearing a file still in
//   use takes it out of the registry at once but frees it, with what was made
//   from it, only when its last user lets go.
// - A file whose lists name a missing model, skeleton, mesh, animation or
//   track group is refused with a log line and registers nothing. A mesh
//   whose triangle groups need more indices than it holds gets no template.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Base/Uncopyable.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Anim {

class SinewAnimation;
class SinewFile;
class SinewMeshTemplate;
class SinewModelTemplate;

class SinewScene : public Uncopyable
{
public:
    // Load flags.
    static constexpr int NoTextures = 0x01;
    static constexpr int NoMaterials = 0x02;
    static constexpr int RegisterNothing = 0x04;
    static constexpr int NoModelTemplates = 0x08;
    static constexpr int NoMeshTemplates = 0x10;
    static constexpr int NumberedMeshNames = 0x80;

    SinewScene() = default;
    ~SinewScene() override;

    SinewFile* LoadFile(const char* path, int flags, bool announce);
    bool UnloadFile(SinewFile* file);
    bool UnloadFile(const char* path);
    void Clear();

    SinewModelTemplate* FindModelTemplate(const char* name) const;
    SinewMeshTemplate* FindMeshTemplate(const char* name) const;
    SinewAnimation* FindAnimation(const char* name) const;
    bool HasModelTemplate(const char* name) const { return FindModelTemplate(name) != nullptr; }
    bool HasMeshTemplate(const char* name) const { return FindMeshTemplate(name) != nullptr; }
    bool HasAnimation(const char* name) const { return FindAnimation(name) != nullptr; }
    std::vector<SinewMeshTemplate*> GetMeshTemplatesOfFile(const char* path) const;

    int GetFileCount() const { return int(files.size()); }
    int GetModelTemplateCount() const { return int(modelTemplates.size()); }
    SinewModelTemplate* GetModelTemplate(int i) const { return modelTemplates[size_t(i)].second; }
    int GetMeshTemplateCount() const { return int(meshTemplates.size()); }
    SinewMeshTemplate* GetMeshTemplate(int i) const { return meshTemplates[size_t(i)].second; }
    int GetAnimationCount() const { return int(animations.size()); }

    String ResolveProjectPath(const char* path) const;

    // A model or sampler starts using the files of its template and of the
    // template's animations, and lets go of them again.
    std::vector<SinewFile*> AcquireFilesOf(const SinewModelTemplate& modelTemplate);
    void ReleaseFiles(const std::vector<SinewFile*>& used);
    // Files taken out of the registry whose users have not all let go.
    int GetRetiredFileCount() const { return int(retired.size()); }

protected:
    void ReleaseStorage();

private:
    template <class T> using FileList = std::vector<std::pair<SinewFile*, T*>>;

    // What was made from one file, kept until its last user lets go.
    struct Retired
    {
        SinewFile* file = nullptr;
        std::vector<SinewModelTemplate*> modelTemplates;
        std::vector<SinewAnimation*> animations;
        std::vector<SinewMeshTemplate*> meshTemplates;
    };

    // Each answers false, registering nothing of its kind, when the file
    // lacks an object that its lists name (a missing fix-up leaves a null
    // where the format allows none); the file is then not used.
    bool RegisterMeshes(SinewFile* file, int flags);
    bool RegisterModels(SinewFile* file);
    bool RegisterAnimations(SinewFile* file);
    bool Register(SinewFile* file, int flags);
    SinewMeshTemplate* FindMeshTemplateOfFile(const SinewFile* file, const char* name) const;
    void UnlinkAnimation(SinewAnimation* animation);
    Retired TakeOut(SinewFile* file);
    static void Delete(Retired& retired);
    void ReleaseFile(SinewFile* file);

    std::vector<SinewFile*> files;
    FileList<SinewModelTemplate> modelTemplates;
    FileList<SinewMeshTemplate> meshTemplates;
    FileList<SinewAnimation> animations;
    std::vector<Retired> retired;
};

} // namespace Anim
