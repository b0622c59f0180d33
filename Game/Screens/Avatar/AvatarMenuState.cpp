/*
 * Runs the avatar screen as a 3D scene with a menu over it, for character creation, the wardrobe
 * or the clothes shop. SetParameters chooses the mode before Init, which loads the avatar and its
 * assets, makes the cameras, reads level and settings, sets up light and shadow and opens the
 * mode's menu. Update keeps clock, camera, avatar and terrain going, and Render draws them in a
 * fixed order. Choices made in the menu arrive as UpdateAvatar, which rebuilds the model from the
 * profile. Exit lets go of what Init made.
 */
#include "Game/Screens/Avatar/AvatarMenuState.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Data/Records/AvatarShopData.h"
#include "Game/Services/GameSettings.h"
#include "Game/World/LevelLoader.h"
#include "Game/World/SkyDome.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FirstPersonController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/LightingTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>

namespace {

GameStateFactory::Registrar<AvatarMenuState> registerAvatarMenuState("AvatarMenuState");

const char* const IdleAnimationFile = "<CP>/animations/AvatarFemale_IdleNR.sn2";
const char* const LookAnimationFile = "<CP>/animations/AvatarFemale_IdleLookNR.sn2";
// Indexed by mode, like ModeMenus below, so both must keep the order new, wardrobe, shop.
const char* const CameraNames[] = { "New Mode Camera", "Wardrobe Mode Camera", "Shop Mode Camera" };
const char* const ModeMenus[] = { "AvatarMenuState_CreatePlayerMenu", "AvatarMenuState_ChangeOutfitMenu",
    "AvatarMenuState_BuyClothesMenu" };

// Clothing textures 10..66 belong to the articles 65..121.
constexpr int FirstClothingTexture = 10;
constexpr int ClothingTextureToItem = 55;
// Garment meshes 1..15, one per type of top, legs and shoes.
constexpr int LastGarmentMesh = 15;

} // namespace

// Holds a start position and rotation for each mode and the bounds of the pause between two looks.
// The key strings and the nesting of the groups tie each value to its entry, so they must stay as
// they are for existing settings to match.
void AvatarMenuState::AvatarMenuParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AvatarMenuParameter", name);
    serializer.BeginGroup("Avatar", "Unknown");
    serializer.SerializeVector3("New Mode Start Position", newModeStartPosition);
    serializer.SerializeFloat("New Mode Start Rotation", newModeStartRotation);
    serializer.SerializeVector3("Wardrobe Mode Start Position", wardrobeModeStartPosition);
    serializer.SerializeFloat("Wardrobe Mode Start Rotation", wardrobeModeStartRotation);
    serializer.SerializeVector3("Shop Mode Start Position", shopModeStartPosition);
    serializer.SerializeFloat("Shop Mode Start Rotation", shopModeStartRotation);
    serializer.SerializeFloat("Look Time Min", lookTimeMin);
    serializer.SerializeFloat("Look Time Max", lookTimeMax);
    serializer.EndGroup();
    serializer.EndGroup();
}

AvatarMenuState::AvatarMenuState() = default;

// Covers a state destroyed without Exit; after Exit the lists are empty and nothing is released
// twice.
AvatarMenuState::~AvatarMenuState()
{
    ReleasePreloaded();
}

// Starts from NoMode so that a mode from an earlier call cannot linger. Case is ignored, a later
// valid entry overrides an earlier one, and an unknown value changes nothing. Without a valid
// entry the wardrobe is used.
void AvatarMenuState::SetParameters(const StateParameters& parameters)
{
    mode = NoMode;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const StateParameter& entry = parameters.At(i);
        if (!entry.name.EqualsNoCase("mode"))
            continue;
        if (entry.value.EqualsNoCase("new"))
            mode = New;
        else if (entry.value.EqualsNoCase("wardrobe"))
            mode = Wardrobe;
        else if (entry.value.EqualsNoCase("shop"))
            mode = Shop;
    }
    if (mode == NoMode) {
        Debug::Print("!!Warning!! AvatarMenuState, no mode selected. Use 'mode=new', 'mode=wardrobe' or 'mode=shop'!\n");
        mode = Wardrobe;
    }
}

