/*
 * Registers three test elements with GameElementFactory by static objects that run before main,
 * and serializes CountingElement as one group holding the base element's fields and then its
 * speed.
 */
#include "CastTestElements.h"

#include "Library/Core/Data/Serializer.h"

void CountingElement::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CountingElement", name);
    GameElement::Serialize(serializer, name);
    serializer.SerializeInt("Speed", speed);
    serializer.EndGroup();
}

namespace {

GameElementFactory::Registrar<CountingElement> registerCountingElement("CountingElement");
GameElementFactory::Registrar<LateElement> registerLateElement("LateElement");
GameElementFactory::Registrar<SelfManagedElement> registerSelfManagedElement("SelfManagedElement");

} // namespace
