/*
 * Plays the feeding of one animal as a row of trips between a food bag and a bowl.
 * LoadLevelObjects comes first, then Start, then Update each frame until it answers false, then
 * Finish; Release gives the level's objects back. In each Update ReadClicks turns the pointer into
 * bag or bowl clicks, and Step uses them to move the state on, waiting for the shovel's animation
 * between clicks. Each emptied shovel adds an equal share to the fill, which drives both the bar
 * and the food seen in the bowl. The last trip leads to Complete, which uses up the food.
 */
#include "Game/Activities/Feeding.h"

#include "Game/Activities/MiniGameCast.h"
#include "Game/Activities/MiniGameCursor.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Hud/ExitButton.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TimeAndCashItem.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

#include <algorithm>
#include <iterator>

namespace {

// The food items of the inventory by species: standard, premium, supreme.
constexpr int BirdFood[] = { 138, 144, 150 };
constexpr int CatFood[] = { 140, 146, 152 };
constexpr int DogFood[] = { 141, 147, 153 };
constexpr int RodentFood[] = { 137, 143, 149 };
constexpr int RabbitFood[] = { 139, 145, 151 };
// Indexed by the species number, so the rows must keep the order of Species. Index 3 gives
// DogFood, and column 1 of it is item 147.
constexpr const int* FoodBySpecies[]
    = { BirdFood, CatFood, BirdFood, DogFood, DogFood, RodentFood, RodentFood, RabbitFood, RabbitFood };
// Catches a species added without a row, but not rows in the wrong order.
static_assert(std::size(FoodBySpecies) == size_t(Species::Count));

int FoodOf(int species, int column)
{
    if (species < 0 || species >= int(std::size(FoodBySpecies)))
        return species;
    // Only the species has been checked; the column must be 0 to 2.
    return FoodBySpecies[species][column];
}

// A sprite's first frame on the bowls' sheet, in texels, and its frames.
struct SheetRect
{
    float x;
    float y;
    float width;
    float height;
    int frames;
};
// Three layers drawn over each other: the bowl, the food in it, and the bowl's front edge. With a
// frontAlpha of 0 the front is not seen, which leaves it visible in the third set only.
struct BowlRects
{
    SheetRect bowl; // frame 1 highlighted
    SheetRect fill;
    SheetRect front;
    float frontAlpha;
};
constexpr BowlRects BowlSheet[Feeding::BowlSetCount] = {
    { { 0, 188, 224, 93, 2 }, { 0, 281, 224, 64, 1 }, { 224, 281, 224, 64, 1 }, 0.0f },
    { { 0, 0, 195, 128, 2 }, { 0, 128, 195, 60, 1 }, { 195, 128, 195, 60, 1 }, 0.0f },
    { { 0, 345, 148, 76, 2 }, { 0, 421, 148, 46, 1 }, { 148, 421, 148, 46, 1 }, 1.0f },
};

// The shovel's rows: filling, emptying, and the spoon's two again.
struct CursorRow
{
    const char* name;
    float y;
};
constexpr CursorRow CursorRows[]
    = { { Feeding::ShovelFillCursor, Feeding::FillRowY }, { Feeding::ShovelEmptyCursor, Feeding::EmptyRowY },
          { Feeding::SpoonFillCursor, Feeding::FillRowY }, { Feeding::SpoonEmptyCursor, Feeding::EmptyRowY } };

// Anchored at its centre, so the positions in the tuning mean the middle of the bag or bowl.
std::unique_ptr<SizeableFrameSprite> CentredSprite(Texture* texture, const SheetRect& rect)
{
    auto sprite = std::make_unique<SizeableFrameSprite>(texture, rect.x, rect.y, rect.width, rect.height, rect.frames);
    sprite->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
    return sprite;
}

// Without a graphics device no texture, not even the default one, comes.
void ReleaseTexture(Texture* texture)
{
    if (texture != nullptr)
        texture->Release();
}

void SetAlpha(SizeableFrameSprite& sprite, float alpha)
{
    sprite.SetCornerAlpha(alpha, alpha, alpha, alpha);
}

bool Pressed(InputController* input, int action)
{
    return input->GetValue(action, 0) > 0.0f;
}

} // namespace

Feeding::Feeding()
{
    Texture* bag = TextureManager::Instance()->LoadTexture(BagTexture, 1);
    foodBag = CentredSprite(bag, { 0, 0, 196, 256, 2 });
    // Each sprite's material holds its own reference.
    ReleaseTexture(bag);
    CreateBowlSprites();
    CreateCursor();
    bowlSet = 0;
}

Feeding::~Feeding() = default;