// The order matters: the parameter record, avatar and cameras join the cast before
// LoadCastSettings, and PlaceAvatar and SetupLighting, which read positions and colours from the
// parameter records, come after it. The shop data has to be there before ShowModeMenu, since the
// shop's sliders and prices are built from it.
bool AvatarMenuState::Init()
{
    BaseState::Init();
    if (mode != New)
        Hud::Instance()->CreateItems();
    MusicPlayer::Instance()->ChangeMusic("fenhavenDiscoMusic", true);
    // Filled once here and set again by Render at the start of each frame.
    renderStates = std::make_unique<RenderStateBlock>();
    renderStates->Set(9, 1);
    renderStates->Set(0, 1);
    for (int stage = 0; stage < 2; ++stage) {
        renderStates->Set(37, 1, stage);
        renderStates->Set(38, 1, stage);
    }
    renderStates->SetColor(14, Color(255, 255, 255, 255));
    if (Cast* own = CastManager::Instance()->GetCast(GetName()))
        own->Add(&parameter, "Parameter", false);
    LoadAvatar();
    CreateCameras();
    if (mode == Shop) {
        LoadShopLevel();
        LoadShopData();
    } else {
        LoadCourtyardLevel();
    }
    LoadCastSettings();
    PlaceAvatar();
    if (activeView != nullptr)
        activeView->SetEnableControl(false);
    SetupLighting();
    ShowModeMenu();
    if (mode != New && GameStateParameter::Instance()->IsTimeShownInHud() && Hud::Instance()->GetTimeItem() != nullptr)
        Hud::Instance()->GetTimeItem()->Show();
    // A step of zero time puts the camera in place even if a frame is drawn before the first
    // Update.
    if (activeCamera != nullptr) {
        activeCamera->Update(0.0f);
        activeCamera->Apply();
    }
    return true;
}

void AvatarMenuState::LoadAvatar()
{
    // Both clips are loaded before CreateAvatar, which looks up their trackers by name.
    Anim::Sinew::Instance()->LoadFile(IdleAnimationFile, 0, false);
    Anim::Sinew::Instance()->LoadFile(LookAnimationFile, 0, false);
    // Creation lets the player change character, skin and hair, so these are loaded for all
    // characters. The other modes load files of the current character only, in the shop with every
    // garment.
    if (mode == New) {
        LoadAvatarAssets(0, AvatarData::BaseCount - 1, false, true);
    } else {
        const int character = GameData::Instance()->GetAvatarData().base;
        LoadAvatarAssets(character, character, mode == Shop, false);
    }
    CreateAvatar();
    if (Cast* own = CastManager::Instance()->GetCast(GetName()))
        own->Add(&GameData::Instance()->GetAvatarData(), "AvatarData", false);
}

// The idle clip starts at once, while the look clip is only prepared for a single pass and waits
// for StartLookAround. Both trackers come from the avatar's model, so they must not be used once
// the avatar is gone.
void AvatarMenuState::CreateAvatar()
{
    // The maker the avatar registered makes every avatar the model manager
    // builds; null when the avatar's model file does not load.
    avatar.reset(static_cast<Avatar*>(ModelManager::Instance()->CreateAvatar()));
    if (avatar == nullptr)
        return;
    avatar->SetModeMenu();
    if (Cast* own = CastManager::Instance()->GetCast(GetName()))
        own->Add(avatar.get(), "Avatar", false);
    idleTracker = avatar->GetModel()->FindTracker("AvatarFemale_IdleNR");
    GameModel::PlayTracker(idleTracker, true, 1.0f);
    lookTracker = avatar->GetModel()->FindTracker("AvatarFemale_IdleLookNR");
    if (lookTracker != nullptr) {
        lookTracker->SetLoopCount(1);
        lookTracker->SetSpeed(1.0f);
    }
}

