/*
 * Plays a timed list of actions over a looping camera flight through a level, then hands over to
 * another state. Init builds the cameras, loads the casts and then makes the sprites and the
 * action walker, in that order, because later steps use what earlier ones made. Each Update moves
 * the fades on, performs the actions that have come due and steps camera, terrain and sky. The
 * picture and overlay actions set a FadePhase and leave the fading to later frames; Render2D draws
 * from the resulting alphas. Exit takes the cameras, sky and glow out of their casts before
 * deleting them.
 */
#include "Game/FrontEnd/IntroState.h"

#include "Game/Characters/ModelManager.h"
#include "Game/FrontEnd/IntroAction.h"
#include "Game/Services/GameSettings.h"
#include "Game/World/LevelLoader.h"
#include "Game/World/SkyDome.h"
#include "Library/Application/MainProgram.h"
#include "Library/Audio/AudioStream.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/Profiler.h"
#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/CameraPathController.h"
#include "Library/Graphics/Cameras/FirstPersonController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/GlowEffect.h"
#include "Library/Graphics/Techniques/LightingTechnique.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>

namespace {

GameStateFactory::Registrar<IntroState> registerIntroState("IntroState");

constexpr float ScreenWidth = 800.0f;
constexpr float ScreenHeight = 600.0f;
constexpr int VoiceGroup = 1; // follows the sound volume setting
constexpr const char* PathAnimation = "CameraPath_animations.SN2";

// The caller owns the returned quad. One alpha for all four corners makes it fade evenly.
QuadSprite* FullScreenQuad(const Color& color, float alpha)
{
    QuadSprite* quad = new QuadSprite(ScreenWidth, ScreenHeight);
    quad->SetColor(color);
    quad->SetPosition(0.0f, 0.0f);
    quad->SetCornerAlpha(alpha, alpha, alpha, alpha);
    return quad;
}

// Takes the object out of the cast, when both are there, before the
// intro deletes it.
void TakeFromCast(const char* castName, Object* object)
{
    Cast* cast = CastManager::Instance()->GetCast(castName);
    if (cast != nullptr && object != nullptr)
        cast->Remove(object);
}

void SetAlpha(QuadSprite* sprite, float alpha)
{
    if (sprite != nullptr)
        sprite->SetCornerAlpha(alpha, alpha, alpha, alpha);
}

} // namespace

IntroState::IntroState() = default;

// After Exit these pointers are all null and the deletes do nothing. The cameras share one
// projection controller, which is why the state deletes it itself, once.
IntroState::~IntroState()
{
    StopVoice();
    delete glowEffect;
    delete freeController;
    delete pathController;
    delete projectionController;
    delete freeCamera;
    delete pathCamera;
    delete skyDome;
    delete renderStates;
    delete pictureSprite;
    delete flashSprite;
    delete overlaySprite;
}

void IntroState::SetParameters(const StateParameters& parameters)
{
    // Both flags start from their defaults on each call, so an omitted parameter does not keep its
    // earlier value. followingState is not reset and keeps its last name when none is given.
    doLoop = false;
    skipable = true;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const StateParameter& p = parameters.At(i);
        if (p.name.EqualsNoCase("doLoop"))
            doLoop = p.value.EqualsNoCase("true");
        else if (p.name.EqualsNoCase("skipable"))
            skipable = p.value.EqualsNoCase("true");
        else if (p.name.EqualsNoCase("followingState"))
            followingState = p.value;
    }
}

bool IntroState::Init()
{
    Debug::Print("IntroState::Init\n");
    BaseState::Init();
    MenuManager::Instance()->Reset();
    Profiler::Instance();
    // Must come before LoadLevel, which enters both cameras in the state's own cast.
    BuildCameras();
    BuildRenderStates();
    LoadLevel();
    clock = nextActionTime = pictureAlpha = flashAlpha = 0.0f;
    delete pictureSprite;
    pictureSprite = nullptr;
    picturePhase = FadePhase::None;
    delete flashSprite;
    flashSprite = FullScreenQuad(Color::White, 0.0f);
    flashPhase = FadePhase::None;
    // The constructor looks up the cast "IntroAnimation" once and finds the first action there, so
    // LoadLevel has to have run.
    actions = std::make_unique<IntroSequence>();
    Cursor::Instance()->Hide();
    MusicPlayer::Instance()->Play("fenhavenDiscoMusic", true);
    Debug::Print("IntroState::EndInit\n");
    SetPauseAllowed(false);
    delete overlaySprite;
    overlaySprite = FullScreenQuad(Color::Black, 1.0f);
    overlayAlpha = 1.0f;
    overlayPhase = FadePhase::Falling; // the intro fades in from black
    voiceStream = nullptr;
    HideInteriorRoof();
    return true;
}

