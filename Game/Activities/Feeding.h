// Feeding: the yard's mini-game of feeding an animal of the animal houses.
// A food bag and a bowl stand on the screen and the cursor is a shovel: a
// click on the bag fills the shovel, a click on the bowl empties it into
// the bowl, as many trips as the tuning asks. Then a box confirms the
// feeding, the avatar comments, one unit of the food is used up, the
// animal keeps that food type and gains Activity. The clock stands still
// while feeding and jumps by the feeding time at the end, also when the
// player stops early (which uses no food).
//
// States: 0 first-play message, 1 waiting for the bag, 2 the shovel fills,
// 3 waiting for the bowl, 4 the shovel empties, 5 the trip ends, 6 over
// (waiting for the last box to close).
//
// The yard owns it, sets the animal and the food type, calls Start, then
// Update every frame until it returns false, then Finish; Release when it
// leaves. The animal is not owned. Main thread only.
#pragma once

#include "Game/Activities/FeedingParameter.h"
#include "Game/Activities/MiniGameCamera.h"
#include "Game/Activities/MiniGameClock.h"
#include "Game/Activities/MiniGameHud.h"
#include "Game/ExaminationTreatment/ToolCursor.h"

#include <array>
#include <memory>

class Animal;
class AnimalData;
class Camera;
class ProgressBar;
class SizeableFrameSprite;

class Feeding
{
public:
    static constexpr const char* CastName = "Feeding";
    static constexpr const char* CameraName = "Feeding Camera";
    static constexpr const char* BagTexture = "<CP>/Levels/Feeding/<TP>/FoodBag.tga";
    static constexpr const char* BowlsTexture = "<CP>/Levels/Feeding/<TP>/FoodBowls.tga";
    static constexpr const char* ShovelTexture = "<CP>/Levels/Feeding/<TP>/FoodShovel.tga";
    static constexpr const char* ShovelFillCursor = "EFeedingShovelFill";
    static constexpr const char* ShovelEmptyCursor = "EFeedingShovelEmpty";
    // Registered with the shovel's pictures; nothing selects them.
    static constexpr const char* SpoonFillCursor = "EGiveWaterSpoonFill";
    static constexpr const char* SpoonEmptyCursor = "EGiveWaterSpoonEmpty";
    static constexpr float ShovelSize = 128.0f;
    static constexpr int ShovelFrames = 8;
    static constexpr float FillRowY = 0.0f;
    static constexpr float EmptyRowY = 256.0f;
    static constexpr float ShovelSeconds = 1.0f; // one fill or emptying
    static constexpr int BowlSetCount = 3;
    static constexpr int StopAction = MiniGameHud::StopAction;
    static constexpr int FedBodyText = 80200;
    static constexpr int FedTitleText = 40215;
    // The closing box's one answer is OK; 9 leaves out the second.
    static constexpr int FedButton = 9;

    enum State : int
    {
        FirstPlayedState = 0,
        BagState = 1,
        FillingState = 2,
        BowlState = 3,
        EmptyingState = 4,
        TripEndState = 5,
        OverState = 6,
    };

    enum FoodType : int
    {
        StandardFood = 0,
        PremiumFood = 1,
        SupremeFood = 2,
    };

    Feeding();
    ~Feeding();

    // The inventory item of each food for a species; any other species
    // value comes back unchanged.
    static int StandardFoodItem(int species);
    static int PremiumFoodItem(int species);
    static int SupremeFoodItem(int species);
    // The item of that food type for the species (the standard food for an
    // unknown type).
    static int FoodItem(int species, int foodType);
    // The bowls of the animal's house: the birds' house set 0, the cats'
    // and dogs' set 1, the small animals' set 2; a location outside the
    // houses takes set 0.
    static int BowlSetOf(int location);

    // The tuning, the camera with its controllers and the bar, in the cast
    // "Feeding", before the level's settings are read.
    void LoadLevelObjects();
    void SetAnimal(Animal* animal) { requestedAnimal = animal; }
    void SetFoodType(int type) { requestedFoodType = type; }
    void Start();
    bool Update(float dt);
    // The close view draws the animal through the yard: nothing here.
    void Render() { }
    void Render2D();
    void Finish();
    // Finishes a running feeding, then deletes the camera objects and the
    // bar when the yard is left.
    void Release();
    // The yard passes on the action chosen in the context-action bar.
    void OnContextAction(int actionId);
    // Once per feeding: one unit of the food leaves the inventory and the
    // animal keeps the food type.
    void UseFood(AnimalData& record);

    Camera* GetCamera() const { return camera.GetCamera(); }
    FeedingParameter& GetParameter() { return parameter; }
    int GetState() const { return state; }
    int GetTrips() const { return trips; }
    float GetFill() const { return fill; }
    int GetBowlSet() const { return bowlSet; }
    bool IsCancelled() const { return cancelled; }
    bool IsRunning() const { return running; }
    const ToolCursor& GetToolCursor() const { return toolCursor; }
    const ProgressBar* GetProgressBar() const { return bar.get(); }
    const SizeableFrameSprite& GetFoodBag() const { return *foodBag; }
    const SizeableFrameSprite& GetBowl() const { return *bowlSets[size_t(bowlSet)].bowl; }
    const SizeableFrameSprite& GetBowlFill() const { return *bowlSets[size_t(bowlSet)].fill; }

private:
    struct BowlSet
    {
        std::unique_ptr<SizeableFrameSprite> bowl;
        std::unique_ptr<SizeableFrameSprite> fill;
        std::unique_ptr<SizeableFrameSprite> front;
    };

    void CreateBowlSprites();
    void CreateCursor();
    void Reset();
    void ShowAnimalBar();
    void ReadClicks(const Vector2& pointer, bool buttonDown);
    // Whether the pointer is over the sprite placed there; highlights it.
    bool Hover(SizeableFrameSprite& sprite, const Vector2& at, const Vector2& pointer, bool wasOver) const;
    // False once feeding is over.
    bool Step();
    void WaitForBag();
    void EndTrip();
    void Complete();
    void SayComment();
    void SwitchCursor(const char* name);
    bool ShovelAtLastFrame() const;
    void ShowFill(float value);
    void UpdatePointer(bool active);
    void UpdateSprites(float dt);
    void ChargeTime();
    void Cancel();

    int state = FirstPlayedState;
    ToolCursor toolCursor;
    MiniGameHud miniGameHud;
    MiniGameCamera camera;
    std::unique_ptr<ProgressBar> bar;
    std::array<BowlSet, BowlSetCount> bowlSets;
    int bowlSet = 0;
    std::unique_ptr<SizeableFrameSprite> foodBag;
    std::array<std::unique_ptr<SizeableFrameSprite>, 4> cursorSprites;
    FeedingParameter parameter;
    bool bagClicked = false;
    bool bowlClicked = false;
    float fill = 0.0f; // of the bowl, from completed trips
    int trips = 0;
    float perTrip = 1.0f;
    float partial = 0.0f; // of the trip in progress
    bool overBag = false;
    bool overBowl = false;
    bool firstMessageShown = false;
    bool cursorShown = false;
    bool cancelled = false;
    bool hudActive = true;
    bool hudMouseWasEnabled = true;
    Animal* requestedAnimal = nullptr;
    Animal* animal = nullptr;
    int requestedFoodType = StandardFood;
    int foodType = StandardFood;
    MiniGameClock clock;
    float elapsed = 0.0f; // seconds since feeding began
    bool voiceToggle = true;
    bool foodUsed = false;
    bool running = false;
};