// Works in two rounds, textures and then meshes, each collecting paths, preloading the files and
// then loading them. With shop set, garments the player does not own are included; with all set,
// every head and hair variant is. The results are held until ReleasePreloaded.
void AvatarMenuState::LoadAvatarAssets(int firstCharacter, int lastCharacter, bool shop, bool all)
{
    Debug::Print("LoadAvatarAssets - Begin\n");
    FileSystem* files = FileSystem::Instance();
    // A set drops repeated paths, so a file that several characters share is loaded once and
    // released once.
    std::set<String> names;
    for (int character = firstCharacter; character <= lastCharacter; ++character) {
        for (int index = 0; index < TextureCount; ++index) {
            if (!IsTextureWanted(index, shop, all))
                continue;
            const String path = ImageReader::Instance()->ResolveProjectPath(AvatarData::BuildTextureFile(character, index).CStr());
            // A path without a file is skipped, so a character need not have every texture.
            if (files->Exists(path.CStr()))
                names.insert(path);
        }
    }
    for (const String& name : names)
        files->Preload(name.CStr(), "rb");
    for (const String& name : names)
        preloadedTextures.push_back(TextureManager::Instance()->LoadTexture(name.CStr(), 1));
    preloadedTextureNames = names;
    names.clear();
    for (int character = firstCharacter; character <= lastCharacter; ++character) {
        for (int index = 0; index < MeshCount; ++index) {
            if (!IsMeshWanted(index, shop, all))
                continue;
            const String path = Anim::Sinew::Instance()->ResolveProjectPath(AvatarData::BuildModelFile(character, index).CStr());
            if (files->Exists(path.CStr()))
                names.insert(path);
        }
    }
    for (const String& name : names)
        files->Preload(name.CStr(), "rb");
    for (const String& name : names) {
        if (Anim::SinewFile* file = Anim::Sinew::Instance()->LoadFile(name.CStr(), 0, false))
            preloadedModelFiles.push_back(file);
    }
    preloadedModelNames = names;
    Debug::Print("LoadAvatarAssets - End\n");
}

// Textures come in blocks: 0 to 2 and 3 to 5 follow the head type, 6 to 9 the hair colour, and the
// rest the articles. With head type 1 and hair colour 2 the wardrobe wants 1, 4 and 8, plus the
// clothing textures of owned articles, such as 10 for article 65.
bool AvatarMenuState::IsTextureWanted(int index, bool shop, bool all) const
{
    const AvatarData& avatar = GameData::Instance()->GetAvatarData();
    if (index >= 0 && index <= 2)
        return all || index == avatar.headType;
    if (index >= 3 && index <= 5)
        return all || index == avatar.headType + 3;
    if (index >= 6 && index <= 9)
        return all || index == avatar.hairColour + 6;
    if (index >= FirstClothingTexture && index < TextureCount)
        return shop || GameData::Instance()->HasItem(index + ClothingTextureToItem);
    return false;
}

// Each garment mesh serves three articles in a row: mesh 1 covers 65 to 67 and mesh 15 covers 107
// to 109. Owning one of them is enough to need the mesh.
bool AvatarMenuState::OwnsAnyOfMeshArticles(int mesh) const
{
    for (int article = 3 * mesh + 62; article <= 3 * mesh + 64; ++article) {
        if (GameData::Instance()->HasItem(article))
            return true;
    }
    return false;
}

// Mesh 0 is needed in all cases; the other blocks depend on ownership, hair style and the two
// flags. An index in none of the blocks is not wanted.
bool AvatarMenuState::IsMeshWanted(int index, bool shop, bool all) const
{
    const AvatarData& avatar = GameData::Instance()->GetAvatarData();
    if (index == 0)
        return true;
    if (index >= 1 && index <= LastGarmentMesh)
        return shop || OwnsAnyOfMeshArticles(index);
    if (AvatarData::IsHatMesh(index)) {
        if (shop)
            return true;
        // Outside the shop: the meshes of the owned hat types, for the hair
        // style the avatar has now (two meshes per type, one per style).
        const int hatType = (index - 16) / 2 + 1;
        // Mesh 19, for instance, gives hat type (19 - 16) / 2 + 1 = 2 and style (19 - 16) % 2 = 1.
        const int style = (index - 16) % 2;
        bool owned = false;
        for (int variant = 0; variant < AvatarShopData::VariantCount; ++variant)
            owned = owned || GameData::Instance()->HasItem(AvatarShopData::GetItemIndex(AvatarShopData::Hats, hatType, variant));
        return owned && (all || style == avatar.hairLength);
    }
    if (AvatarData::IsHairMesh(index))
        return all || index == avatar.hairLength + 24;
    return false;
}

