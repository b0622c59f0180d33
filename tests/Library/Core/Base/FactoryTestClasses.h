// Classes that register themselves from FactoryTestClasses.cpp, so that the
// factory tests see registrations made by static initialisers of another
// source file.
#pragma once

#include <string>

class TestState
{
public:
    virtual ~TestState() = default;
    virtual std::string Name() const = 0;
};
