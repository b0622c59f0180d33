// The patient the yard hands the treatment room before a case: a small
// animal or a horse (exactly one of the two), the customer who brought it
// (none for an inpatient's daily treatment), and for a horse its stall slot
// and where it stood, so that it goes back there when the case ends.
#pragma once

#include "Library/Core/Math/Vector3.h"

class Animal;
class Horse;
class NPC;

struct ExaminationCase
{
    Animal* animal = nullptr;
    Horse* horse = nullptr;
    NPC* customer = nullptr;
    int horseSlot = -1;
    Vector3 horsePosition;
    float horseHeading = 0.0f; // radians
};
