/*
 * Supplies the garden's two first-time hints, for sowing and for watering, and the texts of both
 * activities. Write passes the hints to the caller's function and AddTexts enters the texts under
 * fixed numbers.
 */
#include "tools/Menus/GardenScreens.h"

#include "tools/Menus/MenuParts.h"

namespace GardenScreens {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

// The first-time hints' one template, closing with its answer.
XmlElement Hint(const char* title, const char* body)
{
    // The qualifier is needed: the two-argument Hint here hides the one from MenuParts, so a plain
    // call with three arguments would not compile.
    return MenuParts::Hint(title, body, "CloseImmediately");
}

} // namespace

void Write(const std::function<void(const char*, const XmlElement&)>& screen)
{
    screen("GardenState_FirstPlayedSeeding",
        Hint("Sowing flowers",
            "Hold the mouse button at each bed and move the mouse left and right, steadily: the bar shows how far "
            "the sowing has come."));
    screen("GardenState_FirstPlayedWatering",
        Hint("Watering the flowers",
            "Hold the mouse button at each bed and move the mouse left and right, steadily: watered beds grow "
            "overnight."));
}

void AddTexts(Kit::TextTable& table)
{
    table.Add(40200, "Sowing", "garden: seeding, the activity and its box's title");
    table.Add(40205, "Watering", "garden: watering, the activity and its box's title");
    table.Add(203039, "Leave the garden", "garden: the context action that ends the walk");
    // The answers below depend on the bed: seeding tells an empty bed from one that is not,
    // watering tells bloom, growth and emptiness apart. 400005 lies between the examination's
    // 400000 and 400019, so new numbers there must suit both.
    table.Add(400005, "The beds are sown. Water them so that they grow.", "garden: seeding an empty bed");
    table.Add(80011, "The beds are already sown.", "garden: seeding a bed that is not empty");
    table.Add(80020, "The flowers are in full bloom and watered.", "garden: watering a bed in bloom");
    table.Add(80021, "The beds are watered and will grow overnight.", "garden: watering a growing bed");
    table.Add(80026, "Nothing grows here yet: sow the beds first.", "garden: watering an empty bed");
}

} // namespace GardenScreens