// All three cameras are made and put in the cast whatever the mode, and one is then marked active.
// A camera is given plain pointers to its view and projection, which the entry owns and which must
// outlive it.
void AvatarMenuState::CreateCameras()
{
    Cast* own = CastManager::Instance()->GetCast(GetName());
    for (int i = 0; i < 3; ++i) {
        ModeCamera& entry = cameras[i];
        entry.view = std::make_unique<FirstPersonController>();
        entry.projection.reset(PerspectiveController::Create());
        entry.camera = std::make_unique<Camera>();
        entry.camera->SetController(entry.view.get());
        entry.camera->SetProjectionController(entry.projection.get());
        if (own != nullptr)
            own->Add(entry.camera.get(), CameraNames[i], false);
    }
    ModeCamera& active = cameras[std::clamp(mode, 0, 2)];
    activeView = active.view.get();
    activeProjection = active.projection.get();
    activeCamera = active.camera.get();
}

// Serves creation and the wardrobe. The sky dome belongs to the state and is made even when there
// is no General cast; it is then just not entered there.
void AvatarMenuState::LoadCourtyardLevel()
{
    LevelLoader::BeginLevel("Courtyard");
    CreateCast("Sector", "<LP>\\sector.txt", 1);
    CreateCast("Level", "<LP>\\level.txt", 1);
    CreateCast("Particles", "<LP>\\particles.txt", 1);
    Cast* general = CreateCast("General", "<LP>\\general.txt", 1);
    skyDome.reset(ModelManager::Instance()->CreateSkyDome(ModelManager::DefaultSky));
    if (general != nullptr) {
        general->Add(&levelParameter, "LevelParameter", false);
        general->Add(skyDome.get(), "SkyDome", false);
    }
}

// Makes no sky dome, so skyDome stays null in the shop and Update and Render pass over it.
void AvatarMenuState::LoadShopLevel()
{
    LevelLoader::BeginLevel("avatarMenu");
    // The shop room has no sectors: the avatar's shadow falls on every
    // element of the room.
    TerrainManager::Instance()->SetShadowOnAllElements(true);
    CreateCast("Level", "<LP>\\shop_level.txt", 1);
    if (Cast* general = CreateCast("General", "<LP>\\shop_general.txt", 1))
        general->Add(&levelParameter, "LevelParameter", false);
}

// The record exists even when no cast is created from the settings. AvatarMenuLogic reads
// availability and prices from it.
void AvatarMenuState::LoadShopData()
{
    if (shopData == nullptr)
        shopData = std::make_unique<AvatarShopData>();
    if (Cast* cast = CreateCast("AvatarShopData", "<CP>\\settings\\AvatarShopData.txt", 1))
        cast->Add(shopData.get(), "AvatarShopData", false);
}

float AvatarMenuState::GetLookDuration() const
{
    return lookTracker != nullptr ? lookTracker->GetDuration() : 0.0f;
}

// With a clip of 4, bounds of 5 and 15 and a random draw of 0.5, the next look starts when
// lookTimer reaches 4 + 5 + 5 = 14.
void AvatarMenuState::PlanNextLook()
{
    // Timed from the start of a look: its own length, then the pause.
    nextLook = GetLookDuration() + parameter.lookTimeMin
        + RandomFloat() * (parameter.lookTimeMax - parameter.lookTimeMin);
}

// Crossfades two clips: idle fades out while the look fades in, and the reverse happens at the
// end. With a clip of 4 and a blend time of 0.5 the fades run from 0 to 0.5 and from 3.5 to 4.
void AvatarMenuState::StartLookAround()
{
    const float d = GetLookDuration();
    if (avatar != nullptr)
        avatar->EaseOutAndBack(idleTracker, 0.0f, LookBlendTime, d - LookBlendTime, d);
    if (lookTracker != nullptr) {
        lookTracker->SetWeight(1.0f);
        lookTracker->Start(0.0f);
        lookTracker->EaseIn(0.0f, LookBlendTime, 0.0f, 0.0f, 1.0f, 1.0f);
        lookTracker->EaseOut(d - LookBlendTime, d, 1.0f, 1.0f, 0.0f, 0.0f);
    }
    lookTimer = 0.0f;
    PlanNextLook();
}

