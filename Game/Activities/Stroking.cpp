#include "Game/Activities/Stroking.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalController.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/ExitButton.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeAndCashItem.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Graphics/Techniques/AlphaSortTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float SmallestRate = 1.1920929e-7f; // 2^-23
constexpr float ControllerTheta = -90.0f * Pi / 180.0f;
constexpr float ControllerPhi = -25.0f * Pi / 180.0f;
constexpr float ControllerMinimumDistance = 0.5f;
constexpr float ControllerMaximumDistance = 2.0f;
constexpr float FieldOfView = Pi / 4.0f;
constexpr float DefaultAspect = 4.0f / 3.0f;

// The raised cosine from 0 at the edge to 2 at the perfect rate; a side
// without width has no slope to climb.
float Slope(float distance, float width, float phase)
{
    if (width <= 0.0f)
        return 0.0f;
    return std::sin(Pi * distance / width + phase) + 1.0f;
}
} // namespace

Stroking::Stroking()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(HandTexture, 1);
    hand = std::make_unique<SizeableFrameSprite>(texture, 0.0f, 0.0f, HandFrameSize, HandFrameSize, 1);
    // The sprite's material holds its own reference.
    texture->Release();
    hand->SetSize(HandDrawSize, HandDrawSize);
    toolCursor.AddEntry(HandCursor, hand.get(), 0);
}

Stroking::~Stroking() = default;

void Stroking::LoadLevelObjects()
{
    Cast* cast = CastManager::Instance()->GetCast(CastName);
    perspective = std::make_unique<PerspectiveController>(FieldOfView, DefaultAspect, NearClip, FarClip);
    perspective->SetFixedAspect(false);
    camera = std::make_unique<Camera>();
    camera->SetProjectionController(perspective.get());
    for (size_t species = 0; species < controllers.size(); ++species) {
        auto controller = std::make_unique<AnimalController>();
        controller->theta = ControllerTheta;
        controller->phi = ControllerPhi;
        controller->minimumDistance = ControllerMinimumDistance;
        controller->maximumDistance = ControllerMaximumDistance;
        controller->offset = Vector3(0.0f, 0.05f, 0.0f);
        controllers[species] = std::move(controller);
    }
    camera->SetController(controllers[0].get());
    bar = std::make_unique<ProgressBar>();
    if (cast == nullptr)
        return;
    cast->Add(&parameter, "StrokingParameter", false);
    cast->Add(camera.get(), CameraName, false);
    for (size_t species = 0; species < controllers.size(); ++species) {
        const String name = String("AnimalController_") + AnimalData::GetSpeciesKey(int(species));
        cast->Add(controllers[species].get(), name.CStr(), false);
    }
    cast->Add(bar.get(), "Progress bar", false);
}

float Stroking::Judge(float rate) const
{
    const float perfect = parameter.perfectMovingSpeed;
    const float low = perfect - parameter.leftMovingSpeedSpread;
    const float high = perfect + parameter.rightMovingSpeedSpread;
    if (rate <= SmallestRate || rate <= low || rate >= high)
        return 0.0f;
    if (rate < perfect)
        return Slope(rate - low, perfect - low, -Pi / 2.0f);
    return Slope(rate - perfect, high - perfect, Pi / 2.0f);
}

namespace {
size_t SpeciesOf(const Animal& animal)
{
    return size_t(std::clamp(animal.GetSpecies(), 0, StrokingParameter::SpeciesCount - 1));
}
} // namespace

void Stroking::Start()
{
    animal = requestedAnimal;
    timePending = true;
    Hud* hud = Hud::Instance();
    // The four items that would cover the close view.
    miniGameHud.Hide(
        { hud->GetTimeAndCashItem(), hud->GetQuickMenuItem(), hud->GetExitButton(), hud->GetMoneyItem() }, true);
    if (animal != nullptr)
        PlaceAnimal();
    progress = 0.0f;
    if (bar)
        bar->SetProgress(0.0f);
    state = FirstPlayedState;
    toolCursor.SelectSprite(HandCursor);
    ShowAnimalBar();
    hudMouseWasEnabled = hud->mouseEnabled;
    hud->mouseEnabled = false;
    cancelled = false;
    GameData* data = GameData::Instance();
    savedTimeFactor = data->GetTimeFactor();
    data->SetTimeFactor(0.0f);
    elapsed = 0.0f;
}

void Stroking::PlaceAnimal()
{
    const size_t species = SpeciesOf(*animal);
    if (camera && controllers[species]) {
        camera->SetController(controllers[species].get());
    }
    savedMode = animal->GetMode();
    animal->SetMode(Animal::StrokedMode);
    animal->SetTransform(Matrix4::Translation(parameter.positions[species]));
    animal->SetHeading(parameter.orientations[species]);
    CreateShadow();
    animal->SetVisible(true);
    if (controllers[species])
        animal->GetPosition(&controllers[species]->targetPosition);
}

void Stroking::CreateShadow()
{
    const int size = GameSettings::Instance()->GetRenderTextureSize();
    shadow = std::make_unique<ProjectedShadow>(size, size, ShadowNearClip);
    shadow->AddCaster(animal->GetModel());
}

void Stroking::DeleteShadow()
{
    if (!shadow)
        return;
    TerrainManager::Instance()->SetFocusSphere(Sphere(), nullptr);
    shadow.reset();
}

void Stroking::ShowAnimalBar()
{
    MiniGameHud::ShowAnimalBar(animal);
}

