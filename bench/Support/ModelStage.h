// The stage of a benchmark that loads models: a temporary working folder
// (entered, and left and removed again at the end) whose "common" folder is
// the content folder "<CP>", the null graphics device and the model
// library. Make it the first member of a scene, so that it comes up before
// and goes down after everything that reads files or draws. A scene with a
// level reads it through LoadTerrain and gives it back with UnloadTerrain
// before the stage goes.
#pragma once

#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/World/TerrainManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

class ModelStage
{
public:
    ModelStage()
    {
        char pattern[] = "/tmp/fenhaven-bench-XXXXXX";
        folder = mkdtemp(pattern);
        // Files are read from the content folders below the working folder.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        FileSystem::Instance()->SetAlias("<CP>", "common");
        Anim::Sinew::Instance()->Init();
    }

    ~ModelStage()
    {
        Anim::Sinew::Instance()->Shutdown();
        FileSystem::Instance()->RemoveAlias("<CP>");
        GraphicsManager::Instance()->Exit();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    ModelStage(const ModelStage&) = delete;
    ModelStage& operator=(const ModelStage&) = delete;

    // A file below the working folder ("common/models/..." is
    // "<CP>/models/...").
    static void Save(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    // The level files "<folder>\\<cast>.txt", each read into a cast of that
    // name, then the archetypes loaded and the quadtree built, as the world
    // states load theirs.
    static void LoadTerrain(const std::string& folder, std::initializer_list<const char*> casts)
    {
        TerrainManager* terrain = TerrainManager::Instance();
        terrain->Init();
        terrain->SetTerrainPath(folder.c_str());
        terrain->SetDeferredLoading(true);
        CastManager* manager = CastManager::Instance();
        for (const char* cast : casts) {
            const std::string path = folder + "\\" + cast + ".txt";
            manager->LoadSettings(manager->CreateCast(cast, path.c_str(), CastManager::CurrentState), path.c_str());
        }
        terrain->LoadArchetypes();
        terrain->SetDeferredLoading(false);
        terrain->BuildQuadtree(true);
    }

    static void UnloadTerrain()
    {
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        TerrainManager::Instance()->Exit();
    }

private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};