float AvatarMenuState::GetStartRotation() const
{
    if (mode == New)
        return parameter.newModeStartRotation;
    return mode == Shop ? parameter.shopModeStartRotation : parameter.wardrobeModeStartRotation;
}

// The first look is planned even without an avatar, since Update counts lookTimer regardless. The
// update of zero time follows the placement so that the avatar has been through one before it is
// drawn.
void AvatarMenuState::PlaceAvatar()
{
    lookTimer = 0.0f;
    PlanNextLook();
    if (avatar == nullptr)
        return;
    const Vector3 at = GetAvatarPosition();
    avatar->SetTransform(Matrix4::Translation(at));
    avatar->SetAngle(GetStartRotation());
    avatar->Update(0.0f);
}

// The shadow is made before FocusTerrain hands it to the terrain. Light and shadow take their
// colours from levelParameter, so the level and its settings must have been read by now.
void AvatarMenuState::SetupLighting()
{
    const int size = GameSettings::Instance()->GetRenderTextureSize();
    shadow = std::make_unique<ProjectedShadow>(size, size, 1.0f);
    shadow->GetCasterTechnique().SetColor(levelParameter.shadowColor);
    if (avatar != nullptr)
        shadow->AddCaster(avatar->GetModel());
    LevelLoader::FinishTerrain();
    FocusTerrain();
    light = std::make_unique<Light>();
    light->SetDiffuse(levelParameter.GetLightDiffuse());
    light->SetAmbient(levelParameter.ambientColor);
    light->SetDirection(Vector3(1.0f, -0.5f, 0.25f));
    light->SetEnabled(true);
    if (Cast* general = CastManager::Instance()->GetCast("General"))
        general->Add(light.get(), "Light", false);
    GraphicsManager::Instance()->SetLight(0, light.get());
}

// The fixed spot for the mode, not the avatar's present transform. Placement, shadow, sky dome and
// terrain focus all start from it.
Vector3 AvatarMenuState::GetAvatarPosition() const
{
    if (mode == New)
        return parameter.newModeStartPosition;
    return mode == Shop ? parameter.shopModeStartPosition : parameter.wardrobeModeStartPosition;
}

void AvatarMenuState::FocusTerrain()
{
    TerrainManager::Instance()->SetFocusSphere(Sphere(GetAvatarPosition(), FocusRadius), shadow.get());
}

void AvatarMenuState::ShowModeMenu()
{
    TextDisplay::Instance()->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    SetPauseAllowed(mode != New);
    // When the shop's first-visit message is shown, it takes the place of the menu, which is then
    // not opened here.
    if (mode == Shop
        && GameData::Instance()->ShowFirstPlayedMessage("AvatarMenuState_FirstPlayedBuyClothes", "AvatarMenuState", 1))
        return;
    MenuManager::Instance()->ShowMenu(ModeMenus[std::clamp(mode, 0, 2)]);
}

// Answers NotHandled even after rebuilding the model. In this method the name parameter means the
// message's argument and hides the settings member.
intptr_t AvatarMenuState::OnMessage(int messageId, void* parameter)
{
    if (messageId == MessageServer::Instance()->GetMessageId("UpdateAvatar") && avatar != nullptr)
        ModelManager::Instance()->BuildAvatarModel(avatar.get(), &GameData::Instance()->GetAvatarData(), false);
    return MessageAnswer::NotHandled;
}

// The Hud is updated before BaseState, so it keeps running even when BaseState::Update returns
// false and the rest of the scene stands still.
bool AvatarMenuState::Update(float dt)
{
    if (mode != New)
        Hud::Instance()->Update(dt);
    if (!BaseState::Update(dt))
        return false;
    GameData::Instance()->AdvanceClock(dt);
    if (mode != New)
        AnimalPropertiesManager::Instance()->Update(dt);
    lookTimer += dt;
    // StartLookAround resets the timer and plans the next look, so this fires once for each plan.
    if (lookTimer >= nextLook)
        StartLookAround();
    if (activeCamera != nullptr) {
        activeCamera->Update(dt);
        activeCamera->Apply();
    }
    if (avatar != nullptr)
        avatar->Update(dt);
    if (skyDome != nullptr) {
        skyDome->SetPosition(GetAvatarPosition());
        skyDome->Update(dt);
    }
    FocusTerrain();
    TerrainManager::Instance()->Update(dt);
    if (light != nullptr)
        GraphicsManager::Instance()->SetLight(0, light.get());
    return true;
}

