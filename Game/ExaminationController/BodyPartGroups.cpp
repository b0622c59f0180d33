/*
 * Answers whether a press that began on one body part may go on over another. IsSameGroup takes
 * the species' table from RowsOf, looks for the row of the starting part and searches its list for
 * the target. The tables are constant, so no state is kept between calls. Because a row speaks
 * only for its own part, a link in both directions needs an entry in two rows.
 */
#include "Game/ExaminationController/BodyPartGroups.h"

#include "Game/Data/AnimalData.h"

#include <initializer_list>
#include <span>

namespace {

using enum BodyPart;

// The list in "same" only refers to its elements. That holds for the tables below, which live as
// long as the program; a Row built inside a function and returned would point at a list that is
// gone.
struct Row
{
    BodyPart part;
    std::initializer_list<BodyPart> same;
};

// Rear and Wings are accepted by both leg rows but have no row, so a press begun on them accepts
// only the part itself.
const Row Budgie[] = {
    { FrontLegs, { Abdomen, Rear, Wings } },
    { RearLegs, { Abdomen, Rear, Wings } },
    { Abdomen, { Chest, RearLegs } },
    { Mouth, { Eyes, Head, Neck, Nose } },
    { Chest, { Neck, Abdomen } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Neck, { Head, Back } },
    { Head, { Eyes, Mouth, Neck, Nose } },
    { Eyes, { Mouth, Neck, Head, Nose } },
    { Back, { Neck, Rear } },
};
// The back accepts the abdomen, but there is no row for the abdomen, so the way back is closed.
const Row CatOrSmallDog[] = {
    { FrontLegs, { Chest } },
    { RearLegs, { Rear } },
    { Mouth, { Eyes, Head, Neck, Nose, Ears } },
    { Chest, { FrontLegs, Neck } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Neck, { Head, Chest } },
    { Head, { Ears, Eyes, Mouth, Neck, Nose } },
    { Eyes, { Mouth, Neck, Head, Nose, Ears } },
    { Ears, { Eyes, Mouth, Neck, Nose, Head } },
    { Back, { Abdomen } },
};
// Unlike the budgie, no front leg row, and the rear legs do not accept the wings.
const Row Cockatoo[] = {
    { RearLegs, { Abdomen, Rear } },
    { Abdomen, { Chest, RearLegs } },
    { Mouth, { Eyes, Head, Neck, Nose } },
    { Chest, { Neck, Abdomen } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Neck, { Head, Back } },
    { Head, { Eyes, Mouth, Neck, Nose } },
    { Eyes, { Mouth, Neck, Head, Nose } },
    { Back, { Neck } },
};
// Differs from the cat's table in three rows: mouth and eyes do not accept the neck, and the neck
// accepts the ears.
const Row BigDog[] = {
    { FrontLegs, { Chest } },
    { RearLegs, { Rear } },
    { Mouth, { Eyes, Head, Nose, Ears } },
    { Chest, { FrontLegs, Neck } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Neck, { Head, Chest, Ears } },
    { Head, { Ears, Eyes, Mouth, Neck, Nose } },
    { Eyes, { Mouth, Head, Nose, Ears } },
    { Ears, { Eyes, Mouth, Neck, Nose, Head } },
    { Back, { Abdomen } },
};
// No row for the mouth, although nose, head, eyes and ears accept it.
const Row Rodent[] = {
    { FrontLegs, { Chest, Neck } },
    { RearLegs, { Rear } },
    { Chest, { FrontLegs, Neck } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Neck, { Head, Ears, Chest } },
    { Head, { Ears, Eyes, Mouth, Neck, Nose } },
    { Eyes, { Mouth, Neck, Head, Nose, Ears } },
    { Ears, { Eyes, Mouth, Neck, Nose, Head } },
    { Back, { Abdomen } },
};
// Ears, neck, chest and front legs accept one another's neighbourhood here: the three others
// accept the ears, and the ears accept them.
const Row RabbitEarsDown[] = {
    { FrontLegs, { Chest, Neck, Ears } },
    { RearLegs, { Rear } },
    { Abdomen, { FrontLegs, RearLegs } },
    { Mouth, { Eyes, Head, Neck, Nose } },
    { Chest, { FrontLegs, Neck, Ears } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Neck, { Head, Chest, Ears } },
    { Head, { Ears, Eyes, Mouth, Neck, Nose } },
    { Eyes, { Mouth, Neck, Head, Nose } },
    { Ears, { Head, Neck, Chest, FrontLegs } },
    { Back, { Abdomen } },
};
// The ears accept only the head, and the head does not accept the ears.
const Row RabbitEarsUp[] = {
    { FrontLegs, { Chest, Neck } },
    { RearLegs, { Rear } },
    { Abdomen, { FrontLegs, RearLegs } },
    { Mouth, { Eyes, Head, Neck, Nose } },
    { Chest, { FrontLegs, Neck } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Neck, { Head, Chest } },
    { Head, { Eyes, Mouth, Neck, Nose } },
    { Eyes, { Mouth, Neck, Head, Nose } },
    { Ears, { Head } },
    { Back, { Abdomen } },
};
// Also the table for species numbers that RowsOf does not name. The neck has no row, though chest,
// head and ears accept it.
const Row HorseRows[] = {
    { FrontLegs, { Chest } },
    { RearLegs, { Rear } },
    { Mouth, { Eyes, Head, Nose } },
    { Chest, { FrontLegs, Neck } },
    { Nose, { Eyes, Mouth, Head, Ears } },
    { Head, { Ears, Eyes, Mouth, Neck, Nose } },
    { Eyes, { Head, Ears, Mouth, Nose } },
    { Ears, { Eyes, Neck, Head } },
    { Back, { Abdomen } },
};

// The span points into the static tables, so it stays valid after the return.
std::span<const Row> RowsOf(int species)
{
    switch (Species(species)) {
    case Species::Budgie:
        return Budgie;
    case Species::Cat:
    case Species::DogSmall:
        return CatOrSmallDog;
    case Species::Cockatoo:
        return Cockatoo;
    case Species::DogBig:
        return BigDog;
    case Species::GuineaPig:
    case Species::Hamster:
        return Rodent;
    case Species::RabbitEarsDown:
        return RabbitEarsDown;
    case Species::RabbitEarsUp:
        return RabbitEarsUp;
    default:
        return HorseRows;
    }
}

} // namespace

// For a cat, from Back to Abdomen is true, while from Abdomen to Back is false.
bool BodyPartGroups::IsSameGroup(int species, BodyPart from, BodyPart to)
{
    // Needed ahead of the search, since rows do not list their own part and some parts have no
    // row. Two equal values are true even when both are Unknown.
    if (from == to)
        return true;
    for (const Row& row : RowsOf(species)) {
        if (row.part != from)
            continue;
        for (BodyPart same : row.same) {
            if (same == to)
                return true;
        }
        // The first row of a part decides, so a second row for the same part in one table would
        // never be read.
        return false;
    }
    return false;
}
