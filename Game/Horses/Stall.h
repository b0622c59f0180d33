// Stall: one horse box of the practice yard's stable, read from the group
// "Stall" of the yard's stable settings ("Stall 0" to "Stall 3" in the cast
// "Stables"). It belongs to one horse slot of the game data (its "Stall
// id"), shows the box full or empty, fills its trough and runs the meal,
// gathers straw dirt while its horse stands in it, plays the horse's stable
// idles, and offers the horse's actions at its door (take it out with or
// without the saddle, name it, feed it from the bucket, braid or unbraid
// its mane) and at the horse entrance (put a led horse back). Each action
// starts a named script and tells the current game state "StallAction".
//
// The yard calls Update and UpdateTriggers every frame, sets the avatar,
// the idle sounds and the hover tooltips, and passes on the player's
// choice of context action (SetContextAction). Nothing of the stall is
// drawn by itself: the boxes, the door and the troughs are terrain
// elements of the level's cast "Level", found by name.
//
// Contract:
// - A "Stall id" outside 0 to 3 names no horse slot and no dirt: such a
//   stall stays empty and inactive, and changes no record.
// - A pick that is not possible is refused with the message of its case
//   (RefusalFor), the same test that greys the entry out; a slot without a
//   horse, or whose horse is not in its box, refuses everything with
//   60240/60241.
// - Terrain elements named in the settings that the level lacks are
//   skipped: no door animation, no full or empty switch, no tooltip.
// - The tooltip puts the horse's name into its text with the game's own
//   formatter, never as a printf format.
// - At most one main, one idle and one eating script per stall; the idle
//   scripts of all stalls together stay below "Max. stable idle anims".
// - Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/World/TerrainManager.h"

#include <memory>
#include <optional>

class Avatar;
class Horse;
class HorseData;
class HorseScript;
class TerrainElement;
class TerrainTrigger;

class Stall : public Object
{
public:
    static constexpr int StallCount = 4;
    // The store's items of hay, oats and pellets, in food order.
    static constexpr int FoodItems[] = { 142, 148, 154 };
    static constexpr int NoFood = -1;
    static constexpr int NoAction = -1;
    static constexpr int NoStall = -1;

    // Context actions, with the text ids of their entries.
    static constexpr int SaddleAndTakeOut = 1000;
    static constexpr int TakeOut = 1001;
    static constexpr int NameHorse = 1002;
    static constexpr int PutBack = 1003;
    static constexpr int FeedHay = 1006; // oats 1007, pellets 1008
    static constexpr int Braid = 1010;
    static constexpr int Unbraid = 1011;
    static constexpr int SaddleAndTakeOutText = 60004;
    static constexpr int TakeOutText = 60005;
    static constexpr int NameHorseText = 60006;
    static constexpr int PutBackText = 60009;
    static constexpr int PutBackTitleText = 60000;
    static constexpr int FoodTexts[] = { 201500, 201501, 201502 };
    static constexpr int BraidText = 60040;
    static constexpr int UnbraidText = 60041;

    // What "StallAction" reports.
    enum StallActionKind
    {
        HorseTakenOut = 0,
        HorsePutBack = 1,
        FeedingStarted = 4,
        BraidConfirmed = 5,
        UnbraidConfirmed = 6,
    };
    struct StallActionRecord
    {
        int action;
        int stallId;
    };

    // A refusal: the title and message texts of "GenericMessageBox".
    struct Refusal
    {
        int title;
        int message;
        bool operator==(const Refusal&) const = default;
    };

    static constexpr float TooltipRayLength = 250.0f;
    static constexpr float FillSeconds = 1.0f;
    // A "Def Cleanliness Dec Speed" of 1 fills the stall in one game day.
    static constexpr float DirtDayLength = 39600.0f;
    static constexpr float FullDirt = 0.999f;
    static constexpr const char* TroughTextureFolder = "<CP>/models_textures/";
    static constexpr const char* TroughTextures[] = { "Trough_Hay.tga", "Trough_Oats.tga", "Trough_Pellets.tga" };
    // Entry 0 plays nothing; a healthy horse draws from the first seven.
    static constexpr const char* IdleSounds[] = { "", "horsePant01", "horsePant02", "horsePant04", "horsePant05",
        "horsePant06", "horseSniff02", "horseIll", "horseStillSick" };

    // What the stable's settings file gives each stall.
    struct Settings
    {
        Vector3 foodTroughPosition;
        float foodTroughOrientation = 260.0f * Pi / 180.0f; // radians
        Vector3 wayPoints[3]; // inner, at the door, outside
        float horseOrientation = 90.0f; // degrees
        String doorTrigger;
        String horseTrigger;
        String terrainElement;
        String terrainElementEmpty;
        int stallId = 0;
    };