void Stroking::UpdatePointer()
{
    Hud* hud = Hud::Instance();
    InputController* input = InputController::Instance();
    Vector2 pointer(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(pointer);
    bool overHud = false;
    for (HudItem* item : hud->GetItems())
        overHud
            = overHud || (item != nullptr && item->IsVisible() && item->IsMouseOver(int(pointer.x), int(pointer.y)));
    Cursor* cursor = Cursor::Instance();
    const bool cursorHidden = !cursor->SaveState().visible;
    if (overHud && cursorHidden) {
        cursor->Show();
        toolCursor.visible = false;
    } else if (!overHud && !toolCursor.visible) {
        cursor->Hide();
        toolCursor.visible = true;
        if (ContextActionItem* item = hud->GetContextActionItem())
            item->CloseList();
    }
}

void Stroking::OnContextAction(int actionId)
{
    if (actionId == StopAction)
        Cancel();
}

bool Stroking::Update(float dt)
{
    if (animal != nullptr && shadow) {
        const size_t species = SpeciesOf(*animal);
        Vector3 at;
        animal->GetPosition(&at);
        shadow->Aim(at + parameter.projectorEyes[species], parameter.projectorOffsets[species]);
    }
    UpdatePointer();
    InputController* input = InputController::Instance();
    // Picking casts its ray through back-buffer pixels, not the virtual
    // screen the sprites are laid out on.
    const Vector2 pixel(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    switch (state) {
    case FirstPlayedState:
        GameData::Instance()->ShowFirstPlayedMessage("Stroking_FirstPlayed", "Stroking", 1);
        state = SettleState;
        break;
    case SettleState:
        state = RubbingState;
        break;
    case RubbingState:
        tracker.Update(dt);
        if (input->GetValue(GameAction::PrimaryButton, 0) != 0.0f && animal != nullptr)
            Rub(dt, tracker.GetRate(), animal->PickBodyPart(pixel.x, pixel.y));
        break;
    case FullState:
        ShowFull();
        break;
    default:
        if (!MessageBoxManager::Instance()->IsMessageBoxOpen())
            return false;
        break;
    }
    toolCursor.Update(dt);
    if (bar) {
        bar->SetProgress(GetFilledPart());
        bar->Update(dt);
    }
    if (animal != nullptr)
        animal->Update(dt);
    elapsed += dt;
    return true;
}

void Stroking::Rub(float dt, float rate, BodyPart part)
{
    if (part == BodyPart::Unknown)
        return;
    toolCursor.Press(parameter.cursorScaleFactor, parameter.cursorScaleTime);
    progress += Judge(rate) * dt;
    if (progress >= parameter.GetTotalDuration()) {
        progress = parameter.GetTotalDuration();
        state = FullState;
    }
}

void Stroking::ShowFull()
{
    MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(FullBodyText, FullTitleText, FullButton, 0);
    state = EndingState;
    const bool male = GameData::Instance()->GetAvatarData().IsMale();
    VoiceManager::Instance()->EnqueueRandomVoice(male ? "avt_m_streichln" : "avt_w1_streichln", 1, 5);
}

void Stroking::Cancel()
{
    cancelled = true;
    state = EndingState;
}

float Stroking::GetFilledPart() const
{
    return std::clamp(progress / parameter.GetTotalDuration(), 0.0f, 1.0f);
}

void Stroking::RewardAnimal(AnimalProperties& properties) const
{
    const float filled = GetFilledPart();
    properties.AddInteraction(filled);
    properties.AddAttention(filled);
}

void Stroking::Render()
{
    if (animal == nullptr)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    const uint32_t culling = graphics->GetRenderStateCache(RenderStateId::Culling).value;
    AlphaSortTechnique technique;
    technique.Begin(true);
    for (int pass = 0; pass < technique.GetPassCount(); ++pass) {
        technique.ApplyPass(pass);
        if (pass == 1)
            graphics->SetRenderState(RenderState(RenderStateId::Culling, RenderValue::CullNone));
        animal->RenderPlain();
    }
    technique.End();
    graphics->SetRenderState(RenderState(RenderStateId::Culling, culling));
}

void Stroking::Render2D()
{
    if (MessageBoxManager::Instance()->IsMessageBoxOpen())
        return;
    if (bar)
        bar->Render();
    toolCursor.Render();
}

void Stroking::Finish()
{
    if (animal != nullptr) {
        RewardAnimal(animal->GetAnimalData().GetProperties());
        animal->SetMode(savedMode);
        animal = nullptr;
    }
    DeleteShadow();
    miniGameHud.Restore();
    Hud::Instance()->mouseEnabled = hudMouseWasEnabled;
    ChargeTime();
}

void Stroking::ChargeTime()
{
    if (!timePending)
        return;
    const float seconds = float(parameter.strokingTime);
    GameData* data = GameData::Instance();
    data->AddTime(seconds);
    AnimalPropertiesManager::Instance()->PassTime(seconds);
    data->SetTimeFactor(savedTimeFactor);
    timePending = false;
}

void Stroking::Release()
{
    if (Cast* cast = CastManager::Instance()->GetCast(CastName)) {
        cast->Remove(&parameter);
        cast->Remove(camera.get());
        for (const auto& controller : controllers)
            cast->Remove(controller.get());
        cast->Remove(bar.get());
    }
    camera.reset();
    perspective.reset();
    for (auto& controller : controllers)
        controller.reset();
    bar.reset();
}