void IntroState::HideInteriorRoof()
{
    // The camera flies over the roofs: the treatment room's inner roof must
    // not show through them.
    const Cast* level = CastManager::Instance()->GetCast("Level");
    // A missing cast, a missing element or one of another class all end in null, and the level
    // then stays as it is.
    auto* roof = level != nullptr ? dynamic_cast<TerrainElement*>(level->FindNamed("Therapy_interiorRoof")) : nullptr;
    if (roof != nullptr)
        roof->SetVisible(false);
}

void IntroState::BuildCameras()
{
    projectionController = PerspectiveController::Create();
    freeController = new FirstPersonController();
    freeController->SetEnableControl(true);
    freeController->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    freeCamera = new Camera();
    freeCamera->SetController(freeController);
    freeCamera->SetProjectionController(projectionController);
    pathController = new CameraPathController(
        "<CP>/camerapath/CameraPath_model.SN2", "<CP>/camerapath/CameraPath_animations.SN2", "DummyCameras");
    pathController->SetSpeed(0.5f);
    pathController->SetLoopCount(0); // the flight loops for ever
    pathController->Play(PathAnimation, 0.0f);
    pathCamera = new Camera();
    pathCamera->SetController(pathController);
    pathCamera->SetProjectionController(projectionController);
    // Points to one of the two cameras without owning it. It has to agree with cameraMode, which
    // is 0 for the path camera.
    currentCamera = pathCamera;
}

void IntroState::BuildRenderStates()
{
    renderStates = new RenderStateBlock();
    renderStates->SetOutdoorSceneStates();
}

void IntroState::LoadLevel()
{
    LevelLoader::BeginLevel("courtyard");
    CreateCast("Sector", "<LP>\\sector.txt", 1);
    CreateCast("Level", "<LP>\\level.txt", 1);
    Cast* general = CreateCast("General", "<CP>\\levels\\intro\\general.txt", 1);
    // Both parameter objects are members of this state, so the cast must never delete them. Render
    // takes the fog from levelParameter, and the fades take their durations from introParameter.
    general->Add(&levelParameter, "LevelParameter", false);
    general->Add(&introParameter, "IntroParameter", false);
    skyDome = ModelManager::Instance()->CreateSkyDome(ModelManager::DefaultSky);
    general->Add(skyDome, "SkyDome", false);
    // On lower quality settings or without support glowEffect stays null, so each use of it checks
    // first.
    if (GlowEffect::IsSupported() && GameSettings::Instance()->GetQuality() > 1) {
        glowEffect = new GlowEffect();
        general->Add(glowEffect, "GlowEffect", false);
    }
    Cast* own = CastManager::Instance()->GetCast(GetName());
    if (own != nullptr) {
        // DeleteWorld takes the cameras out of the cast of this same name; the two places must
        // stay in step.
        own->Add(freeCamera, "FreeCamera", false);
        own->Add(pathCamera, "PathCamera", false);
    }
    CreateCast("IntroAnimation", "<CP>\\settings\\IntroAnimation.txt", 1);
    LevelLoader::FinishLevel();
}

bool IntroState::Update(float dt)
{
    if (!BaseState::Update(dt))
        return false;
    // The fades move before the actions run, so a fade started by an action in this frame makes
    // its first step in the next one.
    UpdatePictures(dt);
    UpdateOverlay(dt);
    RunActions(dt);
    const float skip = skipable ? InputController::Instance()->GetValue(GameAction::Skip, 0) : 0.0f;
    // A list without actions is finished from the start, so the first Update already asks for the
    // end. Otherwise a list that does not loop ends the intro in the frame of its last action,
    // without waiting for fades or voices still under way.
    if (actions->IsFinished() || skip > 0.0f) {
        Debug::Print(
            "\nAnim: %d %f %d", actions->IsFinished() ? 1 : 0, skip, InputController::Instance()->IsEnabled() ? 1 : 0);
        RequestEnd();
        return true;
    }
    currentCamera->Update(dt);
    currentCamera->Apply();
    TerrainManager::Instance()->Update(dt);
    // The dome is moved to the active camera's position each frame, so the flight never gets
    // nearer to the sky. The position is read after the camera's update.
    skyDome->SetPosition(cameraMode == 1 ? freeController->GetPosition() : pathController->GetPosition());
    skyDome->Update(dt);
    if (glowEffect != nullptr)
        glowEffect->SetIntensity(1.0f);
    return true;
}

