// A horse stand-in on the critter of CritterFixture.h (a root and a neck,
// walking, idling, sniffing and raising its head), for tests of what is
// asked of a horse.
#pragma once

#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Horses/Horse.h"

#include <memory>

class CritterHorseTest : public CritterTest
{
protected:
    void SetUp() override
    {
        CritterTest::SetUp();
        horse = std::make_unique<Horse>(NewModel("Critter"));
    }

    void TearDown() override
    {
        horse.reset();
        CritterTest::TearDown();
    }

    std::unique_ptr<Horse> horse;
};
