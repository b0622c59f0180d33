/*
 * Writes the practice yard's message boxes: first-time hints, bedtime questions, mucking out and
 * objective messages. The hints are rows of one table that Write runs through the same template,
 * so a new hint needs just a new row; the other boxes are built one at a time. Where an answer
 * carries several commands, semicolons join them and the one that closes the box comes last.
 */
#include "tools/Menus/YardBoxes.h"

#include "tools/Menus/MenuParts.h"

#include <string>

namespace YardBoxes {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

// One hint's row. The fields are filled by position, and a row that leaves out the last one gets
// false.
struct FirstPlayed
{
    const char* box;
    const char* title;
    const char* body;
    // What the answer does besides closing the box.
    const char* command;
    // The box stands over a screen of its own (a shop's, the academy's),
    // which its answer leaves open.
    bool overScreen = false;
};

// A row's own command has to end in a semicolon, since Write appends the closing command directly:
// the paddock row becomes "OnPutHorseIntoPaddock;CloseImmediately". The rows for the academy and
// the town shops set the last field to true.
const FirstPlayed Hints[] = {
    { "FirstPlayedCourtyardState", "Your practice",
        "Walk up to a place to see what you can do there. Customers wait on the chairs before the practice.", "" },
    { "FirstPlayedHorseProperties", "Your horse",
        "The bars show how fed, clean, fit and content the horse is. Look after it every day.", "" },
    { "FirstPlayedObjectives", "Objectives",
        "Your next goals are on the objective screen. Reaching one opens new places and animals.", "" },
    { "FirstPlayedBonusPickup", "A horseshoe",
        "Horseshoes lie hidden along the rides. Each one you find adds to your bonus.", "" },
    { "FirstPlayedRidingNoEnergy", "Tired out", "Your horse has no strength left. Let it walk to get its breath back.",
        "" },
    { "FirstPlayedRidingState", "Out riding", "Steer with the arrow keys; the horse speeds up and slows down step by step.",
        "" },
    { "FirstPlayedRidingStateAlt", "Out riding", "Steer with the mouse; the buttons speed the horse up and slow it down.",
        "" },
    { "FirstPlayedPaddock", "The paddock", "A horse in the paddock grazes and moves freely until you fetch it.",
        "OnPutHorseIntoPaddock;" },
    { "Cleaning_FirstPlayed", "Mucking out", "Sweep the dirt together with even strokes until the floor is clean.", "" },
    { "Feeding_FirstPlayed", "Feeding", "Pick the food and fill the bowl; a hungry animal eats at once.", "" },
    { "Stroking_FirstPlayed", "Stroking", "Stroke the animal slowly where it likes it; it shows you when it is content.",
        "" },
    { "PlayBall_FirstPlayed", "Playing ball", "Throw the ball and the dog fetches it. Watch that it does not tire.", "" },
    { "AcademyMenuState_FirstPlayedStudy", "The library", "Books teach you about the animals and their diseases.", "",
        true },
    { "AcademyMenuState_FirstPlayedQualification", "Qualifications",
        "A qualification lets you treat new kinds of animals.", "", true },
    { "CityShopMenuState_FirstPlayedPharmacy", "The pharmacy", "Medicines for every treatment are sold here.", "",
        true },
    { "CityShopMenuState_FirstPlayedFoodStoreFood", "The food store", "Food for the animals in your care.", "", true },
    { "CityShopMenuState_FirstPlayedFoodStoreHorses", "Horses for sale", "A horse of your own needs a stable first.",
        "", true },
    { "CityShopMenuState_FirstPlayedFoodStoreSaddles", "Saddles", "Without a saddle no horse can be ridden.", "",
        true },
    { "CityShopMenuState_FirstPlayedMedicalCenter", "The medical centre",
        "Instruments and tests for the treatment room.", "", true },
    { "CityShopMenuState_FirstPlayedAdvertisingAgency", "Advertising", "A campaign brings more customers for a while.",
        "", true },
    { "CityShopMenuState_FirstPlayedBank", "The bank", "A loan pays for a building now; it is paid back every evening.",
        "", true },
    { "CityShopMenuState_FirstPlayedFoodStoreSeeds", "Seeds", "Flower seeds for the beds by the practice.", "", true },
};

// How dirty the stable is, as a bar the yard fills and colours, and how
// long the work takes, in the body the yard writes.
XmlElement MuckOutConfirm()
{
    // The last argument is a command, not the screen's name, though Write uses the same word for
    // both; renaming one does not rename the other.
    XmlElement screen = Question("Muck out the stable?", "%MuckOutBodyText%", "MuckOutConfirm");
    screen.Set("OnLoad", "InitMuckOutConfirm");
    // The bar starts at 0. Background and filling use the same piece of the texture, so without a
    // different colour the two would look alike.
    screen.Add("MenuPercentageBar")
        .Set("name", "percentage")
        .Set("position", "300,300")
        .Set("size", "200,14")
        .Set("texture", "hudElements.tga")
        .Set("backgroundTextureRect", "177,791,201,10")
        .Set("itemTextureRect", "177,791,201,10")
        .Set("value", "0");
    return screen;
}

// The objective manager fills the title and body; closing tells it.
XmlElement ObjectiveMessage(const char* closed)
{
    // Both objective boxes come from here and differ in one command. For the beginning the answer
    // runs "ObjectiveBeginMessageClosed;CloseImmediately", so the notice goes out before the box
    // closes.
    XmlElement screen = Screen("GenericMessageBoxLogic");
    screen.Add("Logic").Set("name", "ObjectiveMessageLogic");
    return BoxScreen(std::move(screen), BigBox, "%MessageBoxTitle%", "%MessageBoxBody%",
        Answer { 2, "%11050%", std::string(closed) + ";CloseImmediately" }, std::nullopt);
}

} // namespace

void Write(const std::function<void(const char*, const XmlElement&)>& screen)
{
    // The std::string around the command is needed because two C strings cannot be joined with +.
    // The closing command has to fit where the box stands, which is what overScreen decides.
    for (const FirstPlayed& hint : Hints)
        screen(hint.box,
            Hint(hint.title, hint.body,
                std::string(hint.command) + (hint.overScreen ? "CloseSubImmediately" : "CloseImmediately")));
    // Both bedtime questions send the same SleepConfirm, so choosing between them changes what the
    // player reads but not the command that follows.
    screen("SleepConfirm", Question("Go to bed?", "The day ends here and is saved.", "SleepConfirm"));
    screen("SleepConfirmNoSave", Question("Go to bed?", "The day ends here; the game cannot be saved.", "SleepConfirm"));
    screen("MuckOutConfirm", MuckOutConfirm());
    // Reports the finished work before closing. There is nothing to decline, so the second answer
    // stays empty.
    screen("MuckOutMessageBox",
        BoxScreen(Screen("PassThroughMenuLogic"), SmallBox, "Mucked out", "The stalls are clean and the straw is fresh.",
            Answer { 2, "%11050%", "OnMuckOutFinished;CloseImmediately" }, std::nullopt));
    screen("ObjectiveBeginMessage", ObjectiveMessage("ObjectiveBeginMessageClosed"));
    screen("ObjectiveEndMessage", ObjectiveMessage("ObjectiveEndMessageClosed"));
}

} // namespace YardBoxes
