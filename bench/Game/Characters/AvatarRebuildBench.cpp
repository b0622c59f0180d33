// What the avatar screen does on "UpdateAvatar": the avatar dressed anew
// from the profile's numbers, its meshes and textures already loaded, as
// they are once the screen has preloaded them and dressed the avatar once.
// The five parts (head, hair, top, legs, shoes) are boxes of 12 vertices,
// each with its texture of 64 x 64 pixels, so the figure is the rebuild's
// own cost: finding the templates, creating the meshes, looking up the
// cached textures and laying them on the materials.
#include "Game/Characters/GameModel.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/AvatarData.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/Picture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

struct Part
{
    String file;
    String mesh;
    const char* material;
    String texture;
};

std::string PartBytes(const Part& part)
{
    Kit::ModelFile file("part.scene");
    const Kit::Rig& rig = file.AddRig(Kit::Rig(AvatarData::GetRootBoneName()));
    Kit::Geometry box;
    box.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f), 0, Kit::Skin::Rigid(0));
    file.AddMesh(part.mesh.CStr(), box, { file.Material(part.material) }, rig);
    return file.Bytes();
}

// The avatar of the profile's look, its parts written into a temporary
// common folder, its textures held as the avatar screen's preloading holds
// them, and dressed once on the null device.
class AvatarScene
{
public:
    AvatarScene()
    {
        char pattern[] = "/tmp/fenhaven-bench-XXXXXX";
        folder = mkdtemp(pattern);
        // Files are read from the content folders below the working folder.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        FileSystem::Instance()->SetAlias("<CP>", "common");
        const AvatarData& data = GameData::Instance()->GetAvatarData();
        const Part parts[] = {
            { data.GetHeadModelFile(), data.GetHeadMeshName(), "SkinHead", data.GetSkinTextureFile() },
            { data.GetHairModelFile(), data.GetHairMeshName(), "Hair", data.GetHairTextureFile() },
            { data.GetBodyModelFile(), data.GetBodyMeshName(), "Body", data.GetBodyTextureFile() },
            { data.GetLegsModelFile(), data.GetLegsMeshName(), "Legs", data.GetLegsTextureFile() },
            { data.GetShoesModelFile(), data.GetShoesMeshName(), "Shoes", data.GetShoesTextureFile() },
        };
        const Kit::Picture picture(64, 64, Kit::Rgba { 180, 120, 90, 255 });
        for (const Part& part : parts) {
            Save(part.file, PartBytes(part));
            Save(part.texture, picture.TgaFile(Kit::Picture::Tga::Rgb24RunLength));
        }
        Kit::ModelFile skeleton("avatar.scene");
        skeleton.AddModel(skeleton.AddRig(Kit::Rig(AvatarData::GetRootBoneName())), {});
        Save(AvatarData::GetModelFileName(), skeleton.Bytes());
        for (const Part& part : parts)
            preloaded.push_back(TextureManager::Instance()->LoadTexture(part.texture.CStr(), 1));
        Anim::Sinew* sinew = Anim::Sinew::Instance();
        sinew->Init();
        sinew->LoadFile(AvatarData::GetModelFileName(), 0, false);
        avatar = std::make_unique<GameModel>(sinew->FindModelTemplate(AvatarData::GetRootBoneName())->Instantiate());
        Rebuild();
    }

    ~AvatarScene()
    {
        avatar.reset();
        for (Texture* texture : preloaded)
            texture->Release();
        Anim::Sinew::Instance()->Shutdown();
        FileSystem::Instance()->RemoveAlias("<CP>");
        GraphicsManager::Instance()->Exit();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    void Rebuild()
    {
        ModelManager::Instance()->BuildAvatarModel(avatar.get(), &GameData::Instance()->GetAvatarData(), false);
    }

    int MeshCount() const { return avatar->GetModel()->GetMeshCount(); }

private:
    void Save(const String& projectPath, const std::string& bytes) const
    {
        // "<CP>/models/..." lies in the folder as "models/...".
        const std::filesystem::path path = folder / "common" / (projectPath.CStr() + 5);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
    std::unique_ptr<GameModel> avatar;
    std::vector<Texture*> preloaded;
};

void BM_UpdateAvatar(benchmark::State& state)
{
    AvatarScene scene;
    if (scene.MeshCount() != 5) {
        state.SkipWithError("the avatar's parts did not load");
        return;
    }
    for (auto _ : state)
        scene.Rebuild();
}
BENCHMARK(BM_UpdateAvatar)->Unit(benchmark::kMicrosecond);

} // namespace
