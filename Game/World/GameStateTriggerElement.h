// GameStateTriggerElement: walking into its triggers switches the game to
// the state named "Game state name" (a gate to the town, a door to the
// practice).
//
// Contract:
// - The name is checked when the settings are read: an empty name or one
//   that no game state is registered under gets a warning and is ignored,
//   so walking in does nothing instead of shutting the game down. The name
//   itself is kept as it was written.
// - Leaving does nothing.
// - Main thread only.
#pragma once

#include "Game/World/TriggerElement.h"

class GameStateTriggerElement : public TriggerElement
{
public:
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "GameStateTriggerElement"; }
    void OnTriggerEnter() override;
    void OnTriggerLeave() override { }

    const String& GetGameStateName() const { return gameStateName; }

private:
    void CheckGameStateName();

    String gameStateName;
    bool gameStateKnown = false;
};
