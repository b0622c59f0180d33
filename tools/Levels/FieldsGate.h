// The yard's way out to the fields: the gate's trigger, where the avatar
// leading a saddled horse opens the gate, and beyond it the trigger that
// rides out into the fields ("TriggerGotoFields1"). Riders coming back
// stand inside the gate, where the yard's tuning puts them ("Fields Avatar
// Pos" and the others), clear of both.
#pragma once

namespace Kit {
class LevelText;
}

void AddFieldsGate(Kit::LevelText& triggers);
