/*
 * Runs one stroking of an animal as a state machine that Update advances. Start copies the
 * requested animal, poses it, hides HUD items and clears the progress; each rubbing frame then
 * turns the pointer's rate into progress through Judge and Rub, until the bar is full or Cancel
 * ends it. Finish pays the reward out of that same progress and puts back what Start changed, so
 * the two must come in pairs. The camera and the bar live longer than a run: LoadLevelObjects
 * makes them and Release takes them down.
 */
#include "Game/Activities/Stroking.h"

#include "Game/Activities/MiniGameCast.h"
#include "Game/Activities/MiniGameCursor.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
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
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Graphics/Techniques/AlphaSortTechnique.h"
#include "Library/Graphics/Techniques/ProjectedShadow.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float SmallestRate = 1.1920929e-7f; // 2^-23

// The raised cosine from 0 at the edge to 2 at the perfect rate; a side
// without width has no slope to climb.
float Slope(float distance, float width, float phase)
{
    if (width <= 0.0f)
        return 0.0f;
    // The phase picks the half of the wave: -Pi/2 climbs from 0 to 2 over the width, +Pi/2 falls
    // from 2 to 0.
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
    // The cursor gets a raw pointer to the sprite. hand is declared before toolCursor, so it is
    // destroyed after it and the pointer stays valid.
    toolCursor.AddEntry(HandCursor, hand.get(), 0);
}

// Defaulted here rather than in the header because the unique_ptr members need the complete types,
// which the header only declares.
Stroking::~Stroking() = default;

void Stroking::LoadLevelObjects()
{
    Cast* cast = MiniGameCast::AddTuning(CastName, parameter, "StrokingParameter");
    camera.Create(cast, CameraName);
    bar = MiniGameCast::AddBar(cast);
}

float Stroking::Judge(float rate) const
{
    const float perfect = parameter.perfectMovingSpeed;
    const float low = perfect - parameter.leftMovingSpeedSpread;
    const float high = perfect + parameter.rightMovingSpeedSpread;
    // The spread can reach below zero: with the defaults low is 150 - 300 = -150. Without the
    // first test a still hand, rate 0, would then earn sin(0) + 1 = 1 per second.
    if (rate <= SmallestRate || rate <= low || rate >= high)
        return 0.0f;
    if (rate < perfect)
        return Slope(rate - low, perfect - low, -Pi / 2.0f);
    // With the defaults, a rate of 300 lies halfway down this side: 150 / 300 gives sin(Pi) + 1 =
    // 1. The perfect rate itself also comes here, at distance 0, and yields 2.
    return Slope(rate - perfect, high - perfect, Pi / 2.0f);
}

namespace {
size_t SpeciesOf(const Animal& animal)
{
    // The result indexes the per-species arrays, so a species number outside them is drawn to the
    // nearest entry; -1 uses entry 0.
    return size_t(std::clamp(animal.GetSpecies(), 0, StrokingParameter::SpeciesCount - 1));
}
} // namespace

void Stroking::Start()
{
    // Taken over only here, so SetAnimal during a run has no effect until the next Start. Without
    // an animal the run still works, but rubbing does nothing and only Cancel ends it.
    animal = requestedAnimal;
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
    // Saved before it is switched off, for Finish to restore. A second Start without a Finish
    // between them would save the false set here.
    hudMouseWasEnabled = hud->mouseEnabled;
    hud->mouseEnabled = false;
    cancelled = false;
    clock.Stop();
    elapsed = 0.0f;
}

void Stroking::PlaceAnimal()
{
    const size_t species = SpeciesOf(*animal);
    // Must be read before SetMode replaces it; Finish gives this mode back.
    savedMode = animal->GetMode();
    animal->SetMode(Animal::StrokedMode);
    animal->SetTransform(Matrix4::Translation(parameter.positions[species]));
    animal->SetHeading(parameter.orientations[species]);
    CreateShadow();
    animal->SetVisible(true);
    camera.Follow(*animal);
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
    // The terrain's focus is cleared first, so that it does not go on using a shadow that is about
    // to be destroyed.
    TerrainManager::Instance()->SetFocusSphere(Sphere(), nullptr);
    shadow.reset();
}

void Stroking::ShowAnimalBar()
{
    MiniGameHud::ShowAnimalBar(animal);
}

void Stroking::UpdatePointer()
{
    MiniGameCursor::SwapPointer(toolCursor, MiniGameCursor::ReadPointer());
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
        // The eye is stored relative to the animal and so follows it: an animal at (2, 0, 5) with
        // the default eye (1, 3, 1) is lit from (3, 3, 6).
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
        // Each of the first two states lasts one Update, so rubbing starts with the third at the
        // earliest.
        state = SettleState;
        break;
    case SettleState:
        state = RubbingState;
        break;
    case RubbingState:
        // Tracked with or without the button held, so a current rate is at hand when the press
        // begins.
        tracker.Update(dt);
        if (input->GetValue(GameAction::PrimaryButton, 0) != 0.0f && animal != nullptr)
            Rub(dt, tracker.GetRate(), animal->PickBodyPart(pixel.x, pixel.y));
        break;
    case FullState:
        ShowFull();
        break;
    default:
        // After a full bar this waits for the closing box; after Cancel, for whatever box is still
        // open. Returning false skips the rest of the frame.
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
    // The perfect rate earns 2 per second, so the default total of 5 takes at least 2.5 seconds of
    // rubbing. A bad rate adds nothing but never takes progress away.
    progress += Judge(rate) * dt;
    if (progress >= parameter.GetTotalDuration()) {
        progress = parameter.GetTotalDuration();
        state = FullState;
    }
}

void Stroking::ShowFull()
{
    MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(FullBodyText, FullTitleText, 0, FullButton);
    // Leaving FullState at once keeps the box and the voice from being repeated in the next frame.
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
    // A progress of 1.5 out of 5 gives 0.3, which serves both the bar and the reward.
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
    // The second pass changes the culling for everything drawn later, so the current value is kept
    // and set again after the technique ends.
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
    MiniGameCursor::RenderBarAndCursor(bar.get(), toolCursor);
}

void Stroking::Finish()
{
    if (animal != nullptr) {
        // The reward and the mode need the pointer, so they come before it is cleared.
        RewardAnimal(animal->GetAnimalData().GetProperties());
        animal->SetMode(savedMode);
        animal = nullptr;
    }
    DeleteShadow();
    miniGameHud.Restore();
    Hud::Instance()->mouseEnabled = hudMouseWasEnabled;
    // Charged without a condition, even after a cancel or a run that had no animal.
    ChargeTime();
}

void Stroking::ChargeTime()
{
    clock.Charge(float(parameter.strokingTime));
}

void Stroking::Release()
{
    // The argument is evaluated first: the cast lets go of the tuning and the bar, then the camera
    // is released from it. The bar may be destroyed only after that.
    camera.Release(MiniGameCast::Remove(CastName, parameter, bar.get()));
    bar.reset();
}
