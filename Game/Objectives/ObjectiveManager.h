// ObjectiveManager: the fixed chain of 27 objectives from "FIRST" to "LAST"
// that leads the player through the game. The chain, each objective's key
// and the condition that completes it are the ObjectiveTable's rows; this
// checks the conditions against the profile and runs the messages.
//
// Each frame of free play (GameData::Update) it checks whether the current
// objective is reached; if so it shows the objective's end message, and
// once the chain has moved on, the next objective's begin message, each as
// a message box. After 19:00 no begin message is shown, while an end
// message still is. Closing the end message (the objective message logic)
// advances the chain over every objective already reached; the objective
// states and the current index live in the profile (GameData). The three
// UNLOCK objectives complete only at their second check, so that their
// begin message shows first. "LAST" is never reached.
//
// The records (texts, priorities, categories) are read from the settings as
// the object "Objectives" of the cast "global". Singleton; main thread only.
#pragma once

#include "Game/Data/ObjectiveProgress.h"
#include "Game/Data/ObjectiveTable.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

#include <memory>
#include <vector>

class GameObjective;

class ObjectiveManager : public Singleton<ObjectiveManager>, public Object, public ObjectiveProgress
{
public:
    static constexpr int ObjectiveCount = ObjectiveTable::Count;
    static constexpr int LastObjective = int(Objective::Last);

    // Titles of the message boxes in the text tables.
    static constexpr int FirstBeginTitleText = 202900;
    static constexpr int BeginTitleText = 202901;
    static constexpr int EndTitleText = 202902;
    static constexpr int EndTitleWithoutBeginText = 202905;

    ObjectiveManager();
    ~ObjectiveManager() override;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "ObjectiveManager"; }

    bool IsObjectiveReached(int index) override;
    void Update() override;
    void AdvanceObjectives();
    void OnBeginMessageClosed() { beginMessageOpen = false; }
    void ShowBeginMessage(int index);
    void ShowEndMessage(int index);
    void OnNewDay() override;
    bool HasOpenObjectives() const;
    std::vector<GameObjective*> GetOpenObjectives() const;
    // Null outside 0 to 26.
    GameObjective* GetObjective(int index) const;
    void Exit();

    bool IsBeginPending() const { return beginPending; }
    bool IsBeginMessageOpen() const { return beginMessageOpen; }
    bool IsEndMessageOpen() const { return endMessageOpen; }
    float GetFeedThreshold() const { return feedThreshold; }
    float GetStressThreshold() const { return stressThreshold; }

private:
    static bool IsOpenState(int state);
    // The latch of an UNLOCK objective: false at its first check.
    bool CheckLatch(Objective objective);

    std::vector<std::unique_ptr<GameObjective>> objectives;
    float feedThreshold = 0.5f;
    float stressThreshold = 0.75f;
    bool beginPending = false;
    bool beginMessageOpen = false;
    bool endMessageOpen = false;
    bool unlockFieldsLatch = false;
    bool unlockForestLatch = false;
    bool unlockBeachLatch = false;
};
