// The game's introduction: a flight over the practice yard with music,
// voices, sound effects, full-screen pictures that fade or flash in and
// out, and fades to and from black. The sequence is the cast
// "IntroAnimation": actions, each a delay after the one before and a
// command, run on the state's own clock. At its end, or on the skip action
// (GameAction::Skip) when skipping is allowed, the state switches to its
// following state ("AvatarMenuState" with mode=new by default).
//
// Each action fires at most once a frame: when the list starts over within
// a frame, the rest waits for the next one, so a list of zero delays cannot
// hold the frame. Without any action the intro runs until skipped.
//
// The flight follows the bones of a camera-path model: the camera commands
// pick the bone and start or stop the path's animation.
#pragma once

#include "Game/Data/IntroParameter.h"
#include "Game/FrontEnd/IntroSequence.h"
#include "Game/Services/LevelParameter.h"
#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"

#include <memory>

class AudioStream;
class Camera;
class CameraPathController;
class FirstPersonController;
class GlowEffect;
class PerspectiveController;
class ImageSprite;
class QuadSprite;
class RenderStateBlock;
class SkyDome;

class IntroState : public BaseState
{
public:
    // Where the picture, the flash and the black overlay are in their fades.
    // The overlay starts Falling, from black, and rests in Shown once clear.
    enum class FadePhase
    {
        None,
        Rising,
        Shown,
        Falling,
    };

    IntroState();
    ~IntroState() override;

    intptr_t OnMessage(int messageId, void* parameter) override { return MessageAnswer::NotHandled; }
    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    const char* GetName() const override { return "IntroState"; }

    void RunActions(float dt);
    void ExecuteAction();
    // Starts the voice stream named by the parameter's first word.
    void Play(const String& parameter);
    void UpdatePictures(float dt);
    void UpdateOverlay(float dt);
    // Between the path camera (mode 0) and the free camera (mode 1).
    void ToggleCamera();

    // The voice file of a stream name for the configured language.
    static String VoiceFileName(const String& streamName);

    int GetCameraMode() const { return cameraMode; }
    float GetClock() const { return clock; }
    bool IsLooping() const { return doLoop; }
    bool IsSkipable() const { return skipable; }
    const String& GetFollowingState() const { return followingState; }
    float GetPictureAlpha() const { return pictureAlpha; }
    FadePhase GetPicturePhase() const { return picturePhase; }
    float GetFlashAlpha() const { return flashAlpha; }
    FadePhase GetFlashPhase() const { return flashPhase; }
    float GetOverlayAlpha() const { return overlayAlpha; }
    FadePhase GetOverlayPhase() const { return overlayPhase; }
    const ImageSprite* GetPictureSprite() const { return pictureSprite; }
    const AudioStream* GetVoiceStream() const { return voiceStream; }
    const IntroSequence* GetActions() const { return actions.get(); }
    const CameraPathController* GetPathController() const { return pathController; }
    const RenderStateBlock* GetRenderStates() const { return renderStates; }
    const SkyDome* GetSkyDome() const { return skyDome; }
    const Camera* GetCurrentCamera() const { return currentCamera; }
    const Camera* GetPathCamera() const { return pathCamera; }
    const Camera* GetFreeCamera() const { return freeCamera; }
    const GlowEffect* GetGlowEffect() const { return glowEffect; }
    const IntroParameter& GetIntroParameter() const { return introParameter; }

private:
    void BuildCameras();
    void BuildRenderStates();
    void RenderSky();
    void LoadLevel();
    // Hides "Therapy_interiorRoof" of the cast "Level".
    void HideInteriorRoof();
    void ShowImage(const String& file, bool flash);
    void StopVoice();
    void RequestEnd();
    // Everything made from the level's and the model library's files,
    // deleted while the library still runs.
    void DeleteWorld();

    int cameraMode = 0;
    Camera* currentCamera = nullptr;
    Camera* freeCamera = nullptr;
    Camera* pathCamera = nullptr;
    FirstPersonController* freeController = nullptr;
    CameraPathController* pathController = nullptr;
    PerspectiveController* projectionController = nullptr;
    GlowEffect* glowEffect = nullptr;
    IntroParameter introParameter;
    LevelParameter levelParameter;
    std::unique_ptr<IntroSequence> actions;
    RenderStateBlock* renderStates = nullptr;
    SkyDome* skyDome = nullptr;
    AudioStream* voiceStream = nullptr;
    float clock = 0.0f;
    float nextActionTime = 0.0f;
    float pictureAlpha = 0.0f;
    ImageSprite* pictureSprite = nullptr;
    FadePhase picturePhase = FadePhase::None;
    float flashAlpha = 0.0f;
    QuadSprite* flashSprite = nullptr;
    FadePhase flashPhase = FadePhase::None;
    bool doLoop = true;
    bool skipable = true;
    String followingState = "AvatarMenuState";
    float overlayAlpha = 1.0f;
    FadePhase overlayPhase = FadePhase::Falling;
    QuadSprite* overlaySprite = nullptr;
};