void Feeding::CreateBowlSprites()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(BowlsTexture, 1);
    for (size_t set = 0; set < bowlSets.size(); ++set) {
        const BowlRects& rects = BowlSheet[set];
        bowlSets[set].bowl = CentredSprite(texture, rects.bowl);
        bowlSets[set].fill = CentredSprite(texture, rects.fill);
        bowlSets[set].front = CentredSprite(texture, rects.front);
        // The food starts out invisible; ShowFill fades it in as the trips add up.
        SetAlpha(*bowlSets[set].fill, 0.0f);
        SetAlpha(*bowlSets[set].front, rects.frontAlpha);
    }
    ReleaseTexture(texture);
}

void Feeding::CreateCursor()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(ShovelTexture, 1);
    for (size_t i = 0; i < cursorSprites.size(); ++i) {
        cursorSprites[i] = CentredSprite(texture, { 0.0f, CursorRows[i].y, ShovelSize, ShovelSize, ShovelFrames });
        // The cursor gets plain pointers, while cursorSprites owns the sprites and must keep them
        // as long as the cursor is in use.
        toolCursor.AddEntry(CursorRows[i].name, cursorSprites[i].get(), 0);
    }
    ReleaseTexture(texture);
}

int Feeding::StandardFoodItem(int species)
{
    return FoodOf(species, StandardFood);
}

int Feeding::PremiumFoodItem(int species)
{
    return FoodOf(species, PremiumFood);
}

int Feeding::SupremeFoodItem(int species)
{
    return FoodOf(species, SupremeFood);
}

int Feeding::FoodItem(int species, int type)
{
    switch (type) {
    case PremiumFood:
        return PremiumFoodItem(species);
    case SupremeFood:
        return SupremeFoodItem(species);
    // Takes the standard food and also any type number it does not know.
    default:
        return StandardFoodItem(species);
    }
}

int Feeding::BowlSetOf(int location)
{
    switch (location) {
    case AnimalData::CatHouse:
    case AnimalData::DogHouse:
        return 1;
    case AnimalData::SmallAnimalHouse:
        return 2;
    // The bird house and any other location use the first set.
    default:
        return 0;
    }
}

void Feeding::LoadLevelObjects()
{
    Cast* cast = MiniGameCast::AddTuning(CastName, parameter, "FeedingParameter");
    camera.Create(cast, CameraName);
    bar = MiniGameCast::AddBar(cast);
}

void Feeding::Start()
{
    firstMessageShown = false;
    cancelled = false;
    foodUsed = false;
    cursorShown = false;
    // The request is copied, so that a new one made during the run does not change the animal or
    // the food in play.
    animal = requestedAnimal;
    foodType = requestedFoodType;
    Hud* hud = Hud::Instance();
    // The four items that would cover the bag and the bowl.
    miniGameHud.Hide(
        { hud->GetTimeAndCashItem(), hud->GetQuickMenuItem(), hud->GetExitButton(), hud->GetMoneyItem() }, true);
    if (animal != nullptr)
        camera.Follow(*animal);
    Reset();
    bowlSet = animal != nullptr ? BowlSetOf(animal->GetAnimalData().GetLocation()) : 0;
    if (animal != nullptr)
        animal->SetMode(Animal::FeedingWaitMode);
    ShowAnimalBar();
    // Remembered here because UpdatePointer overwrites the flag every frame; Finish puts it back.
    hudMouseWasEnabled = hud->mouseEnabled;
    toolCursor.visible = false;
    clock.Stop();
    elapsed = 0.0f;
    running = true;
}

void Feeding::Reset()
{
    toolCursor.SelectSprite(ShovelFillCursor);
    toolCursor.SetFrame(0);
    toolCursor.pinned = false;
    fill = 0.0f;
    trips = 0;
    if (bar)
        bar->SetProgress(0.0f);
    state = FirstPlayedState;
    foodBag->SetPosition(parameter.foodBagPosition);
    foodBag->SetFrame(0);
    for (BowlSet& set : bowlSets) {
        set.bowl->SetPosition(parameter.foodBowlPosition);
        set.bowl->SetFrame(0);
        SetAlpha(*set.fill, 0.0f);
    }
    partial = 0.0f;
    // The share of one trip: with 4 actions required each adds 0.25.
    perTrip = 1.0f / float(parameter.GetActionsRequired());
}

void Feeding::ShowAnimalBar()
{
    MiniGameHud::ShowAnimalBar(animal);
}

