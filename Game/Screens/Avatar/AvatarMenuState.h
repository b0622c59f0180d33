// The screen on which the player's avatar stands alone while its look is
// chosen: "new" creates the character at the start of a game, "wardrobe"
// changes clothes at home, "shop" is the town's clothes shop. It loads a
// small level (the yard, or the shop room), preloads the textures and
// meshes the menu can put on the avatar, lights the scene, keeps the idle
// animation's look-arounds apart by the parameter's times, shows the
// mode's menu and answers "UpdateAvatar" from AvatarMenuLogic. Main thread
// only.
#pragma once

#include "Game/Services/LevelParameter.h"
#include "Library/Application/BaseState.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector3.h"

#include <memory>
#include <set>
#include <vector>

class Avatar;
class AvatarShopData;
class Camera;
class FirstPersonController;
class Light;
class PerspectiveController;
class ProjectedShadow;
class RenderStateBlock;
class SkyDome;
class Texture;
namespace Anim {
class AnimationTracker;
class SinewFile;
}

class AvatarMenuState : public BaseState
{
public:
    enum Mode
    {
        New = 0,
        Wardrobe = 1,
        Shop = 2,
        NoMode = 3,
    };
    static constexpr int TextureCount = 67;
    static constexpr int MeshCount = 26;
    static constexpr float FocusRadius = 10.0f;
    // How long the idle and the look-around take to hand over to each other.
    static constexpr float LookBlendTime = 0.1f;

    // Where the avatar stands in each mode and how long it idles between
    // look-arounds; the state's settings object "Parameter".
    class AvatarMenuParameter : public Object
    {
    public:
        const char* GetClassName() const override { return "AvatarMenuParameter"; }
        void Serialize(Serializer& serializer, const char* name) override;

        Vector3 newModeStartPosition;
        float newModeStartRotation = 0.0f;
        Vector3 wardrobeModeStartPosition;
        float wardrobeModeStartRotation = 0.0f;
        Vector3 shopModeStartPosition;
        float shopModeStartRotation = 0.0f;
        float lookTimeMin = 5.0f;
        float lookTimeMax = 10.0f;
    };

    AvatarMenuState();
    ~AvatarMenuState() override;

    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    intptr_t OnMessage(int messageId, void* parameter) override;
    const char* GetName() const override { return "AvatarMenuState"; }

    int GetMode() const { return mode; }
    AvatarShopData* GetShopData() const { return shopData.get(); }
    AvatarMenuParameter& GetParameter() { return parameter; }
    float GetLookTimer() const { return lookTimer; }
    float GetNextLook() const { return nextLook; }
    Camera* GetActiveCamera() const { return activeCamera; }
    Avatar* GetAvatar() const { return avatar.get(); }
    Anim::AnimationTracker* GetIdleTracker() const { return idleTracker; }
    Anim::AnimationTracker* GetLookTracker() const { return lookTracker; }
    ProjectedShadow* GetShadow() const { return shadow.get(); }
    const std::vector<Texture*>& GetPreloadedTextures() const { return preloadedTextures; }
    // The file names the last LoadAvatarAssets preloaded, sorted.
    const std::set<String>& GetPreloadedTextureNames() const { return preloadedTextureNames; }
    const std::set<String>& GetPreloadedModelNames() const { return preloadedModelNames; }

    void LoadAvatar();
    void LoadAvatarAssets(int firstCharacter, int lastCharacter, bool shop, bool all);
    bool IsTextureWanted(int index, bool shop, bool all) const;
    bool IsMeshWanted(int index, bool shop, bool all) const;
    void CreateCameras();
    void LoadCourtyardLevel();
    void LoadShopLevel();
    void LoadShopData();
    void PlaceAvatar();
    void SetupLighting();
    void ShowModeMenu();
    // Where the avatar stands: the start position of the mode (where it is
    // placed; it does not walk on this screen).
    Vector3 GetAvatarPosition() const;

private:
    void FocusTerrain();
    void ReleasePreloaded();
    void CreateAvatar();
    float GetStartRotation() const;
    float GetLookDuration() const;
    void PlanNextLook();
    void StartLookAround();
    void RenderShadow();
    void RenderAvatar();
    bool OwnsAnyOfMeshArticles(int mesh) const;

    int mode = Wardrobe;
    struct ModeCamera
    {
        std::unique_ptr<Camera> camera;
        std::unique_ptr<FirstPersonController> view;
        std::unique_ptr<PerspectiveController> projection;
    };
    ModeCamera cameras[3];
    FirstPersonController* activeView = nullptr;
    PerspectiveController* activeProjection = nullptr;
    Camera* activeCamera = nullptr;
    std::unique_ptr<Avatar> avatar;
    std::unique_ptr<SkyDome> skyDome;
    Anim::AnimationTracker* idleTracker = nullptr;
    Anim::AnimationTracker* lookTracker = nullptr;
    float lookTimer = 0.0f;
    float nextLook = 0.0f;
    std::unique_ptr<Light> light;
    std::unique_ptr<ProjectedShadow> shadow;
    LevelParameter levelParameter;
    std::unique_ptr<RenderStateBlock> renderStates;
    std::vector<Texture*> preloadedTextures;
    std::vector<Anim::SinewFile*> preloadedModelFiles;
    std::set<String> preloadedTextureNames;
    std::set<String> preloadedModelNames;
    std::unique_ptr<AvatarShopData> shopData;
    AvatarMenuParameter parameter;
};
