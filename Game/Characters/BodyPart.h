// The parts of an animal's body, as the model picking names its meshes and
// the examination's task descriptions name the parts a task is done on.
// The codes are fixed: the disease files and the pick tables store them.
// Unknown stands for no part at all (a pick that hits nothing, a name no
// table holds). The names that go with the codes, and the lookups by name,
// are PickableGameModel's.
#pragma once

enum class BodyPart : int
{
    FrontLegs,
    Whiskers,
    RearLegs,
    Abdomen,
    Wings,
    Mouth,
    Chest,
    Tail,
    Rear,
    Nose,
    Neck,
    Head,
    Eyes,
    Ears,
    Back,
    Unknown,
};
