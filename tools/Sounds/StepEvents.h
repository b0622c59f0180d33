// The events of footstep and hoof sounds: each sound file is played by a
// group of events (one per hoof or foot), told apart by pitch.
#pragma once

#include <string>
#include <vector>

struct StepSound
{
    const char* file; // below Sfx/, without its extension
    std::vector<const char*> events;
    const char* extension = ".wav";
};

// The sound group's list: a comment line, then each event and its file.
std::string StepGroupList(const char* comment, const std::vector<StepSound>& sounds);
// The events' settings (cast "SFX"): volume 0.8, pitch rising by 0.04 from
// 0.94 within each group, a little pitch variation.
std::string StepEventSettings(const std::vector<StepSound>& sounds);
