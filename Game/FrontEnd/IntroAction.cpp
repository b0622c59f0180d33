/*
 * Reads or writes the delay, command and parameter of one intro step through a serializer, and
 * registers the class with the element factory by name.
 */
#include "Game/FrontEnd/IntroAction.h"

#include "Library/Core/Data/Serializer.h"

static GameElementFactory::Registrar<IntroAction> registerIntroAction("IntroAction");

void IntroAction::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("IntroAction", name);
    serializer.SerializeFloat("Delay", delay);
    serializer.SetOptions(
        "combobox [Change camera][Stop camera][Show image][Hide image][Play sound][Show overlay][Play stream][Stop "
        "stream][None]",
        "");
    // Stored as a plain int, so reordering the options changes what saved files mean.
    serializer.SerializeInt("Command", command);
    serializer.SerializeString("Parameter", parameter);
    serializer.EndGroup();
}
