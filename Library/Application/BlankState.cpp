/*
 * Runs a title card as a game state. SetParameters stores the optional settings, Init loads what
 * they call for, Update moves the dog and counts down to the next state, and the two render passes
 * draw. An empty menuName or followingState stands for "not given", so later methods test string
 * lengths instead of flags. SetParameters has to run before Init, which reads menuName. The badge
 * and the dog may each be null, and the drawing code checks for that.
 */
#include "Library/Application/BlankState.h"

#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <cstdlib>

namespace {

GameStateFactory::Registrar<BlankState> registerBlankState("BlankState");

constexpr int TitleText = 12070;
constexpr float TitleScale = 2.0f;
const char* const BadgePicture = "<CP>\\misc\\pictures\\badge.tga";
// The band's middle lies at 262 + 76 / 2 = 300, half of the 600 high text area in Render2D, so the
// centred title falls inside it.
const Rect Band(0.0f, 262.0f, 800.0f, 76.0f);
const char* const DogModel = "<CP>\\models\\Animal_DogBig.sn2";
const char* const DogWalk = "<CP>\\animations\\Animal_DogBig_Animation_Walk_Loop.sn2";
const char* const DogName = "DogBig_SinewRootBone";
// The dog, 0.6 high, walks on the spot below and left of the title.
const Vector3 Eye(1.9f, 1.3f, -4.2f);
const Vector3 Target(1.3f, 1.0f, 0.0f);

// Gives null when a file or the template cannot be had; Init stores that null and the state runs
// without a dog.
std::unique_ptr<Anim::SinewModel> LoadDog()
{
    Anim::Sinew* sinew = Anim::Sinew::Instance();
    // The || stops at the first failure, so the animation is not loaded when the model is missing.
    if (sinew->LoadFile(DogModel, 0, false) == nullptr || sinew->LoadFile(DogWalk, 0, false) == nullptr)
        return nullptr;
    Anim::SinewModelTemplate* dogTemplate = sinew->FindModelTemplate(DogName);
    if (dogTemplate == nullptr)
        return nullptr;
    std::unique_ptr<Anim::SinewModel> dog(dogTemplate->Instantiate());
    // A model without trackers is still returned; it just has no animation to start.
    if (dog != nullptr && dog->GetTrackerCount() > 0) {
        dog->GetTracker(0)->SetLoopCount(0);
        dog->GetTracker(0)->Restart();
    }
    return dog;
}

} // namespace

BlankState::BlankState() = default;

BlankState::~BlankState() = default;

void BlankState::SetParameters(const StateParameters& parameters)
{
    // Each missing parameter overwrites its field with an empty value, so nothing stays from an
    // earlier call.
    const String* menu = parameters.Find("menu");
    menuName = menu != nullptr ? *menu : String();
    const String* following = parameters.Find("followingState");
    followingState = following != nullptr ? *following : String();
    const String* seconds = parameters.Find("seconds");
    // atof gives 0 for text that does not start with a number.
    secondsLeft = seconds != nullptr ? static_cast<float>(std::atof(seconds->CStr())) : 0.0f;
}

bool BlankState::Init()
{
    BaseState::Init();
    SetPauseAllowed(false);
    GraphicsManager::Instance()->SetClearFlags(true, true);
    GraphicsManager::Instance()->SetClearColor(Color(0.25f, 0.45f, 0.2f));
    // Fetched once: the frame only draws it.
    title = TextManager::Instance()->GetText(TitleText);
    if (Texture* picture = TextureManager::Instance()->LoadTexture(BadgePicture, 1)) {
        badge = std::make_unique<ImageSprite>(picture);
        picture->Release(); // the sprite's material holds its own
        badge->SetAnchor(Anchor(Anchor::Centre, Anchor::Far));
        // The badge hangs 12 above the band's top edge, at y = 262 - 12 = 250, and is centred on
        // half of the 800 width.
        badge->SetPosition(400.0f, Band.y - 12.0f);
    }
    if (menuName.Length() != 0) {
        MenuManager::Instance()->Reset();
        MenuManager::Instance()->ShowMenu(menuName.CStr());
    }
    dog = LoadDog();
    return true;
}

bool BlankState::Update(float dt)
{
    // A false from the base class also holds back the dog and the countdown.
    if (!BaseState::Update(dt))
        return false;
    if (dog != nullptr)
        dog->Update(dt);
    if (followingState.Length() != 0) {
        secondsLeft -= dt;
        // With 2 seconds and steps of 0.5, the fourth step brings secondsLeft to 0 and asks for
        // the switch; the skip action does so earlier.
        if (secondsLeft <= 0.0f || InputController::Instance()->GetValue(GameAction::Skip, 0) > 0.0f) {
            MainProgram::Instance()->SetGame(followingState, StateParameters());
            // The empty name turns the countdown off, so this state asks for the switch only once.
            followingState = String();
        }
    }
    return true;
}

bool BlankState::Render()
{
    if (dog == nullptr)
        return true;
    GraphicsManager* graphics = GraphicsManager::Instance();
    // The conversions to float keep this from being an integer division, which would turn 800 /
    // 600 into 1.
    const float aspect = float(graphics->GetScreenWidth()) / float(graphics->GetScreenHeight());
    graphics->SetMatrix(Matrix4::PerspectiveFov(0.8f, aspect, 0.1f, 100.0f, true), MatrixStack::Projection);
    graphics->SetMatrix(Matrix4::LookAt(Eye, Target, Vector3(0.0f, 1.0f, 0.0f)), MatrixStack::View);
    graphics->SetMatrix(Matrix4::Identity, MatrixStack::World);
    // The coat's colours as they are: the state sets no lights.
    RenderStateBlock unlit;
    unlit.Set(RenderStateId::Lighting, RenderValue::Off);
    unlit.Set(RenderStateId::Culling, 2);
    graphics->SetRenderStates(unlit);
    dog->Render();
    return true;
}

bool BlankState::Render2D()
{
    // With a menu given, the menu manager draws the screen, and the title card would lie on top of
    // nothing useful.
    if (menuName.Length() != 0)
        return true;
    // Drawn first, so that the title printed later lies over the band.
    SpriteManager::Instance()->DrawRectangle(Band, Color(0.1f, 0.2f, 0.08f, 0.7f));
    if (badge != nullptr)
        badge->Render();
    TextDisplay* display = TextDisplay::Instance();
    // The text display is shared by the whole program, so alignment and style are saved here and
    // restored in reverse order below.
    display->PushAlignment();
    display->PushStyle();
    display->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    display->SetHAlign(TextAlign::Center);
    display->SetBlockAlign(TextAlign::Center);
    // This is a reference into the display, so the writes below change its current style directly
    // and have to stay between PushStyle and PopStyle.
    TextStyle& style = display->GetStyle();
    style.scaleX = style.scaleY = TitleScale;
    style.effectMode = TextEffect::Shadow;
    style.effectOffset = Vector2(2.0f, 2.0f);
    style.effectColor = Color(0.0f, 0.0f, 0.0f, 0.6f);
    display->Print(title.CStr());
    display->PopStyle();
    display->PopAlignment();
    return true;
}

bool BlankState::Exit()
{
    // Turns the first flag, set by Init, off again; the second stays on.
    GraphicsManager::Instance()->SetClearFlags(false, true);
    badge.reset();
    dog.reset();
    return BaseState::Exit();
}
