#include "tools/Menus/RidingScreens.h"

#include "tools/Menus/MenuParts.h"

namespace RidingScreens {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

// Yes rides home (the ride hears it through the running state); no rides on.
XmlElement ExitQuery()
{
    return BoxScreen(Screen("PassThroughMenuLogic"), BigBox, "Ride back to the yard?",
        "The ride ends here and you lead your horse back into its stall.",
        Answer { 0, "%11058%", "ExitToYard;CloseImmediately" }, Answer { 1, "%11060%", "CloseImmediately" });
}

// The fields' picture at twice its size in the middle of the screen (the
// size the map state places the horse's arrow on), the arrow over it.
XmlElement OverviewMap()
{
    XmlElement screen = Screen("PassThroughMenuLogic");
    screen.Add("Image")
        .Set("name", "overviewMap")
        .Set("position", "144,44")
        .Set("size", "512,512")
        .Set("texture", "overviewFields.tga")
        .Set("textureRect", "0,0,256,256");
    screen.Add("Image")
        .Set("name", "positionArrow")
        .Set("position", "384,284")
        .Set("size", "32,32")
        .Set("texture", "arrowHud.tga")
        .Set("textureRect", "0,0,64,64");
    return screen;
}

// Out to each riding area two pictures take turns, back into the yard one
// from each place.
const char* const LoadingScreens[]
    = { "LoadingScreen02", "LoadingScreen03", "LoadingScreen04", "LoadingScreen05", "LoadingScreen06",
          "LoadingScreen07", "LoadingScreenFromFields", "LoadingScreenFromForest", "LoadingScreenFromBeach" };

} // namespace

void Write(const std::function<void(const char*, const XmlElement&)>& screen, const XmlElement& loading)
{
    screen("ExitRidingQuery", ExitQuery());
    screen("OverviewMap", OverviewMap());
    for (const char* name : LoadingScreens)
        screen(name, loading);
}

void AddTexts(Kit::TextTable& table)
{
    table.Add(20120, "Ride through the gate to go back to the yard.", "riding: the way back to the yard");
    table.Add(102099, "Your horse", "overview map: the horse's place");
}

} // namespace RidingScreens