bool Feeding::Update(float dt)
{
    bagClicked = false;
    bowlClicked = false;
    InputController* input = InputController::Instance();
    const Vector2 pointer = MiniGameCursor::ReadPointer();
    const bool buttonDown = Pressed(input, GameAction::PrimaryButton);
    ReadClicks(pointer, buttonDown);
    if (!Step())
        return false;
    // Holds the shovel while the button is down or its animation runs. Hover reads this value in
    // the next frame, so the frame of a press still tests the pointer.
    toolCursor.pinned = buttonDown || state == FillingState || state == EmptyingState;
    Hud::Instance()->shown = !(toolCursor.visible && toolCursor.pinned);
    const bool boxOpen = MessageBoxManager::Instance()->IsMessageBoxOpen();
    // The HUD gets the mouse only when the shovel is not held, the pointer is over neither bag nor
    // bowl, and no box is open.
    UpdatePointer(!(toolCursor.pinned || overBag || overBowl || boxOpen));
    UpdateSprites(dt);
    elapsed += dt;
    return true;
}

void Feeding::ReadClicks(const Vector2& pointer, bool buttonDown)
{
    BowlSet& bowls = bowlSets[size_t(bowlSet)];
    overBag = Hover(*foodBag, parameter.foodBagPosition, pointer, overBag);
    overBowl = Hover(*bowls.bowl, parameter.foodBowlPosition, pointer, overBowl);
    // Placed after the hover tests, which also position the sprites and so have to run even while
    // a box is open.
    if (MessageBoxManager::Instance()->IsMessageBoxOpen() || !toolCursor.visible)
        return;
    InputController* input = InputController::Instance();
    // The input mapper answers both actions with the primary button.
    bagClicked = overBag && buttonDown && Pressed(input, GameAction::FoodBagClick);
    // One press can count only once: where the two overlap, the bag wins.
    if (!bagClicked)
        bowlClicked = overBowl && buttonDown && Pressed(input, GameAction::FoodBowlClick);
}

bool Feeding::Hover(SizeableFrameSprite& sprite, const Vector2& at, const Vector2& pointer, bool wasOver) const
{
    sprite.SetPosition(at);
    bool over = wasOver;
    // While the shovel is held the last answer stands. A press made elsewhere and dragged onto the
    // bag is therefore not a click on it.
    if (!toolCursor.pinned) {
        over = toolCursor.visible && sprite.ContainsPoint(pointer.x, pointer.y);
        sprite.SetFrame(over ? 1 : 0);
    }
    sprite.UpdateGeometry();
    return over;
}

// Answers false only in the last state with no box open, so the result stays up until the player
// closes it.
bool Feeding::Step()
{
    switch (state) {
    case FirstPlayedState:
        firstMessageShown = GameData::Instance()->ShowFirstPlayedMessage("Feeding_FirstPlayed", "Feeding", 1);
        state = BagState;
        break;
    case BagState:
        WaitForBag();
        break;
    case FillingState:
        if (ShovelAtLastFrame()) {
            SwitchCursor(ShovelEmptyCursor);
            state = BowlState;
        }
        break;
    case BowlState:
        if (bowlClicked) {
            toolCursor.AnimateToLastFrame(ShovelSeconds);
            state = EmptyingState;
        }
        break;
    case EmptyingState:
        // The share grows with the animation: at frame 4 of 9 with 0.25 per trip it is 4 * 0.25 /
        // 8 = 0.125. The lower limit of 1 avoids a division by zero for a single frame.
        partial = float(toolCursor.GetCurrentFrame()) * perTrip / float(std::max(toolCursor.GetFrameCount() - 1, 1));
        ShowFill(fill + partial);
        // Checked after the share is worked out, so that EndTrip finds the share of the last frame
        // in partial.
        if (ShovelAtLastFrame()) {
            SwitchCursor(ShovelFillCursor);
            state = TripEndState;
        }
        break;
    case TripEndState:
        if (!MessageBoxManager::Instance()->IsMessageBoxOpen())
            EndTrip();
        break;
    default:
        return MessageBoxManager::Instance()->IsMessageBoxOpen();
    }
    return true;
}

void Feeding::WaitForBag()
{
    // The shovel appears once per run, after the hint. ReadClicks ignores clicks until it is
    // visible, so the bag cannot be used before.
    if (firstMessageShown && !cursorShown && !MessageBoxManager::Instance()->IsMessageBoxOpen()) {
        toolCursor.visible = true;
        cursorShown = true;
    }
    if (bagClicked) {
        toolCursor.AnimateToLastFrame(ShovelSeconds);
        state = FillingState;
    }
}

void Feeding::EndTrip()
{
    // Added only now; during the animation ShowFill was given the sum without storing it.
    fill += partial;
    ++trips;
    state = BagState;
    // Decided by the count and not by fill, because rounded shares may add up to slightly less
    // than 1.
    if (trips >= parameter.GetActionsRequired())
        Complete();
}

void Feeding::Complete()
{
    MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(FedBodyText, FedTitleText, 0, FedButton);
    state = OverState;
    SayComment();
    // The only place that takes food, so a cancelled run costs none.
    if (animal != nullptr)
        UseFood(animal->GetAnimalData());
}