void IntroState::RequestEnd()
{
    StateParameters parameters;
    if (followingState == "AvatarMenuState")
        parameters.Add("mode", "new");
    MainProgram::Instance()->SetGame(followingState, parameters);
}

// Performs every action that is due by now, possibly several in one frame. With delays of 2, 0 and
// 3 s the first two run together once the clock reaches 2, and the third at 5; when looping, the
// second round begins at 7, as neither clock nor nextActionTime is set back.
void IntroState::RunActions(float dt)
{
    clock += dt;
    actions->StartFrame();
    while (!actions->IsFinished() && actions->GetCurrent() != nullptr) {
        // Read before Next, which makes another action current with a delay of its own.
        const float delay = actions->GetDelay();
        if (nextActionTime + delay > clock)
            return;
        ExecuteAction();
        // Advances by the delay rather than to the clock, so a late frame does not shift the rest:
        // an action due at 2.0 but run at 2.1 still leaves one with a delay of 3 due at 5.0.
        nextActionTime += delay;
        actions->Next(doLoop);
        // A list that started over waits for the next frame.
        if (actions->HasStartedOverThisFrame())
            return;
    }
}

void IntroState::ExecuteAction()
{
    const String& parameter = actions->GetParameter();
    StringTokenizer words(parameter.CStr(), " \t");
    switch (actions->GetCommand()) {
    case IntroAction::ChangeCamera: {
        // For "Introcam01 1.0" the bone is "Introcam01" and 1.0 goes to Play. The tokenizer hands
        // out words in order, so the bone must be read first.
        const String bone = words.NextToken();
        pathController->SetBone(bone.CStr());
        pathController->Play(PathAnimation, words.NextFloat());
        break;
    }
    case IntroAction::StopCamera:
        pathController->Stop();
        break;
    case IntroAction::ShowImage: {
        // Read in a statement of its own because C++ does not fix the order in which call
        // arguments are evaluated; the file name must be the first word taken.
        const String file = words.NextToken();
        ShowImage(file, words.NextToken() == "flash");
        break;
    }
    case IntroAction::HideImage:
        // The fade starts from the current alpha, so hiding a picture that is only 0.4 visible
        // takes 0.4 of the full fading time.
        picturePhase = FadePhase::Falling;
        break;
    case IntroAction::PlaySound:
        // The whole parameter is the sound's name here; it is not split into words.
        SoundEngine::Instance()->PlaySound(parameter.CStr());
        break;
    case IntroAction::ShowOverlay:
        // Rises to black and clears again without a further action, as UpdateOverlay turns the
        // fade round at the top.
        overlayPhase = FadePhase::Rising;
        break;
    case IntroAction::PlayStream:
        Play(parameter);
        break;
    case IntroAction::StopStream:
        StopVoice();
        break;
    // None and unknown numbers do nothing, yet their delay still counts, so such an action can
    // serve as a pause.
    default:
        break;
    }
}

void IntroState::ShowImage(const String& file, bool flash)
{
    Texture* texture = TextureManager::Instance()->LoadTexture(file.CStr(), 1);
    if (pictureSprite == nullptr)
        pictureSprite = new ImageSprite(texture);
    else
        pictureSprite->SetTexture(texture);
    if (texture != nullptr)
        texture->Release(); // the sprite holds its own
    pictureSprite->SetPosition(0.0f, 0.0f);
    pictureSprite->SetSize(ScreenWidth, ScreenHeight);
    // The alpha carries over from the picture before: a new file shown while the old one is at
    // full alpha appears at full alpha at once, with nothing left to fade in.
    SetAlpha(pictureSprite, pictureAlpha);
    // With a flash the picture's own phase is left alone; UpdatePictures brings the picture to
    // full alpha when the white reaches its peak.
    if (flash)
        flashPhase = FadePhase::Rising;
    else
        picturePhase = FadePhase::Rising;
}

