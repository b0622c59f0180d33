/*
 * Fills the overview maps' rows of a text table from two constant lists, one for the yard and one
 * for the town. Each list entry becomes two rows, the title under its id and the body under the
 * next id, so the lists hold one number per place. Texts that do not follow that pairing are added
 * one by one between the two loops. Nothing is kept between calls, so the same function can fill
 * several tables.
 */
#include "tools/Menus/MapTexts.h"

namespace {

// One place of a map. It takes up two text ids, its title's and the one after, so no other text
// may use either: the stable at 72010 also fills 72011.
struct PlaceText
{
    // The id of the title; AddTexts derives the body's id from it by adding one.
    int title;
    const char* name;
    const char* body; // the text after the title's
};

// The yard's places, by title.
const PlaceText YardPlaces[] = {
    { 72010, "Stable", "Build the stable up to keep horses." },
    { 72120, "Paddock", "The horses graze here when they are not in their boxes." },
    { 72130, "Practice", "Customers wait in the waiting room for their pets to be examined." },
    { 72140, "Animal house", "Patients who stay overnight are looked after here." },
    { 72150, "Saddle room", "Saddles and bridles for your horses." },
    { 72200, "Riding arena", "Train with your horses here once the stable has grown." },
    { 72312, "Garden", "Sow and water herbs for your practice." },
    { 72340, "Road to town", "Walk into town to buy medicines, food and more." },
    { 72350, "Fields", "Ride out across the fields." },
    { 72360, "Forest", "Ride out through the forest." },
    { 72370, "Beach", "Ride out along the beach." },
    { 72380, "Therapy house", "Horses are treated here." },
    { 72390, "Dog house", "Dogs that stay overnight sleep here." },
    { 72400, "Cat house", "Cats that stay overnight sleep here." },
    { 72410, "Small animal house", "Rabbits, guinea pigs and hamsters stay here." },
    { 72420, "Bird house", "Budgies and cockatoos stay here." },
    { 72430, "Well", "Fresh water for the animals." },
    { 72440, "Hay loft", "The hay and straw for the stable." },
    { 400011, "Cat garden", "The cats play here once the cat house is at its best." },
    { 400015, "Dog run", "The dogs run here once the dog house is at its best." },
};

// The town's places; the body follows each title.
const PlaceText TownPlaces[] = {
    { 71900, "Academy", "Study books and take exams to learn new treatments." },
    { 71910, "Food store", "Food for your animals, horses, saddles and seeds." },
    { 71920, "Pharmacy", "Medicines for your treatments." },
    { 71930, "Medical centre", "Instruments and equipment for the practice." },
    { 71940, "Bank", "Take a loan or pay one back." },
    { 71950, "Advertising agency", "Bring more customers to your practice." },
    { 71960, "Clothes shop", "New clothes for you." },
    { 71970, "Town square", "The heart of the town." },
    { 71980, "Road to the practice", "Walk back to your practice." },
};

} // namespace

void MapTexts::AddTexts(Kit::TextTable& table)
{
    // The leading space is part of the text, as it is put straight after a title: "Paddock"
    // becomes "Paddock (locked)".
    table.Add(72000, " (locked)", "overview map: added to a locked place's title");
    for (const PlaceText& place : YardPlaces) {
        table.Add(place.title, place.name, "yard map: place");
        // For the hay loft at 72440 this writes the body to 72441.
        table.Add(place.title + 1, place.body, "yard map: place's box");
    }
    // The texts of the yard's table that are no title's follower.
    table.Add(72013, "Your horses live here. Lead one out to ride, feed or groom it.", "yard map: the stable's box");
    // The notice board is not in the list because its body does not follow its title: the title is
    // 72310 and the body 400003.
    table.Add(72310, "Notice board", "yard map: place");
    table.Add(400003, "Read what the day brings.", "yard map: the notice board's box");
    table.Add(400014, "Build the practice up to see more of it.", "yard map: the practice's box");
    for (const PlaceText& place : TownPlaces) {
        table.Add(place.title, place.name, "town map: place");
        table.Add(place.title + 1, place.body, "town map: place's box");
    }
}
