/*
 * Registers two TestState classes under their own names through namespace-scope Registrar objects,
 * whose constructors run during static initialisation, before the tests ask for them.
 */
#include "FactoryTestClasses.h"

#include "Library/Core/Base/Factory.h"

namespace {

class CityState : public TestState
{
public:
    std::string Name() const override { return "CityState"; }
};

class CourtyardState : public TestState
{
public:
    std::string Name() const override { return "CourtyardState"; }
};

Factory<TestState>::Registrar<CityState> registerCityState("CityState");
Factory<TestState>::Registrar<CourtyardState> registerCourtyardState("CourtyardState");

} // namespace
