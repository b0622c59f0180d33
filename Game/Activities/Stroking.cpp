#include "Game/Activities/Stroking.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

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
    return std::sin(Pi * distance / width + phase) + 1.0f;
}
}

Stroking::Stroking()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(HandTexture, 1);
    hand = std::make_unique<SizeableFrameSprite>(texture, 0.0f, 0.0f, HandFrameSize, HandFrameSize, 1);
    hand->SetSize(HandDrawSize, HandDrawSize);
    toolCursor.AddEntry(HandCursor, hand.get(), 0);
}

Stroking::~Stroking() = default;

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

void Stroking::Start()
{
    animal = requestedAnimal;
    timePending = true;
    if (animal != nullptr) {
        savedMode = animal->GetMode();
        animal->SetMode(Animal::StrokedMode);
        const size_t species = size_t(std::clamp(animal->GetSpecies(), 0, StrokingParameter::SpeciesCount - 1));
        animal->SetTransform(Matrix4::Translation(parameter.positions[species]));
        animal->SetHeading(parameter.orientations[species]);
    }
    progress = 0.0f;
    if (bar)
        bar->SetProgress(0.0f);
    state = FirstPlayedState;
    toolCursor.SelectSprite(HandCursor);
    cancelled = false;
    GameData* data = GameData::Instance();
    savedTimeFactor = data->GetTimeFactor();
    data->SetTimeFactor(0.0f);
    elapsed = 0.0f;
}

bool Stroking::Update(float dt)
{
    InputController* input = InputController::Instance();
    Vector2 pointer(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(pointer);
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
            Rub(dt, tracker.GetRate(), animal->PickBodyPart(pointer.x, pointer.y));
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
    bar.reset();
}
