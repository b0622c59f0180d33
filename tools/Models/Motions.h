// Motions: the clip an animation's name asks for, on the rig that plays
// it. Names say what a clip does ("Walk_Loop", "Idle2", "SitDown",
// "JumpGallopHigh", "bird_fly"); each kind of motion moves the bones the
// rig's body plan has (legs in a gait with phase offsets, wings in a beat,
// the chest in a breath), and a rig without those bones (a prop) bobs.
#pragma once

#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/Rig.h"

#include <string>

// seconds 0 takes the length the kind of motion usually has.
Kit::Clip MotionFor(const std::string& name, const Kit::Rig& rig, float seconds = 0.0f);
