// TriggerElement: an invisible level element that watches one or more
// terrain triggers by name and reacts when the tracked object (the avatar)
// walks into any of them or has left them all. The kinds (camera blends,
// state switches, sounds, fading level pieces) say what happens.
//
// Contract:
// - Update asks the terrain manager, by exact name, whether any of the
//   names is active; the first edge fires OnTriggerEnter, the last one
//   leaving fires OnTriggerLeave. A disabled element fires nothing and keeps
//   what it knew, so enabling it fires at the next edge it sees.
// - A trigger count read from settings is kept within 0..MaxTriggers.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Objects/GameElement.h"

#include <vector>

class TriggerElement : public GameElement
{
public:
    static constexpr int MaxTriggers = 64;

    TriggerElement();

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "TriggerElement"; }
    void Render() override { }
    void Update(float dt) override;
    void ResetStatus() override;
    virtual void OnTriggerEnter() = 0;
    virtual void OnTriggerLeave() = 0;

    int GetTriggerCount() const { return int(triggerNames.size()); }
    const String& GetTriggerName(int index) const { return triggerNames[size_t(index)]; }
    // For levels made in code; names are looked up as they are.
    void SetTriggerNames(const std::vector<String>& names) { triggerNames = names; }
    bool IsTriggered() const { return triggered; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }

protected:
    // Whether the tracked object stands in a trigger of one of the names.
    bool IsAnyTriggerActive() const;

    std::vector<String> triggerNames;
    bool triggered = false;
    bool enabled = true;

private:
    void ReadTriggerCount(Serializer& serializer);
};
