/*
 * Checks a registry that maps class names to creator functions, using classes registered by
 * another source file. The tests look names up, create objects, walk the entries and fill a
 * registry to its limit. Create returns a plain pointer that the caller owns, so results go into
 * unique_ptr.
 */
#include "FactoryTestClasses.h"
#include "Library/Core/Base/Factory.h"
#include "Support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

TEST(Factory, CreatesAClassRegisteredInAnotherSourceFile)
{
    MessageBoxRecorder boxes;
    std::unique_ptr<TestState> state(Factory<TestState>::Instance()->Create("CityState", true));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Name(), "CityState");
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(Factory, UnknownNameGivesNoObjectAndReportsWhenAsked)
{
    MessageBoxRecorder boxes;
    // Lookup is case-sensitive, so this spelling of a registered name fails.
    EXPECT_EQ(Factory<TestState>::Instance()->Create("citystate", true), nullptr);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Factory: could not create: [citystate]");
    // With false the failure stays silent, and the box count below remains 1.
    EXPECT_EQ(Factory<TestState>::Instance()->Create("Nowhere", false), nullptr);
    EXPECT_EQ(boxes.Texts().size(), 1u);
}

TEST(Factory, GetGivesTheEntryOfARegisteredNameOnly)
{
    const auto* entry = Factory<TestState>::Instance()->Get("CityState");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->key.CStr(), "CityState");
    // The entry's value is the creator function itself; calling it makes a new object.
    std::unique_ptr<TestState> state(entry->value());
    EXPECT_EQ(state->Name(), "CityState");
    EXPECT_EQ(Factory<TestState>::Instance()->Get("citystate"), nullptr);
}

TEST(Factory, IteratesEveryRegisteredClassOnce)
{
    const auto* registry = Factory<TestState>::Instance();
    // A multiset keeps duplicates, so a class visited twice would make the comparison fail.
    std::multiset<std::string> names;
    for (int i = registry->Begin(); i != registry->End(); i = registry->Next(i)) {
        std::unique_ptr<TestState> made(registry->Create(registry->NameAt(i), true));
        names.insert(made->Name());
    }
    EXPECT_EQ(names, (std::multiset<std::string> { "CityState", "CourtyardState" }));
}

TEST(Factory, DumpListsTheNamesUnderATitle)
{
    testing::internal::CaptureStdout();
    Factory<TestState>::Instance()->Dump(nullptr);
    const std::string dump = testing::internal::GetCapturedStdout();
    // The dump's order is not part of the contract, so either order is accepted.
    const bool cityFirst = dump.find("City") < dump.find("Courtyard");
    EXPECT_EQ(dump,
        cityFirst ? "Factory Entries:\n  CityState\n  CourtyardState\n\n"
                  : "Factory Entries:\n  CourtyardState\n  CityState\n\n");
    testing::internal::CaptureStdout();
    Factory<TestState>::Instance()->Dump("Registered states");
    // rfind with position 0 matches at the start alone, which makes this a prefix test.
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Registered states\n  ", 0), 0u);
}

TEST(Factory, RefusesRegistrationsBeyondItsSlots)
{
    // A local type gets a registry of its own, so filling it leaves the TestState entries alone.
    struct Other
    {
        virtual ~Other() = default;
    };
    auto* registry = Factory<Other>::Instance();
    for (int i = 0; i < Factory<Other>::Capacity; ++i)
        ASSERT_TRUE(registry->Register(String::FromFormat("Class%d", i), [] { return new Other; }));
    EXPECT_FALSE(registry->Register("OneTooMany", [] { return new Other; }));
    EXPECT_FALSE(registry->Contains("OneTooMany"));
}