void Feeding::SayComment()
{
    // Alternates from one finished feeding to the next between the fixed line and a random one.
    voiceToggle = !voiceToggle;
    const bool male = GameData::Instance()->GetAvatarData().IsMale();
    VoiceManager* voices = VoiceManager::Instance();
    if (voiceToggle)
        voices->EnqueueVoice(male ? "avt_m_givefood" : "avt_w1_givefood");
    else
        voices->EnqueueRandomVoice(male ? "avt_m_leckerchen" : "avt_w1_leckerchen", 1, 4);
}

void Feeding::UseFood(AnimalData& record)
{
    // At most one item is used per run.
    if (foodUsed)
        return;
    foodUsed = true;
    GameData* data = GameData::Instance();
    const int item = FoodItem(record.GetSpecies(), foodType);
    // The yard offers only food the player owns; the count never goes
    // below nothing.
    if (data->HasItem(item))
        data->RemoveItem(item);
    record.GetProperties().SetFoodType(foodType);
}

void Feeding::SwitchCursor(const char* name)
{
    const SizeableFrameSprite* old = toolCursor.GetSprite();
    // Each cursor has its own sprite, so the position is carried over; otherwise the shovel would
    // jump at the change.
    const Vector2 at = old != nullptr ? old->GetPosition() : toolCursor.position;
    toolCursor.SelectSprite(name);
    toolCursor.SetFrame(toolCursor.GetFirstFrame());
    if (SizeableFrameSprite* sprite = toolCursor.GetSprite())
        sprite->SetPosition(at);
}

bool Feeding::ShovelAtLastFrame() const
{
    return toolCursor.GetCurrentFrame() >= toolCursor.GetLastFrame();
}

void Feeding::ShowFill(float value)
{
    if (bar)
        bar->SetProgress(value);
    // Rounding can take the sum a little over 1, which the opacity must not exceed.
    SetAlpha(*bowlSets[size_t(bowlSet)].fill, std::clamp(value, 0.0f, 1.0f));
}

void Feeding::UpdatePointer(bool active)
{
    hudActive = active;
    Hud::Instance()->mouseEnabled = active;
    if (active)
        MiniGameCursor::SwapPointer(toolCursor, MiniGameCursor::ReadPointer());
}

void Feeding::OnContextAction(int actionId)
{
    if (actionId == StopAction)
        Cancel();
}

// Only marks the end: the next Step answers false once no box is open, and Finish then returns the
// animal to its cage mode instead of letting it eat.
void Feeding::Cancel()
{
    state = OverState;
    cancelled = true;
}

void Feeding::UpdateSprites(float dt)
{
    toolCursor.Update(dt);
    if (bar)
        bar->Update(dt);
    BowlSet& bowls = bowlSets[size_t(bowlSet)];
    // The bag and the bowl were already placed by Hover in this frame; only the other two layers
    // are left.
    for (SizeableFrameSprite* sprite : { bowls.fill.get(), bowls.front.get() }) {
        sprite->SetPosition(parameter.foodBowlPosition);
        sprite->UpdateGeometry();
    }
}

void Feeding::Render2D()
{
    SpriteManager* sprites = SpriteManager::Instance();
    const BowlSet& bowls = bowlSets[size_t(bowlSet)];
    sprites->Begin();
    // The order is the stacking: the food covers the bowl, and the front edge covers the food.
    for (SizeableFrameSprite* sprite : { foodBag.get(), bowls.bowl.get(), bowls.fill.get(), bowls.front.get() })
        sprite->Render();
    sprites->End();
    MiniGameCursor::RenderBarAndCursor(bar.get(), toolCursor);
}

void Feeding::Finish()
{
    if (animal != nullptr) {
        if (cancelled) {
            animal->SetMode(Animal::InCageMode);
        } else {
            animal->SetMode(Animal::EatingMode);
            animal->GetAnimalData().GetProperties().AddInteraction(1.0f);
        }
        // Cleared so that a second Finish does not count the interaction again.
        animal = nullptr;
    }
    // The HUD is restored only if a Start has changed it, as the saved values mean nothing before
    // that.
    if (running) {
        miniGameHud.Restore();
        Hud::Instance()->shown = true;
        Hud::Instance()->mouseEnabled = hudMouseWasEnabled;
    }
    running = false;
    ChargeTime();
}

void Feeding::ChargeTime()
{
    clock.Charge(float(parameter.feedingTime));
}

void Feeding::Release()
{
    if (running)
        Finish();
    // The bar leaves the cast before reset destroys it, while its pointer is still good.
    camera.Release(MiniGameCast::Remove(CastName, parameter, bar.get()));
    bar.reset();
}