String IntroState::VoiceFileName(const String& streamName)
{
    String file = String::FromFormat("<CP>/Sound/%s.ogg", streamName.CStr());
    // Replaced after the name is inserted, so the placeholder may be part of the stream name:
    // "<lang>/hello" gives "<CP>/Sound/<lang>/hello.ogg", and a prefix of "en" would turn that
    // into "<CP>/Sound/en/hello.ogg".
    file.Replace("<lang>", CommonSettings::GetLanguagePrefix(CommonSettings::Instance()->GetLanguage()), 0, true);
    return file;
}

void IntroState::Play(const String& parameter)
{
    StringTokenizer words(parameter.CStr(), " \t");
    const String file = VoiceFileName(words.NextToken());
    // One voice plays at a time. The old one is stopped before the new stream is created, so it
    // falls silent even if the creation fails.
    StopVoice();
    voiceStream = SampleManager::Instance()->CreateMusicStream(file.CStr());
    if (voiceStream == nullptr) {
        Debug::Error("IntroState::Play: Failed to create audio stream <%s>!\n", file.CStr());
        return;
    }
    // The volume is an optional second word: "hello 0.5" plays at 0.5, "hello" alone at 1.0. This
    // check relies on the name having been taken already.
    const bool hasVolume = words.GetRemaining() > 0;
    const float volume = hasVolume ? words.NextFloat() : 1.0f;
    voiceStream->SetGroup(VoiceGroup);
    voiceStream->Rewind();
    voiceStream->SetVolume(volume);
    voiceStream->Play(false);
}

// Play, the stop command, Exit and the destructor all come through here. Clearing the pointer
// makes a repeated call harmless and keeps the stream from being released twice.
void IntroState::StopVoice()
{
    if (voiceStream == nullptr)
        return;
    voiceStream->Stop();
    SampleManager::Instance()->ReleaseStream(voiceStream);
    voiceStream = nullptr;
}

void IntroState::UpdatePictures(float dt)
{
    // The flash waits here too, but only ShowImage starts one, and by then the sprite exists.
    if (pictureSprite == nullptr)
        return;
    const IntroParameter& fades = introParameter;
    if (picturePhase == FadePhase::Rising || picturePhase == FadePhase::Falling) {
        if (picturePhase == FadePhase::Rising) {
            // A full fade takes imageFadingSeconds whatever the frame rate: with 2 s and a dt of
            // 0.1 the alpha grows by 0.05 a frame. Clamping at the ends keeps it within 0 to 1.
            pictureAlpha += dt / fades.imageFadingSeconds;
            if (pictureAlpha >= 1.0f) {
                pictureAlpha = 1.0f;
                picturePhase = FadePhase::Shown;
            }
        } else {
            pictureAlpha -= dt / fades.imageFadingSeconds;
            if (pictureAlpha <= 0.0f) {
                pictureAlpha = 0.0f;
                picturePhase = FadePhase::None;
            }
        }
        SetAlpha(pictureSprite, pictureAlpha);
    }
    if (flashPhase == FadePhase::Rising) {
        flashAlpha += dt / fades.flashFadeInSeconds;
        if (flashAlpha >= 1.0f) {
            flashAlpha = 1.0f;
            flashPhase = FadePhase::Falling;
            // At the flash's peak the picture is there at once.
            pictureAlpha = 1.0f;
            picturePhase = FadePhase::Shown;
            SetAlpha(pictureSprite, 1.0f);
        }
    } else if (flashPhase == FadePhase::Falling) {
        flashAlpha -= dt / fades.flashFadeOutSeconds;
        if (flashAlpha <= 0.0f) {
            flashAlpha = 0.0f;
            flashPhase = FadePhase::None;
        }
    }
    SetAlpha(flashSprite, flashAlpha);
}