    Stall();
    ~Stall() override;
    Stall(const Stall&) = delete;
    Stall& operator=(const Stall&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Stall"; }

    const Settings& GetSettings() const { return settings; }
    void SetSettings(const Settings& newSettings);
    int GetStallId() const { return settings.stallId; }
    // 0 inner, 1 at the door, 2 outside.
    Vector3 GetWaypoint(int i) const;
    float GetHorseOrientation() const { return settings.horseOrientation; } // degrees
    bool IsTriggerActive() const { return triggerActive; }

    void Update(float dt, bool idleAllowed);
    void UpdateTriggers(float dt, Avatar* newAvatar);

    void AddDirt(float amount);
    void Clean(float amount);
    void SetFoodAlpha(float alpha);
    void SetTroughAlpha(float alpha);
    void AdvanceEatingScript(float seconds);
    // Called by the script as the bucket tips: food 0 hay, 1 oats, 2 pellets.
    void FillTrough(int food);
    // Forwards from its start to open, backwards from its end to close.
    void AnimateDoor(bool open);
    void SendStallAction(int action);

    // The trigger callbacks, called by the terrain manager while the avatar
    // stands in the door trigger or leads the horse in the horse trigger.
    void AtDoor(float value, TerrainTrigger* trigger, void* userData);
    void AtHorseEntrance(float value, TerrainTrigger* trigger, void* userData);

    // What the mouse over the box shows: the name of a horse at home, or
    // the text of where it is with the name put in.
    String GetTooltipText() const;

    // Why the action cannot be done now, or nothing when it can.
    std::optional<Refusal> RefusalFor(int action) const;

    // Set every frame by the yard.
    void SetIdleSoundsOn(bool on) { idleSoundsOn = on; }
    void SetHoverTooltipsOn(bool on) { hoverTooltipsOn = on; }

    // Shared by all stalls.
    static void SetContextAction(int id) { contextAction = id; }
    static int GetContextAction() { return contextAction; }
    // The stall whose trigger was last active (the yard's braid answers).
    static int GetLastActiveStall() { return lastActiveStall; }
    // The stall the yard last found with an active trigger: it plays no idle.
    static void SetTriggeredStall(int id) { triggeredStall = id; }
    static int GetIdleScriptCount() { return idleScriptCount; }

    bool IsTroughFilling() const { return troughFilling; }
    float GetFillTimer() const { return fillTimer; }
    int GetPendingFoodType() const { return pendingFoodType; }
    bool IsEatingActive() const { return eatingActive; }
    bool IsDirtEnabled() const { return dirtEnabled; }
    bool HasMainScript() const { return mainScript != nullptr; }
    bool HasIdleScript() const { return idleScript != nullptr; }
    bool HasEatingScript() const { return eatingScript != nullptr; }

private:
    bool IsValidSlot() const { return settings.stallId >= 0 && settings.stallId < StallCount; }
    bool HasHorse() const;
    // The slot's record; only with HasHorse.
    HorseData& Record() const;
    Horse* SlotHorse() const;
    bool IsHorseHome() const;
    bool IsHorseSick() const;
    bool CanBraid() const;
    int BucketFoodItem() const;
    std::optional<Refusal> FeedRefusal(int item) const;
    static TerrainElement* FindElement(const char* name);
    void NameTroughs();

    void ShowHoverTooltip();
    void ShowOccupied();
    void UpdateScripts(float dt);
    void StartIdleScript();
    void UpdateTroughAndMeal(float dt);

    void BuildContextList();
    void Refuse(const Refusal& refusal);
    // Shows the action's refusal and shuts the list at once, or lets the
    // bar close; answers whether the action was refused.
    bool RefuseOrCloseBar(int action);
    void TakeHorseOut(int action);
    void PutHorseBack();
    void StartFeeding(int action);
    void AskBraid(int action);
    void NameTheHorse();

    Settings settings;
    // "Trough0%d" and "Trough_Food_0%d" with the stall id, named once.
    String troughElement;
    String foodElement;

    bool dirtEnabled = true; // false while the horse is out
    bool eatingActive = false;
    // The trigger callbacks, made once (a delegate allocates its target).
    TerrainManager::TriggerDelegate atDoor { this, &Stall::AtDoor };
    TerrainManager::TriggerDelegate atHorseEntrance { this, &Stall::AtHorseEntrance };
    bool triggerActive = false;
    bool troughFilling = false;
    float fillTimer = 0.0f; // seconds, up to 1
    Avatar* avatar = nullptr;
    std::unique_ptr<HorseScript> mainScript;
    std::unique_ptr<HorseScript> idleScript;
    std::unique_ptr<HorseScript> eatingScript;
    int pendingFoodType = NoFood;
    bool idleSoundsOn = false;
    bool hoverTooltipsOn = false;

    static inline int contextAction = NoAction;
    static inline int lastActiveStall = NoStall;
    static inline int triggeredStall = NoStall;
    static inline int idleScriptCount = 0;
};