// The drawing order must hold: shadow, sky, opaque terrain, avatar and last the transparent
// terrain, which has to blend over what is behind it. Techniques are ended in the reverse order of
// their start, and the sky's depth and blend settings are closed before the terrain is drawn.
bool AvatarMenuState::Render()
{
    BaseState::Render();
    if (renderStates != nullptr)
        GraphicsManager::Instance()->GetStateCache()->SetRenderStates(*renderStates);
    if (light != nullptr)
        light->Render();
    RenderShadow();
    LightingTechnique unlit(false, Color::White);
    AlphaTechnique alpha(false, true);
    ZTechnique depth(true, false);
    BlendTechnique blend(false, true, false);
    unlit.Apply(true);
    alpha.Apply(true);
    depth.Apply(true);
    blend.Apply(true);
    if (skyDome != nullptr && mode != Shop)
        skyDome->Render();
    blend.End();
    depth.End();
    TerrainManager::Instance()->RenderOpaque();
    alpha.End();
    unlit.End();
    RenderAvatar();
    LightingTechnique transparentPass(false, Color::White);
    transparentPass.Apply(true);
    TerrainManager::Instance()->RenderTransparent();
    transparentPass.End();
    return true;
}

// Draws the avatar a first time as the caster, aimed from a point offset from its spot. The colour
// is set again here, so a changed levelParameter shows in the next frame.
void AvatarMenuState::RenderShadow()
{
    if (shadow == nullptr || avatar == nullptr)
        return;
    shadow->Aim(GetAvatarPosition() + levelParameter.shadowOffset, Vector3(0.0f, 1.0f, 0.0f));
    shadow->GetCasterTechnique().SetColor(levelParameter.shadowColor);
    shadow->Begin();
    avatar->Render();
    shadow->End();
}

// Unlike the terrain, the avatar is drawn with lighting on, so it depends on the light that Render
// has already applied.
void AvatarMenuState::RenderAvatar()
{
    if (avatar == nullptr)
        return;
    AlphaTechnique alpha(true, false);
    LightingTechnique lit(true, Color::Black);
    BlendTechnique blend(true, true, false);
    alpha.Apply(true);
    lit.Apply(true);
    blend.Apply(true);
    avatar->Render();
    blend.End();
    lit.End();
    alpha.End();
}

bool AvatarMenuState::Render2D()
{
    if (mode != New)
        Hud::Instance()->Render();
    return true;
}

// Clearing both lists makes a second call do nothing, as when the destructor follows Exit.
void AvatarMenuState::ReleasePreloaded()
{
    for (Texture* texture : preloadedTextures) {
        if (texture != nullptr)
            texture->Release();
    }
    preloadedTextures.clear();
    for (Anim::SinewFile* file : preloadedModelFiles)
        Anim::Sinew::Instance()->UnloadFile(file);
    preloadedModelFiles.clear();
}

bool AvatarMenuState::Exit()
{
    BaseState::Exit();
    if (mode != New)
        Hud::Instance()->Clear();
    ReleasePreloaded();
    // The menus go before the shop data, which their logic reaches through this state.
    MenuManager::Instance()->Reset();
    TerrainManager::Instance()->Exit();
    // Each camera goes before the view and projection it points to.
    for (ModeCamera& entry : cameras) {
        entry.camera.reset();
        entry.view.reset();
        entry.projection.reset();
    }
    activeCamera = nullptr;
    activeView = nullptr;
    activeProjection = nullptr;
    // Cleared before the avatar, whose model these trackers come from.
    idleTracker = nullptr;
    lookTracker = nullptr;
    avatar.reset();
    skyDome.reset();
    light.reset();
    shadow.reset();
    renderStates.reset();
    shopData.reset();
    return true;
}