void IntroState::UpdateOverlay(float dt)
{
    const float seconds = introParameter.overlayFadingSeconds;
    if (overlayPhase == FadePhase::Rising) {
        overlayAlpha += dt / seconds;
        if (overlayAlpha >= 1.0f) {
            overlayAlpha = 1.0f;
            // Black is not held: the overlay starts to clear in the next frame. A scene change
            // meant to stay hidden has to fall close to this moment.
            overlayPhase = FadePhase::Falling;
        }
    } else if (overlayPhase == FadePhase::Falling) {
        overlayAlpha -= dt / seconds;
        if (overlayAlpha <= 0.0f) {
            overlayAlpha = 0.0f;
            // Shown means fully clear here, unlike for the picture, where it means fully visible.
            overlayPhase = FadePhase::Shown;
        }
    }
    SetAlpha(overlaySprite, overlayAlpha);
}

void IntroState::ToggleCamera()
{
    // Mode and camera pointer change together, because Update picks the sky's position by the mode
    // but moves the camera through the pointer.
    cameraMode = cameraMode == 0 ? 1 : 0;
    currentCamera = cameraMode == 1 ? freeCamera : pathCamera;
}

bool IntroState::Render()
{
    BaseState::Render();
    RenderGameElements();
    if (renderStates != nullptr)
        GraphicsManager::Instance()->GetStateCache()->SetRenderStates(*renderStates);
    // Unlit from the sky to the last terrain pass; the level's fog covers
    // the terrain only (whatever its "Fog Enabled" says), never the sky.
    LightingTechnique lighting(false, Color::White);
    lighting.Apply(true);
    RenderSky();
    FogTechnique fog(levelParameter.fogStart, levelParameter.fogEnd, levelParameter.fogColor);
    fog.Apply(true);
    TerrainManager::Instance()->RenderOpaque();
    TerrainManager::Instance()->RenderTransparent();
    // Techniques end in the reverse order of their start, here and in RenderSky, so fog closes
    // inside the lighting that surrounds it.
    fog.End();
    lighting.End();
    return true;
}

void IntroState::RenderSky()
{
    if (skyDome == nullptr)
        return;
    AlphaTechnique alpha(false, true);
    BlendTechnique blend(false, true, false);
    ZTechnique depth(true, false);
    alpha.Apply(true);
    blend.Apply(true);
    depth.Apply(true);
    skyDome->Render();
    depth.End();
    blend.End();
    alpha.End();
}

// Draws from back to front: glow, picture, white flash, black overlay. The overlay comes last so
// that a fade to black covers everything else; picture and flash are left out at zero alpha.
bool IntroState::Render2D()
{
    if (glowEffect != nullptr) {
        glowEffect->Render();
        glowEffect->RenderOverlay();
    }
    if (pictureSprite != nullptr && pictureAlpha > 0.0f)
        pictureSprite->Render();
    if (flashSprite != nullptr && flashAlpha > 0.0f)
        flashSprite->Render();
    if (overlaySprite != nullptr)
        overlaySprite->Render();
    return true;
}

void IntroState::DeleteWorld()
{
    TerrainManager::Instance()->Exit();
    // Taken out before the delete, or the cast would keep a pointer to a destroyed camera. The
    // same holds for the sky below.
    TakeFromCast(GetName(), freeCamera);
    TakeFromCast(GetName(), pathCamera);
    delete freeController;
    freeController = nullptr;
    delete pathController;
    pathController = nullptr;
    delete projectionController;
    projectionController = nullptr;
    delete freeCamera;
    freeCamera = nullptr;
    delete pathCamera;
    pathCamera = nullptr;
    // Only an alias of one of the cameras just deleted, so it is cleared and not deleted.
    currentCamera = nullptr;
    TakeFromCast("General", skyDome);
    delete skyDome;
    skyDome = nullptr;
    delete renderStates;
    renderStates = nullptr;
}

bool IntroState::Exit()
{
    MusicPlayer::Instance()->Stop();
    TakeFromCast("General", glowEffect);
    delete glowEffect;
    glowEffect = nullptr;
    // What was made from the model library's files goes before the base
    // shuts the library down.
    DeleteWorld();
    BaseState::Exit();
    StopVoice();
    Cursor::Instance()->Show();
    delete pictureSprite;
    pictureSprite = nullptr;
    delete flashSprite;
    flashSprite = nullptr;
    delete overlaySprite;
    overlaySprite = nullptr;
    // The walker only borrows its cast and actions and does not touch them when destroyed, so it
    // can go after the base's Exit.
    actions.reset();
    MenuManager::Instance()->Reset();
    return true;
}
